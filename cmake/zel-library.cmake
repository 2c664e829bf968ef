include("${CMAKE_CURRENT_LIST_DIR}/ZelAppLocationsHelpers.cmake")

# The folder of the binary being loaded, as each platform's loader spells it in a run path.
_zel_applocations_origin(ZEL_ORIGIN)

# Large files and 64-bit time on every target, for the 32-bit ones (i386, armhf): without them
# stat(2) and statfs(2) of an entry whose inode number or size needs more than 32 bits (XFS,
# btrfs, NFS, overlays) fail there with EOVERFLOW, and the executable's folder with them. They
# are set on our own targets, whatever flags a consumer builds with; no type of our interface is
# or holds an off_t, ino_t or time_t, so the ABI is the same either way, and consumers keep their
# own choice.
include(CheckTypeSize)
include(CMakePushCheckState)
cmake_push_check_state(RESET)
set(CMAKE_REQUIRED_DEFINITIONS -D_FILE_OFFSET_BITS=64 -D_TIME_BITS=64)
set(CMAKE_EXTRA_INCLUDE_FILES sys/types.h time.h)
check_type_size(off_t ZEL_SIZEOF_OFF_T LANGUAGE CXX)
check_type_size(time_t ZEL_SIZEOF_TIME_T LANGUAGE CXX)
cmake_pop_check_state()
if(NOT ZEL_SIZEOF_OFF_T EQUAL 8 OR NOT ZEL_SIZEOF_TIME_T EQUAL 8)
    message(FATAL_ERROR "With _FILE_OFFSET_BITS=64 and _TIME_BITS=64, off_t has "
        "${ZEL_SIZEOF_OFF_T} bytes and time_t ${ZEL_SIZEOF_TIME_T} here, not 8: the libraries "
        "would fail on file systems with 64-bit inode numbers or after 2038")
endif()

# zel_large_files(<target>...): each is compiled with large files and 64-bit time. No target of
# its own carries them: taken as a subproject, this project makes no target whose name a
# consumer's might be.
function(zel_large_files)
    foreach(target IN LISTS ARGN)
        target_compile_definitions(${target} PRIVATE _FILE_OFFSET_BITS=64 _TIME_BITS=64)
    endforeach()
endfunction()

# How the libraries and the probe, the binaries that the packages ship, are compiled, with the
# hardening that Debian builds its packages with (a package build adds dpkg-buildflags' own). A
# Release build keeps debugging information too, which the ABI baseline is read from, and names
# no folder of the build's own, so that a build elsewhere gives the same bytes (other builds keep
# absolute paths, which a debugger in the build tree finds).
function(zel_shipped_build_flags target)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
        return()
    endif()
    target_compile_options(${target} PRIVATE
        -fstack-protector-strong
        # The checked functions need the optimiser; without it glibc only warns.
        $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>
        "$<$<CONFIG:Release>:-g;-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.;-ffile-prefix-map=${PROJECT_BINARY_DIR}=.>")
    if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
        # Symbols bound when the binary is loaded, their table then made read-only (full RELRO):
        # the first question pays no lazy binding, and nothing can rewrite where calls go.
        target_link_options(${target} PRIVATE "LINKER:-z,relro,-z,now")
    endif()
endfunction()

# How the code of this project's libraries is compiled, objects compiled apart included.
function(zel_library_code_properties target)
    set_target_properties(${target} PROPERTIES
        CXX_EXTENSIONS OFF
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
    # libstdc++'s checks of std::string's bounds also take away its extern template, so the
    # members we use are compiled into our library and bound with it at load; called in
    # libstdc++.so instead, each one's own first calls (operator new, memcpy...) stop for the
    # loader in the middle of our first question.
    target_compile_definitions(${target} PRIVATE _GLIBCXX_ASSERTIONS)
    # The sized operator delete of libstdc++ only calls the unsized one, through a lazily bound
    # call of its own: ours calls that one directly, bound at load.
    target_compile_options(${target} PRIVATE -fno-sized-deallocation)
    zel_large_files(${target})
    zel_shipped_build_flags(${target})
endfunction()

# zel_export_header(<target> <BASE> <file>): <file> defines <BASE>_EXPORT, the same header for the
# shared library and the static archive. The archive's code, and its consumers', are compiled with
# <BASE>_STATIC_DEFINE.
function(zel_export_header target base file)
    get_target_property(library "${target}" NAME)
    set(ZEL_EXPORT_LIBRARY "${library}")
    set(ZEL_EXPORT_BASE "${base}")
    configure_file("${PROJECT_SOURCE_DIR}/cmake/export.h.in" "${file}" @ONLY)
    get_target_property(type "${target}" TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
        target_compile_definitions(${target} PUBLIC ${base}_STATIC_DEFINE)
    endif()
endfunction()

# Properties that every library of this project carries. Its code is position-independent either
# way, so that the static archive can go into a shared object too (a plugin's). A shared library
# finds the project's other libraries beside itself: in the build tree too, where they are built
# in one folder whether or not this is the top-level project.
function(zel_library_properties target)
    zel_library_code_properties(${target})
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    get_target_property(type "${target}" TYPE)
    if(NOT type STREQUAL "SHARED_LIBRARY")
        return()
    endif()
    set_target_properties(${target} PROPERTIES
        LIBRARY_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/lib"
        BUILD_WITH_INSTALL_RPATH ON
        INSTALL_RPATH "${ZEL_ORIGIN}")
    if(APPLE)
        # Loaded as @executable_path/../Frameworks/lib<name>.dylib: the version lives in the
        # Mach-O header, not in the file name. In the build tree, @rpath/lib<name>.dylib, which the
        # build run paths that CMake gives the programs linked to it resolve.
        set_target_properties(${target} PROPERTIES
            INSTALL_NAME_DIR "@executable_path/../Frameworks"
            BUILD_WITH_INSTALL_NAME_DIR OFF
            MACHO_CURRENT_VERSION ${PROJECT_VERSION}
            MACHO_COMPATIBILITY_VERSION ${PROJECT_VERSION_MAJOR})
        # The names that exports.map keeps on Linux, in their mangled form: our namespace's
        # functions and data, type information, VTTs and virtual tables.
        target_link_options(${target} PRIVATE
            "LINKER:-exported_symbols_list,${PROJECT_SOURCE_DIR}/cmake/exports.macos")
        set_property(TARGET ${target} APPEND PROPERTY
            LINK_DEPENDS "${PROJECT_SOURCE_DIR}/cmake/exports.macos")
    else()
        set_target_properties(${target} PROPERTIES
            VERSION ${PROJECT_VERSION}
            SOVERSION ${PROJECT_VERSION_MAJOR})
    endif()
    if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
        # The constants join the read-only part that full RELRO makes of the relocated data, in
        # pages that loading has touched already. Calls and virtual tables of the library's own
        # functions go to its own definitions (-Bsymbolic-functions, as Ubuntu links every
        # library): no look-up at load for them.
        target_link_options(${target} PRIVATE
            "LINKER:--version-script=${PROJECT_SOURCE_DIR}/cmake/exports.map"
            "LINKER:-Bsymbolic-functions"
            "LINKER:-T,${PROJECT_SOURCE_DIR}/cmake/rodata-in-relro.ld")
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
            "${PROJECT_SOURCE_DIR}/cmake/exports.map"
            "${PROJECT_SOURCE_DIR}/cmake/rodata-in-relro.ld")
    endif()
endfunction()

# An executable of this project may be started from any of the layouts, in the build tree (whose
# bin/ and lib/ mirror an install prefix) as when installed.
function(zel_application_properties target)
    zel_applocations_run_paths(${target})
    zel_large_files(${target})
    set_target_properties(${target} PROPERTIES
        CXX_EXTENSIONS OFF
        BUILD_WITH_INSTALL_RPATH ON)
endfunction()

# zel_gzip(<target> <input> <output>): <output>, <input> compressed, made by <target>, which is
# part of every build.
function(zel_gzip target input output)
    add_custom_command(OUTPUT "${output}"
        COMMAND "${CMAKE_COMMAND}" "-DINPUT=${input}" "-DOUTPUT=${output}"
                -P "${PROJECT_SOURCE_DIR}/cmake/gzip-file.cmake"
        DEPENDS "${input}" "${PROJECT_SOURCE_DIR}/cmake/gzip-file.cmake"
        VERBATIM)
    add_custom_target(${target} ALL DEPENDS "${output}")
endfunction()
