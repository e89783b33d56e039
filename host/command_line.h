// The test host's command line, read as UTF-16 whatever the ANSI code page
// is, and the two forms the plug-ins take: UTF-8 for words, the ANSI code
// page for paths (the plug-ins open files with the ANSI calls).
#pragma once

#include <string>
#include <vector>

std::vector<std::wstring> command_line_arguments();
std::string utf8_of(const std::wstring& text);
// False when the ANSI code page cannot hold every character of the text.
bool ansi_of(const std::wstring& text, std::string& out);
