/*
 * Turns the text of style and HTML attributes into the model's units: twips for lengths, half
 * points for font sizes and red-in-the-low-byte integers for colours. The parsers trim and lower
 * the value, then let one number reader eat the digits so that the unit is what remains of the
 * view. Text they can't read gives an empty optional, or an empty face name, so a caller can keep
 * the setting it already has.
 */
#include "platform/ter32/model/html_css.h"

#include "platform/ter32/model/utf8.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ter {

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
  return s;
}

// A decimal number at the start of `s` (no exponent); the rest is the unit.
std::optional<double> number(std::string_view& s) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == '.')) {
    ++i;
    ++digits;
  }
  // The count covers digits and points together. On this return the view has not moved, so the
  // caller still sees the whole text.
  if (digits == 0 || digits > 12) return std::nullopt;
  std::string text(s.substr(0, i));
  s.remove_prefix(i);
  double v = std::strtod(text.c_str(), nullptr);
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

int32_t clamp_round(double v, double low, double high) {
  // Clamping comes before rounding so that the result fits the 32-bit integer for the bounds used
  // here.
  return static_cast<int32_t>(std::lround(std::clamp(v, low, high)));
}

// Red takes the low byte: (255, 165, 0) gives 0x00A5FF.
uint32_t rgb(uint32_t r, uint32_t g, uint32_t b) { return r | g << 8 | b << 16; }

int hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string ascii_lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::vector<std::pair<std::string, std::string>> css_declarations(std::string_view style) {
  std::vector<std::pair<std::string, std::string>> out;
  while (!style.empty()) {
    size_t end = style.find(';');
    std::string_view item = style.substr(0, end);
    // The last declaration needs no semicolon: with none found, item is all that is left and the
    // loop ends.
    style = end == std::string_view::npos ? std::string_view() : style.substr(end + 1);
    size_t colon = item.find(':');
    if (colon == std::string_view::npos) continue;
    std::string name = ascii_lower(trim(item.substr(0, colon)));
    std::string_view value = trim(item.substr(colon + 1));
    std::string lower = ascii_lower(value);
    // Lowering keeps the length, so an offset found in the lowered copy is valid in the original
    // value, whose case is kept.
    if (size_t bang = lower.find("!important"); bang != std::string::npos) value = trim(value.substr(0, bang));
    if (!name.empty()) out.emplace_back(std::move(name), std::string(value));
  }
  return out;
}

std::optional<uint32_t> css_colour(std::string_view value) {
  value = trim(value);
  std::string v = ascii_lower(value);
  std::string_view digits = v;
  if (!digits.empty() && digits.front() == '#') digits.remove_prefix(1);
  bool all_hex = !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) { return hex(c) >= 0; });
  if (all_hex && digits.size() == 6)
    return rgb(hex(digits[0]) * 16 + hex(digits[1]), hex(digits[2]) * 16 + hex(digits[3]),
               hex(digits[4]) * 16 + hex(digits[5]));
  // Three digits need the "#", six do not. Each digit is doubled by the factor 17, as 0xF * 17 =
  // 255, so "#f80" is (255, 136, 0).
  if (all_hex && digits.size() == 3 && v.front() == '#')
    return rgb(hex(digits[0]) * 17, hex(digits[1]) * 17, hex(digits[2]) * 17);
  if (v.rfind("rgb(", 0) == 0 && v.back() == ')') {
    // Five characters go: the four of "rgb(" and the closing bracket.
    std::string_view rest = std::string_view(v).substr(4, v.size() - 5);
    uint32_t parts[3];
    for (int k = 0; k < 3; ++k) {
      rest = trim(rest);
      std::optional<double> n = number(rest);
      if (!n) return std::nullopt;
      rest = trim(rest);
      double part = *n;
      if (!rest.empty() && rest.front() == '%') {
        // 50% becomes 127.5, which rounds to 128.
        part = part * 255 / 100;
        rest.remove_prefix(1);
      }
      parts[k] = static_cast<uint32_t>(clamp_round(part, 0, 255));
      rest = trim(rest);
      if (k < 2) {
        if (rest.empty() || rest.front() != ',') return std::nullopt;
        rest.remove_prefix(1);
      }
    }
    return rgb(parts[0], parts[1], parts[2]);
  }
  // clang-format off
  static const std::pair<const char*, uint32_t> kNamed[] = {
      {"black", rgb(0, 0, 0)},         {"silver", rgb(192, 192, 192)}, {"gray", rgb(128, 128, 128)},
      {"grey", rgb(128, 128, 128)},    {"white", rgb(255, 255, 255)},  {"maroon", rgb(128, 0, 0)},
      {"red", rgb(255, 0, 0)},         {"purple", rgb(128, 0, 128)},   {"fuchsia", rgb(255, 0, 255)},
      {"green", rgb(0, 128, 0)},       {"lime", rgb(0, 255, 0)},       {"olive", rgb(128, 128, 0)},
      {"yellow", rgb(255, 255, 0)},    {"navy", rgb(0, 0, 128)},       {"blue", rgb(0, 0, 255)},
      {"teal", rgb(0, 128, 128)},      {"aqua", rgb(0, 255, 255)},     {"orange", rgb(255, 165, 0)},
      {"darkred", rgb(139, 0, 0)},     {"darkblue", rgb(0, 0, 139)},   {"darkgreen", rgb(0, 100, 0)},
      {"lightgrey", rgb(211, 211, 211)}, {"lightgray", rgb(211, 211, 211)}, {"darkgray", rgb(169, 169, 169)},
      {"darkgrey", rgb(169, 169, 169)},
  };
  // clang-format on
  for (const auto& [name, colour] : kNamed)
    if (v == name) return colour;
  return std::nullopt;
}

std::optional<int32_t> css_length(std::string_view value, int32_t em_twips) {
  value = trim(value);
  // The reader advances this local view, so only the unit is left in it for the comparison below.
  std::optional<double> n = number(value);
  if (!n) return std::nullopt;
  std::string unit = ascii_lower(trim(value));
  // A point is 20 twips and a pixel 1440 / 96 = 15, so "12pt" and "16px" both give 240. One
  // centimetre is 566.9 and rounds to 567.
  double twips;
  if (unit == "pt") twips = *n * 20;
  else if (unit == "px" || unit.empty()) twips = *n * 15;
  else if (unit == "in") twips = *n * 1440;
  else if (unit == "cm") twips = *n * 1440 / 2.54;
  else if (unit == "mm") twips = *n * 144 / 2.54;
  else if (unit == "pc") twips = *n * 240;
  else if (unit == "em") twips = *n * em_twips;
  else return std::nullopt;
  return clamp_round(twips, -1e7, 1e7);
}

std::optional<int32_t> css_font_size(std::string_view value, int32_t current) {
  std::string v = ascii_lower(trim(value));
  static const std::pair<const char*, int32_t> kNamed[] = {
      {"xx-small", 14}, {"x-small", 15}, {"small", 20},    {"medium", 24},
      {"large", 27},    {"x-large", 36}, {"xx-large", 48},
  };
  for (const auto& [name, half_points] : kNamed)
    if (v == name) return half_points;
  // Integer steps: 24 half points shrink to 20, and "larger" takes 20 to 24. The floor of 2 keeps
  // the size from reaching zero.
  if (v == "smaller") return std::max(current * 5 / 6, 2);
  if (v == "larger") return current * 6 / 5;
  // The number is eaten from this second view, so v stays whole and css_length can parse it again
  // from the start.
  std::string_view rest = v;
  std::optional<double> n = number(rest);
  if (!n || *n <= 0) return std::nullopt;
  double half_points;
  // With a current size of 20, "120%" gives 24. Other units pass through twips, ten to a half
  // point: "16px" is 240 twips, so 24. A bare number counts as pixels there.
  if (rest == "%") half_points = current * *n / 100;
  else if (rest == "em") half_points = current * *n;
  else if (std::optional<int32_t> twips = css_length(v, current * 10)) half_points = *twips / 10.0;
  else return std::nullopt;
  return clamp_round(half_points, 2, 3276);
}

std::optional<int32_t> html_font_size(std::string_view value) {
  static const int32_t kSizes[7] = {16, 20, 24, 28, 36, 48, 72};  // half points of sizes 1 to 7
  value = trim(value);
  bool relative = !value.empty() && (value.front() == '+' || value.front() == '-');
  std::optional<double> n = number(value);
  if (!n) return std::nullopt;
  // The sign is already part of the number, so "+1" is 1 + 3 = 4 and picks 28 half points, and
  // "-1" is 2 and picks 20. Sizes outside 1 to 7 take the nearest end.
  int32_t size = static_cast<int32_t>(*n) + (relative ? 3 : 0);
  return kSizes[std::clamp(size, 1, 7) - 1];
}

std::u16string css_font_face(std::string_view value) {
  // Without a comma the search gives npos and the whole value is the first family.
  std::string_view first = trim(value.substr(0, value.find(',')));
  if (first.size() >= 2 && (first.front() == '"' || first.front() == '\'') && first.back() == first.front())
    first = trim(first.substr(1, first.size() - 2));
  std::string lower = ascii_lower(first);
  if (lower == "monospace") first = "Courier New";
  else if (lower == "serif") first = "Times New Roman";
  else if (lower == "sans-serif") first = "Arial";
  std::u16string face;
  for (char16_t c : from_utf8(first)) {
    // The font table holds 31 characters and no separator.
    if (c == u';' || c < 0x20) continue;
    // The limit counts UTF-16 units already kept; skipped characters use up none of it.
    if (face.size() == 31) break;
    face += c;
  }
  return face;
}

}  // namespace ter
