// Font faces for the options dialog and the fixed-pitch default.
#pragma once

#include <string>

#include "platform/components/string_list.h"

namespace StrTools {

// "Courier New", or the face of the ANSI fixed-pitch stock font when that
// is not "Courier".
std::u16string GetFixedFontName();
// Adds every font family of the screen (default character set) that the
// list lacks; the list's count, or -1 without a list.
int GetFontFamilies(comp::TStringList* list);

}  // namespace StrTools
