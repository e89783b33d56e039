/*
 * Turns laid-out boxes into fill, text and object calls on a canvas. Horizontal positions come
 * from summing the advances stored by the layout, so what is drawn agrees with how the rows were
 * wrapped. Both paint functions walk the blocks in order and hand each to a short-lived
 * BlockPainter, which draws a table row's cells before its paragraphs. Later calls cover earlier
 * ones, so within a row the selection comes first, then font backgrounds and text. The layout must
 * belong to the document passed in, because both are read with the same line and character
 * indices.
 */
#include "platform/ter32/layout/painter.h"

#include <algorithm>
#include <string>
#include <vector>

namespace ter {

namespace {

// The selection past a line's end shows as this much of its break.
constexpr int32_t kBreakMark = 4;

class BlockPainter {
 public:
  BlockPainter(Layout& layout, const Document& doc, Canvas& canvas, const PaintStyle& style)
      : layout_(layout), doc_(doc), canvas_(canvas), style_(style) {}

  void block(const Block& b, int32_t x, int32_t y) {
    // Shading goes down before the paragraphs, or it would cover their text.
    if (b.table) cells(b, x, y);
    for (int32_t k = 0; k < b.count(); ++k) para(b, k, x + b.paras[k].x, y + b.paras[k].y);
  }

 private:
  // The range is half open: a selection from column 3 to column 5 of a line holds columns 3 and 4.
  // A column equal to the text's length stands for the line break.
  bool selected(int32_t line, int32_t column) const {
    Pos p{line, column};
    return style_.selection_from < style_.selection_to && style_.selection_from <= p && p < style_.selection_to;
  }

  void cells(const Block& b, int32_t x, int32_t y) {
    for (const CellBox& box : b.cells) {
      const Cell* cell = doc_.cell(box.cell);
      if (!cell) continue;
      // The rectangle spans the height of the whole table row, not just that of the cell's own
      // lines.
      Rect r{x + box.x, y, x + box.x + box.width, y + b.height};
      if (cell->shading != kNoColour) canvas_.fill(r, cell->shading);
      // Borders lie inside the cell: top, left, bottom, right.
      for (int side = 0; side < 4; ++side) {
        if (cell->border[side] <= 0) continue;
        // A hairline still shows as one pixel, and a thick border stops at half the cell's width:
        // 30 pixels in a cell 40 wide become 20. The inner max keeps the upper bound from falling
        // below the lower one, which std::clamp requires.
        int32_t w = std::clamp(layout_.px(cell->border[side]), 1, std::max(r.width() / 2, 1));
        Rect e = r;
        if (side == 0) e.bottom = r.top + w;
        if (side == 1) e.right = r.left + w;
        if (side == 2) e.top = r.bottom - w;
        if (side == 3) e.left = r.right - w;
        canvas_.fill(e, cell->border_colour[side]);
      }
    }
  }

  uint32_t colour_of(const Font& f) const { return f.colour ? f.colour : style_.text_colour; }

  void para(const Block& b, int32_t k, int32_t x, int32_t y) {
    const ParaBox& box = b.paras[k];
    int32_t line_index = b.first + k;
    const Line& line = doc_.line(line_index);
    int32_t n = static_cast<int32_t>(line.text.size());
    if (box.bullet_x >= 0 && !box.rows.empty()) {
      const RowBox& row = box.rows.front();
      // An empty line has no attributes to read, so its mark takes font 0.
      const Font& font = doc_.font(n ? line.attrs[0].font : 0);
      int32_t number = doc_.para(line.para).number;
      std::u16string mark = u"\u2022";
      if (number > 0) {
        mark.clear();
        for (char c : std::to_string(number) + ".") mark += static_cast<char16_t>(c);
      }
      // The mark is not part of the line's text, so box.advance has no widths for it and they are
      // measured here.
      std::vector<int32_t> advances(mark.size());
      layout_.measurer().advances(font, mark, advances.data());
      canvas_.text(x + box.bullet_x, y + row.y + row.ascent, font, colour_of(font), mark, advances.data());
    }
    for (size_t r = 0; r < box.rows.size(); ++r) {
      const RowBox& row = box.rows[r];
      int32_t top = y + row.y, bottom = top + row.height, baseline = top + row.ascent;
      // Selection first, so text is drawn over it; a selected line break
      // shows as a little more.
      int32_t cx = x + row.x, sel_left = 0, sel_right = 0;
      // The selection is one unbroken range, so a single rectangle from the first to the last
      // selected character covers a row's share of it.
      bool any = false;
      for (int32_t c = row.start; c < row.end; ++c) {
        if (selected(line_index, c)) {
          if (!any) sel_left = cx;
          any = true;
          sel_right = cx + box.advance[c];
        }
        cx += box.advance[c];
      }
      // The break belongs to the line's last row, and the document's last line has none to show. A
      // selected empty line is visible only through this mark.
      if (r + 1 == box.rows.size() && selected(line_index, n) && line_index + 1 < doc_.line_count()) {
        if (!any) sel_left = cx;
        any = true;
        sel_right = cx + kBreakMark;
      }
      if (any) canvas_.fill(Rect{sel_left, top, sel_right, bottom}, style_.selection_back);
      // Runs of one font, link and selection state; tabs and objects apart.
      cx = x + row.x;
      int32_t c = row.start;
      while (c < row.end) {
        int32_t start = c, start_x = cx;
        const CharAttr& a = line.attrs[c];
        bool sel = selected(line_index, c);
        if (line.text[c] == kObjectChar) {
          object(line, c, cx, box, row, top, sel);
          cx += box.advance[c];
          ++c;
          continue;
        }
        // The character at `start` meets all these conditions, so each pass takes at least one and
        // the outer loop ends. A word crossing a selection edge is split there, as one text call
        // has one colour.
        while (c < row.end && line.attrs[c].font == a.font && line.text[c] != kObjectChar &&
               selected(line_index, c) == sel && (line.text[c] == u'\t') == (line.text[start] == u'\t')) {
          cx += box.advance[c];
          ++c;
        }
        if (line.text[start] == u'\t') continue;
        const Font& font = doc_.font(a.font);
        // The selection's fill is already on the canvas, and a font background would hide it.
        if (font.background != kNoColour && !sel) canvas_.fill(Rect{start_x, top, cx, bottom}, font.background);
        canvas_.text(start_x, baseline, font, sel ? style_.selection_text : colour_of(font),
                     std::u16string_view(line.text).substr(start, c - start), box.advance.data() + start);
      }
    }
  }

  void object(const Line& line, int32_t c, int32_t left, const ParaBox& box, const RowBox& row, int32_t top, bool sel) {
    uint32_t id = line.attrs[c].object;
    const InlineObject* o = doc_.object(id);
    if (!o) return;
    if (o->kind == ObjectKind::rule) {
      Rect room{left, top, left + box.advance[c], top + row.height};
      canvas_.fill(rule_rect(*o, room, layout_.measurer().dpi()), sel ? style_.selection_back : style_.rule_colour);
      return;
    }
    // Objects stand on the baseline with their whole height above it.
    Size size = layout_.measurer().object_size(id, *o, box.width);
    int32_t baseline = top + row.ascent;
    // The width is the advance the row was wrapped with. The height is held to the row's ascent,
    // so the object cannot rise above the row's top.
    Rect r{left, baseline - std::clamp(size.height, 0, row.ascent), left + box.advance[c], baseline};
    canvas_.object(r, id, *o, sel);
  }

  Layout& layout_;
  const Document& doc_;
  Canvas& canvas_;
  const PaintStyle& style_;
};

}  // namespace

Rect rule_rect(const InlineObject& rule, const Rect& room, int32_t dpi) {
  // Rule parameters: a = indent (twips), b = width (negative: percent of
  // the row, else twips), c = thickness (pixels).
  int32_t left = room.left + std::clamp(twips_to_pixels(rule.a, dpi), 0, room.width());
  int32_t width = room.right - left;
  // In a room of 400 pixels without indent, b = -50 gives 200 and b = -150 is held to 400. With b
  // = 0 the rule fills what the indent leaves.
  if (rule.b < 0) width = static_cast<int32_t>(int64_t(width) * std::min(-int64_t(rule.b), int64_t(100)) / 100);
  else if (rule.b > 0) width = std::min(width, twips_to_pixels(rule.b, dpi));
  int32_t thickness = std::clamp(rule.c, 1, std::max(room.height(), 1));
  // Centred in the row: 3 pixels thick in a height of 20 starts 8 below the top.
  int32_t top = room.top + (room.height() - thickness) / 2;
  return Rect{left, top, left + std::max(width, 0), top + thickness};
}

void paint_blocks(Layout& layout, const Document& doc, Canvas& canvas, size_t first, size_t end, int32_t x, int32_t y,
                  const PaintStyle& style) {
  BlockPainter painter(layout, doc, canvas, style);
  end = std::min(end, layout.block_count());
  // Also keeps an empty range from reaching block(first) below, which needs a valid index.
  if (first >= end) return;
  // Tops are taken relative to the first block: blocks at 500 and 620 painted with `y` = 40 land
  // at 40 and 160.
  int32_t origin = layout.block(first).y;
  for (size_t i = first; i < end; ++i) {
    const Block& b = layout.block(i);
    painter.block(b, x, y + b.y - origin);
  }
}

void paint(Layout& layout, const Document& doc, Canvas& canvas, int32_t x, int32_t y, const Rect& clip,
           const PaintStyle& style) {
  if (layout.block_count() == 0) return;
  BlockPainter painter(layout, doc, canvas, style);
  // The clip is in canvas pixels and block_at takes layout pixels, hence the subtraction: scrolled
  // down by 300, `y` is -300 and a clip top of 0 asks for 300.
  for (size_t i = layout.block_at(clip.top - y); i < layout.block_count(); ++i) {
    const Block& b = layout.block(i);
    // Blocks follow one another downwards, so the first one starting at or below the clip's bottom
    // ends the walk.
    if (y + b.y >= clip.bottom) break;
    painter.block(b, x, y + b.y);
  }
}

}  // namespace ter
