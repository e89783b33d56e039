# Ombrel's settings: the options file, the interface texts of the help
# pages, the installed web browsers, the binding of the second renderer
# and the settings object. Their rules are portable; the rest is Win32.
suite_library(ombrel_settings_core
  PORTABLE
    browser_command.cpp
    help_page.cpp
    settings_rules.cpp
    value_list.cpp
  WIN32 value_list_win32.cpp
  POSIX value_list_posix.cpp
  LIBS ombrel_services_core)

suite_test(ombrel_settings_core_tests SOURCES
  tests/browser_command_test.cpp
  tests/help_page_test.cpp
  tests/settings_rules_test.cpp
  tests/value_list_test.cpp
  LIBS ombrel_settings_core temp_folder)
foreach(fuzz value_list help_page browser_command settings_rules)
  suite_fuzz(${fuzz}_fuzz SOURCES tests/${fuzz}_fuzz.cpp LIBS ombrel_settings_core)
endforeach()

if(NOT SUITE_WINDOWS)
  return()
endif()

suite_library(ombrel_settings
  WIN32
    varn_api.cpp
    varn_help.cpp
    varn_ini.cpp
    web_browsers.cpp
  WIN32_LIBS ombrel_settings_core ombrel_services_host ombrel_services boundary shell32)

# Stand-ins for VarnHtml.dll: both entry points, CreateViewer alone, neither.
add_library(fake_varnhtml_probe SHARED tests/fake_varnhtml.cpp)
suite_module(fake_varnhtml_probe DEF ${CMAKE_CURRENT_SOURCE_DIR}/tests/fake_varnhtml.def)
add_library(fake_varnhtml_create_only_probe SHARED tests/fake_varnhtml.cpp)
target_compile_definitions(fake_varnhtml_create_only_probe PRIVATE FAKE_WITHOUT_VIEWER_COMMAND)
suite_module(fake_varnhtml_create_only_probe DEF ${CMAKE_CURRENT_SOURCE_DIR}/tests/fake_varnhtml_create_only.def)

add_library(fake_varnhtml_bare_probe SHARED tests/fake_varnhtml.cpp)
target_compile_definitions(fake_varnhtml_bare_probe PRIVATE FAKE_WITHOUT_VIEWER_COMMAND FAKE_WITHOUT_CREATE_VIEWER)
suite_module(fake_varnhtml_bare_probe DEF ${CMAKE_CURRENT_SOURCE_DIR}/tests/fake_varnhtml_bare.def)

suite_test(ombrel_varn_api_tests SOURCES tests/varn_api_test.cpp LIBS ombrel_settings test_process)
add_dependencies(ombrel_varn_api_tests fake_varnhtml_probe fake_varnhtml_create_only_probe fake_varnhtml_bare_probe)

# A browser that writes the arguments it was started with.
add_executable(fake_browser_probe WIN32 tests/fake_browser.cpp)
target_link_options(fake_browser_probe PRIVATE -municode)
target_link_libraries(fake_browser_probe PRIVATE shell32)
suite_module(fake_browser_probe)

suite_test(ombrel_web_browsers_tests SOURCES
  tests/web_browsers_test.cpp
  ${CMAKE_SOURCE_DIR}/ombrel/services/tests/services_test_support.cpp
  LIBS ombrel_settings test_process
  TIMEOUT 180)
add_dependencies(ombrel_web_browsers_tests fake_browser_probe)
# Its popup menus track the mouse and take the activation.
suite_needs_focus(ombrel_web_browsers_tests)

suite_test(ombrel_settings_tests SOURCES tests/varn_ini_test.cpp
  LIBS ombrel_settings formhost test_process temp_folder
  TIMEOUT 240)
target_compile_definitions(ombrel_settings_tests PRIVATE
  SETTINGS_SERVER_SCRIPT="${CMAKE_CURRENT_SOURCE_DIR}/tests/settings_server.py"
  SETTINGS_RUN_DIR="${CMAKE_CURRENT_BINARY_DIR}")
add_dependencies(ombrel_settings_tests fake_varnhtml_probe ter32 hts32)
# The client's registry key is shared with the setup tools' tests.
set_tests_properties(ombrel_settings_tests PROPERTIES RESOURCE_LOCK velmora_registry)
target_link_libraries(ombrel_settings PUBLIC ombrel_tools)
