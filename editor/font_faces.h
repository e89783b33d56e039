// The faces the font bar offers: the system's, filtered by the patterns of
// SCRIVEL.FONT, without bold, italic and vertical ("@") faces, sorted.
#pragma once

#include <string>
#include <vector>

#include "editor/text_control.h"

struct FontFace {
  std::string name;
  int weight = 400;
  bool italic = false;
};

// One pattern a line (line ends removed, at most 254 characters); none for
// a missing file.
std::vector<std::string> read_font_patterns(const std::string& path);
std::vector<std::string> filter_font_faces(const std::vector<std::string>& patterns, const std::vector<FontFace>& faces,
                                           ByteUpper upper);

// The font bar's size entry: clamped to 6..256; 0 when it is to be ignored
// (empty, or beginning with a blank or "-").
int font_bar_size(const std::string& text);
// Whether the font bar's face entry is to be applied.
bool font_bar_face_usable(const std::string& text);
