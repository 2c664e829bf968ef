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
# Built with the run paths of every layout, the probe is installed with the prefix's lib alone,
# or none where the loader looks anyway (a prefix of /usr, as in the Debian package): CMake too
# leaves such folders out of run paths.
file(RELATIVE_PATH zel_bin_to_lib "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${CMAKE_INSTALL_LIBDIR}")
get_target_property(zel_probe_built_run_paths zel-applocations INSTALL_RPATH)
set(zel_loader_dirs ${CMAKE_CXX_IMPLICIT_LINK_DIRECTORIES} ${CMAKE_PLATFORM_IMPLICIT_LINK_DIRECTORIES})
if(APPLE)
    # The entry kept is not deleted and added again in one call: install_name_tool refuses that.
    set(zel_probe_kept "${ZEL_ORIGIN}/${zel_bin_to_lib}")
    set(zel_probe_rpath_changes ${zel_probe_built_run_paths})
    list(REMOVE_ITEM zel_probe_rpath_changes "${zel_probe_kept}")
    list(TRANSFORM zel_probe_rpath_changes PREPEND "-delete_rpath;")
    if(NOT zel_probe_kept IN_LIST zel_probe_built_run_paths)
        list(APPEND zel_probe_rpath_changes -add_rpath "${zel_probe_kept}")
    endif()
    set(zel_probe_rewrite [[execute_process(COMMAND "@CMAKE_INSTALL_NAME_TOOL@"
        @zel_probe_rpath_changes@ "${zel_probe}" COMMAND_ERROR_IS_FATAL ANY)]])
else()
    set(zel_probe_rewrite [[set(zel_loader_dirs "@zel_loader_dirs@")
    cmake_path(SET zel_lib NORMALIZE "${CMAKE_INSTALL_PREFIX}/@CMAKE_INSTALL_LIBDIR@")
    list(FIND zel_loader_dirs "${zel_lib}" zel_on_loader_path)
    if(zel_on_loader_path EQUAL -1)
        file(RPATH_SET FILE "${zel_probe}" NEW_RPATH "@ZEL_ORIGIN@/@zel_bin_to_lib@")
    else()
        file(RPATH_REMOVE FILE "${zel_probe}")
    endif()]])
endif()
string(CONFIGURE [[
    set(zel_probe "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/@CMAKE_INSTALL_BINDIR@/$<TARGET_FILE_NAME:zel-applocations>")
    ]] zel_probe_file @ONLY)
string(CONFIGURE "${zel_probe_rewrite}" zel_probe_rewrite @ONLY)
install(CODE "${zel_probe_file}${zel_probe_rewrite}" COMPONENT probe)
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
