// The HTML add-on (HTS32.DLL), bound when first needed from the folder
// this module lies in: without it, HTML (format 5) fails cleanly.
#pragma once

#include <windows.h>

#include <string>

namespace ter {

// Replaces the control's content with the HTML; the control then asks its
// parent for the pictures. The control may be gone afterwards.
bool read_html_through_addon(HWND hwnd, const std::string& html);
bool write_html_through_addon(HWND hwnd, std::string& html);
// The add-on's "no pictures" option for this control, read afresh: the
// parent may switch it while it answers a picture request.
bool pictures_blocked(HWND hwnd);

}  // namespace ter
