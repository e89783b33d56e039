// The editor's small rules that need no window: widths in twips, the link
// targets it does not pass on, and picture types by extension.
#pragma once

#include <string>

// Twips per character of a plain-mode editor whose default font has the
// average width `average` (pixels) on a screen of `dpi` pixels an inch.
int plain_twips_per_character(int average, int dpi);
// A width in millimetres in twips.
int millimetres_to_twips(int millimetres);
// Both page margins that centre a text of `text_twips` (at most
// `window_twips`) on a page `page_width` wide starting at `page_left`.
int centred_margin(int page_width, int page_left, int text_twips, int window_twips);

// Whether a clicked link target points at this machine: the file scheme, a
// UNC path, or the hosts localhost, 127.0.0.0/8 and ::1. Such links are not
// passed on to the host.
bool link_target_is_local(const std::string& target);
// The control's picture type for a file name: .jpg/.jpeg 5, .gif 2, .bmp 1,
// .png 6, .tif 4, else 0.
int picture_type_for(const std::string& path);
// A "file:" link without its scheme and the slashes after it; the text
// unchanged when it is no file link.
std::string strip_file_scheme(const std::string& link, bool* was_file);
