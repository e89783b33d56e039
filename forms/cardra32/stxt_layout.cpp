/*
 * Turns a specification string into a StxtSpec by cutting fields off its front in order, and a
 * text into offsets and tops by scanning for line ends. Both are plain computation without window
 * or device calls, and the resulting lines point into the caller's string instead of copying it.
 */
#include "forms/cardra32/stxt_layout.h"

#include <cstdlib>
#include <cstring>

namespace {

// The next comma-ended field from *text, which moves past its comma.
std::string field(const char*& text) {
  const char* comma = std::strchr(text, ',');
  const size_t length = comma ? static_cast<size_t>(comma - text) : std::strlen(text);
  std::string value(text, length);
  // After the last field this stops on the terminator, so further calls give empty strings.
  text += comma ? length + 1 : length;
  return value;
}

int number(const std::string& text, int base) {
  const long value = std::strtol(text.c_str(), nullptr, base);
  // strtol gives 0 without digits and saturates on overflow; the clamp keeps the cast to int
  // exact.
  return value > 10000 ? 10000 : value < -10000 ? -10000 : static_cast<int>(value);
}

}  // namespace

StxtSpec stxt_parse_spec(const char* spec) {
  StxtSpec parsed;
  if (!spec) return parsed;
  parsed.face = field(spec);
  parsed.points = number(field(spec), 10);
  const std::string flags = field(spec);
  const bool hex = flags.size() > 2 && flags[0] == '0' && (flags[1] == 'x' || flags[1] == 'X');
  parsed.flags = static_cast<unsigned>(number(flags, hex ? 16 : 10));
  parsed.text = field(spec);
  return parsed;
}

int stxt_font_height(int points, int pixels_per_inch) { return -(points * pixels_per_inch / 72); }

std::vector<StxtLine> stxt_lines(const std::string& text, unsigned flags, int line_height, int height) {
  std::vector<StxtLine> lines;
  if (line_height <= 0) line_height = 1;
  const bool one_line = flags & STXT_ONE_LINE_CENTRED;
  int top = one_line ? (height - line_height) / 2 : 0;
  size_t begin = 0;
  while (top < height || one_line) {
    size_t end = text.find_first_of("\r\n", begin);
    if (end == std::string::npos) end = text.size();
    lines.push_back({begin, end - begin, top});
    if (one_line || end == text.size()) break;
    // CR LF is one break: in "a\r\nb" end is 1 and begin becomes 3.
    begin = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    top += line_height;
  }
  return lines;
}
