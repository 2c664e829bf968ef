# Debian packages, made in a build with `cpack -G DEB`: the libraries, the files to build against
# them, and the probe. The files that only the packages hold are in packaging/debian.
set(ZEL_PACKAGE_CONTACT "libZelAppLocations authors <maintainers@zel-applocations.invalid>"
    CACHE STRING "The Maintainer of the Debian packages: a name and an address")

set(zel_debian "${PROJECT_SOURCE_DIR}/packaging/debian")
set(zel_debian_build "${PROJECT_BINARY_DIR}/packaging/debian")

# One changelog for every package, whose latest entry is this version.
file(STRINGS "${zel_debian}/changelog" zel_changelog_head LIMIT_COUNT 1)
if(NOT zel_changelog_head MATCHES "^zel-applocations \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "packaging/debian/changelog: the latest entry is not "
        "${PROJECT_VERSION}: ${zel_changelog_head}")
endif()
zel_gzip(zel-debian-changelog "${zel_debian}/changelog" "${zel_debian_build}/changelog.gz")

# The packages' files lie where Debian has them: the libraries, the CMake package and the .pc
# file in the multiarch folder, whatever the prefix and folders of this build's own install.
if(CMAKE_LIBRARY_ARCHITECTURE)
    set(zel_debian_libdir "lib/${CMAKE_LIBRARY_ARCHITECTURE}")
else()
    set(zel_debian_libdir "lib")
endif()
zel_install_rules(ZelAppLocationsDebianTargets "${zel_debian_libdir}" deb_ EXCLUDE_FROM_ALL)

set(CPACK_PACKAGE_NAME "zel-applocations")
set(CPACK_PACKAGE_VENDOR "libZelAppLocations")
set(CPACK_PACKAGE_CONTACT "${ZEL_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_COMPONENTS_ALL deb_runtime deb_devel deb_probe)
set(CPACK_COMPONENT_DEB_DEVEL_DEPENDS deb_runtime)
set(CPACK_COMPONENT_DEB_RUNTIME_DESCRIPTION
    "libZelAppLocations answers the question an application asks about itself:
where on disk do its own files lie? It finds the folder of the running
executable, tells which of three layouts it lies in (a finished macOS-style
bundle, a developer build beside a bundle, or a plain folder), and answers for
the folder of resources, the font configuration file, the executables and the
shared libraries.
.
This package holds the shared libraries libZelAppLocations and
libZelFilesystem, its path type.")
set(CPACK_COMPONENT_DEB_DEVEL_DESCRIPTION
    "libZelAppLocations answers the question an application asks about itself:
where on disk do its own files lie? It finds the folder of the running
executable and answers for the folders of resources, executables and shared
libraries of the layout it lies in.
.
This package holds what building against the libraries needs: the headers,
the CMake package with helpers that lay an application out where the library
looks, and the pkg-config file.")
set(CPACK_COMPONENT_DEB_PROBE_DESCRIPTION
    "zel-applocations reports what libZelAppLocations answers where it is
started: the layout selected, the folder of the executable, the folders of
resources, executables and shared libraries, and with --explain the entries
on disk that decided the layout. Copied where an application's executable
lies, it shows why that application does or does not find its resources.")

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE "zel-applocations")
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
# Any 1.x serves what was built against 1.0.0: the SONAME says so, and the symbols file keeps it.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
# Stripped binaries, their debugging information in -dbgsym packages.
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
# The probe needs the libraries of the runtime package, staged beside its own (dpkg-shlibdeps
# runs in each package's staging folder).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "../deb_runtime/usr/${zel_debian_libdir}")
set(CPACK_DEBIAN_DEB_RUNTIME_PACKAGE_NAME "libzelapplocations${PROJECT_VERSION_MAJOR}")
set(CPACK_DEBIAN_DEB_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_DEB_DEVEL_PACKAGE_NAME "libzelapplocations-dev")
set(CPACK_DEBIAN_DEB_DEVEL_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEB_PROBE_PACKAGE_NAME "zel-applocations")
set(CPACK_DEBIAN_DEB_PROBE_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_DEB_PROBE_PACKAGE_DEPENDS
    "${CPACK_DEBIAN_DEB_RUNTIME_PACKAGE_NAME} (>= ${PROJECT_VERSION})")

# The loader's cache is refreshed by dpkg's trigger, not by maintainer scripts: naming them here
# (they do not exist) keeps CPack from writing its own, which call ldconfig. The symbols file is
# the one that check-symbols.cmake writes from packaging/debian's.
set(CPACK_DEBIAN_DEB_RUNTIME_PACKAGE_CONTROL_EXTRA
    "${zel_debian}/triggers" "${zel_debian_build}/symbols"
    "${zel_debian_build}/no-maintainer-script/postinst"
    "${zel_debian_build}/no-maintainer-script/postrm")

# What each package holds besides its files: the licence, the changelog and what lintian is told.
foreach(component IN ITEMS deb_runtime deb_devel deb_probe)
    string(TOUPPER "${component}" upper)
    set(package "${CPACK_DEBIAN_${upper}_PACKAGE_NAME}")
    install(FILES "${zel_debian}/copyright" "${zel_debian_build}/changelog.gz"
        DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/doc/${package}"
        COMPONENT ${component} EXCLUDE_FROM_ALL)
    if(EXISTS "${zel_debian}/${package}.lintian-overrides")
        install(FILES "${zel_debian}/${package}.lintian-overrides"
            DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides"
            RENAME "${package}"
            COMPONENT ${component} EXCLUDE_FROM_ALL)
    endif()
endforeach()

# Read by cpack: the time stamps, the check of the staged libraries' symbols, and the debug
# symbols packages' list of files.
set(CPACK_PROJECT_CONFIG_FILE "${zel_debian_build}/cpack-project.cmake")
configure_file("${zel_debian}/cpack-project.cmake.in" "${CPACK_PROJECT_CONFIG_FILE}" @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS "${zel_debian}/check-symbols.cmake")
set(CPACK_POST_BUILD_SCRIPTS "${zel_debian}/fix-dbgsym.cmake")

include(CPack)
