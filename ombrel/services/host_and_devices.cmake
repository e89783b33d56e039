# The service units between Ombrel and what lies outside it: the client's
# form API, HTML and RTF through the editor control, the print dialog and
# GDI+ pictures. Their arithmetic is portable; the rest is Win32.
suite_library(ombrel_services_host_core
  PORTABLE
    exif_date.cpp
    image_types.cpp
    kv_host_values.cpp
    print_page_rules.cpp
    thumbnail_size.cpp
  LIBS ombrel_services_core)

suite_test(ombrel_services_host_core_tests SOURCES
  tests/gdip_rules_test.cpp
  tests/kv_host_values_test.cpp
  tests/print_page_rules_test.cpp
  LIBS ombrel_services_host_core)
suite_fuzz(services_exif_date_fuzz SOURCES tests/exif_date_fuzz.cpp LIBS ombrel_services_host_core)

if(NOT SUITE_WINDOWS)
  return()
endif()

suite_library(ombrel_services_host
  WIN32
    hts_ter.cpp
    kv_form_api.cpp
    kv_host_ini.cpp
    mdi_children.cpp
    gdip_image.cpp
    gdip_render.cpp
    gdip_stream.cpp
    gdiplus_binding.cpp
    print_callback.cpp
    print_dialog_ex.cpp
    print_page.cpp
  WIN32_LIBS ombrel_services_host_core ombrel_services components comctl32 ole32 uuid)
# The print dialog's page is a dialog resource of the module that links the unit.
target_sources(ombrel_services_host INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/print_page.rc)

suite_test(ombrel_form_api_tests SOURCES
  tests/kv_form_api_test.cpp
  tests/mdi_children_test.cpp
  tests/services_test_support.cpp
  LIBS ombrel_services_host formhost test_process
  TIMEOUT 180)
add_dependencies(ombrel_form_api_tests wkv32de_probe)
# The client's registry key is shared with the setup tools' tests.
set_tests_properties(ombrel_form_api_tests PROPERTIES RESOURCE_LOCK velmora_registry)
suite_needs_focus(ombrel_form_api_tests)

suite_test(ombrel_hts_ter_tests SOURCES
  tests/hts_ter_test.cpp
  tests/services_test_support.cpp
  LIBS ombrel_services_host test_process
  TIMEOUT 180)
add_dependencies(ombrel_hts_ter_tests ter32 hts32)

suite_test(ombrel_print_dialog_tests SOURCES
  tests/print_dialog_test.cpp
  tests/services_test_support.cpp
  LIBS ombrel_services_host test_process test_printer
  TIMEOUT 180)
# It makes the test printer the default printer for a while.
set_tests_properties(ombrel_print_dialog_tests PROPERTIES RESOURCE_LOCK default_printer)
# The system's dialogs it shows take the focus.
suite_needs_focus(ombrel_print_dialog_tests)

suite_test(ombrel_gdiplus_tests SOURCES
  tests/gdip_image_test.cpp
  tests/services_test_support.cpp
  LIBS ombrel_services_host test_process test_printer
  TIMEOUT 180)
set_tests_properties(ombrel_gdiplus_tests PROPERTIES RESOURCE_LOCK clipboard)
