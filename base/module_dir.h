// The directory of the module this library is linked into, where the
// run-time loaded libraries are looked for.
#pragma once

#include <cstddef>

// Without a final backslash; false when it cannot be found.
bool own_module_dir(char* out, size_t size);
