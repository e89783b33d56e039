// A shell link read back through IShellLinkA / IPersistFile::Load.
#pragma once

#include <optional>
#include <string>

struct link_fields {
  std::string path, arguments, description;
};
std::optional<link_fields> read_shell_link(const std::string& link_path);
