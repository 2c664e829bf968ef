# CMake generated Testfile for 
# Source directory: /work/main/tests
# Build directory: /work/main/b/tests
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/main/b/tests/zel-filesystem-tests[1]_include.cmake")
include("/work/main/b/tests/zel-applocations-tests[1]_include.cmake")
include("/work/main/b/tests/zel-query-seam-tests[1]_include.cmake")
include("/work/main/b/tests/zel-first-call-tests[1]_include.cmake")
include("/work/main/b/tests/zel-below-executable-tests[1]_include.cmake")
include("/work/main/b/tests/zel-probe-tests[1]_include.cmake")
add_test([=[package.install]=] "/usr/bin/cmake" "--install" "/work/main/b" "--prefix" "/work/main/b/tests/package/prefix")
set_tests_properties([=[package.install]=] PROPERTIES  FIXTURES_SETUP "zel_installed" _BACKTRACE_TRIPLES "/work/main/tests/CMakeLists.txt;165;add_test;/work/main/tests/CMakeLists.txt;0;")
add_test([=[package.find_package.build]=] "/usr/bin/cmake" "-E" "env" "CXX=/usr/bin/c++" "CXXFLAGS=" "LDFLAGS=" "ZEL_GENERATOR=Ninja" "/usr/bin/ctest" "--build-and-test" "/work/main/examples/consumer" "/work/main/b/tests/package/cmake" "--build-generator" "Ninja" "--build-options" "-DCMAKE_PREFIX_PATH=/work/main/b/tests/package/prefix")
set_tests_properties([=[package.find_package.build]=] PROPERTIES  FIXTURES_REQUIRED "zel_installed" FIXTURES_SETUP "zel_cmake_consumer" _BACKTRACE_TRIPLES "/work/main/tests/CMakeLists.txt;167;add_test;/work/main/tests/CMakeLists.txt;0;")
add_test([=[package.find_package.run]=] "/work/main/b/tests/package/cmake/consumer")
set_tests_properties([=[package.find_package.run]=] PROPERTIES  FIXTURES_REQUIRED "zel_cmake_consumer" PASS_REGULAR_EXPRESSION "^executable_directory: /work/main/b/tests/package/cmake
resources: /work/main/b/tests/package/cmake/bin
" _BACKTRACE_TRIPLES "/work/main/tests/CMakeLists.txt;172;add_test;/work/main/tests/CMakeLists.txt;0;")
add_test([=[package.pkg_config.build]=] "/usr/bin/cmake" "-E" "env" "CXX=/usr/bin/c++" "CXXFLAGS=" "LDFLAGS=" "ZEL_GENERATOR=Ninja" "make" "-B" "-C" "/work/main/examples/consumer" "PKG_CONFIG_PATH=/work/main/b/tests/package/prefix/lib/pkgconfig" "OUT=/work/main/b/tests/package")
set_tests_properties([=[package.pkg_config.build]=] PROPERTIES  FIXTURES_REQUIRED "zel_installed" FIXTURES_SETUP "zel_pc_consumer" _BACKTRACE_TRIPLES "/work/main/tests/CMakeLists.txt;175;add_test;/work/main/tests/CMakeLists.txt;0;")
add_test([=[package.pkg_config.run]=] "/work/main/b/tests/package/consumer")
set_tests_properties([=[package.pkg_config.run]=] PROPERTIES  FIXTURES_REQUIRED "zel_pc_consumer" PASS_REGULAR_EXPRESSION "^executable_directory: /work/main/b/tests/package
resources: /work/main/b/tests/package/bin
" _BACKTRACE_TRIPLES "/work/main/tests/CMakeLists.txt;179;add_test;/work/main/tests/CMakeLists.txt;0;")
add_test([=[package.layouts]=] "/usr/bin/cmake" "-E" "env" "CXX=/usr/bin/c++" "CXXFLAGS=" "LDFLAGS=" "ZEL_GENERATOR=Ninja" "bash" "/work/main/tests/package/layouts.sh" "/work/main/examples/app" "/work/main/b/tests/package/prefix" "/work/main/b/tests/package/layouts" "libZelAppLocations.so.1" "libZelAppLocations.so.1.0.0" "libZelFilesystem.so.1" "libZelFilesystem.so.1.0.0")
set_tests_properties([=[package.layouts]=] PROPERTIES  FIXTURES_REQUIRED "zel_installed" _BACKTRACE_TRIPLES "/work/main/tests/CMakeLists.txt;180;add_test;/work/main/tests/CMakeLists.txt;0;")
add_test([=[package.helper_arguments]=] "/usr/bin/cmake" "-E" "env" "CXX=/usr/bin/c++" "CXXFLAGS=" "LDFLAGS=" "ZEL_GENERATOR=Ninja" "bash" "/work/main/tests/package/helper-arguments.sh" "/work/main/b/tests/package/prefix" "/work/main/b/tests/package/helper-arguments")
set_tests_properties([=[package.helper_arguments]=] PROPERTIES  FIXTURES_REQUIRED "zel_installed" _BACKTRACE_TRIPLES "/work/main/tests/CMakeLists.txt;185;add_test;/work/main/tests/CMakeLists.txt;0;")
add_test([=[package.without_boost]=] "/usr/bin/cmake" "-E" "env" "CXX=/usr/bin/c++" "CXXFLAGS=" "LDFLAGS=" "ZEL_GENERATOR=Ninja" "bash" "/work/main/tests/package/without-boost.sh" "/work/main/b/tests/package/prefix" "/work/main/examples/consumer" "/work/main/b/tests/package/without-boost")
set_tests_properties([=[package.without_boost]=] PROPERTIES  FIXTURES_REQUIRED "zel_installed" SKIP_RETURN_CODE "77" _BACKTRACE_TRIPLES "/work/main/tests/CMakeLists.txt;188;add_test;/work/main/tests/CMakeLists.txt;0;")
add_test([=[package.deb]=] "/usr/bin/cmake" "-E" "env" "CXX=/usr/bin/c++" "CXXFLAGS=" "LDFLAGS=" "ZEL_GENERATOR=Ninja" "bash" "/work/main/tests/package/deb.sh" "/work/main/b" "/work/main/examples/consumer" "/work/main/b/tests/package/deb" "1.0.0" "lib" "")
set_tests_properties([=[package.deb]=] PROPERTIES  _BACKTRACE_TRIPLES "/work/main/tests/CMakeLists.txt;192;add_test;/work/main/tests/CMakeLists.txt;0;")
add_test([=[package.readme]=] "bash" "/work/main/tests/package/readme.sh" "/work/main")
set_tests_properties([=[package.readme]=] PROPERTIES  SKIP_RETURN_CODE "77" _BACKTRACE_TRIPLES "/work/main/tests/CMakeLists.txt;197;add_test;/work/main/tests/CMakeLists.txt;0;")
