// The manifest and the [PreSetup] / [PostSetup] command lines of the
// installer's script, as Windows paths and command lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "setup/kitset32/setup_script.h"

// The folder of the installer's program file, forward slashes turned
// into backslashes.
std::string installer_dir_of(std::string module_path);

// "%s\\%s" for every [Manifest] name (a name ends at its first blank).
std::vector<std::string> manifest_paths(const setup_script& script, const std::string& installer_dir);

// "$B" / "$b": the installer's directory; "$I" / "$i": the program
// directory; "$$": "$". Any other "$" stays, and the directories go in as
// they are: a script that needs them quoted quotes them itself.
std::string substitute_setup_arguments(std::string_view arguments, const std::string& installer_dir,
                                       const std::string& program_dir);

struct setup_command {
  std::string program;    // the first word, in the installer's directory
  std::string arguments;  // from the first non-blank after it, substituted
};
setup_command parse_setup_command(std::string_view text, const std::string& installer_dir,
                                  const std::string& program_dir);

// Every command line of a section; none when the section is missing.
std::vector<setup_command> setup_commands(const setup_script& script, std::string_view section,
                                          const std::string& installer_dir, const std::string& program_dir);
