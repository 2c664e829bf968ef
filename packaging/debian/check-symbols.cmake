# Run by cpack once the files are staged: the libraries of the runtime package export exactly
# what the symbols file lists (dpkg-gensymbols -c4 fails on a symbol added or lost), so that a
# change of what callers link to cannot reach a package unseen. The package holds what
# dpkg-gensymbols writes: each symbol by its mangled name, as dpkg-shlibdeps and lintian read it.
set(staged "${CPACK_TEMPORARY_DIRECTORY}/${ZEL_SYMBOLS_COMPONENT}")
file(REMOVE "${ZEL_SYMBOLS_FILE}")
execute_process(
    COMMAND dpkg-gensymbols -c4 "-p${ZEL_SYMBOLS_PACKAGE}" "-v${CPACK_PACKAGE_VERSION}"
            "-P${staged}" "-I${ZEL_SYMBOLS_TEMPLATE}" "-O${ZEL_SYMBOLS_FILE}"
    RESULT_VARIABLE status)
# dpkg-gensymbols lets a symbol listed with the very version being built vanish unreported, as
# one that this version added and took back: asked as for a later version, it reports every
# listed symbol that is gone, since the version listed has been released.
if(status EQUAL 0)
    execute_process(
        COMMAND dpkg-gensymbols -c1 "-p${ZEL_SYMBOLS_PACKAGE}" "-v${CPACK_PACKAGE_VERSION}+1"
                "-P${staged}" "-I${ZEL_SYMBOLS_TEMPLATE}" "-O${ZEL_SYMBOLS_FILE}.lost"
        RESULT_VARIABLE status)
    file(REMOVE "${ZEL_SYMBOLS_FILE}.lost")
endif()
if(NOT status EQUAL 0)
    message(FATAL_ERROR "The libraries' symbols are not those of ${ZEL_SYMBOLS_TEMPLATE} (above): "
        "list an added symbol with the version that adds it; a symbol lost needs a new SONAME.")
endif()
