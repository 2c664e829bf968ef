include(CMakePackageConfigHelpers)

set(ZEL_CONFIG_DIR "${CMAKE_INSTALL_LIBDIR}/cmake/ZelAppLocations")

set_target_properties(ZelFilesystem PROPERTIES EXPORT_NAME Filesystem)
set_target_properties(ZelAppLocations PROPERTIES EXPORT_NAME AppLocations)

install(TARGETS ZelFilesystem ZelAppLocations
    EXPORT ZelAppLocationsTargets
    LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}"
    ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}"
    RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}"
    INCLUDES DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}")
install(TARGETS zel-applocations RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY
    "${PROJECT_SOURCE_DIR}/filesystem/include/"
    "${PROJECT_BINARY_DIR}/filesystem/include/"
    "${PROJECT_SOURCE_DIR}/AppLocations/include/"
    "${PROJECT_BINARY_DIR}/AppLocations/include/"
    DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}")

# CMake: find_package(ZelAppLocations 1 CONFIG REQUIRED) gives Zel::AppLocations, Zel::Filesystem.
install(EXPORT ZelAppLocationsTargets
    NAMESPACE Zel::
    FILE ZelAppLocationsTargets.cmake
    DESTINATION "${ZEL_CONFIG_DIR}")
export(EXPORT ZelAppLocationsTargets
    NAMESPACE Zel::
    FILE "${PROJECT_BINARY_DIR}/ZelAppLocationsTargets.cmake")
configure_package_config_file(cmake/ZelAppLocationsConfig.cmake.in
    "${PROJECT_BINARY_DIR}/ZelAppLocationsConfig.cmake"
    INSTALL_DESTINATION "${ZEL_CONFIG_DIR}")
write_basic_package_version_file("${PROJECT_BINARY_DIR}/ZelAppLocationsConfigVersion.cmake"
    COMPATIBILITY SameMajorVersion)
install(FILES
    "${PROJECT_BINARY_DIR}/ZelAppLocationsConfig.cmake"
    "${PROJECT_BINARY_DIR}/ZelAppLocationsConfigVersion.cmake"
    DESTINATION "${ZEL_CONFIG_DIR}")

# pkg-config: relocatable, the prefix found from the file's own place.
file(RELATIVE_PATH ZEL_PC_TO_PREFIX
    "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
string(REGEX REPLACE "/$" "" ZEL_PC_TO_PREFIX "${ZEL_PC_TO_PREFIX}")
configure_file(cmake/zel-applocations.pc.in "${PROJECT_BINARY_DIR}/zel-applocations.pc" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/zel-applocations.pc"
    DESTINATION "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
