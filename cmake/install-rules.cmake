include(CMakePackageConfigHelpers)

set_target_properties(ZelFilesystem PROPERTIES EXPORT_NAME Filesystem)
set_target_properties(ZelAppLocations PROPERTIES EXPORT_NAME AppLocations)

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

# `cmake --install`: the folders that GNUInstallDirs gives for the prefix configured.
zel_install_rules(ZelAppLocationsTargets "${CMAKE_INSTALL_LIBDIR}" "")
export(EXPORT ZelAppLocationsTargets
    NAMESPACE Zel::
    FILE "${PROJECT_BINARY_DIR}/ZelAppLocationsTargets.cmake")

include(cmake/packaging.cmake)
