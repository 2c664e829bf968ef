# Read after CMake's Darwin platform files (CMAKE_USER_MAKE_RULES_OVERRIDE of macos-check.cmake).
# On a Mac they find, by asking sw_vers, that it runs 10.5 or later, and then give Mach-O files
# run paths and the libraries in the build tree @rpath install names; this machine has no sw_vers.
set(CMAKE_SHARED_LIBRARY_RUNTIME_C_FLAG "-Wl,-rpath,")
