/*
 * Turns a document into RTF by appending to one string. A first pass over the fonts and table
 * cells gathers the faces and colours in use and numbers them. Then the header tables are written,
 * and after them the lines, which refer to faces and colours by those numbers. Text, character and
 * paragraph formats each have one routine, which the header tables and the body share. Numbering
 * has to come first, because a face or colour that was not gathered makes the map lookup throw.
 */
#include "platform/ter32/model/rtf_writer.h"

#include "platform/ter32/model/codepage.h"

#include <algorithm>
#include <cstdint>
#include <map>

namespace ter {

namespace {

class Writer {
 public:
  explicit Writer(const Document& doc) : doc_(doc) {}
  std::string run();

 private:
  void collect();
  // Throws for a colour that collect() did not see, so a new place that writes a colour needs a
  // matching line there.
  int colour_index(uint32_t colour) { return colours_.at(colour); }
  void word(const char* w) {
    out_ += '\\';
    out_ += w;
  }
  void word(const char* w, long long value) {
    word(w);
    out_ += std::to_string(value);
  }
  // Ends a control word; after a group's close a blank would be text.
  // {\*\dest text}: a private destination holding a text.
  void text_group(const char* dest, std::u16string_view value) {
    out_ += "{\\*\\";
    out_ += dest;
    out_ += ' ';
    text(value);
    out_ += '}';
  }
  // Zero is left out, which suits properties whose default after \pard or \plain is zero.
  void word_if(const char* w, long long value) {
    if (value) word(w, value);
  }
  void delimit() {
    if (!out_.empty() && out_.back() != '}') out_ += ' ';
  }
  void field_argument(std::u16string_view value);
  void text(std::u16string_view text);
  void char_props(const Font& f);
  void para_props(const ParaFormat& p);
  void line_content(const Line& line);
  void object(const InlineObject& o);
  void tables();
  void body();
  void table_rows(int32_t& index);

  const Document& doc_;
  std::string out_;
  // Both maps give a value its position in the written table; collect() fills them before anything
  // is written.
  std::map<std::u16string, int> faces_;
  std::map<uint32_t, int> colours_;
};

void Writer::text(std::u16string_view text) {
  for (char16_t c : text) {
    if (c == u'\\' || c == u'{' || c == u'}') {
      out_ += '\\';
      out_ += static_cast<char>(c);
    } else if (c == u'\t') {
      out_ += "\\tab ";
    } else if (c >= 0x20 && c < 0x7F) {
      out_ += static_cast<char>(c);
    } else if (unsigned char b = c >= 0x80 ? unicode_to_cp1252(c) : 0) {
      static const char kHex[] = "0123456789abcdef";
      out_ += "\\'";
      out_ += kHex[b >> 4];
      out_ += kHex[b & 15];
    } else {
      word("u", static_cast<int16_t>(c));
      out_ += '?';
    }
  }
}

// Inside a field's quoted argument a backslash and a quote are escaped
// with a backslash, before the text is written as RTF.
void Writer::field_argument(std::u16string_view value) {
  // The two levels of escaping add up: C:\a becomes C:\\a for the field, and text() then doubles
  // each backslash again to give C:\\\\a.
  std::u16string escaped;
  for (char16_t c : value) {
    if (c == u'\\' || c == u'"') escaped += u'\\';
    escaped += c;
  }
  out_ += '"';
  text(escaped);
  out_ += '"';
}

// Goes through the whole font table, not just the fonts that lines use, because tables() writes
// every font.
void Writer::collect() {
  for (size_t i = 0; i < doc_.font_count(); ++i) {
    const Font& f = doc_.font(static_cast<uint32_t>(i));
    faces_.try_emplace(f.face, 0);
    colours_.try_emplace(f.colour, 0);
    if (f.background != kNoColour) colours_.try_emplace(f.background, 0);
  }
  for (int32_t l = 0; l < doc_.line_count(); ++l)
    if (const Cell* c = doc_.cell(doc_.line(l).cell)) {
      if (c->shading != kNoColour) colours_.try_emplace(c->shading, 0);
      // Border colours are gathered even for sides without a width, since table_rows() writes a
      // side that has only a colour.
      for (uint32_t colour : c->border_colour) colours_.try_emplace(colour, 0);
    }
  // Numbers are given out only when the maps are complete. They follow the key order, the same
  // order in which tables() lists the entries, so number and position agree.
  int n = 0;
  for (auto& entry : faces_) entry.second = n++;
  n = 1;  // entry 0 is "auto"
  for (auto& entry : colours_) entry.second = n++;
}

// Starts from \plain, so the result does not depend on what was written before and styles that are
// off need no word.
void Writer::char_props(const Font& f) {
  word("plain");
  word("f", faces_.at(f.face));
  // The size stays in half points: 24 means 12 points.
  word("fs", f.half_points);
  if (f.style & kStyleBold) word("b");
  if (f.style & kStyleItalic) word("i");
  if (f.style & kStyleUnderline) word("ul");
  // Bit words go out as signed 32-bit numbers, the range a reader keeps.
  if (uint32_t extra = f.style & ~(kStyleBold | kStyleItalic | kStyleUnderline))
    word("terstyle", static_cast<int32_t>(extra));
  word("cf", colour_index(f.colour));
  if (f.background != kNoColour) word("cb", colour_index(f.background));
  word_if("terftag", f.tag);
}

// The caller must have written \pard, because zero values and the default alignment are left out
// here and would otherwise carry over from the previous paragraph.
void Writer::para_props(const ParaFormat& p) {
  static const char* const kAlign[] = {nullptr, "qc", "qr", "qj"};
  if (const char* a = kAlign[static_cast<int>(p.align) & 3]) word(a);
  word_if("li", p.left_indent);
  word_if("ri", p.right_indent);
  word_if("fi", p.first_indent);
  word_if("sb", p.space_before);
  word_if("sa", p.space_after);
  word_if("terptag", p.tag);
  word_if("terpattr", static_cast<int32_t>(p.attribute));
  // The numbering group ends in a brace, which is why callers use delimit() and not a fixed blank.
  if (p.bullet) out_ += "\\terbullet{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb\\'b7}}";
  if (p.number > 0) {
    std::string n = std::to_string(p.number);
    out_ += "\\ternumber" + n + "{\\*\\pn\\pnlvlbody\\pndec\\pnstart" + n + "\\pnindent0{\\pntxta .}}";
  }
}

// A picture with data is embedded as \pict; one without becomes an INCLUDEPICTURE field with its
// name, or an empty name when the id is unknown. Both carry the picture id. Other kinds go into a
// private group.
void Writer::object(const InlineObject& o) {
  if (o.kind == ObjectKind::picture) {
    const Picture* p = doc_.picture(o.picture);
    if (p && !p->data.empty()) {
      out_ += "{\\pict{\\*\\terpictref" + std::to_string(o.picture) + "}";
      if (p->format == "png") word("pngblip");
      else if (p->format == "jpeg") word("jpegblip");
      else if (p->format == "emf") word("emfblip");
      else if (p->format == "wmf") word("wmetafile", 8);
      else if (p->format == "dib") word("dibitmap", 0);
      word_if("picwgoal", p->width);
      word_if("pichgoal", p->height);
      // The line break ends the last control word; without it the first hex digits would join its
      // number, as in \pichgoal240 followed by 89.
      out_ += '\n';
      static const char kHex[] = "0123456789abcdef";
      size_t column = 0;
      for (unsigned char b : p->data) {
        out_ += kHex[b >> 4];
        out_ += kHex[b & 15];
        // Breaks the line after 64 bytes, which is 128 digits.
        if (++column % 64 == 0) out_ += '\n';
      }
      out_ += '}';
      return;
    }
    out_ += "{\\field{\\*\\fldinst INCLUDEPICTURE ";
    field_argument(p ? std::u16string_view(p->name) : std::u16string_view());
    out_ += " {\\*\\terpictref" + std::to_string(o.picture) + "}}{\\fldrslt}}";
    return;
  }
  out_ += "{\\*\\terobj";
  // These numbers are part of the written format, so they are spelled out and do not follow the
  // enum's values.
  int kind = o.kind == ObjectKind::object_file ? 1 : o.kind == ObjectKind::control ? 2 : 3;
  word("terkind", kind);
  word_if("teranum", o.number);
  word_if("tera", o.a);
  word_if("terb", o.b);
  word_if("terc", o.c);
  word_if("terd", o.d);
  word_if("terw", o.width);
  word_if("terh", o.height);
  if (!o.text.empty()) text_group("terclass", o.text);
  if (!o.caption.empty()) text_group("tercaption", o.caption);
  out_ += '}';
}

void Writer::line_content(const Line& line) {
  // No font has been written yet; the first character therefore always gets its properties.
  uint32_t written_font = UINT32_MAX;
  uint32_t open_link = 0;
  for (size_t i = 0; i < line.text.size(); ++i) {
    const CharAttr& a = line.attrs[i];
    if (a.link != open_link) {
      // Closes the result group and the field around it.
      if (open_link) out_ += "}}";
      open_link = 0;
      written_font = UINT32_MAX;  // the field's group ends with its formatting
      // An id without a link opens no field, and the character is written as plain text.
      if (const Link* link = doc_.link(a.link)) {
        out_ += "{\\field{\\*\\fldinst HYPERLINK ";
        field_argument(link->target);
        out_ += "}{\\fldrslt ";
        open_link = a.link;
      }
    }
    if (a.font != written_font) {
      char_props(doc_.font(a.font));
      delimit();
      written_font = a.font;
    }
    // An object character whose object is not found falls through to text().
    const InlineObject* o = line.text[i] == kObjectChar ? doc_.object(a.object) : nullptr;
    if (o) object(*o);
    else text(std::u16string_view(&line.text[i], 1));
  }
  // A field never runs past its line, so a link over three lines is written as three fields.
  if (open_link) out_ += "}}";
}

// Expects `index` at a line inside a cell and leaves it at the first line after the table. Each
// turn of the outer loop finds the lines of one row, writes the row's cell definitions, then its
// contents.
void Writer::table_rows(int32_t& index) {
  const Cell* first = doc_.cell(doc_.line(index).cell);
  uint32_t table = first->table;
  while (index < doc_.line_count()) {
    const Cell* row_cell = doc_.cell(doc_.line(index).cell);
    if (!row_cell || row_cell->table != table) break;
    uint32_t row = row_cell->row;
    int32_t end = index;
    std::vector<const Cell*> cells;
    uint32_t last_id = 0;
    while (end < doc_.line_count()) {
      uint32_t id = doc_.line(end).cell;
      const Cell* c = doc_.cell(id);
      if (!c || c->table != table || c->row != row) break;
      // Several lines in a row may belong to one cell, which must be defined only once.
      if (id != last_id) cells.push_back(c);
      last_id = id;
      ++end;
    }
    word("trowd");
    // \cellx gives a cell's right edge, not its width: widths 1000 and 2000 give 1000 and 3000.
    // The sum is kept in 64 bits and capped, so it cannot overflow.
    long long right = 0;
    // The order top, left, bottom, right must match the cell's border arrays.
    static const char* const kSides[4] = {"clbrdrt", "clbrdrl", "clbrdrb", "clbrdrr"};
    for (const Cell* c : cells) {
      for (int s = 0; s < 4; ++s)
        if (c->border[s] || c->border_colour[s]) {
          word(kSides[s]);
          word("brdrs");
          word("brdrw", c->border[s]);
          word("brdrcf", colour_index(c->border_colour[s]));
        }
      if (c->shading != kNoColour) word("clcbpat", colour_index(c->shading));
      right = std::min<long long>(right + c->width, INT32_MAX);
      word("cellx", right);
    }
    out_ += '\n';
    for (int32_t l = index; l < end; ++l) {
      const Line& line = doc_.line(l);
      word("pard");
      word("intbl");
      para_props(doc_.para(line.para));
      delimit();
      line_content(line);
      // Only a cell's last line ends with \cell, the earlier ones with \par. Testing for `end`
      // first keeps line l + 1 within the row.
      bool cell_ends = l + 1 == end || doc_.line(l + 1).cell != line.cell;
      word(cell_ends ? "cell" : "par");
      out_ += '\n';
    }
    word("row");
    out_ += '\n';
    index = end;
  }
}

void Writer::body() {
  int32_t l = 0;
  while (l < doc_.line_count()) {
    const Line& line = doc_.line(l);
    if (doc_.cell(line.cell)) {
      // Rows that follow another table's read as one table without a mark.
      if (l > 0 && doc_.cell(doc_.line(l - 1).cell)) out_ += "{\\*\\tertable}";
      // Moves `l` past the table, so the loop must not step on here.
      table_rows(l);
      continue;
    }
    word("pard");
    para_props(doc_.para(line.para));
    delimit();
    line_content(line);
    // The last line gets no \par, which would begin one more paragraph.
    if (l + 1 < doc_.line_count()) {
      word("par");
      out_ += '\n';
    }
    ++l;
  }
}

void Writer::tables() {
  out_ += "{\\fonttbl";
  for (const auto& [face, index] : faces_) {
    out_ += "{\\f" + std::to_string(index) + "\\fnil ";
    text(face);
    out_ += ";}";
  }
  // The lone semicolon is the empty entry 0, so the listed colours start at 1.
  out_ += "}\n{\\colortbl;";
  // Red is the lowest byte: 0x0000FF gives \red255\green0\blue0.
  for (const auto& [colour, index] : colours_)
    out_ += "\\red" + std::to_string(colour & 0xFF) + "\\green" + std::to_string(colour >> 8 & 0xFF) + "\\blue" +
            std::to_string(colour >> 16 & 0xFF) + ";";
  // Fonts are written in id order without their ids; the position in the list is the id. The
  // paragraph table below works the same way.
  out_ += "}\n{\\*\\terfonttbl";
  for (size_t i = 0; i < doc_.font_count(); ++i) {
    out_ += '{';
    char_props(doc_.font(static_cast<uint32_t>(i)));
    out_ += ";}";
  }
  out_ += "}\n{\\*\\terparatbl";
  for (size_t i = 0; i < doc_.para_count(); ++i) {
    out_ += "{\\pard";
    para_props(doc_.para(static_cast<uint32_t>(i)));
    out_ += ";}";
  }
  out_ += "}\n";
  std::vector<uint32_t> pictures = doc_.picture_ids();
  if (!pictures.empty()) {
    out_ += "{\\*\\terpicttbl";
    for (uint32_t id : pictures) {
      const Picture* p = doc_.picture(id);
      out_ += "{\\terpict\\terid" + std::to_string(id);
      word_if("picwgoal", p->width);
      word_if("pichgoal", p->height);
      text_group("tername", p->name);
      text_group("terlink", p->link_name);
      out_ += '}';
    }
    out_ += "}\n";
  }
  if (doc_.background_picture) out_ += "{\\*\\terbackground" + std::to_string(doc_.background_picture) + "}\n";
}

// Good for one call per Writer, since the result is moved out.
std::string Writer::run() {
  collect();
  out_ = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n";
  tables();
  body();
  out_ += "}\n";
  return std::move(out_);
}

}  // namespace

std::string write_rtf(const Document& doc) { return Writer(doc).run(); }

}  // namespace ter
