// Shell links (path, arguments, description) and the shell folders they
// go into.
#pragma once

#include <string>

// A link file at link_path; false when it could not be saved.
bool create_shell_link(const std::string& link_path, const std::string& target, const std::string& arguments,
                       const std::string& description);

// The desktop and SendTo folders of the current user; "" when unknown.
std::string desktop_folder();
std::string sendto_folder();
