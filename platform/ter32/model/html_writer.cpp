/*
 * Turns a document into one HTML page by walking its lines in order. Lines that belong to a cell
 * go to table(), which consumes a whole table at once and passes each cell's lines back to
 * paragraph(); the rest go to paragraph() directly. paragraph() writes the block element and its
 * style, runs() cuts the text where font, link or object changes, and styled() nests the inline
 * elements around the escaped text. They append to one output string and share a stack of open
 * lists, which has to be emptied before a table starts and before a cell ends.
 */
#include "platform/ter32/model/html_writer.h"

#include "platform/ter32/model/html_blanks.h"
#include "platform/ter32/model/utf8.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <map>

namespace ter {

namespace {

constexpr int32_t kListStep = 360;  // twips of indent a list level takes, as the reader gives

// Twenty twips make a point. Whole points print without decimals, so 360 gives "18pt" and 15 gives
// "0.75pt".
std::string points(int32_t twips) {
  char buffer[32];
  if (twips % 20 == 0) snprintf(buffer, sizeof buffer, "%dpt", twips / 20);
  else snprintf(buffer, sizeof buffer, "%.2fpt", twips / 20.0);
  return buffer;
}

// Red sits in the lowest byte, so 0x0000FF becomes "#ff0000". The buffer holds exactly the seven
// characters and the terminator.
std::string colour(uint32_t c) {
  char buffer[8];
  snprintf(buffer, sizeof buffer, "#%02x%02x%02x", c & 0xFF, c >> 8 & 0xFF, c >> 16 & 0xFF);
  return buffer;
}

// Null for any other format makes source() fall back on the picture's own name instead of naming a
// file.
const char* extension(const std::string& format) {
  if (format == "png") return ".png";
  if (format == "jpeg") return ".jpg";
  if (format == "emf") return ".emf";
  if (format == "wmf") return ".wmf";
  return nullptr;
}

// A line whose blanks HTML would collapse or move keeps them as written.
bool needs_pre(const Line& line) {
  const std::u16string& text = line.text;
  if (!text.empty() && (text.front() == u' ' || text.back() == u' ')) return true;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\t' || (text[i] == u' ' && i + 1 < text.size() && text[i + 1] == u' ')) return true;
    if (text[i] == u' ' && i > 0 && i + 1 < text.size()) {
      // A single blank between two characters survives collapsing, but may come back with the font
      // or link its neighbours imply. If that differs from what it has now, only a pre keeps it.
      CharAttr placed = collapsed_blank(line.attrs[i - 1], line.attrs[i + 1]);
      if (placed.font != line.attrs[i].font || placed.link != line.attrs[i].link) return true;
    }
  }
  return false;
}

class Writer {
 public:
  Writer(const Document& doc, const HtmlWriteOptions& options, std::vector<HtmlPictureFile>* files)
      : doc_(doc), options_(options), files_(files) {}

  std::string run() {
    out_ = "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n</head>\n<body>\n";
    for (int32_t l = 0; l < doc_.line_count();) {
      if (doc_.cell(doc_.line(l).cell)) {
        lists_to(0, false);
        l = table(l);
      } else {
        paragraph(doc_.line(l));
        ++l;
      }
    }
    lists_to(0, false);
    out_ += "</body>\n</html>\n";
    // The move empties the member, so a Writer serves for one run.
    return std::move(out_);
  }

 private:
  struct OpenList {
    bool ordered = false;
    int32_t base = 0;  // the indent its items have without a margin of their own
    bool item_open = false;
    int32_t item_left = 0;  // the open item's indent
    // The number an item gets without a value attribute.
    int32_t next = 1;
  };

  // Text and attribute values: markup characters and everything past
  // ASCII as references.
  void escape(std::u16string_view text, bool attribute) {
    // A valid surrogate pair is joined into one code point, and the index skips its second half:
    // D83D DE00 becomes &#128512;. Control characters below 0x20 other than tab survive only in
    // attributes, as references.
    for (size_t i = 0; i < text.size(); ++i) {
      uint32_t c = text[i];
      if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
        c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
      if (c == '&') out_ += "&amp;";
      else if (c == '<') out_ += "&lt;";
      else if (c == '>') out_ += "&gt;";
      else if (c == '"' && attribute) out_ += "&quot;";
      else if (c == '\t' || (c >= 0x20 && c < 0x7F)) out_ += static_cast<char>(c);
      else if (c < 0x20 && attribute) out_ += "&#" + std::to_string(c) + ";";
      else if (c >= 0xA0 && (c < 0xD800 || c > 0xDFFF) && c != kObjectChar) out_ += "&#" + std::to_string(c) + ";";
      // other control characters and lone surrogates are dropped
    }
  }

  void attribute(const char* name, std::u16string_view value) {
    out_ += ' ';
    out_ += name;
    out_ += "=\"";
    escape(value, true);
    out_ += '"';
  }

  // Lists: `level` nested lists open, the innermost of this kind. A list
  // opens inside the item before it, as the reader nests them.
  void lists_to(size_t level, bool ordered) {
    // Besides lists that are too deep, this closes a list at the wanted level when its kind
    // differs, so a numbered item after a bulleted one starts a new list. Level 0 closes
    // everything and ignores the kind. The item around a closed list stays open for more content.
    while (lists_.size() > level || (level && lists_.size() == level && lists_.back().ordered != ordered)) {
      if (lists_.back().item_open) out_ += "</li>";
      out_ += lists_.back().ordered ? "</ol>\n" : "</ul>\n";
      lists_.pop_back();
    }
    while (lists_.size() < level) {
      out_ += ordered ? "<ol>" : "<ul>";
      // Indents add up through the open item, not through the list's base: inside an item at 500
      // twips the new base is 860.
      int32_t base = (lists_.empty() ? 0 : lists_.back().item_left) + kListStep;
      lists_.push_back(OpenList{ordered, base});
    }
  }

  // The list an item with this indent goes into: the innermost whose items
  // it does not stand left of, or one inside the open item it stands right of.
  size_t level_of(int32_t left) const {
    size_t level = 0;
    while (level < lists_.size() && left >= lists_[level].base) ++level;
    // With one list of base 360 and its open item at 360, an indent of 720 opens a second level
    // while 700 stays in the first. However large the indent, only one level is added at a time.
    if (level == lists_.size() && level > 0 && lists_.back().item_open && left >= lists_.back().item_left + kListStep)
      return level + 1;
    // An item left of every base still needs a list, so it goes into the outermost one and gets a
    // negative margin.
    return std::max<size_t>(level, 1);
  }

  // A line is a div, or a pre when its blanks would collapse; in a list
  // it is an item, holding the pre.
  void paragraph(const Line& line) {
    const ParaFormat& p = doc_.para(line.para);
    bool item = p.bullet || p.number > 0;
    bool pre = needs_pre(line);
    if (item) {
      lists_to(level_of(p.left_indent), p.number > 0);
      OpenList& list = lists_.back();
      if (list.item_open) out_ += "</li>";
      out_ += "<li";
      // Written only where counting would give another number: items 3, 4, 7 carry values on 3 and
      // 7.
      if (p.number > 0 && p.number != list.next) out_ += " value=\"" + std::to_string(p.number) + "\"";
      // Stops at the largest value, since adding one would overflow.
      if (p.number > 0) list.next = p.number < INT32_MAX ? p.number + 1 : p.number;
      list.item_open = true;
      list.item_left = p.left_indent;
    } else {
      lists_to(0, false);
      if (line.text.size() == 1 && line.text[0] == kObjectChar) {
        const InlineObject* o = doc_.object(line.attrs[0].object);
        // A rule alone on a line of default format needs no block around it. With any paragraph
        // format it goes through the div below, which carries that format.
        if (o && o->kind == ObjectKind::rule && p == ParaFormat{}) {
          rule(*o);
          out_ += '\n';
          return;
        }
      }
      out_ += pre ? "<pre" : "<div";
    }
    static const char* const kAlign[] = {nullptr, "center", "right", "justify"};
    // The mask keeps the index within the four entries; the first, null, writes no attribute.
    if (const char* a = kAlign[static_cast<int>(p.align) & 3]) out_ += std::string(" align=\"") + a + "\"";
    std::string style;
    auto add = [&](const char* name, const std::string& value) { style += std::string(name) + ":" + value + ";"; };
    // The margin shorthand has to come first, because it would reset the single margins added
    // after it.
    if (pre && !item) add("margin", "0"), add("white-space", "pre-wrap");
    // The list already indents its items by its base, so only the difference is written: a first
    // item at 1440 twips gets 1080, or 54pt.
    int32_t margin = item ? p.left_indent - lists_.back().base : p.left_indent;
    if (margin) add("margin-left", points(margin));
    if (p.right_indent) add("margin-right", points(p.right_indent));
    if (p.first_indent) add("text-indent", points(p.first_indent));
    if (p.space_before) add("margin-top", points(p.space_before));
    if (p.space_after) add("margin-bottom", points(p.space_after));
    if (!style.empty()) out_ += " style=\"" + style + "\"";
    if (p.tag) out_ += " data-ter-ptag=\"" + std::to_string(p.tag) + "\"";
    if (p.attribute) out_ += " data-ter-pattr=\"" + std::to_string(p.attribute) + "\"";
    out_ += '>';
    if (item && pre) out_ += "<pre style=\"margin:0;white-space:pre-wrap\">";
    runs(line, pre);
    if (pre) out_ += "</pre>";
    // An item's end tag is left out here, so that a deeper list can still open inside it. The next
    // item or lists_to() writes it.
    if (!item) out_ += pre ? "\n" : "</div>\n";
  }

  // In a pre every run names its face: the pre's own is another. A link
  // is the innermost element of its run (the parser keeps a pre's blanks
  // only there), and a picture link an element of its own.
  void runs(const Line& line, bool pre) {
    if (line.text.empty()) {
      // An empty block would have no height, so the break keeps the blank line visible.
      out_ += "<br>";
      return;
    }
    for (size_t i = 0; i < line.text.size();) {
      const CharAttr& a = line.attrs[i];
      const Link* link = doc_.link(a.link);
      if (line.text[i] == kObjectChar) {
        if (const InlineObject* o = doc_.object(a.object)) {
          if (link && o->kind == ObjectKind::picture) open_link(*link);
          object(*o);
          if (link && o->kind == ObjectKind::picture) out_ += "</a>";
        }
        ++i;
        continue;
      }
      size_t end = i;
      while (end < line.text.size() && line.text[end] != kObjectChar && line.attrs[end].font == a.font &&
             line.attrs[end].link == a.link)
        ++end;
      styled(doc_.font(a.font), std::u16string_view(line.text).substr(i, end - i), pre, link);
      i = end;
    }
  }

  void open_link(const Link& link) {
    out_ += "<a";
    attribute("href", link.target);
    out_ += '>';
  }

  void styled(const Font& f, std::u16string_view text, bool pre, const Link* link) {
    // Default font values are the baseline: what equals them is not written.
    const Font plain;
    std::string style;
    if (f.face != plain.face || pre) {
      style += "font-family:'";
      std::string face = to_utf8(f.face);
      // A single quote would end the quoted name early, so it is dropped along with the markup
      // characters. Other characters past ASCII are turned into references by attribute().
      for (char c : face)
        if (c != '\'' && c != '"' && c != '<' && c != '>' && c != '&') style += c;
      style += "';";
    }
    if (f.half_points != plain.half_points) {
      char size[24];
      // An odd count ends in a half point: 23 gives "11.5pt", 24 gives "12pt".
      snprintf(size, sizeof size, f.half_points % 2 ? "%d.5pt" : "%dpt", f.half_points / 2);
      style += std::string("font-size:") + size + ";";
    }
    if (f.background != kNoColour) style += "background-color:" + colour(f.background) + ";";
    bool span = !style.empty() || f.tag;
    if (span) {
      out_ += "<span";
      if (!style.empty()) attribute("style", from_utf8(style));
      if (f.tag) out_ += " data-ter-ftag=\"" + std::to_string(f.tag) + "\"";
      out_ += '>';
    }
    // A coloured run is a font element: callers look for its "color=" and
    // the "</font>" that ends it.
    const bool coloured = f.colour != plain.colour;
    if (coloured) out_ += "<font color=\"" + colour(f.colour) + "\">";
    if (f.style & kStyleBold) out_ += "<b>";
    if (f.style & kStyleItalic) out_ += "<i>";
    if (f.style & kStyleUnderline) out_ += "<u>";
    if (link) open_link(*link);
    escape(text, false);
    if (link) out_ += "</a>";
    if (f.style & kStyleUnderline) out_ += "</u>";
    if (f.style & kStyleItalic) out_ += "</i>";
    if (f.style & kStyleBold) out_ += "</b>";
    if (coloured) out_ += "</font>";
    if (span) out_ += "</span>";
  }

  void rule(const InlineObject& o) {
    out_ += "<hr size=\"" + std::to_string(std::clamp(o.c, 1, 100)) + "\"";
    // A negative width is a percentage, so -50 gives "50%". A positive one is in twips, 15 to a
    // pixel at 96 per inch, so 3000 gives 200. Zero, or -100 and below, writes no width and leaves
    // the rule at full width.
    if (o.b < 0 && o.b > -100) out_ += " width=\"" + std::to_string(-o.b) + "%\"";
    else if (o.b > 0) out_ += " width=\"" + std::to_string(std::max(o.b / 15, 1)) + "\"";
    out_ += '>';
  }

  void object(const InlineObject& o) {
    if (o.kind == ObjectKind::rule) {
      rule(o);
      return;
    }
    if (o.kind != ObjectKind::picture) return;  // embedded windows and files have no HTML form
    const Picture* p = doc_.picture(o.picture);
    if (!p) return;
    std::u16string src = source(o.picture, *p);
    if (src.empty()) return;
    out_ += "<img";
    attribute("src", src);
    // Twips to pixels, at least 1 so that a tiny picture does not vanish; 1440 gives 96. An
    // unknown size is left out.
    if (p->width > 0) out_ += " width=\"" + std::to_string(std::max(p->width / 15, 1)) + "\"";
    if (p->height > 0) out_ += " height=\"" + std::to_string(std::max(p->height / 15, 1)) + "\"";
    out_ += '>';
  }

  std::u16string source(uint32_t id, const Picture& p) {
    // A picture used several times keeps one source and is listed once in the files.
    if (auto known = sources_.find(id); known != sources_.end()) return known->second;
    std::u16string src;
    const char* ext = extension(p.format);
    if (!options_.picture_base.empty() && !p.data.empty() && ext) {
      // The counter advances only for pictures named here, so names run on without gaps: base plus
      // "1.png", then "2.jpg". The bytes are not written here, only the id and name are reported.
      src = options_.picture_base + from_utf8(std::to_string(++written_) + ext);
      if (files_) files_->push_back(HtmlPictureFile{id, src});
    } else {
      src = !p.link_name.empty() ? p.link_name : p.name;
    }
    sources_.emplace(id, src);
    return src;
  }

  // Returns the first line past the table, where run() goes on. Rows and cells are found by
  // grouping neighbouring lines, so the lines of a row, and of a cell, have to stand together.
  int32_t table(int32_t l) {
    uint32_t number = doc_.cell(doc_.line(l).cell)->table;
    out_ += "<table cellspacing=\"0\" cellpadding=\"4\" style=\"border-collapse:collapse\">\n";
    // The bound is checked before the line is read, so a table may end the document.
    auto in_table = [&](int32_t k) {
      const Cell* c = k < doc_.line_count() ? doc_.cell(doc_.line(k).cell) : nullptr;
      return c && c->table == number;
    };
    while (in_table(l)) {
      uint32_t row = doc_.cell(doc_.line(l).cell)->row;
      out_ += "<tr>";
      while (in_table(l) && doc_.cell(doc_.line(l).cell)->row == row) {
        uint32_t id = doc_.line(l).cell;
        int32_t end = l;
        while (end < doc_.line_count() && doc_.line(end).cell == id) ++end;
        cell(*doc_.cell(id), l, end);
        l = end;
      }
      out_ += "</tr>\n";
    }
    out_ += "</table>\n";
    return l;
  }

  void cell(const Cell& c, int32_t first, int32_t end) {
    // The order matches the indices of the cell's border and border colour arrays.
    static const char* const kSides[4] = {"border-top", "border-left", "border-bottom", "border-right"};
    std::string style = "width:" + points(c.width) + ";";
    if (c.shading != kNoColour) style += "background-color:" + colour(c.shading) + ";";
    for (int side = 0; side < 4; ++side)
      if (c.border[side] > 0)
        style +=
            std::string(kSides[side]) + ":" + points(c.border[side]) + " solid " + colour(c.border_colour[side]) + ";";
    out_ += "<td style=\"" + style + "\">";
    // A lone empty line in paragraph format 0 leaves the cell bare. Any other format is written
    // even without text, so that it is not lost.
    bool empty = end - first == 1 && doc_.line(first).text.empty() && doc_.line(first).para == 0;
    if (!empty)
      for (int32_t l = first; l < end; ++l) paragraph(doc_.line(l));
    // An open list must not run past its cell, or the next cell's items would join it.
    lists_to(0, false);
    out_ += "</td>";
  }

  const Document& doc_;
  const HtmlWriteOptions& options_;
  std::vector<HtmlPictureFile>* files_;
  std::string out_;
  std::vector<OpenList> lists_;
  std::map<uint32_t, std::u16string> sources_;
  int written_ = 0;
};

}  // namespace

// `files` may be null: pictures are then named just the same, but not reported.
std::string write_html(const Document& doc, const HtmlWriteOptions& options, std::vector<HtmlPictureFile>* files) {
  return Writer(doc, options, files).run();
}

}  // namespace ter
