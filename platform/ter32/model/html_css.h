// The parts of CSS and HTML attribute values the HTML reader understands:
// declarations of a style attribute, colours, lengths and font sizes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ter {

// "a: b; c: d" as (name, value) pairs, names in lower case, values trimmed
// and without "!important".
std::vector<std::pair<std::string, std::string>> css_declarations(std::string_view style);

// "#rgb", "#rrggbb", "rrggbb", "rgb(r, g, b)" (numbers or percentages) and
// the named colours of HTML 4 and a few more, as COLORREF (0x00BBGGRR).
std::optional<uint32_t> css_colour(std::string_view value);

// A length in twips: pt, px (96 a inch), in, cm, mm, pc, em (of
// `em_twips`), and a bare number as pixels. Percentages are not lengths.
std::optional<int32_t> css_length(std::string_view value, int32_t em_twips);

// A font size in half points from CSS ("12pt", "16px", "small", "120%",
// "1.5em"), relative ones taken from `current` half points.
std::optional<int32_t> css_font_size(std::string_view value, int32_t current);

// The size of <font size="...">: 1 to 7, or +N / -N from 3, in half points.
std::optional<int32_t> html_font_size(std::string_view value);

// The first family of a font-family list, unquoted; the generic families
// become the faces that stand for them.
std::u16string css_font_face(std::string_view value);

std::string ascii_lower(std::string_view text);

}  // namespace ter
