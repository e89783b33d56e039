// Painting a laid-out document onto a canvas: cell shading and borders,
// the selection's background, text runs with their advances, bullets,
// rules and objects. The window's canvas draws with GDI, the printer's
// likewise on a printer or metafile DC; tests record the calls.
#pragma once

#include "platform/ter32/layout/layout.h"

#include <string_view>

namespace ter {

class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual void fill(const Rect& r, uint32_t colour) = 0;
  // Text whose baseline is at `baseline`, each character placed by its
  // advance.
  virtual void text(int32_t x, int32_t baseline, const Font& font, uint32_t colour, std::u16string_view text,
                    const int32_t* advances) = 0;
  // A picture, object or embedded window (rules are filled here).
  virtual void object(const Rect& r, uint32_t object_id, const InlineObject& object, bool selected) = 0;
};

struct PaintStyle {
  Pos selection_from, selection_to;  // in order; nothing selected when equal
  uint32_t text_colour = 0;          // for text whose colour is 0
  uint32_t selection_back = 0x800000;
  uint32_t selection_text = 0xFFFFFF;
  uint32_t rule_colour = 0x808080;
};

// Paints the blocks that meet `clip`; the document's top left lies at
// (`x`, `y`) of the canvas.
void paint(Layout& layout, const Document& doc, Canvas& canvas, int32_t x, int32_t y, const Rect& clip,
           const PaintStyle& style);

// Paints the blocks [first, end) with the first block's top at `y`
// (printing a page).
void paint_blocks(Layout& layout, const Document& doc, Canvas& canvas, size_t first, size_t end, int32_t x, int32_t y,
                  const PaintStyle& style);

// The rectangle of a rule object in a row of the given extent.
Rect rule_rect(const InlineObject& rule, const Rect& room, int32_t dpi);

}  // namespace ter
