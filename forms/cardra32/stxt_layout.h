// The styled static text's specification and line layout, apart from the
// drawing: "face,size,flags,text" (the text ends at a fourth comma), and
// the lines the text falls into.
#pragma once

#include <string>
#include <vector>

enum : unsigned {
  STXT_BOLD = 0x1,
  STXT_ITALIC = 0x2,
  STXT_FIXED_PITCH = 0x4,
  STXT_OEM = 0x8,
  STXT_CENTRED = 0x10,
  STXT_ONE_LINE_CENTRED = 0x20,  // only the first line, centred vertically
  STXT_RIGHT = 0x40,
};

struct StxtSpec {
  std::string face;
  int points = 0;
  unsigned flags = 0;
  std::string text;
};

// Missing fields stay empty or 0; the flags are decimal or "0x" hexadecimal.
StxtSpec stxt_parse_spec(const char* spec);
// The font height for CreateFont: -(points x pixels per inch / 72).
int stxt_font_height(int points, int pixels_per_inch);

struct StxtLine {
  size_t begin = 0, length = 0;  // in the text
  int top = 0;
};
// The lines to draw: split at CR, LF or CR LF, one line height apart, while
// a line starts inside the control; with STXT_ONE_LINE_CENTRED the first
// line alone, centred in the height.
std::vector<StxtLine> stxt_lines(const std::string& text, unsigned flags, int line_height, int height);
