// Long paths in the installer's message dialogs: the first 3 characters,
// "..." and the longest tail that fits the width.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// Width of a text in pixels, as the dialog's font draws it.
using text_measure = std::function<int(std::string_view)>;

// Texts under 4 characters and widths under 10 pixels stay whole, as does
// a text that fits.
std::string cut_with_ellipsis(std::string_view text, int width, const text_measure& measure);
