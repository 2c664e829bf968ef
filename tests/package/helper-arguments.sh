#!/usr/bin/env bash
# Each wrong call of the package's CMake helpers stops the configuration with a message that
# says what is wrong. For a macOS target (APPLE, as CMake's Darwin platform files set it) names are
# compared as a macOS volume compares them, without case or Unicode normalisation, and must be
# UTF-8; on Linux "macos" is not "MacOS", nor "Café" composed the same name decomposed.
#   helper-arguments.sh <library prefix> <work folder>
set -euo pipefail
here=$(dirname "$(realpath "$0")")
prefix=$1 work=$2

# spelt <text>: <text> with <U+0301> (a combining acute accent), <U+200D> (a zero-width joiner)
# and <FF> (a byte that is no UTF-8) written as those, which would not be seen here, and <U+007C>
# as "|", which separates a case's call from its message below.
spelt() {
    local text=${1//<U+0301>/$'\xcc\x81'}
    text=${text//<U+200D>/$'\xe2\x80\x8d'}
    text=${text//<U+007C>/|}
    printf '%s' "${text//<FF>/$'\xff'}"
}

# configure <call>: the exit status of a configuration with that call; its output, which CMake
# wraps, in $work.out. A call that starts with "multi-config:" is made with Ninja Multi-Config.
configure() {
    local call build=$work generator=${ZEL_GENERATOR:-Ninja}
    call=$(spelt "$1")
    if [[ $call == multi-config:* ]]; then
        call=${call#multi-config:} build=$work-multi-config generator="Ninja Multi-Config"
    fi
    cmake -S "$here/helper-arguments" -B "$build" -G "$generator" \
        "-DCMAKE_PREFIX_PATH=$prefix" "-DZEL_CALL=$call" >"$work.out" 2>&1
}

rm -rf "$work" "$work-multi-config"
good='zel_applocations_install(TARGET app LAYOUT bundle DESTINATION a RESOURCES CMakeLists.txt LIBRARIES shared)'
for call in "$good" \
    'zel_applocations_install(TARGET App::app LAYOUT unbundled DESTINATION a LIBRARIES App::shared)' \
    'zel_applocations_run_paths(App::app)' \
    'set_target_properties(app PROPERTIES INSTALL_RPATH /opt/own);zel_applocations_run_paths(App::app LAYOUT bundle);get_target_property(r app INSTALL_RPATH);list(GET r 0 own);list(GET r 1 added);if(NOT own STREQUAL "/opt/own" OR NOT added MATCHES "^.ORIGIN/../Frameworks$")
  message(FATAL_ERROR "INSTALL_RPATH: ${r}")
endif()' \
    'zel_applocations_install(TARGET app LAYOUT bundle DESTINATION a);zel_applocations_install(TARGET app LAYOUT without-fixup DESTINATION b);zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION a)' \
    'zel_applocations_install(TARGET App::app LAYOUT bundle DESTINATION a LIBRARIES shared BUILD_TREE);zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION b);zel_applocations_install_launcher(TARGET App::app LAYOUT bundle);zel_applocations_install_launcher(TARGET app LAYOUT unbundled NAME app-b DESTINATION tools/.)' \
    'zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION dist/macos);zel_applocations_install(TARGET app LAYOUT bundle DESTINATION x BUNDLE_NAME App RESOURCES ${CMAKE_CURRENT_BINARY_DIR}/NoFixup);zel_applocations_install(TARGET app LAYOUT without-fixup DESTINATION x)' \
    'set_target_properties(app PROPERTIES OUTPUT_NAME $<1:x> RUNTIME_OUTPUT_NAME app);zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION a)' \
    'set(CMAKE_BUILD_TYPE Release);set_target_properties(app PROPERTIES RUNTIME_OUTPUT_NAME MacOS RUNTIME_OUTPUT_NAME_RELEASE app);zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION a);zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION a/b)' \
    'multi-config:set_target_properties(app PROPERTIES OUTPUT_NAME_DEBUG app-d);zel_applocations_install(TARGET app LAYOUT bundle DESTINATION a BUNDLE_NAME App)' \
    'zel_applocations_install(TARGET app LAYOUT bundle DESTINATION Café BUNDLE_NAME Äpp RESOURCES ${CMAKE_CURRENT_BINARY_DIR}/é)' \
    'set(APPLE 1);zel_applocations_install(TARGET app LAYOUT bundle DESTINATION Café BUNDLE_NAME Äpp RESOURCES ${CMAKE_CURRENT_BINARY_DIR}/é)' \
    'set(APPLE 1);zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION Café/b);zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION Cafe/MacOS/x)' \
    'zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION Café/b);zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION Cafe<U+0301>/MacOS/x)' \
    'zel_applocations_install(TARGET app LAYOUT bundle DESTINATION x BUNDLE_NAME Äpp);zel_applocations_install(TARGET app LAYOUT without-fixup DESTINATION x BUNDLE_NAME äpp)' \
    'set(APPLE 1);zel_applocations_install(TARGET app LAYOUT bundle DESTINATION "a [1]" BUNDLE_NAME "App [" RESOURCES ${CMAKE_CURRENT_BINARY_DIR}/r[ ${CMAKE_CURRENT_BINARY_DIR}/é);zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION "x]/y|z" RESOURCES ${CMAKE_CURRENT_BINARY_DIR}/r[);zel_applocations_install_launcher(TARGET app LAYOUT unbundled)'; do
    configure "$call" || { cat "$work.out"; echo "a correct call failed: $call" >&2; exit 1; }
done

failures=0
while IFS='|' read -r call message; do
    if configure "$call"; then
        echo "accepted: $call" >&2
        failures=$((failures + 1))
    elif ! tr -s ' \n' '  ' <"$work.out" | grep -qF -- "$(spelt "$message")"; then
        echo "for $call, expected \"$message\" in:" >&2
        cat "$work.out" >&2
        failures=$((failures + 1))
    fi
done <<'CASES'
zel_applocations_install(LAYOUT bundle DESTINATION a)|TARGET <executable> is required
zel_applocations_install(TARGET nothing LAYOUT bundle DESTINATION a)|no target named "nothing"
zel_applocations_install(TARGET shared LAYOUT bundle DESTINATION a)|"shared" is not an executable
zel_applocations_install(TARGET app LAYOUT mac DESTINATION a)|LAYOUT must be bundle, without-fixup or unbundled, not "mac"
zel_applocations_install(TARGET app DESTINATION a)|LAYOUT <bundle|without-fixup|unbundled> is required
zel_applocations_install(TARGET app LAYOUT unbundled)|DESTINATION <dir> is required
zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION /opt/a)|"/opt/a" must be relative to the install prefix
zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION a/../../up)|"a/../../up" must be relative to the install prefix, inside it
zel_applocations_install(TARGET app LAYOUT bundle DESTINATION a BUNDLE_NAME x/y)|BUNDLE_NAME "x/y" must be a plain file name
zel_applocations_install(TARGET app LAYOUT bundle DESTINATION a RESOURCES missing.conf)|RESOURCES: no file or folder
zel_applocations_install(TARGET app LAYOUT bundle DESTINATION a LIBRARIES archive)|"archive" is not a shared library
zel_applocations_install(TARGET app LAYOUT bundle DESTINATION a LIBRARIES nothing)|LIBRARIES: no target named "nothing"
zel_applocations_install(TARGET app LAYOUT bundle DESTINATION a FRAMEWORKS x)|unknown arguments: FRAMEWORKS;x
zel_applocations_install(TARGET app LAYOUT bundle DESTINATION)|no value given for DESTINATION
zel_applocations_run_paths(nothing)|no target named "nothing"
zel_applocations_run_paths(app LAYOUT mac)|zel_applocations_run_paths: LAYOUT must be bundle, without-fixup or unbundled, not "mac"
zel_applocations_run_paths(app bundle)|zel_applocations_run_paths: unknown arguments: bundle
zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION apps/MacOS)|the library would read app in "apps/MacOS" as LAYOUT without-fixup, not unbundled: "apps" holds an entry MacOS and no entry Resources
zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION MacOS/.)|the library would read app in "MacOS" as LAYOUT without-fixup, not unbundled: the install prefix holds an entry MacOS and no entry Resources
zel_applocations_install(TARGET app LAYOUT bundle DESTINATION a RESOURCES ${CMAKE_CURRENT_BINARY_DIR}/nofixup)|the library would read app in "a/app.app/Contents/MacOS" as LAYOUT without-fixup, not bundle: "a/app.app/Contents/Resources" holds an entry nofixup
zel_applocations_install(TARGET app LAYOUT bundle DESTINATION a);zel_applocations_install(TARGET app LAYOUT without-fixup DESTINATION a)|the library would read app in "a/app.app/Contents/MacOS" as LAYOUT bundle, not without-fixup: "a/app.app/Contents" holds an entry MacOS and a folder Resources with no entry nofixup in it
zel_applocations_install(TARGET app LAYOUT without-fixup DESTINATION a);zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION a/app.app/Contents/Resources)|the library would read app in "a/app.app/Contents/MacOS" as LAYOUT bundle, not without-fixup
zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION a/b);zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION a/MacOS)|the library would read app in "a/b" as LAYOUT without-fixup, not unbundled: "a" holds an entry MacOS and no entry Resources
set(APPLE 1);zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION dist/macos)|the library would read app in "dist/macos" as LAYOUT without-fixup, not unbundled: "dist" holds an entry MacOS ("dist/macos": one name on a macOS volume) and no entry Resources
set(APPLE 1);zel_applocations_install(TARGET app LAYOUT bundle DESTINATION a RESOURCES ${CMAKE_CURRENT_BINARY_DIR}/NoFixup)|the library would read app in "a/app.app/Contents/MacOS" as LAYOUT without-fixup, not bundle: "a/app.app/Contents/Resources" holds an entry nofixup ("a/app.app/Contents/Resources/NoFixup": one name on a macOS volume)
set(APPLE 1);zel_applocations_install(TARGET app LAYOUT bundle DESTINATION x BUNDLE_NAME App);zel_applocations_install(TARGET app LAYOUT without-fixup DESTINATION x)|the library would read app in "x/app.app/Contents/MacOS" as LAYOUT bundle, not without-fixup: "x/app.app/Contents" holds an entry MacOS ("x/App.app/Contents/MacOS": one name on a macOS volume) and a folder Resources ("x/App.app/Contents/Resources": one name on a macOS volume) with no entry nofixup in it
zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION a[b/c);zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION a[b/MacOS/x)|the library would read app in "a[b/c" as LAYOUT without-fixup, not unbundled: "a[b" holds an entry MacOS and no entry Resources
set(APPLE 1);zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION a[b/c);zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION A[B/macos/x)|the library would read app in "a[b/c" as LAYOUT without-fixup, not unbundled: "a[b" holds an entry MacOS ("A[B/macos": one name on a macOS volume)
zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION x<U+007C>y/c);zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION x<U+007C>y/MacOS/z)|the library would read app in "x<U+007C>y/c" as LAYOUT without-fixup, not unbundled: "x<U+007C>y" holds an entry MacOS and no entry Resources
zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION $<1:..>/up)|DESTINATION "$<1:..>/up" holds a generator expression: the layout is checked when the project is configured, so it must be plain text
zel_applocations_install(TARGET app LAYOUT bundle DESTINATION a BUNDLE_NAME $<1:..>)|BUNDLE_NAME "$<1:..>" holds a generator expression
zel_applocations_install(TARGET app LAYOUT bundle DESTINATION a RESOURCES ${CMAKE_CURRENT_BINARY_DIR}/$<1:é>)|/$<1:é>" holds a generator expression
zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION a RESOURCES "${CMAKE_CURRENT_BINARY_DIR}/\${x}")|/${x}" holds a quote, a backslash or a variable reference, which the install script would read as CMake code
file(MAKE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/\$ENV{x}");file(CREATE_LINK "\$ENV{x}" "${CMAKE_CURRENT_BINARY_DIR}/linked" SYMBOLIC);zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION a RESOURCES ${CMAKE_CURRENT_BINARY_DIR}/linked)|$ENV{x}", holds a quote, a backslash or a variable reference
zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION "a\"b")|DESTINATION "a"b" holds a quote, a backslash or a variable reference
zel_applocations_install(TARGET app LAYOUT bundle DESTINATION a BUNDLE_NAME "A\\pp")|BUNDLE_NAME "A\pp" holds a quote, a backslash or a variable reference
set_target_properties(app PROPERTIES OUTPUT_NAME "\$CACHE{x}");zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION a)|the OUTPUT_NAME of TARGET "app", "$CACHE{x}", holds a quote, a backslash or a variable reference
set_target_properties(app PROPERTIES OUTPUT_NAME $<1:../app>);zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION a)|the OUTPUT_NAME of TARGET "app", "$<1:../app>", holds a generator expression
set_target_properties(app PROPERTIES RUNTIME_OUTPUT_NAME MacOS);zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION a);zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION a/b)|the library would read app in "a/b" as LAYOUT without-fixup, not unbundled: "a" holds an entry MacOS and no entry Resources
set(CMAKE_BUILD_TYPE Release);set_target_properties(app PROPERTIES RUNTIME_OUTPUT_NAME MacOS OUTPUT_NAME_RELEASE app);zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION a);zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION a/b)|the library would read app in "a/b" as LAYOUT without-fixup, not unbundled: "a" holds an entry MacOS
set(CMAKE_BUILD_TYPE Release);set_target_properties(app PROPERTIES OUTPUT_NAME_RELEASE MacOS RELEASE_OUTPUT_NAME app);zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION a);zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION a/b)|the library would read app in "a/b" as LAYOUT without-fixup, not unbundled: "a" holds an entry MacOS
set(CMAKE_BUILD_TYPE Release);set_target_properties(app PROPERTIES RELEASE_POSTFIX OS OUTPUT_NAME Mac);zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION a);zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION a/b)|the library would read app in "a/b" as LAYOUT without-fixup, not unbundled: "a" holds an entry MacOS
set_target_properties(app PROPERTIES OUTPUT_NAME app RUNTIME_OUTPUT_NAME $<1:MacOS>);zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION a)|the RUNTIME_OUTPUT_NAME of TARGET "app", "$<1:MacOS>", holds a generator expression
set(CMAKE_BUILD_TYPE Debug);set_target_properties(app PROPERTIES DEBUG_POSTFIX $<1:/..>);zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION a)|the DEBUG_POSTFIX of TARGET "app", "$<1:/..>", holds a generator expression
zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION a);set_target_properties(app PROPERTIES OUTPUT_NAME MacOS)|the file name of TARGET "app" was "app" when its layouts were checked and is "MacOS" now
multi-config:set_target_properties(app PROPERTIES OUTPUT_NAME_DEBUG app-d);zel_applocations_install(TARGET app LAYOUT bundle DESTINATION a)|TARGET "app" has another file name in each configuration (app-d;app): give the bundle its BUNDLE_NAME
set(APPLE 1);zel_applocations_install(TARGET app LAYOUT bundle DESTINATION x BUNDLE_NAME Äpp);zel_applocations_install(TARGET app LAYOUT without-fixup DESTINATION x BUNDLE_NAME äpp)|the library would read app in "x/äpp.app/Contents/MacOS" as LAYOUT bundle, not without-fixup: "x/äpp.app/Contents" holds an entry MacOS ("x/Äpp.app/Contents/MacOS": one name on a macOS volume) and a folder Resources ("x/Äpp.app/Contents/Resources": one name on a macOS volume) with no entry nofixup in it
set(APPLE 1);zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION Café/b);zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION Cafe<U+0301>/MacOS/x)|the library would read app in "Café/b" as LAYOUT without-fixup, not unbundled: "Café" holds an entry MacOS ("Cafe<U+0301>/MacOS": one name on a macOS volume) and no entry Resources
set(APPLE 1);zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION a/b);zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION a/Mac<U+200D>OS/x)|the library would read app in "a/b" as LAYOUT without-fixup, not unbundled: "a" holds an entry MacOS ("a/Mac<U+200D>OS": one name on a macOS volume)
set(APPLE 1);zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION STRAẞE/b);zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION strasse/MacOS/x)|the library would read app in "STRAẞE/b" as LAYOUT without-fixup, not unbundled: "STRAẞE" holds an entry MacOS ("strasse/MacOS": one name on a macOS volume)
set(APPLE 1);zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION <FF>)|DESTINATION "<FF>" is not UTF-8, which a macOS volume requires of a name
set(APPLE 1);zel_applocations_install(TARGET app LAYOUT bundle DESTINATION a BUNDLE_NAME <FF>)|BUNDLE_NAME "<FF>" is not UTF-8
set(APPLE 1);set_target_properties(app PROPERTIES OUTPUT_NAME <FF>);zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION a)|the file name of TARGET "app", "<FF>" is not UTF-8
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/sub/CMakeLists.txt "add_executable(subapp ${CMAKE_CURRENT_BINARY_DIR}/main.cpp)\nzel_applocations_install(TARGET subapp LAYOUT unbundled DESTINATION s)\nset(CMAKE_SKIP_RPATH ON)\n");add_subdirectory(${CMAKE_CURRENT_BINARY_DIR}/sub sub)|TARGET "subapp" is built with its install run path or none
set_target_properties(app PROPERTIES BUILD_WITH_INSTALL_RPATH ON);zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION a)|TARGET "app" is built with its install run path or none (BUILD_WITH_INSTALL_RPATH, SKIP_BUILD_RPATH or CMAKE_SKIP_RPATH)
zel_applocations_install(TARGET app LAYOUT bundle DESTINATION a BUILD_TREE);zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION b BUILD_TREE)|zel_applocations_install: BUILD_TREE: TARGET "app" is laid out in the build tree by another call already
zel_applocations_install_launcher(TARGET app LAYOUT bundle)|zel_applocations_install_launcher: TARGET "app" is not installed in LAYOUT bundle: call zel_applocations_install for it first
zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION a);zel_applocations_install_launcher(TARGET app LAYOUT bundle)|TARGET "app" is not installed in LAYOUT bundle
zel_applocations_install(TARGET app LAYOUT bundle DESTINATION a);zel_applocations_install(TARGET app LAYOUT bundle DESTINATION b);zel_applocations_install_launcher(TARGET App::app LAYOUT bundle)|TARGET "App::app" is installed in LAYOUT bundle more than once ("a/app.app/Contents/MacOS", "b/app.app/Contents/MacOS"): which one to start is not known
zel_applocations_install(TARGET app LAYOUT bundle DESTINATION a<U+007C>b[);zel_applocations_install(TARGET app LAYOUT bundle DESTINATION c);zel_applocations_install_launcher(TARGET app LAYOUT bundle)|TARGET "app" is installed in LAYOUT bundle more than once ("a<U+007C>b[/app.app/Contents/MacOS", "c/app.app/Contents/MacOS")
zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION bin);zel_applocations_install_launcher(TARGET app LAYOUT unbundled)|"bin/app" is installed by zel_applocations_install already: give the launcher another NAME or DESTINATION
zel_applocations_install(TARGET app LAYOUT bundle DESTINATION a);zel_applocations_install_launcher(TARGET app LAYOUT bundle NAME nofixup DESTINATION a/app.app/Contents/Resources)|zel_applocations_install_launcher: the library would read app in "a/app.app/Contents/MacOS" as LAYOUT without-fixup, not bundle: "a/app.app/Contents/Resources" holds an entry nofixup
zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION a);zel_applocations_install_launcher(TARGET app LAYOUT unbundled NAME MacOS DESTINATION .)|zel_applocations_install_launcher: the library would read app in "a" as LAYOUT without-fixup, not unbundled: the install prefix holds an entry MacOS and no entry Resources
zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION a);zel_applocations_install_launcher(TARGET app LAYOUT unbundled DESTINATION ../bin)|zel_applocations_install_launcher: DESTINATION "../bin" must be relative to the install prefix, inside it
zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION a);zel_applocations_install_launcher(TARGET app LAYOUT unbundled NAME x/y)|NAME "x/y" must be a plain file name
zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION a);zel_applocations_install_launcher(TARGET app LAYOUT unbundled NAME $<1:x>)|zel_applocations_install_launcher: NAME "$<1:x>" holds a generator expression
zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION a);zel_applocations_install_launcher(TARGET app LAYOUT unbundled NAME "a\${x}")|zel_applocations_install_launcher: NAME "a${x}" holds a quote, a backslash or a variable reference
set(APPLE 1);set_target_properties(app PROPERTIES OUTPUT_NAME äpp);zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION bin);zel_applocations_install_launcher(TARGET app LAYOUT unbundled NAME Äpp)|zel_applocations_install_launcher: "bin/Äpp" is installed by zel_applocations_install already (as "bin/äpp": one name on a macOS volume)
set(APPLE 1);zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION a);zel_applocations_install_launcher(TARGET app LAYOUT unbundled DESTINATION <FF>)|zel_applocations_install_launcher: DESTINATION "<FF>" is not UTF-8
zel_applocations_install_launcher(TARGET app)|TARGET <executable> and LAYOUT <layout> are required
zel_applocations_install_launcher(TARGET nothing LAYOUT bundle)|zel_applocations_install_launcher: no target named "nothing"
zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION a);zel_applocations_install_launcher(TARGET app LAYOUT unbundled);zel_applocations_install_launcher(TARGET app LAYOUT unbundled NAME other)|TARGET "app" has a launcher for LAYOUT unbundled already
multi-config:set_target_properties(app PROPERTIES OUTPUT_NAME_DEBUG app-d);zel_applocations_install(TARGET app LAYOUT unbundled DESTINATION a);zel_applocations_install_launcher(TARGET app LAYOUT unbundled)|zel_applocations_install_launcher: TARGET "app" has another file name in each configuration (app-d;app): give the launcher its NAME
CASES

# Each call checks every layout laid out so far against every name installed so far: for a macOS
# target, a name's form is worked out once, not again for each layout and each call. Four bundles
# of 30 resources with accented names are 120 such names.
many='set(APPLE 1);set(resources "");foreach(i RANGE 1 30)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/many/é${i} "")
  list(APPEND resources ${CMAKE_CURRENT_BINARY_DIR}/many/é${i})
endforeach();foreach(folder IN ITEMS a b c d)
  zel_applocations_install(TARGET app LAYOUT bundle DESTINATION ${folder} RESOURCES ${resources})
endforeach()'
rm -rf "$work-many"
if ! cmake -S "$here/helper-arguments" -B "$work-many" -G "${ZEL_GENERATOR:-Ninja}" \
    "-DCMAKE_PREFIX_PATH=$prefix" "-DZEL_CALL=$many" --trace-source=ZelAppLocationsNames.cmake \
    "--trace-redirect=$work-many.trace" >"$work.out" 2>&1; then
    cat "$work.out"
    echo "a correct call failed: $many" >&2
    failures=$((failures + 1))
fi
forms=$(grep -c '):  *_zel_applocations_caseless(' "$work-many.trace" || true)
if [ "$forms" -gt 120 ]; then
    echo "120 names were worked out $forms times for four bundles" >&2
    failures=$((failures + 1))
fi
[ "$failures" -eq 0 ]
