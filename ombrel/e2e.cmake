# Ombrel.dll's own resources and its about box; and Ombrel.dll end to end
# in the test host: opened as a form extension and rendering through its
# exports; the inbox corpus and the loopback trap through kvhost's renderer
# mode; and, before any form exists, the calls forwarded to the real
# VarnHtml.dll. Included from ombrel/CMakeLists.txt after renderer.cmake.

# The module's version and toolbar bitmaps; the about box from the form.
target_sources(Ombrel PRIVATE ombrel_module.rc)
target_link_libraries(ombrel_renderer PUBLIC ombrel_dialogs)

# Each of Ombrel's dialogs that shows costs Wine about 2 s when it goes.
suite_test(ombrel_session_tests SOURCES tests/ombrel_session_test.cpp
  LIBS formhost test_process temp_folder
  TIMEOUT 300)
add_dependencies(ombrel_session_tests Ombrel varnhtml fake_browser_probe)
target_compile_definitions(ombrel_session_tests PRIVATE
  MESSAGE_SERVER_SCRIPT="${CMAKE_CURRENT_SOURCE_DIR}/tests/message_server.py"
  SESSION_RUN_DIR="${CMAKE_CURRENT_BINARY_DIR}")
# The viewers' browser windows take the activation; the menu test reads the focus.
suite_needs_focus(ombrel_session_tests)

suite_test(ombrel_render_mails_tests SOURCES tests/ombrel_render_mails_test.cpp
  ${CMAKE_SOURCE_DIR}/htmlengine/tests/mail_corpus.cpp
  LIBS test_process temp_folder
  TIMEOUT 600)
add_dependencies(ombrel_render_mails_tests kvhost Ombrel varnhtml)
target_compile_definitions(ombrel_render_mails_tests PRIVATE
  INBOX_MAILS="${CMAKE_SOURCE_DIR}/varnhtml/tests/data/mails"
  ENGINE_MAILS="${CMAKE_SOURCE_DIR}/htmlengine/tests/data/mail"
  DEMO_MESSAGE="${CMAKE_SOURCE_DIR}/htmlengine/demo/message.htm"
  MESSAGE_SERVER_SCRIPT="${CMAKE_CURRENT_SOURCE_DIR}/tests/message_server.py"
  RENDER_RUN_DIR="${CMAKE_CURRENT_BINARY_DIR}")
# Each kvhost's windows take the activation.
suite_needs_focus(ombrel_render_mails_tests)

# Before any form exists: Ombrel.dll forwards to the real VarnHtml.dll
# beside the program.
suite_test(ombrel_varn_binding_tests SOURCES tests/varn_binding_test.cpp
  LIBS test_process temp_folder)
add_dependencies(ombrel_varn_binding_tests Ombrel varnhtml)
