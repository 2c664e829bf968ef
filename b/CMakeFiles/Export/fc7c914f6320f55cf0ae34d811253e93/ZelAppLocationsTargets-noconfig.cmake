#----------------------------------------------------------------
# Generated CMake target import file.
#----------------------------------------------------------------

# Commands may need to know the format version.
set(CMAKE_IMPORT_FILE_VERSION 1)

# Import target "Zel::Filesystem" for configuration ""
set_property(TARGET Zel::Filesystem APPEND PROPERTY IMPORTED_CONFIGURATIONS NOCONFIG)
set_target_properties(Zel::Filesystem PROPERTIES
  IMPORTED_LOCATION_NOCONFIG "${_IMPORT_PREFIX}/lib/libZelFilesystem.so.1.0.0"
  IMPORTED_SONAME_NOCONFIG "libZelFilesystem.so.1"
  )

list(APPEND _cmake_import_check_targets Zel::Filesystem )
list(APPEND _cmake_import_check_files_for_Zel::Filesystem "${_IMPORT_PREFIX}/lib/libZelFilesystem.so.1.0.0" )

# Import target "Zel::AppLocations" for configuration ""
set_property(TARGET Zel::AppLocations APPEND PROPERTY IMPORTED_CONFIGURATIONS NOCONFIG)
set_target_properties(Zel::AppLocations PROPERTIES
  IMPORTED_LOCATION_NOCONFIG "${_IMPORT_PREFIX}/lib/libZelAppLocations.so.1.0.0"
  IMPORTED_SONAME_NOCONFIG "libZelAppLocations.so.1"
  )

list(APPEND _cmake_import_check_targets Zel::AppLocations )
list(APPEND _cmake_import_check_files_for_Zel::AppLocations "${_IMPORT_PREFIX}/lib/libZelAppLocations.so.1.0.0" )

# Commands beyond this point should not need to know the version.
set(CMAKE_IMPORT_FILE_VERSION)
