# Ombrel's settings: the options file, the interface texts of the help
# pages, the installed web browsers, the binding of the second renderer
# and the settings object. Their rules are portable; the rest is Win32.
suite_library(ombrel_settings_core
  PORTABLE
    help_page.cpp
    value_list.cpp
  WIN32 value_list_win32.cpp
  POSIX value_list_posix.cpp
  LIBS ombrel_services_core)

suite_test(ombrel_settings_core_tests SOURCES
  tests/help_page_test.cpp
  tests/value_list_test.cpp
  LIBS ombrel_settings_core temp_folder)
foreach(fuzz value_list help_page)
  suite_fuzz(${fuzz}_fuzz SOURCES tests/${fuzz}_fuzz.cpp LIBS ombrel_settings_core)
endforeach()

if(NOT SUITE_WINDOWS)
  return()
endif()
