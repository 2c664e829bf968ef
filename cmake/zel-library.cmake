# Properties that every shared library of this project carries.
function(zel_library_properties target rpath)
    set_target_properties(${target} PROPERTIES
        VERSION ${PROJECT_VERSION}
        SOVERSION ${PROJECT_VERSION_MAJOR}
        CXX_EXTENSIONS OFF
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON
        BUILD_WITH_INSTALL_RPATH ON
        INSTALL_RPATH "${rpath}"
        # Loaded from the bundle's Frameworks folder on macOS.
        INSTALL_NAME_DIR "@executable_path/../Frameworks")
    if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
        target_link_options(${target} PRIVATE
            "LINKER:--version-script=${PROJECT_SOURCE_DIR}/cmake/exports.map")
        set_property(TARGET ${target} APPEND PROPERTY
            LINK_DEPENDS "${PROJECT_SOURCE_DIR}/cmake/exports.map")
    endif()
endfunction()

# Run paths for an executable that may be started from any of the layouts: the libraries lie
# in a finished bundle's Frameworks, beside a developer build's bundle, beside the executable in
# a plain folder, or in an install prefix's lib.
function(zel_application_properties target)
    set_target_properties(${target} PROPERTIES
        CXX_EXTENSIONS OFF
        BUILD_WITH_INSTALL_RPATH ON
        INSTALL_RPATH "$ORIGIN/../Frameworks;$ORIGIN/../../..;$ORIGIN;$ORIGIN/../lib")
endfunction()
