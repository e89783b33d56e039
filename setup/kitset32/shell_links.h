// Shell links (path, arguments, description), the shell folders the setup
// programs work with, and the shell's folder picker.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

// A link file at link_path; false when it could not be saved.
bool create_shell_link(const std::string& link_path, const std::string& target, const std::string& arguments,
                       const std::string& description);

// The desktop and SendTo folders of the current user; "" when unknown.
std::string desktop_folder();
std::string sendto_folder();

// The folder of the running program file, forward slashes made backslashes.
std::string program_folder();

// The shell's picker for file-system folders; the current directory is
// kept. nullopt when nothing was chosen.
std::optional<std::string> pick_folder(HWND owner, const char* title);
