// Wrapping one paragraph into rows: indents and bullet room, tab stops,
// breaks after blanks, before and after objects and between ideographs, a
// rule on a row of its own, alignment and justification.
#pragma once

#include "platform/ter32/layout/layout.h"

namespace ter {

struct ParagraphInput {
  const Document& doc;
  const Line& line;
  int32_t width;        // pixels the rows wrap at; 0 or less: no wrapping
  uint32_t empty_font;  // the height of an empty line
};

// Fills `box` (advances, rows, height, bullet); its x and y stay.
void lay_out_paragraph(const ParagraphInput& input, Measurer& measurer, ParaBox& box);

}  // namespace ter
