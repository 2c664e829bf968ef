# Run by cpack once the packages are made. CPack 3.25 writes the -dbgsym packages' md5sums with
# the absolute paths of its staging folder, which name no installed file and differ from one
# build folder to another: each is made again with the paths as dpkg has them, from the root.
# As Debian's own debug packages, each is given its package's licence and changelog by a link of
# its documentation folder to that package's (which it depends on), and debugging files that are
# not executable: CPack writes neither, and lintian rejects both.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT package MATCHES "\\.ddeb$")
        continue()
    endif()
    set(tree "${package}.tree")
    file(REMOVE_RECURSE "${tree}")
    execute_process(COMMAND dpkg-deb -R "${package}" "${tree}" COMMAND_ERROR_IS_FATAL ANY)
    file(READ "${tree}/DEBIAN/md5sums" sums)
    string(REGEX REPLACE "  [^\n]*-dbgsym/" "  " sums "${sums}")
    file(WRITE "${tree}/DEBIAN/md5sums" "${sums}")
    file(GLOB_RECURSE debug_files "${tree}/usr/lib/debug/*.debug")
    file(CHMOD ${debug_files} FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    get_filename_component(name "${package}" NAME)
    string(REGEX REPLACE "-dbgsym_.*" "" name "${name}")
    file(MAKE_DIRECTORY "${tree}/usr/share/doc")
    file(CREATE_LINK "${name}" "${tree}/usr/share/doc/${name}-dbgsym" SYMBOLIC)
    execute_process(COMMAND dpkg-deb --root-owner-group -Zgzip -b "${tree}" "${package}"
        OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE "${tree}")
endforeach()
