# Ombrel.dll: the renderer interface with its message viewers, the form
# extension's entry points and the module's start and stop. Included from
# ombrel/CMakeLists.txt after its Windows-only line.
suite_library(ombrel_renderer
  WIN32 form_extension.cpp link_checks.cpp message_hooks.cpp message_viewer.cpp module_start.cpp renderer.cpp request_url.cpp toolbar_menu.cpp
  WIN32_LIBS ombrel_host ombrel_settings ombrel_services boundary)

add_library(Ombrel SHARED ombrel_module.cpp pages/host_pages.rc)
target_link_libraries(Ombrel PRIVATE ombrel_renderer ombrel_dialogs)
target_link_options(Ombrel PRIVATE -Wl,--exclude-libs,ALL)
suite_module(Ombrel DEF ${CMAKE_CURRENT_SOURCE_DIR}/ombrel.def)

suite_test(ombrel_renderer_tests SOURCES tests/renderer_test.cpp tests/module_start_test.cpp tests/message_hooks_test.cpp tests/toolbar_menu_test.cpp tests/link_checks_test.cpp pages/host_pages.rc
  LIBS ombrel_renderer temp_folder test_process message_sequence
  TIMEOUT 180)
add_dependencies(ombrel_renderer_tests fake_varnhtml_probe)

# Snapshot recorders of three product versions, each "Snaprec.dll" in a
# folder of its own, and the fake browser that stands in for the tool
# beside them, which writes its arguments.
foreach(version 2.5.4 2.5.5 2.6.0)
  string(REPLACE "." "" tag ${version})
  string(REPLACE "." "," numbers ${version})
  add_library(snaprec_${tag}_probe SHARED tests/fake_snaprec.cpp tests/data/fake_snaprec.rc)
  target_compile_definitions(snaprec_${tag}_probe PRIVATE SNAPREC_VERSION=${numbers})
  set_target_properties(snaprec_${tag}_probe PROPERTIES OUTPUT_NAME Snaprec ARCHIVE_OUTPUT_NAME snaprec_${tag}
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/snaprec_${tag})
  suite_module(snaprec_${tag}_probe)
  add_dependencies(ombrel_renderer_tests snaprec_${tag}_probe)
endforeach()
add_dependencies(ombrel_renderer_tests fake_browser_probe)

# The exports as a host sees them, from a program of its own.
suite_test(ombrel_abi_tests SOURCES tests/ombrel_abi_test.cpp)
add_dependencies(ombrel_abi_tests Ombrel)
# The viewers' browser windows take the activation from other programs' windows.
suite_needs_focus(ombrel_renderer_tests)

# The viewer's page work, the host's context menus with the installed
# browsers and the print header from the portable rules.
target_sources(ombrel_renderer PRIVATE host_menu.cpp viewer_page.cpp)
target_link_libraries(ombrel_renderer PUBLIC ombrel_renderer_core)
# The module's questions and boxes are Ombrel's own message dialogs.
target_link_libraries(Ombrel PRIVATE ombrel_dialogs)

# The message viewer's work around a message over the stand-in control
# and a loopback picture server.
suite_test(ombrel_viewer_tests SOURCES tests/message_viewer_test.cpp pages/host_pages.rc
  LIBS ombrel_renderer temp_folder test_process message_sequence
  TIMEOUT 180)
if(TARGET ombrel_viewer_tests)
  target_compile_definitions(ombrel_viewer_tests PRIVATE
    PICTURE_SERVER_SCRIPT="${CMAKE_CURRENT_SOURCE_DIR}/tests/picture_server.py"
    PICTURE_RUN_DIR="${CMAKE_CURRENT_BINARY_DIR}")
endif()
suite_needs_focus(ombrel_viewer_tests)
