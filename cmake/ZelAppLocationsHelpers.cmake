# CMake helpers for applications that use libZelAppLocations: run paths that find the libraries
# where a layout the library recognises keeps them, and install rules that lay an application
# out in one.
include_guard(GLOBAL)
# They run in the calling project under whatever policies it declares: each function keeps the
# settings of this file, recorded when it is defined, and the code they install sets its own.
cmake_policy(PUSH)
cmake_policy(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/ZelAppLocationsNames.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/ZelAppLocationsBuildTree.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/ZelAppLocationsLauncher.cmake")

# The folder of the binary being loaded, as the platform's loader spells it in a run path.
function(_zel_applocations_origin out)
    if(APPLE)
        set(${out} "@loader_path" PARENT_SCOPE)
    else()
        set(${out} "$ORIGIN" PARENT_SCOPE)
    endif()
endfunction()

# Refuses, in ${fn}'s name, the arguments that cmake_parse_arguments left: <unparsed>, unknown,
# and the keywords <missing>, given no value.
function(_zel_applocations_check_parsed unparsed missing)
    if(NOT "${unparsed}" STREQUAL "")
        message(FATAL_ERROR "${fn}: unknown arguments: ${unparsed}")
    endif()
    if(NOT "${missing}" STREQUAL "")
        message(FATAL_ERROR "${fn}: no value given for ${missing}")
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

# The run path of <layout>'s library folder, relative to the executable; empty for no layout.
function(_zel_applocations_layout_run_path out layout)
    _zel_applocations_origin(origin)
    if(layout STREQUAL "bundle")
        set(${out} "${origin}/../Frameworks" PARENT_SCOPE)
    elseif(layout STREQUAL "without-fixup")
        set(${out} "${origin}/../../.." PARENT_SCOPE)
    elseif(layout STREQUAL "unbundled")
        set(${out} "${origin}" PARENT_SCOPE)
    else()
        set(${out} "" PARENT_SCOPE)
    endif()
endfunction()

# zel_applocations_run_paths(<target> [LAYOUT <bundle|without-fixup|unbundled>])
#
# Adds to an executable's INSTALL_RPATH the run path of one layout's library folder or, without
# LAYOUT, those of every layout and of an install prefix's lib: a finished bundle's Frameworks,
# beside a developer build's bundle, beside the executable in a plain folder, ../lib. Every entry
# is relative to the executable, so the installed tree can be moved. The list of every layout is
# for a program that is copied from one layout to another (tests); an installed application
# should carry its own layout's only, since each further entry names a folder outside it where
# another user may put a library that it would then load.
function(zel_applocations_run_paths target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "LAYOUT" "")
    set(fn "zel_applocations_run_paths")
    _zel_applocations_check_parsed("${arg_UNPARSED_ARGUMENTS}" "")
    if(NOT TARGET "${target}")
        message(FATAL_ERROR "${fn}: no target named \"${target}\"")
    endif()
    _zel_applocations_real_target(target "${target}")
    if(DEFINED arg_LAYOUT OR arg_KEYWORDS_MISSING_VALUES)
        _zel_applocations_layout_run_path(entries "${arg_LAYOUT}")
        if(NOT entries)
            message(FATAL_ERROR
                "${fn}: LAYOUT must be bundle, without-fixup or unbundled, not \"${arg_LAYOUT}\"")
        endif()
    else()
        _zel_applocations_origin(origin)
        set(entries "${origin}/../Frameworks" "${origin}/../../.." "${origin}" "${origin}/../lib")
    endif()
    get_target_property(own "${target}" INSTALL_RPATH)
    foreach(entry IN LISTS entries)
        if(NOT entry IN_LIST own)
            set_property(TARGET "${target}" APPEND PROPERTY INSTALL_RPATH "${entry}")
        endif()
    endforeach()
endfunction()

# _zel_applocations_install_code(<code> [<install option>...]): install(CODE) of <code>, with
# its generator expressions expanded: install(CODE) itself expands them only where the calling
# directory's CMP0087 is NEW (3.14), so the code is written out for each configuration by
# file(GENERATE), which always does, and the install script includes that configuration's file,
# run under this file's policies.
function(_zel_applocations_install_code code)
    get_property(count GLOBAL PROPERTY _ZEL_APPLOCATIONS_INSTALL_SCRIPTS)
    if(NOT count)
        set(count 0)
    endif()
    math(EXPR count "${count} + 1")
    set_property(GLOBAL PROPERTY _ZEL_APPLOCATIONS_INSTALL_SCRIPTS ${count})
    set(script "${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/zel-applocations-install/${count}")
    get_property(multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
    if(multi_config)
        set(generated "${script}-$<UPPER_CASE:$<CONFIG>>.cmake")
        set(include "string(TOUPPER \"\${CMAKE_INSTALL_CONFIG_NAME}\" zel_config)
            include(\"${script}-\${zel_config}.cmake\")")
    else()
        set(generated "${script}.cmake")
        set(include "include(\"${script}.cmake\")")
    endif()
    file(GENERATE OUTPUT "${generated}" CONTENT "cmake_policy(VERSION 3.25)\n${code}\n")
    install(CODE "${include}" ${ARGN})
endfunction()

# On macOS a binary names each library it links to by that library's install name, which for
# ours is @executable_path/../Frameworks/<file>: a folder only a bundle's executable has, and no
# run path is consulted for it. In the installed binary <file> (relative to the install prefix)
# ours are named <folder>/<file> instead: @rpath for an executable outside a bundle, which its run
# path resolves, @loader_path for a library, which lies beside them in every layout. Elsewhere
# than macOS a library is looked for by name alone: nothing to do.
function(_zel_applocations_load_ours_from file folder)
    if(NOT APPLE)
        return()
    endif()
    set(changes "")
    foreach(library IN ITEMS Zel::AppLocations Zel::Filesystem)
        get_target_property(type ${library} TYPE)
        if(NOT type STREQUAL "SHARED_LIBRARY")
            continue()
        endif()
        set(name "$<TARGET_FILE_NAME:${library}>")
        string(APPEND changes
            " -change \"@executable_path/../Frameworks/${name}\" \"${folder}/${name}\"")
    endforeach()
    if(changes STREQUAL "")
        return()
    endif()
    _zel_applocations_install_code("execute_process(COMMAND \"${CMAKE_INSTALL_NAME_TOOL}\"${changes}
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${file}\" COMMAND_ERROR_IS_FATAL ANY)" ${ARGN})
endfunction()

# Installs the runtime files of the shared library <target> (the library and its SONAME link,
# not the development link) into <destination>, where it loads ours from beside itself. A library
# built by the calling project gets an $ORIGIN run path, so that it finds the others beside it.
# Ours as static archives are in the programs already: nothing to install.
function(_zel_applocations_install_library target destination)
    _zel_applocations_real_target(target "${target}")
    get_target_property(type "${target}" TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
        return()
    endif()
    get_target_property(imported "${target}" IMPORTED)
    if(imported AND APPLE)
        # One file. Its SONAME is its install name, a path for the loader
        # (@executable_path/../Frameworks/...) that IMPORTED_RUNTIME_ARTIFACTS would look for as a
        # file beside it.
        install(PROGRAMS "$<TARGET_FILE:${target}>" DESTINATION "${destination}")
    elseif(imported)
        install(IMPORTED_RUNTIME_ARTIFACTS "${target}" LIBRARY DESTINATION "${destination}")
    else()
        _zel_applocations_origin(origin)
        get_target_property(run_paths "${target}" INSTALL_RPATH)
        if(NOT origin IN_LIST run_paths)
            set_property(TARGET "${target}" APPEND PROPERTY INSTALL_RPATH "${origin}")
        endif()
        install(TARGETS "${target}" LIBRARY DESTINATION "${destination}" NAMELINK_SKIP)
    endif()
    _zel_applocations_load_ours_from("${destination}/$<TARGET_FILE_NAME:${target}>" "@loader_path")
endfunction()

# <a>/<b>, or <b> when <a> is the prefix itself ("").
function(_zel_applocations_join out a b)
    if(a STREQUAL "")
        set(${out} "${b}" PARENT_SCOPE)
    else()
        set(${out} "${a}/${b}" PARENT_SCOPE)
    endif()
endfunction()

# <path> and every folder above it, relative to the install prefix, into the list <entries>, each
# in hex (_zel_applocations_hex).
function(_zel_applocations_add_entry entries path)
    set(list "${${entries}}")
    while(NOT path STREQUAL "")
        _zel_applocations_hex(hex "${path}")
        list(APPEND list "${hex}")
        get_filename_component(path "${path}" DIRECTORY)
    endwhile()
    list(REMOVE_DUPLICATES list)
    set(${entries} "${list}" PARENT_SCOPE)
endfunction()

# The entry of <entries> (in hex) that is <path> as the target's file system compares names, as
# text, or "" for none, <keys> being the entries' _zel_applocations_volume_keys: on a macOS volume
# "a/macos" is the entry "a/MacOS", and "Café" composed the entry "Café" decomposed.
function(_zel_applocations_find out path entries keys)
    _zel_applocations_hex(hex "${path}")
    _zel_applocations_volume_keys(key "${hex}")
    list(FIND keys "${key}" index)
    if(index EQUAL -1)
        set(${out} "" PARENT_SCOPE)
    else()
        list(GET entries ${index} found)
        _zel_applocations_text(found "${found}")
        set(${out} "${found}" PARENT_SCOPE)
    endif()
endfunction()

# The record of an executable laid out, as _ZEL_APPLOCATIONS_EXECUTABLES holds it: its target,
# its layout and its folder (relative to the install prefix) in hex, which holds no "|".
function(_zel_applocations_record out target layout folder)
    _zel_applocations_hex(hex "${folder}")
    set(${out} "${target}|${layout}|${hex}" PARENT_SCOPE)
endfunction()

# The target, the layout and the folder, as text, of the <record> that _zel_applocations_record
# wrote.
function(_zel_applocations_read_record out_target out_layout out_folder record)
    string(REGEX MATCH "^([^|]*)\\|([^|]*)\\|(.*)$" record "${record}")
    set(${out_target} "${CMAKE_MATCH_1}" PARENT_SCOPE)
    set(${out_layout} "${CMAKE_MATCH_2}" PARENT_SCOPE)
    _zel_applocations_text(folder "${CMAKE_MATCH_3}")
    set(${out_folder} "${folder}" PARENT_SCOPE)
endfunction()

# "<what> <name>" for the entry <found>, which the library looks up as <path> and <name> its last
# component, and what <found> is where it is spelt otherwise.
function(_zel_applocations_describe out what found path)
    get_filename_component(name "${path}" NAME)
    if(found STREQUAL path)
        set(${out} "${what} ${name}" PARENT_SCOPE)
    else()
        set(${out} "${what} ${name} (\"${found}\": one name on a macOS volume)" PARENT_SCOPE)
    endif()
endfunction()

# The layout that the library would select for an executable in <dir>, were the install prefix to
# hold exactly <entries> (paths relative to it), and why, as the library's tests decide: no entry
# "MacOS" beside the executable's folder is a plain folder; then no "Resources" beside it, or an
# entry "nofixup" in it, is a developer build. Above the prefix nothing is known, and counts as
# absent. <keys> are the entries' _zel_applocations_volume_keys.
function(_zel_applocations_selected out_layout out_why dir entries keys)
    if(dir STREQUAL "")
        set(${out_layout} "unbundled" PARENT_SCOPE)
        set(${out_why} "" PARENT_SCOPE)
        return()
    endif()
    get_filename_component(parent "${dir}" DIRECTORY)
    if(parent STREQUAL "")
        set(at "the install prefix")
        set(prefix "")
    else()
        set(at "\"${parent}\"")
        set(prefix "${parent}/")
    endif()
    _zel_applocations_find(macos "${prefix}MacOS" "${entries}" "${keys}")
    _zel_applocations_find(resources "${prefix}Resources" "${entries}" "${keys}")
    _zel_applocations_find(nofixup "${prefix}Resources/nofixup" "${entries}" "${keys}")
    if(macos STREQUAL "")
        set(${out_layout} "unbundled" PARENT_SCOPE)
        set(${out_why} "${at} holds no entry MacOS" PARENT_SCOPE)
        return()
    endif()
    _zel_applocations_describe(macos "an entry" "${macos}" "${prefix}MacOS")
    if(resources STREQUAL "")
        set(${out_layout} "without-fixup" PARENT_SCOPE)
        set(${out_why} "${at} holds ${macos} and no entry Resources" PARENT_SCOPE)
    elseif(NOT nofixup STREQUAL "")
        _zel_applocations_describe(nofixup "an entry" "${nofixup}" "${prefix}Resources/nofixup")
        set(${out_layout} "without-fixup" PARENT_SCOPE)
        set(${out_why} "\"${prefix}Resources\" holds ${nofixup}" PARENT_SCOPE)
    else()
        _zel_applocations_describe(resources "a folder" "${resources}" "${prefix}Resources")
        set(${out_layout} "bundle" PARENT_SCOPE)
        set(${out_why} "${at} holds ${macos} and ${resources} with no entry nofixup in it"
            PARENT_SCOPE)
    endif()
endfunction()

# Refuses, in ${fn}'s name, a layout that the library would read as another: each executable of
# <laid_out> (_zel_applocations_record) where the install prefix holds <entries> (in hex), which
# are then recorded as what the calls so far install.
function(_zel_applocations_check_layouts entries laid_out)
    _zel_applocations_volume_keys(keys "${entries}")
    foreach(executable IN LISTS laid_out)
        _zel_applocations_read_record(target layout folder "${executable}")
        _zel_applocations_selected(selected why "${folder}" "${entries}" "${keys}")
        if(NOT selected STREQUAL layout)
            message(FATAL_ERROR "${fn}: the library would read ${target} in \"${folder}\" as "
                "LAYOUT ${selected}, not ${layout}: ${why}")
        endif()
    endforeach()
    set_property(GLOBAL PROPERTY _ZEL_APPLOCATIONS_ENTRIES "${entries}")
endfunction()

# Leaves room in <target>'s run path as built for the one that the install step writes into each
# layout's copy (the ELF entry is rewritten in place, so it cannot grow): a folder that does not
# exist, in the build tree, whose name is longer than the target's INSTALL_RPATH and the longest
# entry added, as they are when the build system is generated, entries that a parent folder
# appends later included.
function(_zel_applocations_reserve_run_path target)
    set(own "$<TARGET_PROPERTY:${target},INSTALL_RPATH>")
    _zel_applocations_layout_run_path(longest "bundle")
    set_property(TARGET "${target}" APPEND PROPERTY BUILD_RPATH
        "${CMAKE_CURRENT_BINARY_DIR}/zel-applocations-room-$<MAKE_C_IDENTIFIER:$<JOIN:${own},:>:${longest}>")
endfunction()

# Installs <target>'s executable into <destination> with <run_path> added to its own
# INSTALL_RPATH, in this copy only: one target may be installed in several layouts.
function(_zel_applocations_install_executable target destination run_path)
    set(file "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destination}/$<TARGET_FILE_NAME:${target}>")
    set(own "$<TARGET_PROPERTY:${target},INSTALL_RPATH>")
    if(APPLE)
        install(TARGETS "${target}" RUNTIME DESTINATION "${destination}")
        _zel_applocations_install_code("
            if(NOT $<IN_LIST:${run_path},${own}>)
                execute_process(
                    COMMAND \"${CMAKE_INSTALL_NAME_TOOL}\" -add_rpath \"${run_path}\" \"${file}\"
                    COMMAND_ERROR_IS_FATAL ANY)
            endif()")
        return()
    endif()
    # As built, and then given its run path: CMake's own install step would drop the entry, room
    # included, from a target whose INSTALL_RPATH is empty.
    get_target_property(reserved "${target}" _ZEL_APPLOCATIONS_RUN_PATH_RESERVED)
    if(NOT reserved)
        set_property(TARGET "${target}" PROPERTY _ZEL_APPLOCATIONS_RUN_PATH_RESERVED ON)
        _zel_applocations_reserve_run_path("${target}")
    endif()
    set(added "$<$<NOT:$<IN_LIST:${run_path},${own}>>:$<$<BOOL:${own}>::>${run_path}>")
    install(PROGRAMS "$<TARGET_FILE:${target}>" DESTINATION "${destination}")
    # The run path in brackets, which the install script reads as it stands: an entry spelt
    # "${ORIGIN}", as the loader also takes it, is no variable there. Stripped where
    # cmake --install --strip asks, as install(TARGETS) would.
    _zel_applocations_install_code("file(RPATH_SET FILE \"${file}\" NEW_RPATH [==[$<JOIN:${own},:>${added}]==])
        if(CMAKE_INSTALL_DO_STRIP AND NOT \"${CMAKE_STRIP}\" STREQUAL \"\")
            execute_process(COMMAND \"${CMAKE_STRIP}\" \"${file}\" COMMAND_ERROR_IS_FATAL ANY)
        endif()")
endfunction()

# Installs the resource <path> into <destination> as what it names: a file's contents, a folder's
# tree with the links in it followed, so that the installed application holds no link that leaves
# it. A link in the folder that names nothing stops the configuration and, made since, the
# install.
function(_zel_applocations_install_resource path destination)
    get_filename_component(name "${path}" NAME)
    file(REAL_PATH "${path}" real)
    if(NOT IS_DIRECTORY "${real}")
        install(FILES "${real}" DESTINATION "${destination}" RENAME "${name}")
        return()
    endif()
    _zel_applocations_resource_walk(walk "${real}" "${path}")
    cmake_language(EVAL CODE "${walk}")
    set(to "\${CMAKE_INSTALL_PREFIX}/${destination}/${name}")
    _zel_applocations_install_code("${walk}
        file(MAKE_DIRECTORY \"\$ENV{DESTDIR}${to}\")
        foreach(zel_entry IN LISTS zel_entries)
            if(zel_entry MATCHES \"//\")
                _zel_applocations_entry(zel_entry)
            endif()
            file(REAL_PATH \"${real}/\${zel_entry}\" zel_real)
            if(IS_DIRECTORY \"\${zel_real}\")
                file(MAKE_DIRECTORY \"\$ENV{DESTDIR}${to}/\${zel_entry}\")
            else()
                get_filename_component(zel_folder \"${to}/\${zel_entry}\" DIRECTORY)
                get_filename_component(zel_name \"\${zel_entry}\" NAME)
                file(INSTALL \"\${zel_real}\" DESTINATION \"\${zel_folder}\" RENAME \"\${zel_name}\")
            endif()
        endforeach()")
endfunction()

# The folder <destination>, a DESTINATION relative to the install prefix, as the library sees it:
# "a//b/." is a/b, the prefix "". Refused in ${fn}'s name when it holds a generator expression,
# when it is not UTF-8 for macOS, and when it leads out of the prefix, where --prefix would no
# longer move what it holds (and a launcher could not find its program once the tree is moved).
function(_zel_applocations_destination out destination)
    _zel_applocations_plain_text("DESTINATION \"${destination}\"" "${destination}")
    if(IS_ABSOLUTE "${destination}" OR destination MATCHES "(^|/)\\.\\.(/|$)")
        message(FATAL_ERROR
            "${fn}: DESTINATION \"${destination}\" must be relative to the install prefix, inside it")
    endif()
    _zel_applocations_utf8("DESTINATION" "${destination}")
    cmake_path(SET dir NORMALIZE "${destination}/")
    string(REGEX REPLACE "^\\./|/$" "" dir "${dir}")
    if(dir STREQUAL ".")
        set(dir "")
    endif()
    set(${out} "${dir}" PARENT_SCOPE)
endfunction()

# Refuses <value>, which <what> names, when it holds a generator expression: the folders of a
# layout are checked when the project is configured, and what the expression gives is known only
# later. Refuses it too when it holds a quote, a backslash or a variable reference ("${",
# "$ENV{", "$CACHE{"): the install script, which CMake writes with each name in quotes, would read
# them as code (a folder "${x}" as its parent). The message names the calling helper, ${fn}.
function(_zel_applocations_plain_text what value)
    string(GENEX_STRIP "${value}" stripped)
    if(NOT stripped STREQUAL value)
        message(FATAL_ERROR "${fn}: ${what} holds a generator expression: the "
            "layout is checked when the project is configured, so it must be plain text")
    endif()
    if(value MATCHES "[\"\\\\]|[$](ENV|CACHE)?{")
        message(FATAL_ERROR "${fn}: ${what} holds a quote, a backslash or a variable reference, "
            "which the install script would read as CMake code, not as a name")
    endif()
endfunction()

# The file name that CMake gives the executable <target> in the configuration <config> (upper
# case; "" for none), found as CMake finds it: the first of RUNTIME_OUTPUT_NAME_<CONFIG>,
# RUNTIME_OUTPUT_NAME, OUTPUT_NAME_<CONFIG>, <CONFIG>_OUTPUT_NAME and OUTPUT_NAME that is set, or
# else the target's name, between its PREFIX and its <CONFIG>_POSTFIX and SUFFIX. Each must be
# plain text.
function(_zel_applocations_file_name out target config)
    if(config STREQUAL "")
        set(properties RUNTIME_OUTPUT_NAME OUTPUT_NAME)
    else()
        set(properties RUNTIME_OUTPUT_NAME_${config} RUNTIME_OUTPUT_NAME OUTPUT_NAME_${config}
            ${config}_OUTPUT_NAME OUTPUT_NAME)
    endif()
    set(name "${target}")
    foreach(property IN LISTS properties)
        get_property(is_set TARGET "${target}" PROPERTY ${property} SET)
        if(is_set)
            get_property(name TARGET "${target}" PROPERTY ${property})
            _zel_applocations_plain_text(
                "the ${property} of TARGET \"${target}\", \"${name}\"," "${name}")
            break()
        endif()
    endforeach()
    set(PREFIX "")
    set(${config}_POSTFIX "")
    set(SUFFIX "${CMAKE_EXECUTABLE_SUFFIX}")
    foreach(property IN ITEMS PREFIX ${config}_POSTFIX SUFFIX)
        get_property(is_set TARGET "${target}" PROPERTY ${property} SET)
        if(is_set)
            get_property(${property} TARGET "${target}" PROPERTY ${property})
            _zel_applocations_plain_text(
                "the ${property} of TARGET \"${target}\", \"${${property}}\"," "${${property}}")
        endif()
    endforeach()
    set(${out} "${PREFIX}${name}${${config}_POSTFIX}${SUFFIX}" PARENT_SCOPE)
endfunction()

# The file names of the executable <target> in the configurations of this build, each in hex
# (_zel_applocations_hex).
function(_zel_applocations_file_names out target)
    get_property(multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
    if(NOT multi_config)
        string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
        _zel_applocations_file_name(name "${target}" "${config}")
        _zel_applocations_hex(name "${name}")
        set(${out} "${name}" PARENT_SCOPE)
        return()
    endif()
    set(names "")
    foreach(config IN LISTS CMAKE_CONFIGURATION_TYPES)
        string(TOUPPER "${config}" config)
        _zel_applocations_file_name(name "${target}" "${config}")
        _zel_applocations_hex(name "${name}")
        list(APPEND names "${name}")
    endforeach()
    list(REMOVE_DUPLICATES names)
    set(${out} "${names}" PARENT_SCOPE)
endfunction()

# Checks, once the whole project is read, what may have been set on the executable <target>
# since zel_applocations_install was called for it: that its file names are still those that the
# layouts were checked with, and that it keeps a build run path for the room that
# _zel_applocations_reserve_run_path leaves.
function(_zel_applocations_check_later target)
    set(fn "zel_applocations_install")
    _zel_applocations_file_names(names "${target}")
    get_target_property(checked "${target}" _ZEL_APPLOCATIONS_FILE_NAMES)
    if(NOT names STREQUAL checked)
        _zel_applocations_shown(names "${names}" ";")
        _zel_applocations_shown(checked "${checked}" ";")
        message(FATAL_ERROR "${fn}: the file name of TARGET \"${target}\" was \"${checked}\" when "
            "its layouts were checked and is \"${names}\" now: set its output names before "
            "calling ${fn}")
    endif()
    get_target_property(build_with_install "${target}" BUILD_WITH_INSTALL_RPATH)
    get_target_property(skip "${target}" SKIP_BUILD_RPATH)
    # CMAKE_SKIP_RPATH as the folder that made the target has it, which is what CMake reads.
    get_target_property(folder "${target}" SOURCE_DIR)
    get_directory_property(skip_all DIRECTORY "${folder}" DEFINITION CMAKE_SKIP_RPATH)
    if(NOT APPLE AND (build_with_install OR skip OR skip_all))
        message(FATAL_ERROR "${fn}: TARGET \"${target}\" is built with its install run path or "
            "none (BUILD_WITH_INSTALL_RPATH, SKIP_BUILD_RPATH or CMAKE_SKIP_RPATH), so the run "
            "path that each installed copy needs cannot be written into it")
    endif()
endfunction()

# zel_applocations_install(TARGET <exe> LAYOUT <bundle|without-fixup|unbundled>
#                          DESTINATION <dir> [BUNDLE_NAME <name>]
#                          [RESOURCES <file-or-folder>...] [LIBRARIES <target>...]
#                          [BUILD_TREE])
#
# Install rules that lay the application out where the library looks for its files:
#   bundle         <dir>/<name>.app/Contents/MacOS/<exe>, resources in Contents/Resources,
#                  libraries in Contents/Frameworks
#   without-fixup  <dir>/<name>.app/Contents/MacOS/<exe>, resources in <dir>/bin,
#                  libraries in <dir>
#   unbundled      <dir>/<exe>, resources in <dir>/bin, libraries in <dir>
# <exe> is the target's file name and <name> defaults to it. The installed executable carries its
# own INSTALL_RPATH and the run path of its layout's library folder, nothing else. The libraries are
# Zel::AppLocations, Zel::Filesystem and the application's own shared libraries listed in LIBRARIES,
# which get an $ORIGIN run path so that they find the others beside them. A relative RESOURCES path
# is taken from the calling CMakeLists.txt's folder and must exist when the project is configured
# (an empty one names none); a folder is installed with its name, and a link as what it names; a
# name in a folder that holds ";" or "\", which file(GLOB) does not list as it is, is refused.
# DESTINATION is relative to the install prefix; it, BUNDLE_NAME and the RESOURCES are plain text:
# no generator expression, quote, backslash or variable reference. May be called more than once for
# one target. Refuses a layout that the library would read as another, given what the calls so far
# install, with names compared as the target's file system compares them (on macOS without case or
# Unicode normalisation). BUILD_TREE, in one call for a target, lays it out so in the build tree
# too, <dir> taken from the calling directory's binary folder.
function(zel_applocations_install)
    set(options BUILD_TREE)
    set(one_value TARGET LAYOUT DESTINATION BUNDLE_NAME)
    set(multi_value RESOURCES LIBRARIES)
    cmake_parse_arguments(PARSE_ARGV 0 arg "${options}" "${one_value}" "${multi_value}")
    set(fn "zel_applocations_install")
    _zel_applocations_check_parsed("${arg_UNPARSED_ARGUMENTS}" "${arg_KEYWORDS_MISSING_VALUES}")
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
    _zel_applocations_layout_run_path(run_path "${arg_LAYOUT}")
    if(NOT run_path)
        message(FATAL_ERROR
            "${fn}: LAYOUT must be bundle, without-fixup or unbundled, not \"${arg_LAYOUT}\"")
    endif()
    if(NOT DEFINED arg_DESTINATION)
        message(FATAL_ERROR "${fn}: DESTINATION <dir> is required")
    endif()
    _zel_applocations_destination(dir "${arg_DESTINATION}")
    _zel_applocations_plain_text("BUNDLE_NAME \"${arg_BUNDLE_NAME}\"" "${arg_BUNDLE_NAME}")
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
    # Each resource in hex, read from the arguments themselves: in the list arg_RESOURCES a name
    # with "[", "]" or a final "\" is joined with the next.
    set(paths "")
    set(keyword "")
    math(EXPR last "${ARGC} - 1")
    foreach(i RANGE ${last})
        set(resource "${ARGV${i}}")
        if(resource IN_LIST options OR resource IN_LIST one_value OR resource IN_LIST multi_value)
            set(keyword "${resource}")
            continue()
        elseif(NOT keyword STREQUAL "RESOURCES" OR resource STREQUAL "")
            # An empty argument ("${unset}") names no resource, not the calling folder.
            continue()
        endif()
        _zel_applocations_plain_text("RESOURCES \"${resource}\"" "${resource}")
        get_filename_component(path "${resource}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
        if(NOT EXISTS "${path}")
            message(FATAL_ERROR "${fn}: RESOURCES: no file or folder \"${path}\"")
        endif()
        file(REAL_PATH "${path}" real)
        _zel_applocations_plain_text("RESOURCES \"${resource}\", as \"${real}\"," "${real}")
        _zel_applocations_hex(path "${path}")
        list(APPEND paths "${path}")
    endforeach()

    _zel_applocations_file_names(exe_names "${arg_TARGET}")
    get_target_property(checked "${arg_TARGET}" _ZEL_APPLOCATIONS_FILE_NAMES)
    if(NOT checked)
        set_property(TARGET "${arg_TARGET}" PROPERTY _ZEL_APPLOCATIONS_FILE_NAMES "${exe_names}")
        # A deferred call's arguments are read when it runs: pass the name itself.
        cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY \"\${CMAKE_SOURCE_DIR}\"
            CALL _zel_applocations_check_later [==[${arg_TARGET}]==])")
    endif()
    _zel_applocations_shown(shown_names "${exe_names}" ";")
    if(DEFINED arg_BUNDLE_NAME)
        set(bundle_name "${arg_BUNDLE_NAME}")
    elseif(NOT arg_LAYOUT STREQUAL "unbundled" AND exe_names MATCHES ";")
        message(FATAL_ERROR "${fn}: TARGET \"${arg_TARGET}\" has another file name in each "
            "configuration (${shown_names}): give the bundle its BUNDLE_NAME")
    else()
        set(bundle_name "${shown_names}")
    endif()
    foreach(name IN LISTS exe_names)
        _zel_applocations_text(name "${name}")
        _zel_applocations_utf8("the file name of TARGET \"${arg_TARGET}\"," "${name}")
    endforeach()
    _zel_applocations_utf8("BUNDLE_NAME" "${bundle_name}")
    foreach(path IN LISTS paths)
        _zel_applocations_text(path "${path}")
        get_filename_component(name "${path}" NAME)
        _zel_applocations_utf8("RESOURCES" "${name}")
    endforeach()
    _zel_applocations_join(bundle "${dir}" "${bundle_name}.app/Contents")
    set(installed "")
    if(arg_LAYOUT STREQUAL "bundle")
        set(executables "${bundle}/MacOS")
        set(resources "${bundle}/Resources")
        set(libraries "${bundle}/Frameworks")
        # The library tells a finished bundle by its Resources folder, so it exists even empty.
        install(DIRECTORY DESTINATION "${resources}")
        _zel_applocations_add_entry(installed "${resources}")
    else()
        if(arg_LAYOUT STREQUAL "without-fixup")
            set(executables "${bundle}/MacOS")
        else()
            set(executables "${dir}")
        endif()
        _zel_applocations_join(resources "${dir}" "bin")
        set(libraries "${dir}")
    endif()

    # Every executable that the calls so far lay out must still read as its own layout, this
    # one's entries added.
    foreach(name IN LISTS exe_names)
        _zel_applocations_text(name "${name}")
        _zel_applocations_join(exe "${executables}" "${name}")
        _zel_applocations_add_entry(installed "${exe}")
    endforeach()
    _zel_applocations_add_entry(installed "${libraries}")
    foreach(path IN LISTS paths)
        _zel_applocations_text(path "${path}")
        get_filename_component(name "${path}" NAME)
        _zel_applocations_add_entry(installed "${resources}/${name}")
    endforeach()
    get_property(entries GLOBAL PROPERTY _ZEL_APPLOCATIONS_ENTRIES)
    list(APPEND entries ${installed})
    list(REMOVE_DUPLICATES entries)
    get_property(laid_out GLOBAL PROPERTY _ZEL_APPLOCATIONS_EXECUTABLES)
    _zel_applocations_record(record "${arg_TARGET}" "${arg_LAYOUT}" "${executables}")
    list(APPEND laid_out "${record}")
    _zel_applocations_check_layouts("${entries}" "${laid_out}")
    set_property(GLOBAL PROPERTY _ZEL_APPLOCATIONS_EXECUTABLES "${laid_out}")

    foreach(path IN LISTS paths)
        _zel_applocations_text(path "${path}")
        _zel_applocations_install_resource("${path}" "${resources}")
    endforeach()
    if(executables STREQUAL "")
        set(executables ".")
        set(libraries ".")
    endif()
    _zel_applocations_install_executable("${arg_TARGET}" "${executables}" "${run_path}")
    foreach(library IN LISTS arg_LIBRARIES ITEMS Zel::AppLocations Zel::Filesystem)
        _zel_applocations_install_library("${library}" "${libraries}")
    endforeach()
    if(NOT arg_LAYOUT STREQUAL "bundle")
        _zel_applocations_load_ours_from("${executables}/$<TARGET_FILE_NAME:${arg_TARGET}>" "@rpath")
    endif()
    if(arg_BUILD_TREE)
        # Unquoted: no empty first element where LIBRARIES names none.
        set(linked ${arg_LIBRARIES} Zel::AppLocations Zel::Filesystem)
        _zel_applocations_build_tree("${arg_TARGET}" "${arg_LAYOUT}" "${executables}" "${run_path}"
            "${resources}" "${paths}" "${libraries}" "${linked}")
    endif()
endfunction()

cmake_policy(POP)
