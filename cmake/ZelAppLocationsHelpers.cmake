# CMake helpers for applications that use libZelAppLocations: run paths that find the libraries
# in every layout the library recognises, and install rules that lay an application out in one.
include_guard(GLOBAL)

# The folder of the binary being loaded, as the platform's loader spells it in a run path.
function(_zel_applocations_origin out)
    if(APPLE)
        set(${out} "@loader_path" PARENT_SCOPE)
    else()
        set(${out} "$ORIGIN" PARENT_SCOPE)
    endif()
endfunction()

# The target that <target> names: itself, or the one an ALIAS stands for, since CMake sets
# properties and installs only on the latter.
function(_zel_applocations_real_target out target)
    get_target_property(aliased "${target}" ALIASED_TARGET)
    if(aliased)
        set(${out} "${aliased}" PARENT_SCOPE)
    else()
        set(${out} "${target}" PARENT_SCOPE)
    endif()
endfunction()

# zel_applocations_run_paths(<target>)
#
# Gives an executable the run paths that find the libraries where each layout keeps them: a
# finished bundle's Frameworks, beside a developer build's bundle, beside the executable in a
# plain folder, or in an install prefix's lib. Every entry is relative to the executable, so the
# installed tree can be moved.
function(zel_applocations_run_paths target)
    if(NOT TARGET "${target}")
        message(FATAL_ERROR "zel_applocations_run_paths: no target named \"${target}\"")
    endif()
    _zel_applocations_real_target(target "${target}")
    _zel_applocations_origin(origin)
    set_target_properties("${target}" PROPERTIES
        INSTALL_RPATH "${origin}/../Frameworks;${origin}/../../..;${origin};${origin}/../lib")
endfunction()

# On macOS an executable names each library it links to by that library's install name, which
# for ours is @executable_path/../Frameworks/<file>: a folder only a bundle has, and no run path
# is consulted for it. Installed elsewhere, the executable <file> (relative to the install
# prefix) names them @rpath/<file> instead, which its run path finds. Elsewhere than macOS a
# library is looked for by name alone: nothing to do.
function(_zel_applocations_load_through_run_path file)
    if(NOT APPLE)
        return()
    endif()
    set(changes "")
    foreach(library IN ITEMS Zel::AppLocations Zel::Filesystem)
        set(name "$<TARGET_FILE_NAME:${library}>")
        string(APPEND changes
            " -change \"@executable_path/../Frameworks/${name}\" \"@rpath/${name}\"")
    endforeach()
    install(CODE "execute_process(COMMAND \"${CMAKE_INSTALL_NAME_TOOL}\"${changes}
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${file}\" COMMAND_ERROR_IS_FATAL ANY)" ${ARGN})
endfunction()

# Installs the runtime files of the shared library <target> (the library and its SONAME link,
# not the development link) into <destination>. A library built by the calling project gets an
# $ORIGIN run path, so that it finds the others beside it.
function(_zel_applocations_install_library target destination)
    _zel_applocations_real_target(target "${target}")
    get_target_property(imported "${target}" IMPORTED)
    if(imported AND APPLE)
        # One file. Its SONAME is its install name, a path for the loader
        # (@executable_path/../Frameworks/...) that IMPORTED_RUNTIME_ARTIFACTS would look for as a
        # file beside it.
        install(PROGRAMS "$<TARGET_FILE:${target}>" DESTINATION "${destination}")
        return()
    endif()
    if(imported)
        install(IMPORTED_RUNTIME_ARTIFACTS "${target}" LIBRARY DESTINATION "${destination}")
        return()
    endif()
    _zel_applocations_origin(origin)
    get_target_property(run_paths "${target}" INSTALL_RPATH)
    if(NOT origin IN_LIST run_paths)
        set_property(TARGET "${target}" APPEND PROPERTY INSTALL_RPATH "${origin}")
    endif()
    install(TARGETS "${target}" LIBRARY DESTINATION "${destination}" NAMELINK_SKIP)
endfunction()

# zel_applocations_install(TARGET <exe> LAYOUT <bundle|without-fixup|unbundled>
#                          DESTINATION <dir> [BUNDLE_NAME <name>]
#                          [RESOURCES <file-or-folder>...] [LIBRARIES <target>...])
#
# Install rules that lay the application out where the library looks for its files:
#   bundle         <dir>/<name>.app/Contents/MacOS/<exe>, resources in Contents/Resources,
#                  libraries in Contents/Frameworks
#   without-fixup  <dir>/<name>.app/Contents/MacOS/<exe>, resources in <dir>/bin,
#                  libraries in <dir>
#   unbundled      <dir>/<exe>, resources in <dir>/bin, libraries in <dir>
# <exe> is the target's file name and <name> defaults to it. The libraries are Zel::AppLocations,
# Zel::Filesystem and the application's own shared libraries listed in LIBRARIES, which get an
# $ORIGIN run path so that they find the others beside them. A relative RESOURCES path is taken
# from the calling CMakeLists.txt's folder and must exist when the project is configured; a
# folder is installed with its name. DESTINATION is relative to the install prefix. May be called
# more than once for one target.
function(zel_applocations_install)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "TARGET;LAYOUT;DESTINATION;BUNDLE_NAME"
        "RESOURCES;LIBRARIES")
    set(fn "zel_applocations_install")
    if(arg_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "${fn}: unknown arguments: ${arg_UNPARSED_ARGUMENTS}")
    endif()
    if(arg_KEYWORDS_MISSING_VALUES)
        message(FATAL_ERROR "${fn}: no value given for ${arg_KEYWORDS_MISSING_VALUES}")
    endif()
    if(NOT DEFINED arg_TARGET)
        message(FATAL_ERROR "${fn}: TARGET <executable> is required")
    endif()
    if(NOT TARGET "${arg_TARGET}")
        message(FATAL_ERROR "${fn}: no target named \"${arg_TARGET}\"")
    endif()
    _zel_applocations_real_target(arg_TARGET "${arg_TARGET}")
    get_target_property(type "${arg_TARGET}" TYPE)
    get_target_property(imported "${arg_TARGET}" IMPORTED)
    if(NOT type STREQUAL "EXECUTABLE" OR imported)
        message(FATAL_ERROR "${fn}: TARGET \"${arg_TARGET}\" is not an executable of this project")
    endif()
    if(NOT DEFINED arg_LAYOUT)
        message(FATAL_ERROR "${fn}: LAYOUT <bundle|without-fixup|unbundled> is required")
    endif()
    if(NOT DEFINED arg_DESTINATION)
        message(FATAL_ERROR "${fn}: DESTINATION <dir> is required")
    endif()
    # ".." would lay the application out beside the prefix, where --prefix no longer moves it.
    if(IS_ABSOLUTE "${arg_DESTINATION}" OR arg_DESTINATION MATCHES "(^|/)\\.\\.(/|$)")
        message(FATAL_ERROR
            "${fn}: DESTINATION \"${arg_DESTINATION}\" must be relative to the install prefix, inside it")
    endif()
    if(DEFINED arg_BUNDLE_NAME AND (arg_BUNDLE_NAME MATCHES "/" OR arg_BUNDLE_NAME MATCHES "^\\.\\.?$"))
        message(FATAL_ERROR "${fn}: BUNDLE_NAME \"${arg_BUNDLE_NAME}\" must be a plain file name")
    endif()
    foreach(library IN LISTS arg_LIBRARIES)
        if(NOT TARGET "${library}")
            message(FATAL_ERROR "${fn}: LIBRARIES: no target named \"${library}\"")
        endif()
        get_target_property(type "${library}" TYPE)
        if(NOT type STREQUAL "SHARED_LIBRARY")
            message(FATAL_ERROR "${fn}: LIBRARIES: \"${library}\" is not a shared library")
        endif()
    endforeach()
    foreach(zel_target IN ITEMS Zel::AppLocations Zel::Filesystem)
        if(NOT TARGET "${zel_target}")
            message(FATAL_ERROR
                "${fn}: ${zel_target} is not known: call find_package(ZelAppLocations) first")
        endif()
    endforeach()

    set(dir "${arg_DESTINATION}")
    if(DEFINED arg_BUNDLE_NAME)
        set(bundle "${dir}/${arg_BUNDLE_NAME}.app/Contents")
    else()
        set(bundle "${dir}/$<TARGET_FILE_NAME:${arg_TARGET}>.app/Contents")
    endif()
    if(arg_LAYOUT STREQUAL "bundle")
        set(executables "${bundle}/MacOS")
        set(resources "${bundle}/Resources")
        set(libraries "${bundle}/Frameworks")
        # The library tells a finished bundle by its Resources folder, so it exists even empty.
        install(DIRECTORY DESTINATION "${resources}")
    elseif(arg_LAYOUT STREQUAL "without-fixup")
        set(executables "${bundle}/MacOS")
        set(resources "${dir}/bin")
        set(libraries "${dir}")
    elseif(arg_LAYOUT STREQUAL "unbundled")
        set(executables "${dir}")
        set(resources "${dir}/bin")
        set(libraries "${dir}")
    else()
        message(FATAL_ERROR
            "${fn}: LAYOUT must be bundle, without-fixup or unbundled, not \"${arg_LAYOUT}\"")
    endif()

    foreach(resource IN LISTS arg_RESOURCES)
        get_filename_component(path "${resource}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
        if(IS_DIRECTORY "${path}")
            install(DIRECTORY "${path}" DESTINATION "${resources}")
        elseif(EXISTS "${path}")
            install(FILES "${path}" DESTINATION "${resources}")
        else()
            message(FATAL_ERROR "${fn}: RESOURCES: no file or folder \"${path}\"")
        endif()
    endforeach()

    zel_applocations_run_paths("${arg_TARGET}")
    install(TARGETS "${arg_TARGET}" RUNTIME DESTINATION "${executables}")
    foreach(library IN LISTS arg_LIBRARIES ITEMS Zel::AppLocations Zel::Filesystem)
        _zel_applocations_install_library("${library}" "${libraries}")
    endforeach()
    if(NOT arg_LAYOUT STREQUAL "bundle")
        _zel_applocations_load_through_run_path("${executables}/$<TARGET_FILE_NAME:${arg_TARGET}>")
    endif()
endfunction()
