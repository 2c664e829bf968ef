include(CMakePackageConfigHelpers)

set_target_properties(ZelFilesystem PROPERTIES EXPORT_NAME Filesystem)
set_target_properties(ZelAppLocations PROPERTIES EXPORT_NAME AppLocations)

# _zel_install_in_loader_dirs(<variable> <lib folder>): sets <variable> to install code that sets
# zel_in_loader_dirs to whether the install prefix's <lib folder> is one that the loader and the
# linker search anyway, as /usr/lib/<multiarch> for a prefix of /usr (the Debian packages').
function(_zel_install_in_loader_dirs variable libdir)
    set(loader_dirs ${CMAKE_CXX_IMPLICIT_LINK_DIRECTORIES} ${CMAKE_PLATFORM_IMPLICIT_LINK_DIRECTORIES})
    string(CONFIGURE [[set(zel_loader_dirs "@loader_dirs@")
        cmake_path(SET zel_lib NORMALIZE "${CMAKE_INSTALL_PREFIX}/@libdir@")
        list(FIND zel_loader_dirs "${zel_lib}" zel_in_loader_dirs)
        if(zel_in_loader_dirs EQUAL -1)
            set(zel_in_loader_dirs OFF)
        else()
            set(zel_in_loader_dirs ON)
        endif()
        ]] code @ONLY)
    set(${variable} "${code}" PARENT_SCOPE)
endfunction()

# _zel_install_probe_run_path(<lib folder> <component> [EXCLUDE_FROM_ALL])
# Built with the run paths of every layout, the probe is installed with the prefix's <lib folder>
# alone, or none where the loader looks anyway (a prefix of /usr, as in the Debian package):
# CMake too leaves such folders out of run paths.
function(_zel_install_probe_run_path libdir component)
    file(RELATIVE_PATH bin_to_lib "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${libdir}")
    get_target_property(built_run_paths zel-applocations INSTALL_RPATH)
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
        _zel_install_in_loader_dirs(in_loader_dirs "${libdir}")
        set(rewrite [[@in_loader_dirs@if(zel_in_loader_dirs)
            file(RPATH_REMOVE FILE "${zel_probe}")
        else()
            file(RPATH_SET FILE "${zel_probe}" NEW_RPATH "@ZEL_ORIGIN@/@bin_to_lib@")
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
# <prefix>probe (when it is built), with the libraries, the CMake package and the .pc file under
# <lib folder>.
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
    if(APPLE)
        # The libraries lie side by side in every layout and in the prefix; libZelAppLocations
        # finds libZelFilesystem there wherever the executable lies, not only from a bundle's
        # MacOS folder.
        _zel_applocations_load_ours_from("${libdir}/$<TARGET_FILE_NAME:ZelAppLocations>"
            "@loader_path" COMPONENT ${prefix}runtime ${exclude})
    endif()
    if(ZEL_BUILD_PROBE)
        install(TARGETS zel-applocations
            RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT ${prefix}probe ${exclude})
        _zel_install_probe_run_path("${libdir}" ${prefix}probe ${exclude})
        if(APPLE)
            _zel_applocations_load_ours_from(
                "${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:zel-applocations>" "@rpath"
                COMPONENT ${prefix}probe ${exclude})
        endif()
        install(FILES "${PROJECT_BINARY_DIR}/probe/zel-applocations.1.gz"
            DESTINATION "${CMAKE_INSTALL_MANDIR}/man1" COMPONENT ${prefix}probe ${exclude})
    endif()
    install(DIRECTORY
        "${PROJECT_SOURCE_DIR}/filesystem/include/"
        "${PROJECT_BINARY_DIR}/filesystem/include/"
        "${PROJECT_SOURCE_DIR}/AppLocations/include/"
        "${PROJECT_BINARY_DIR}/AppLocations/include/"
        DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}"
        COMPONENT ${prefix}devel ${exclude})

    # CMake: find_package(ZelAppLocations 1 CONFIG REQUIRED) gives Zel::AppLocations,
    # Zel::Filesystem and the helpers for applications. The targets of the shared libraries and
    # those of the static archives have files of their own, so that a build of each kind may be
    # installed into one prefix; the package file picks one.
    string(TOLOWER "${ZEL_LIBRARY_TYPE}" kind)
    install(EXPORT ${export}
        NAMESPACE Zel::
        FILE ZelAppLocationsTargets-${kind}.cmake
        DESTINATION "${config_dir}"
        COMPONENT ${prefix}devel ${exclude})
    configure_package_config_file("${PROJECT_SOURCE_DIR}/cmake/ZelAppLocationsConfig.cmake.in"
        "${staging}/ZelAppLocationsConfig.cmake"
        INSTALL_DESTINATION "${config_dir}")
    install(FILES
        "${staging}/ZelAppLocationsConfig.cmake"
        "${PROJECT_BINARY_DIR}/ZelAppLocationsConfigVersion.cmake"
        "${PROJECT_SOURCE_DIR}/cmake/ZelAppLocationsHelpers.cmake"
        "${PROJECT_SOURCE_DIR}/cmake/ZelAppLocationsNames.cmake"
        "${PROJECT_SOURCE_DIR}/cmake/ZelAppLocationsUnicode.cmake"
        "${PROJECT_SOURCE_DIR}/cmake/ZelAppLocationsBuildTree.cmake"
        "${PROJECT_SOURCE_DIR}/cmake/ZelAppLocationsLauncher.cmake"
        "${PROJECT_SOURCE_DIR}/cmake/ZelAppLocationsLauncher.cpp"
        DESTINATION "${config_dir}"
        COMPONENT ${prefix}devel ${exclude})

    # pkg-config: the prefix as installed to, chosen when installed. In a prefix of /usr,
    # pkg-config sees its own system folders in the flags and drops them (a -L/usr/lib/<multiarch>
    # of ours would come before a consumer's own -L folders); elsewhere libdir is the folder
    # itself, fit for a consumer's run path, with no pkgconfig/../.. in it.
    set(ZEL_PC_LIBDIR "${libdir}")
    set(ZEL_PC_PREFIX "@ZEL_PC_PREFIX@")
    configure_file("${PROJECT_SOURCE_DIR}/cmake/zel-applocations.pc.in"
        "${staging}/zel-applocations.pc.in" @ONLY)
    string(CONFIGURE [[cmake_path(SET ZEL_PC_PREFIX NORMALIZE "${CMAKE_INSTALL_PREFIX}")
        string(REGEX REPLACE "/$" "" ZEL_PC_PREFIX "${ZEL_PC_PREFIX}")
        configure_file("@staging@/zel-applocations.pc.in" "@staging@/zel-applocations.pc" @ONLY)
        ]] choose_pc @ONLY)
    install(CODE "${choose_pc}" COMPONENT ${prefix}devel ${exclude})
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
endif()
