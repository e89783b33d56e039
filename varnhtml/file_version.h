// The file version of a module as "%d.%d.%d.%d"; empty without a version resource.
#pragma once

#include <string>

std::string FileVersionText(const std::string& path);
