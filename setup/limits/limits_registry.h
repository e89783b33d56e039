// The size limits under Software\Velmora Mail in HKCU and HKCR.
#pragma once

#include <windows.h>

#include "setup/regtext/registry_text.h"
#include "setup/limits/size_limits.h"

// The hives in reading and writing order; tests put a hive here that
// cannot be opened.
struct limit_hives {
  HKEY roots[2] = {HKEY_CURRENT_USER, HKEY_CLASSES_ROOT};
  const char* key = product_key;
};

// Each hive in turn replaces the values it holds as text; the last wins.
void read_limits(const limit_hives& hives, limit_values& values);
// All four values into every hive whose key opens or can be created;
// returns how many hives were written.
int write_limits(const limit_hives& hives, const limit_values& values);
