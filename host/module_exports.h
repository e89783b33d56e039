// Reads the names a loaded module exports, from its PE export directory.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

std::vector<std::string> module_export_names(HMODULE module);
