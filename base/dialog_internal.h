// What the dialog tools' files share.
#pragma once

#include <windows.h>

#include <string>

bool window_class_is(HWND window, const char* name);
// A "Button" or a library button.
bool is_button_control(HWND window);
std::string window_text(HWND window);

enum class SoftBreaks {
  leave,    // read as the edit gives it
  request,  // soft line breaks come as CR CR LF
  remove,   // none, whatever the edit was told before
};
// The text with every CR removed and, for a multi-line edit with text, a
// final line feed.
std::string edit_text_lines(HWND window, SoftBreaks soft);
