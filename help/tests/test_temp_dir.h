// The temporary directory the help model extracts into, set by a test in
// either build. NULL returns to the default.
#pragma once

void use_temp_dir(const char* directory);
