/*
 * Hands the test's directory, null included, on to set_temp_dir.
 */
#include "help/tests/test_temp_dir.h"
#include "base/tools_settings.h"

void use_temp_dir(const char* directory) { set_temp_dir(directory); }
