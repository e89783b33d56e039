/*
 * Walks a built section tree from one cell down and writes it as indented text. Cell hands its
 * sections one by one to Section, which picks a printer by run-time type. Blocks and table cells
 * hold cells of their own, so control returns to Cell, one level deeper for a block and two for a
 * table cell. All output goes through Line into one string, and a parent's line is written before
 * its children, so the text keeps tree order.
 */
#include "htmlengine/tests/tree_dump.h"

#include <cmath>
#include <cstdio>

#include "htmlengine/block_kinds.h"
#include "htmlengine/cells.h"
#include "htmlengine/engine_platform.h"
#include "htmlengine/section.h"
#include "htmlengine/table.h"
#include "htmlengine/table_block.h"

namespace htmlengine::testing {
namespace {

std::string Points(int32_t height) {
  // The sign of the height is dropped, so at 96 pixels per inch both -16 and 16 give 12.
  double pt = std::abs(height) * 72.0 / ScreenFacts().pixelsPerInch;
  char buf[16];
  // Whatever would print with ".0" prints as a whole number instead: 16 pixels at 96 per inch give
  // "12", 14 give "10.5".
  if (std::fabs(pt - std::round(pt)) < 0.05) std::snprintf(buf, sizeof buf, "%d", static_cast<int>(std::round(pt)));
  else std::snprintf(buf, sizeof buf, "%.1f", pt);
  return buf;
}

// Covers the half-open range from..to, cut at the end of the text. The entries of breaks run
// parallel to the text; a blank past their end prints as a plain blank.
std::string Chars(const std::u16string& text, const std::string& breaks, bool pre, std::size_t from, std::size_t to) {
  std::string s;
  for (std::size_t i = from; i < to && i < text.size(); ++i) {
    char16_t c = text[i];
    if (c == u' ' && !pre && i < breaks.size() && breaks[i] == brNo) {
      s += '_';
      continue;
    }
    switch (c) {
      case kBreakMark: s += '|'; break;
      case kNoBreakSpace: s += '~'; break;
      case kImageMark: s += '#'; break;
      case kControlMark: s += '%'; break;
      default:
        if (c >= 32 && c < 127) {
          s += static_cast<char>(c);
        } else {
          // Seven characters at most with the terminator, as a char16_t needs four hex digits. A
          // character outside the 16-bit range shows as two escapes, one per surrogate.
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
          s += buf;
        }
    }
  }
  return s;
}

const char* StyleName(uint8_t style) {
  // Indexed by the style value, so the order of the names must match the values and the bound
  // below must match their count.
  static const char* kNames[] = {"blank",       "circle", "decimal", "disc",        "lower-alpha",
                                 "lower-roman", "none",   "square",  "upper-alpha", "upper-roman"};
  return style < 10 ? kNames[style] : "?";
}

class Dumper {
 public:
  std::string out;

  void Cell(const TCellBasic& cell, int depth) {
    for (const auto& s : cell.Sections()) Section(*s, depth);
  }

 private:
  void Line(int depth, const std::string& text) {
    out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + text + "\n";
  }

  void Text(const TSection& s, int depth, const char* kind) {
    std::string line = kind;
    const int n = s.Fonts.Count();
    for (int i = 0; i < n; ++i) {
      const TFontObj& run = s.Fonts[i];
      std::size_t from = static_cast<std::size_t>(run.Pos);
      // A run reaches to the start of the next one, the last to the end of the buffer: starts 0
      // and 5 in 8 characters give 0..5 and 5..8.
      std::size_t to = i + 1 < n ? static_cast<std::size_t>(s.Fonts[i + 1].Pos) : s.Buff.size();
      // Empty runs are left out, but a lone run is kept so that an empty section still shows its
      // font, as in 12''.
      if (from >= to && n > 1) continue;
      line += ' ';
      line += Points(run.TheFont.Height);
      uint8_t st = run.TheFont.Style;
      if (st & fsBold) line += 'b';
      if (st & fsItalic) line += 'i';
      if (st & fsUnderline) line += 'u';
      if (st & fsStrikeOut) line += 's';
      if (run.TheFont.Color != 0) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "#%06x", static_cast<unsigned>(run.TheFont.Color));
        line += buf;
      }
      line += "'" + Chars(s.Buff, s.Brk, s.IsPreformatted(), from, to) + "'";
      if (!run.GetURL().empty()) line += "@" + run.GetURL();
    }
    if (s.Justify == jaCenter) line += " center";
    else if (s.Justify == jaRight) line += " right";
    else if (s.Justify == jaJustify) line += " justify";
    Line(depth, line);
  }

  static std::string Margins(const TBlock& b) {
    return " mt=" + std::to_string(b.Box(MarginTop)) + " mb=" + std::to_string(b.Box(MarginBottom));
  }

  void Block(const TBlock& b, int depth, std::string head) {
    std::string tag = b.TagClass;
    // An empty class leaves a trailing dot: "p." prints as "p", while "p.note" stays whole.
    if (!tag.empty() && tag.back() == '.') tag.pop_back();
    if (head.empty()) head = tag;
    head += Margins(b);
    Line(depth, head);
    Cell(*b.MyCell, depth + 1);
  }

  void Table(const ThtmlTable& t, int depth) {
    if (!t.ColInfo.empty()) Line(depth, "cols=" + std::to_string(t.ColInfo.size()));
    static const char* kGroups[] = {"head", "body", "foot"};
    for (const auto& row : t.Rows) {
      Line(depth, std::string("row ") + (row->RowType < 3 ? kGroups[row->RowType] : "?"));
      for (const auto& cell : row->Cells) {
        // A null slot prints nothing, so a cell's place among the printed lines need not be its
        // column.
        if (!cell) continue;
        std::string head = "cell";
        if (cell->ColSpan != 1) head += " cs=" + std::to_string(cell->ColSpan);
        if (cell->RowSpan != 1) head += " rs=" + std::to_string(cell->RowSpan);
        if (cell->VAlign != vaMiddle) head += " va=" + std::to_string(cell->VAlign);
        Line(depth + 1, head);
        Cell(*cell->Cell, depth + 2);
      }
    }
  }

  void Section(const TSectionBase& s, int depth) {
    // The order of these tests matters. List items and the body are also TBlock, and preformatted
    // text is also TSection, so the general types come last; tested earlier, they would take a
    // list item and lose its kind, number and marker, or print "pre" as "text".
    if (auto* pair = dynamic_cast<const TTableAndCaptionBlock*>(&s)) {
      Line(depth, std::string("table+caption ") + (pair->TopCaption ? "top" : "bottom") + Margins(*pair));
      Cell(*pair->MyCell, depth + 1);
    } else if (auto* tb = dynamic_cast<const TTableBlock*>(&s)) {
      std::string head = "table" + Margins(*tb);
      // Floating wins over justification: a floated table never shows center or right.
      if (tb->FloatLR == 5) head += " float-left";
      else if (tb->FloatLR == 6) head += " float-right";
      else if (tb->Justification == 2) head += " center";
      else if (tb->Justification == 3) head += " right";
      Line(depth, head);
      Cell(*tb->MyCell, depth + 1);
    } else if (dynamic_cast<const THRBlock*>(&s)) {
      Line(depth, "hr");
    } else if (auto* li = dynamic_cast<const TBlockLI*>(&s)) {
      static const char* kKinds[] = {"?", "ol", "ul", "dl", "alone"};
      Block(*li, depth,
            "li " + std::string(li->ListType < 5 ? kKinds[li->ListType] : "?") + " " + std::to_string(li->ListNumb) +
                " " + StyleName(li->ListStyleType));
    } else if (dynamic_cast<const TBodyBlock*>(&s)) {
      Block(static_cast<const TBlock&>(s), depth, "body");
    } else if (auto* b = dynamic_cast<const TBlock*>(&s)) {
      Block(*b, depth, "");
    } else if (auto* t = dynamic_cast<const ThtmlTable*>(&s)) {
      Table(*t, depth);
    } else if (auto* pre = dynamic_cast<const TPreFormated*>(&s)) {
      Text(*pre, depth, "pre");
    } else if (auto* text = dynamic_cast<const TSection*>(&s)) {
      Text(*text, depth, "text");
    } else if (dynamic_cast<const TPage*>(&s)) {
      Line(depth, "page");
    } else {
      // A type with no printer still leaves a line, so it shows up in a comparison.
      Line(depth, "?");
    }
  }
};

}  // namespace

std::string DumpTree(const TCellBasic& cell) {
  // A fresh Dumper for each call starts with empty text; a cell without sections gives an empty
  // string.
  Dumper d;
  d.Cell(cell, 0);
  return d.out;
}

}  // namespace htmlengine::testing
