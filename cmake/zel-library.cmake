# The folder of the binary being loaded, as each platform's loader spells it in a run path.
if(APPLE)
    set(ZEL_ORIGIN "@loader_path")
else()
    set(ZEL_ORIGIN "$ORIGIN")
endif()

# Properties that every shared library of this project carries. It finds the project's other
# libraries beside itself.
function(zel_library_properties target)
    set_target_properties(${target} PROPERTIES
        CXX_EXTENSIONS OFF
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON
        BUILD_WITH_INSTALL_RPATH ON
        INSTALL_RPATH "${ZEL_ORIGIN}")
    if(APPLE)
        # Loaded as @executable_path/../Frameworks/lib<name>.dylib: the version lives in the
        # Mach-O header, not in the file name.
        set_target_properties(${target} PROPERTIES
            INSTALL_NAME_DIR "@executable_path/../Frameworks"
            MACHO_CURRENT_VERSION ${PROJECT_VERSION}
            MACHO_COMPATIBILITY_VERSION ${PROJECT_VERSION_MAJOR})
    else()
        set_target_properties(${target} PROPERTIES
            VERSION ${PROJECT_VERSION}
            SOVERSION ${PROJECT_VERSION_MAJOR})
    endif()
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
        INSTALL_RPATH
            "${ZEL_ORIGIN}/../Frameworks;${ZEL_ORIGIN}/../../..;${ZEL_ORIGIN};${ZEL_ORIGIN}/../lib")
endfunction()
