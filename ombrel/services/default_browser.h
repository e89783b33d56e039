// The command of the default web browser.
#pragma once

#include <windows.h>

#include <string>

namespace StrTools {

// The executable the shell associates with "http"; empty when none.
std::u16string GetHttpAssocExe();
// An empty name becomes root's default StartMenuInternet name; command is
// that browser's open command without one pair of enclosing quotes (empty
// without a name).
void GetStartMenuBrowser(HKEY root, std::u16string& name, std::u16string& command);
// The association; else the current user's start-menu browser; else the
// machine's, under the current user's browser name when there was one.
std::u16string GetDefaultBrowser();

// Test seam: the association query (nullptr: the shell's).
using THttpAssocQuery = std::u16string (*)();
void SetHttpAssocQuery(THttpAssocQuery query);

}  // namespace StrTools
