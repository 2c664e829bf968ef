# A command for an installed application, to put on PATH: a link to the program itself would
# make the link's folder the executable's folder, where none of the application's files lie.
include_guard(GLOBAL)

set_property(GLOBAL PROPERTY _ZEL_APPLOCATIONS_LAUNCHER_SOURCE
    "${CMAKE_CURRENT_LIST_DIR}/ZelAppLocationsLauncher.cpp")

# zel_applocations_install_launcher(TARGET <exe> LAYOUT <bundle|without-fixup|unbundled>
#                                   [NAME <command>] [DESTINATION <dir>])
#
# Installs <dir>/<command> (<dir> defaults to CMAKE_INSTALL_BINDIR, or bin), a small program that
# starts <exe> where zel_applocations_install installed it in LAYOUT, by its path there, found
# from the launcher's own location with its links resolved: the launcher, or a link to it, may be
# put anywhere, and the install moved. It replaces itself with the program (exec): the arguments,
# the environment, the exit status and signals are the program's. With raised privileges it
# starts nothing. <command> defaults to the
# target's file name; <dir> is relative to the install prefix, inside it.
function(zel_applocations_install_launcher)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "TARGET;LAYOUT;NAME;DESTINATION" "")
    set(fn "zel_applocations_install_launcher")
    _zel_applocations_check_parsed("${arg_UNPARSED_ARGUMENTS}" "${arg_KEYWORDS_MISSING_VALUES}")
    if(NOT DEFINED arg_TARGET OR NOT DEFINED arg_LAYOUT)
        message(FATAL_ERROR "${fn}: TARGET <executable> and LAYOUT <layout> are required")
    endif()
    if(NOT TARGET "${arg_TARGET}")
        message(FATAL_ERROR "${fn}: no target named \"${arg_TARGET}\"")
    endif()
    _zel_applocations_real_target(target "${arg_TARGET}")

    # Where zel_applocations_install put it in that layout: one place.
    get_property(laid_out GLOBAL PROPERTY _ZEL_APPLOCATIONS_EXECUTABLES)
    set(folders "")
    foreach(executable IN LISTS laid_out)
        _zel_applocations_read_record(installed layout folder "${executable}")
        if(installed STREQUAL target AND layout STREQUAL arg_LAYOUT)
            _zel_applocations_hex(hex "${folder}")
            list(APPEND folders "${hex}")
            set(found "${folder}")
        endif()
    endforeach()
    set(folder "${found}")
    list(LENGTH folders count)
    if(count EQUAL 0)
        message(FATAL_ERROR "${fn}: TARGET \"${arg_TARGET}\" is not installed in LAYOUT "
            "${arg_LAYOUT}: call zel_applocations_install for it first")
    elseif(count GREATER 1)
        _zel_applocations_shown(folders "${folders}" "\", \"")
        message(FATAL_ERROR "${fn}: TARGET \"${arg_TARGET}\" is installed in LAYOUT "
            "${arg_LAYOUT} more than once (\"${folders}\"): which one to start is not known")
    endif()

    if(NOT DEFINED arg_DESTINATION)
        if(DEFINED CMAKE_INSTALL_BINDIR)
            set(arg_DESTINATION "${CMAKE_INSTALL_BINDIR}")
        else()
            set(arg_DESTINATION "bin")
        endif()
    endif()
    _zel_applocations_destination(dir "${arg_DESTINATION}")
    if(NOT DEFINED arg_NAME)
        _zel_applocations_file_names(names "${target}")
        _zel_applocations_shown(arg_NAME "${names}" ";")
        if(names MATCHES ";")
            message(FATAL_ERROR "${fn}: TARGET \"${arg_TARGET}\" has another file name in each "
                "configuration (${arg_NAME}): give the launcher its NAME")
        endif()
    endif()
    _zel_applocations_plain_text("NAME \"${arg_NAME}\"" "${arg_NAME}")
    _zel_applocations_utf8("NAME" "${arg_NAME}")
    if(arg_NAME MATCHES "/" OR arg_NAME MATCHES "^\\.\\.?$")
        message(FATAL_ERROR "${fn}: NAME \"${arg_NAME}\" must be a plain file name")
    endif()
    _zel_applocations_join(command "${dir}" "${arg_NAME}")
    get_property(entries GLOBAL PROPERTY _ZEL_APPLOCATIONS_ENTRIES)
    _zel_applocations_volume_keys(keys "${entries}")
    _zel_applocations_find(taken "${command}" "${entries}" "${keys}")
    if(NOT taken STREQUAL "")
        set(as "")
        if(NOT taken STREQUAL command)
            set(as " (as \"${taken}\": one name on a macOS volume)")
        endif()
        message(FATAL_ERROR "${fn}: \"${command}\" is installed by zel_applocations_install "
            "already${as}: give the launcher another NAME or DESTINATION")
    endif()
    # The launcher is an entry like the others: named MacOS or nofixup, it could make the library
    # read an application as another layout.
    set(installed "${entries}")
    _zel_applocations_add_entry(installed "${command}")
    get_property(laid_out GLOBAL PROPERTY _ZEL_APPLOCATIONS_EXECUTABLES)
    _zel_applocations_check_layouts("${installed}" "${laid_out}")

    set(launcher "zel-applocations-launcher-${target}-${arg_LAYOUT}")
    if(TARGET "${launcher}")
        message(FATAL_ERROR
            "${fn}: TARGET \"${arg_TARGET}\" has a launcher for LAYOUT ${arg_LAYOUT} already")
    endif()
    file(RELATIVE_PATH relative "/prefix/${dir}" "/prefix/${folder}")
    if(NOT relative STREQUAL "")
        string(APPEND relative "/")
    endif()
    set(generated "${CMAKE_CURRENT_BINARY_DIR}/zel-applocations-launchers/${launcher}/$<CONFIG>")
    file(GENERATE OUTPUT "${generated}/zel_launcher_program.h" CONTENT
        "constexpr const char* kProgram = R\"zel(${relative}$<TARGET_FILE_NAME:${target}>)zel\";\n")
    get_property(source GLOBAL PROPERTY _ZEL_APPLOCATIONS_LAUNCHER_SOURCE)
    add_executable("${launcher}" "${source}")
    target_include_directories("${launcher}" PRIVATE "${generated}")
    target_compile_features("${launcher}" PRIVATE cxx_std_17)
    set_target_properties("${launcher}" PROPERTIES
        OUTPUT_NAME "${arg_NAME}"
        RUNTIME_OUTPUT_DIRECTORY
            "${CMAKE_CURRENT_BINARY_DIR}/zel-applocations-launchers/${launcher}"
        # It loads nothing of the application's.
        INSTALL_RPATH "")
    install(TARGETS "${launcher}" RUNTIME DESTINATION "${arg_DESTINATION}")
endfunction()
