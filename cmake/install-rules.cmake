install(TARGETS ZelFilesystem ZelAppLocations zel-applocations
    RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}"
    LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}"
    ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}")
install(DIRECTORY
    "${PROJECT_SOURCE_DIR}/filesystem/include/"
    "${PROJECT_BINARY_DIR}/filesystem/include/"
    "${PROJECT_SOURCE_DIR}/AppLocations/include/"
    "${PROJECT_BINARY_DIR}/AppLocations/include/"
    DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}")
