include(CMakePackageConfigHelpers)

set(ZEL_CONFIG_DIR "${CMAKE_INSTALL_LIBDIR}/cmake/ZelAppLocations")

set_target_properties(ZelFilesystem PROPERTIES EXPORT_NAME Filesystem)
set_target_properties(ZelAppLocations PROPERTIES EXPORT_NAME AppLocations)

# Components, one Debian package each: runtime (the libraries and their SONAME links), devel
# (what building against them needs) and probe.
install(TARGETS ZelFilesystem ZelAppLocations
    EXPORT ZelAppLocationsTargets
    LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT runtime NAMELINK_COMPONENT devel
    ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT devel
    RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT runtime
    INCLUDES DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}")
install(TARGETS zel-applocations RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT probe)
if(APPLE)
    # The libraries lie side by side in every layout and in the prefix; libZelAppLocations finds
    # libZelFilesystem there wherever the executable lies, not only from a bundle's MacOS folder.
    set(zel_filesystem "$<TARGET_FILE_NAME:ZelFilesystem>")
    set(zel_installed "${CMAKE_INSTALL_LIBDIR}/$<TARGET_FILE_NAME:ZelAppLocations>")
    install(CODE "execute_process(COMMAND \"${CMAKE_INSTALL_NAME_TOOL}\"
        -change \"@executable_path/../Frameworks/${zel_filesystem}\"
                \"@loader_path/${zel_filesystem}\"
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${zel_installed}\" COMMAND_ERROR_IS_FATAL ANY)"
        COMPONENT runtime)
    _zel_applocations_load_through_run_path(
        "${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:zel-applocations>" COMPONENT probe)
endif()
install(DIRECTORY
    "${PROJECT_SOURCE_DIR}/filesystem/include/"
    "${PROJECT_BINARY_DIR}/filesystem/include/"
    "${PROJECT_SOURCE_DIR}/AppLocations/include/"
    "${PROJECT_BINARY_DIR}/AppLocations/include/"
    DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}"
    COMPONENT devel)

# CMake: find_package(ZelAppLocations 1 CONFIG REQUIRED) gives Zel::AppLocations, Zel::Filesystem
# and the helpers for applications.
install(EXPORT ZelAppLocationsTargets
    NAMESPACE Zel::
    FILE ZelAppLocationsTargets.cmake
    DESTINATION "${ZEL_CONFIG_DIR}"
    COMPONENT devel)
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
    "${PROJECT_SOURCE_DIR}/cmake/ZelAppLocationsHelpers.cmake"
    DESTINATION "${ZEL_CONFIG_DIR}"
    COMPONENT devel)

# pkg-config: relocatable, the prefix found from the file's own place.
file(RELATIVE_PATH ZEL_PC_TO_PREFIX
    "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
string(REGEX REPLACE "/$" "" ZEL_PC_TO_PREFIX "${ZEL_PC_TO_PREFIX}")
configure_file(cmake/zel-applocations.pc.in "${PROJECT_BINARY_DIR}/zel-applocations.pc" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/zel-applocations.pc"
    DESTINATION "${CMAKE_INSTALL_LIBDIR}/pkgconfig"
    COMPONENT devel)

include(cmake/packaging.cmake)
