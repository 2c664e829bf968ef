# The build tree laid out as an install is: zel_applocations_install(... BUILD_TREE) builds the
# executable into its layout's folder below the calling directory's binary folder, and keeps the
# resources and the links to the libraries there up to date on every build, so that the program
# finds its files from the build tree as it does installed.
include_guard(GLOBAL)

# <path> as a file(GLOB) pattern that matches it alone: its "[", "*" and "?", which a pattern
# reads as wildcards (a folder "set[12]" as "set1" or "set2"), each a set of itself.
function(_zel_applocations_glob_literal out path)
    string(REPLACE "[" "[[]" path "${path}")
    string(REPLACE "*" "[*]" path "${path}")
    string(REPLACE "?" "[?]" path "${path}")
    set(${out} "${path}" PARENT_SCOPE)
endfunction()

# Code for an install or a build step that walks the folder <real> (a resource that the caller
# names <path>), links followed: the entries below it, relative to it, into zel_entries, a list
# whose items that hold "//" _zel_applocations_entry reads as their entry. A link that names
# nothing, and a name that file(GLOB) does not give back, stop it with a message.
function(_zel_applocations_resource_walk out real path)
    _zel_applocations_glob_literal(pattern "${real}")
    string(CONFIGURE [[
        # _zel_applocations_entries(<out> <found>): the paths that file(GLOB) wrote into <found>,
        # joined by ";", as a list of one item a path, into <out>. As a list <found> would join a
        # path that holds "[" or "]" with the next: the items hold "//1" and "//2" in their place,
        # which no path that file(GLOB) writes holds, and _zel_applocations_entry reads them back.
        function(_zel_applocations_entries out found)
            string(REPLACE "[" "//1" found "${found}")
            string(REPLACE "]" "//2" found "${found}")
            set(${out} "${found}" PARENT_SCOPE)
        endfunction()
        # _zel_applocations_entry(<variable>): the path that <variable>, an item of such a list
        # that holds "//", stands for.
        function(_zel_applocations_entry variable)
            string(REPLACE "//1" "[" entry "${${variable}}")
            string(REPLACE "//2" "]" entry "${entry}")
            set(${variable} "${entry}" PARENT_SCOPE)
        endfunction()
        file(GLOB_RECURSE zel_found FOLLOW_SYMLINKS LIST_DIRECTORIES true
            RELATIVE "@real@" "@pattern@/*")
        _zel_applocations_entries(zel_entries "${zel_found}")
        # A name that holds ";" is listed as several, one of which at least is not there, is "" or
        # is listed again; one that holds "\" with "/" in its place. Neither can be installed.
        set(zel_unique "${zel_entries}")
        list(REMOVE_DUPLICATES zel_unique)
        list(LENGTH zel_entries zel_count)
        list(LENGTH zel_unique zel_unique_count)
        set(zel_unlisted "")
        foreach(zel_entry IN LISTS zel_entries)
            if(zel_entry MATCHES "//")
                _zel_applocations_entry(zel_entry)
            endif()
            if(NOT EXISTS "@real@/${zel_entry}" OR zel_entry STREQUAL "")
                if(IS_SYMLINK "@real@/${zel_entry}")
                    file(READ_SYMLINK "@real@/${zel_entry}" zel_link)
                    message(FATAL_ERROR "zel_applocations_install: RESOURCES: "
                        "\"@path@/${zel_entry}\" is a link to \"${zel_link}\", which names "
                        "nothing: installed, it would lead out of the application to whatever is "
                        "put there later")
                endif()
                set(zel_unlisted " (\"${zel_entry}\" is not there)")
                break()
            endif()
        endforeach()
        if(NOT zel_unlisted STREQUAL "" OR NOT zel_count EQUAL zel_unique_count)
            file(GLOB_RECURSE zel_found FOLLOW_SYMLINKS RELATIVE "@real@" "@pattern@/*;*")
            if(NOT zel_found STREQUAL "")
                set(zel_unlisted ": its files ${zel_found} hold \";\"")
            endif()
            message(FATAL_ERROR "zel_applocations_install: RESOURCES: \"@path@\" holds a name "
                "that file(GLOB) lists otherwise${zel_unlisted}: file(GLOB) lists a name that "
                "holds \";\" as several, and one that holds \"\\\" with \"/\" in its place, so "
                "that neither can be installed; rename it")
        endif()
        ]] walk @ONLY)
    set(${out} "${walk}" PARENT_SCOPE)
endfunction()

# The code of the build step that lays one application out in <root> (its folders relative to it),
# as a script of its own: the resources <paths> (in hex) copied where they changed, what was
# removed from a resource folder removed, links to the shared libraries <libraries> into
# <library_folder>.
function(_zel_applocations_build_tree_script out root resource_folder paths library_folder
        libraries)
    set(to "${root}/${resource_folder}")
    set(code [[cmake_minimum_required(VERSION 3.21)
        # zel_put(<file> <copy>): <copy> holds <file>'s contents, rewritten only where they differ
        # (so that what depends on it is not rebuilt), a folder or a link there removed first.
        function(zel_put file copy)
            if(IS_DIRECTORY "${copy}" OR IS_SYMLINK "${copy}")
                file(REMOVE_RECURSE "${copy}")
            endif()
            file(COPY_FILE "${file}" "${copy}" ONLY_IF_DIFFERENT)
        endfunction()
        ]])
    string(APPEND code "file(MAKE_DIRECTORY \"${to}\")\n")
    set(folders 0)
    foreach(path IN LISTS paths)
        _zel_applocations_text(path "${path}")
        get_filename_component(name "${path}" NAME)
        file(REAL_PATH "${path}" real)
        if(NOT IS_DIRECTORY "${real}")
            string(APPEND code "zel_put(\"${real}\" \"${to}/${name}\")\n")
            continue()
        endif()
        _zel_applocations_resource_walk(walk "${real}" "${path}")
        _zel_applocations_glob_literal(copies "${to}/${name}")
        # Each entry copied is recorded as the variable zel_copied_<folders>_<entry>, so that what
        # is not is found in one look-up an entry.
        math(EXPR folders "${folders} + 1")
        string(CONFIGURE [[@walk@
            set(zel_to "@to@/@name@")
            if(NOT IS_DIRECTORY "${zel_to}" OR IS_SYMLINK "${zel_to}")
                file(REMOVE "${zel_to}")
            endif()
            file(MAKE_DIRECTORY "${zel_to}")
            foreach(zel_entry IN LISTS zel_entries)
                if(zel_entry MATCHES "//")
                    _zel_applocations_entry(zel_entry)
                endif()
                file(REAL_PATH "@real@/${zel_entry}" zel_real)
                if(IS_DIRECTORY "${zel_real}")
                    if(NOT IS_DIRECTORY "${zel_to}/${zel_entry}")
                        file(REMOVE "${zel_to}/${zel_entry}")
                    endif()
                    file(MAKE_DIRECTORY "${zel_to}/${zel_entry}")
                else()
                    zel_put("${zel_real}" "${zel_to}/${zel_entry}")
                endif()
                set("zel_copied_@folders@_${zel_entry}" 1)
            endforeach()
            file(GLOB_RECURSE zel_found LIST_DIRECTORIES true RELATIVE "${zel_to}" "@copies@/*")
            _zel_applocations_entries(zel_entries "${zel_found}")
            foreach(zel_entry IN LISTS zel_entries)
                if(zel_entry MATCHES "//")
                    _zel_applocations_entry(zel_entry)
                endif()
                if(NOT DEFINED "zel_copied_@folders@_${zel_entry}")
                    file(REMOVE_RECURSE "${zel_to}/${zel_entry}")
                endif()
            endforeach()
            ]] folder @ONLY)
        string(APPEND code "${folder}")
    endforeach()
    string(APPEND code "file(MAKE_DIRECTORY \"${root}/${library_folder}\")\n")
    foreach(library IN LISTS libraries)
        get_target_property(type "${library}" TYPE)
        if(NOT type STREQUAL "SHARED_LIBRARY")
            continue()
        endif()
        set(names "$<TARGET_FILE_NAME:${library}>")
        if(NOT APPLE)
            list(APPEND names "$<TARGET_SONAME_FILE_NAME:${library}>")
        endif()
        foreach(name IN LISTS names)
            string(CONFIGURE [[
                set(zel_link "@root@/@library_folder@/@name@")
                set(zel_file "$<TARGET_FILE:@library@>")
                if(NOT zel_link STREQUAL zel_file)
                    file(CREATE_LINK "${zel_file}" "${zel_link}" SYMBOLIC)
                endif()
                ]] link @ONLY)
            string(APPEND code "${link}")
        endforeach()
    endforeach()
    set(${out} "${code}" PARENT_SCOPE)
endfunction()

# Builds <target> into <executables> of its <layout> in the build tree, with the run path
# <run_path> of the layout's library folder, and adds the step that puts its resources <paths>
# into <resources> and links to its shared libraries <libraries> into <library_folder>; the
# folders are relative to the install prefix, here to the calling directory's binary folder (to
# a folder of each configuration's below it for a multi-configuration generator).
function(_zel_applocations_build_tree target layout executables run_path resources paths
        library_folder libraries)
    set(fn "zel_applocations_install")
    get_target_property(laid_out "${target}" _ZEL_APPLOCATIONS_BUILD_TREE)
    if(laid_out)
        message(FATAL_ERROR "${fn}: BUILD_TREE: TARGET \"${target}\" is laid out in the build "
            "tree by another call already: it is built once, in one layout")
    endif()
    set_property(TARGET "${target}" PROPERTY _ZEL_APPLOCATIONS_BUILD_TREE ON)
    get_property(multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
    set(root "${CMAKE_CURRENT_BINARY_DIR}")
    if(multi_config)
        string(APPEND root "/$<CONFIG>")
    endif()
    set_property(TARGET "${target}" PROPERTY RUNTIME_OUTPUT_DIRECTORY "${root}/${executables}")
    # Before the folders of the libraries linked to, which CMake adds: the layout's own copies are
    # the ones loaded, as installed.
    set_property(TARGET "${target}" APPEND PROPERTY BUILD_RPATH "${run_path}")
    if(APPLE AND NOT layout STREQUAL "bundle")
        # Ours are named from a bundle's executable (@executable_path/../Frameworks/<file>):
        # outside a bundle, from the run path, as the install names them there.
        set(changes "")
        foreach(library IN ITEMS Zel::AppLocations Zel::Filesystem)
            set(name "$<TARGET_FILE_NAME:${library}>")
            list(APPEND changes -change "@executable_path/../Frameworks/${name}" "@rpath/${name}")
        endforeach()
        add_custom_command(TARGET "${target}" POST_BUILD
            COMMAND "${CMAKE_INSTALL_NAME_TOOL}" ${changes} "$<TARGET_FILE:${target}>" VERBATIM)
    endif()

    _zel_applocations_build_tree_script(code "${root}" "${resources}" "${paths}"
        "${library_folder}" "${libraries}")
    set(script "${CMAKE_CURRENT_BINARY_DIR}/zel-applocations-build-tree/${target}-$<CONFIG>.cmake")
    file(GENERATE OUTPUT "${script}" CONTENT "${code}")
    set(step "zel-applocations-build-tree-${target}")
    add_custom_target("${step}" COMMAND "${CMAKE_COMMAND}" -P "${script}" VERBATIM)
    add_dependencies("${target}" "${step}")
    # One step after the other: the steps of two executables of one layout write the same files.
    get_property(previous GLOBAL PROPERTY _ZEL_APPLOCATIONS_LAST_BUILD_TREE_STEP)
    if(previous)
        add_dependencies("${step}" "${previous}")
    endif()
    set_property(GLOBAL PROPERTY _ZEL_APPLOCATIONS_LAST_BUILD_TREE_STEP "${step}")
endfunction()
