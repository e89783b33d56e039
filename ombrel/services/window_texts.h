// Texts of windows, menus, string resources and the environment, and RTF
// turned into plain text by the system's rich edit control.
#pragma once

#include <windows.h>

#include <string>

namespace StrTools {

std::u16string GetClassNameUpper(HWND window);
std::u16string GetWindowTextStr(HWND window);
// By identifier or position as flags (MF_BYCOMMAND, MF_BYPOSITION) say.
std::u16string GetMenuText(HMENU menu, UINT item, UINT flags);
std::u16string LoadResString(HINSTANCE module, UINT id);
std::u16string ExpandEnvStr(const std::u16string& s);
// Text beginning "{\rtf" (any case) through a hidden "RICHEDIT" window;
// any other text, or no such window, comes back unchanged.
std::u16string RtfToPlainText(const std::u16string& s);

}  // namespace StrTools
