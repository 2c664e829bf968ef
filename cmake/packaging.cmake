# Debian packages, made in a build with `cpack -G DEB`: the libraries, the files to build against
# them, and the probe.
set(CPACK_PACKAGE_NAME "zel-applocations")
set(CPACK_PACKAGE_VENDOR "libZelAppLocations")
set(CPACK_PACKAGE_CONTACT "libZelAppLocations developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_COMPONENTS_ALL runtime devel probe)
set(CPACK_COMPONENT_DEVEL_DEPENDS runtime)
set(CPACK_COMPONENT_PROBE_DEPENDS runtime)
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION "The shared libraries libZelAppLocations and libZelFilesystem.")
set(CPACK_COMPONENT_DEVEL_DESCRIPTION
    "Headers, CMake package with helpers for applications, and pkg-config file.")
set(CPACK_COMPONENT_PROBE_DESCRIPTION
    "zel-applocations, which reports what the library answers where it is started.")

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
# The probe needs the libraries of the runtime package, staged beside its own (dpkg-shlibdeps
# runs in each package's staging folder); the dependency on that package is a component one.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "../runtime/usr/${CMAKE_INSTALL_LIBDIR}")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME "libzelapplocations${PROJECT_VERSION_MAJOR}")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_DEVEL_PACKAGE_NAME "libzelapplocations-dev")
set(CPACK_DEBIAN_DEVEL_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_PROBE_PACKAGE_NAME "zel-applocations")
set(CPACK_DEBIAN_PROBE_PACKAGE_SECTION utils)

include(CPack)
