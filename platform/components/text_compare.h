// The two string comparisons of the layer. Sorting and searching always go
// through one of them, so a sorted list finds what it sorted.
#pragma once

#include <string>

namespace comp {

// Code-unit order.
int compare_ordinal(const std::u16string& a, const std::u16string& b);
// Case-insensitive order of the user's locale (CompareStringW with
// NORM_IGNORECASE on Windows; a simple case fold in the native build).
int compare_ignore_case(const std::u16string& a, const std::u16string& b);

}  // namespace comp
