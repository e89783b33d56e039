# The renderer's portable rules: the print header's table.
suite_library(ombrel_renderer_core PORTABLE print_header.cpp LIBS ombrel_settings_core)
suite_test(ombrel_renderer_core_tests SOURCES tests/print_header_test.cpp LIBS ombrel_renderer_core)
suite_fuzz(print_header_fuzz SOURCES tests/print_header_fuzz.cpp LIBS ombrel_renderer_core)
