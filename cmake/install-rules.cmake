include(CMakePackageConfigHelpers)

set_target_properties(ZelFilesystem PROPERTIES EXPORT_NAME Filesystem)
set_target_properties(ZelAppLocations PROPERTIES EXPORT_NAME AppLocations)

# _zel_install_probe_run_path(<lib folder> <component> [EXCLUDE_FROM_ALL])
# Built with the run paths of every layout, the probe is installed with the prefix's <lib folder>
# alone, or none where the loader looks anyway (a prefix of /usr, as in the Debian package):
# CMake too leaves such folders out of run paths.
function(_zel_install_probe_run_path libdir component)
    file(RELATIVE_PATH bin_to_lib "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${libdir}")
    get_target_property(built_run_paths zel-applocations INSTALL_RPATH)
    set(loader_dirs ${CMAKE_CXX_IMPLICIT_LINK_DIRECTORIES} ${CMAKE_PLATFORM_IMPLICIT_LINK_DIRECTORIES})
    if(APPLE)
        # The entry kept is not deleted and added again in one call: install_name_tool refuses
        # that.
        set(kept "${ZEL_ORIGIN}/${bin_to_lib}")
        set(rpath_changes ${built_run_paths})
        list(REMOVE_ITEM rpath_changes "${kept}")
        list(TRANSFORM rpath_changes PREPEND "-delete_rpath;")
        if(NOT kept IN_LIST built_run_paths)
            list(APPEND rpath_changes -add_rpath "${kept}")
        endif()
        set(rewrite [[execute_process(COMMAND "@CMAKE_INSTALL_NAME_TOOL@"
            @rpath_changes@ "${zel_probe}" COMMAND_ERROR_IS_FATAL ANY)]])
    else()
        set(rewrite [[set(zel_loader_dirs "@loader_dirs@")
        cmake_path(SET zel_lib NORMALIZE "${CMAKE_INSTALL_PREFIX}/@libdir@")
        list(FIND zel_loader_dirs "${zel_lib}" zel_on_loader_path)
        if(zel_on_loader_path EQUAL -1)
            file(RPATH_SET FILE "${zel_probe}" NEW_RPATH "@ZEL_ORIGIN@/@bin_to_lib@")
        else()
            file(RPATH_REMOVE FILE "${zel_probe}")
        endif()]])
    endif()
    string(CONFIGURE [[
        set(zel_probe "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/@CMAKE_INSTALL_BINDIR@/$<TARGET_FILE_NAME:zel-applocations>")
        ]] probe_file @ONLY)
    string(CONFIGURE "${rewrite}" rewrite @ONLY)
    install(CODE "${probe_file}${rewrite}" COMPONENT ${component} ${ARGN})
endfunction()

# zel_install_rules(<export set> <lib folder> <component prefix> [EXCLUDE_FROM_ALL])
# Installs everything in three components, one Debian package each: <prefix>runtime (the
# libraries and their SONAME links), <prefix>devel (what building against them needs) and
# <prefix>probe, with the libraries, the CMake package and the .pc file under <lib folder>.
function(zel_install_rules export libdir prefix)
    set(exclude ${ARGN})
    set(config_dir "${libdir}/cmake/ZelAppLocations")
    set(staging "${PROJECT_BINARY_DIR}/install-rules/${export}")
    install(TARGETS ZelFilesystem ZelAppLocations
        EXPORT ${export}
        LIBRARY DESTINATION "${libdir}"
            COMPONENT ${prefix}runtime NAMELINK_COMPONENT ${prefix}devel ${exclude}
        ARCHIVE DESTINATION "${libdir}" COMPONENT ${prefix}devel ${exclude}
        RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT ${prefix}runtime ${exclude}
        INCLUDES DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}")
    install(TARGETS zel-applocations
        RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT ${prefix}probe ${exclude})
    _zel_install_probe_run_path("${libdir}" ${prefix}probe ${exclude})
    if(APPLE)
        # The libraries lie side by side in every layout and in the prefix; libZelAppLocations
        # finds libZelFilesystem there wherever the executable lies, not only from a bundle's
        # MacOS folder.
        _zel_applocations_load_ours_from("${libdir}/$<TARGET_FILE_NAME:ZelAppLocations>"
            "@loader_path" COMPONENT ${prefix}runtime ${exclude})
        _zel_applocations_load_ours_from(
            "${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:zel-applocations>" "@rpath"
            COMPONENT ${prefix}probe ${exclude})
    endif()
    install(FILES "${PROJECT_BINARY_DIR}/probe/zel-applocations.1.gz"
        DESTINATION "${CMAKE_INSTALL_MANDIR}/man1" COMPONENT ${prefix}probe ${exclude})
    install(DIRECTORY
        "${PROJECT_SOURCE_DIR}/filesystem/include/"
        "${PROJECT_BINARY_DIR}/filesystem/include/"
        "${PROJECT_SOURCE_DIR}/AppLocations/include/"
        "${PROJECT_BINARY_DIR}/AppLocations/include/"
        DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}"
        COMPONENT ${prefix}devel ${exclude})

    # CMake: find_package(ZelAppLocations 1 CONFIG REQUIRED) gives Zel::AppLocations,
    # Zel::Filesystem and the helpers for applications.
    install(EXPORT ${export}
        NAMESPACE Zel::
        FILE ZelAppLocationsTargets.cmake
        DESTINATION "${config_dir}"
        COMPONENT ${prefix}devel ${exclude})
    configure_package_config_file("${PROJECT_SOURCE_DIR}/cmake/ZelAppLocationsConfig.cmake.in"
        "${staging}/ZelAppLocationsConfig.cmake"
        INSTALL_DESTINATION "${config_dir}")
    install(FILES
        "${staging}/ZelAppLocationsConfig.cmake"
        "${PROJECT_BINARY_DIR}/ZelAppLocationsConfigVersion.cmake"
        "${PROJECT_SOURCE_DIR}/cmake/ZelAppLocationsHelpers.cmake"
        DESTINATION "${config_dir}"
        COMPONENT ${prefix}devel ${exclude})

    # pkg-config: relocatable, the prefix found from the file's own place.
    file(RELATIVE_PATH ZEL_PC_TO_PREFIX "/prefix/${libdir}/pkgconfig" "/prefix")
    string(REGEX REPLACE "/$" "" ZEL_PC_TO_PREFIX "${ZEL_PC_TO_PREFIX}")
    set(ZEL_PC_LIBDIR "${libdir}")
    configure_file("${PROJECT_SOURCE_DIR}/cmake/zel-applocations.pc.in"
        "${staging}/zel-applocations.pc" @ONLY)
    install(FILES "${staging}/zel-applocations.pc"
        DESTINATION "${libdir}/pkgconfig"
        COMPONENT ${prefix}devel ${exclude})
endfunction()

write_basic_package_version_file("${PROJECT_BINARY_DIR}/ZelAppLocationsConfigVersion.cmake"
    COMPATIBILITY SameMajorVersion)

if(ZEL_INSTALL)
    # `cmake --install`: the folders that GNUInstallDirs gives for the prefix configured.
    zel_install_rules(ZelAppLocationsTargets "${CMAKE_INSTALL_LIBDIR}" "")
    export(EXPORT ZelAppLocationsTargets
        NAMESPACE Zel::
        FILE "${PROJECT_BINARY_DIR}/ZelAppLocationsTargets.cmake")
    include(cmake/packaging.cmake)
endif()
