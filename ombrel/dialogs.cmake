# Ombrel's dialogs: the base form, the message dialogs, the about box;
# their layout arithmetic is portable.
suite_library(ombrel_dialog_layout PORTABLE dialogs/message_layout.cpp)
suite_test(ombrel_dialog_layout_tests SOURCES dialogs/tests/message_layout_test.cpp LIBS ombrel_dialog_layout)
suite_fuzz(strip_hyperlink_fuzz SOURCES dialogs/tests/strip_hyperlink_fuzz.cpp LIBS ombrel_dialog_layout)

if(SUITE_WINDOWS)
  suite_library(ombrel_dialogs
    WIN32 dialogs/kv_dialog.cpp dialogs/message_dialog.cpp
    WIN32_LIBS ombrel_dialog_layout ombrel_controls ombrel_tools ombrel_services components comctl32)
  suite_test(ombrel_dialogs_tests SOURCES dialogs/tests/message_dialog_test.cpp
    ${CMAKE_SOURCE_DIR}/platform/components/tests/test_support.cpp
    LIBS ombrel_dialogs temp_folder
    TIMEOUT 180)
endif()
