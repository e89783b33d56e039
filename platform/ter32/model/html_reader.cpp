/*
 * Turns the bytes of an HTML page into the lines of a document. The bytes are first decoded to
 * UTF-8, then start tags nested too deeply are taken out, and Tidy parses the rest into a tree. A
 * builder walks that tree recursively: character style is handed down by copy, while the paragraph
 * format, lists, tables and the line being filled are members that each block saves and restores.
 * Lines gather in the builder and reach the document in one step at the end; table lines carry a
 * placeholder until their row ends and the cell records exist.
 */
#include "platform/ter32/model/html_reader.h"

#include "platform/ter32/model/codepage.h"
#include "platform/ter32/model/html_blanks.h"
#include "platform/ter32/model/html_css.h"
#include "platform/ter32/model/utf8.h"

#include <tidy.h>
#include <tidybuffio.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <optional>
#include <tuple>
#include <map>
#include <memory>
#include <unordered_map>

namespace ter {

namespace {

// ---- Character set ----------------------------------------------------

uint32_t code_page_of(const std::string& name) {
  // clang-format off
  static const std::pair<const char*, uint32_t> kNames[] = {
      {"utf-8", 65001},      {"utf8", 65001},        {"us-ascii", 1252},    {"ascii", 1252},
      {"iso-8859-1", 1252},  {"latin1", 1252},       {"iso_8859-1", 1252},  {"iso-8859-13", 28603},
      {"iso-8859-15", 28605}, {"koi8-r", 20866},     {"koi8-u", 21866},     {"shift_jis", 932},
      {"shift-jis", 932},    {"sjis", 932},          {"x-sjis", 932},       {"windows-31j", 932},
      {"gb2312", 936},       {"gbk", 936},           {"x-gbk", 936},        {"big5", 950},
      {"euc-kr", 949},       {"ks_c_5601-1987", 949}, {"ibm437", 437},      {"ibm850", 850},
  };
  // clang-format on
  for (const auto& [known, number] : kNames)
    if (name == known) return number;
  // Takes the number from the name itself, as in "windows-1251" or "cp1251", which both give 1251.
  // The limit of five digits keeps stoul in range.
  for (const char* prefix : {"windows-", "cp", "x-cp"}) {
    std::string p = prefix;
    if (name.size() > p.size() && name.compare(0, p.size(), p) == 0) {
      std::string digits = name.substr(p.size());
      if (digits.size() <= 5 && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return static_cast<uint32_t>(std::stoul(digits));
    }
  }
  // Only one-digit parts get here, since "iso-8859-1" and the two-digit ones known are in the
  // table. "iso-8859-2" gives 28592.
  if (name.rfind("iso-8859-", 0) == 0 && name.size() == 10 && name[9] >= '2' && name[9] <= '9')
    return 28590 + static_cast<uint32_t>(name[9] - '0');
  // Zero means unknown and makes html_to_utf8 judge by the bytes.
  return 0;
}

// The charset a meta element (or an XML declaration's encoding) names near
// the start of the document.
std::string declared_charset(std::string_view input) {
  // Only the first 8192 bytes are searched. Lowering them also lowers the returned name, which
  // code_page_of compares exactly.
  std::string head = ascii_lower(input.substr(0, 8192));
  for (const char* key : {"charset", "encoding"}) {
    // An occurrence without "=" after it is passed over and the search goes on. All of the head is
    // searched for "charset" before "encoding" is tried.
    for (size_t at = head.find(key); at != std::string::npos; at = head.find(key, at + 1)) {
      size_t i = at + strlen(key);
      while (i < head.size() && head[i] == ' ') ++i;
      if (i >= head.size() || head[i] != '=') continue;
      ++i;
      while (i < head.size() && (head[i] == ' ' || head[i] == '"' || head[i] == '\'')) ++i;
      size_t end = i;
      while (end < head.size() && (isalnum(static_cast<unsigned char>(head[end])) || head[end] == '-' ||
                                   head[end] == '_' || head[end] == ':' || head[end] == '.'))
        ++end;
      if (end > i) return head.substr(i, end - i);
    }
  }
  return {};
}

std::u16string decode(std::string_view bytes, uint32_t number) {
  CodePage page(number);
  std::u16string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    auto b = static_cast<unsigned char>(bytes[i]);
    if (page.is_lead(b) && i + 1 < bytes.size()) {
      // A pair that maps to nothing costs both bytes and leaves one replacement character. A lead
      // byte at the very end has no partner and is decoded as a single byte.
      if (!page.append_pair(b, static_cast<unsigned char>(bytes[i + 1]), out)) out += kReplacementChar;
      ++i;
    } else {
      out += page.single(b);
    }
  }
  return out;
}

std::u16string decode_utf16(std::string_view bytes, bool big_endian) {
  std::u16string out;
  // An odd last byte is dropped. Surrogates pass through as the two units they are.
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
    out += static_cast<char16_t>(big_endian ? a << 8 | b : b << 8 | a);
  }
  return out;
}

// ---- Nesting ------------------------------------------------------------

bool is_void(const std::string& name) {
  // These elements have no end tag. Were they counted as open, a run of br tags alone would use up
  // the nesting limit.
  static const char* const kVoid[] = {"area",  "base", "basefont", "br",     "col",     "embed",
                                      "frame", "hr",   "img",      "input",  "isindex", "keygen",
                                      "link",  "meta", "param",    "source", "track",   "wbr"};
  return std::find_if(std::begin(kVoid), std::end(kVoid), [&](const char* v) { return name == v; }) != std::end(kVoid);
}

// Between the tags of these elements a "<" is text, so limit_html_nesting copies their content
// without looking for tags in it.
bool is_raw_text(const std::string& name) {
  return name == "script" || name == "style" || name == "textarea" || name == "title" || name == "xmp";
}

bool closes_paragraph(const std::string& name) {
  static const char* const kBlocks[] = {"address", "article", "aside", "blockquote", "div", "dl", "fieldset",
                                        "footer",  "form",    "h1",    "h2",         "h3",  "h4", "h5",
                                        "h6",      "header",  "hr",    "menu",       "nav", "ol", "p",
                                        "pre",     "section", "table", "ul"};
  return std::find_if(std::begin(kBlocks), std::end(kBlocks), [&](const char* v) { return name == v; }) !=
         std::end(kBlocks);
}

// Elements whose start tag ends an open one of the kinds listed.
bool implicitly_closes(const std::string& opening, const std::string& open) {
  // An open p is decided by closes_paragraph alone; the later tests see other open elements only.
  if (open == "p") return closes_paragraph(opening);
  if (opening == "li") return open == "li";
  if (opening == "dt" || opening == "dd") return open == "dt" || open == "dd";
  if (opening == "option") return open == "option";
  if (opening == "td" || opening == "th") return open == "td" || open == "th";
  // The caller repeats the test on the element that becomes innermost, so a new tr ends an open td
  // first and then the tr around it.
  if (opening == "tr") return open == "td" || open == "th" || open == "tr";
  if (opening == "thead" || opening == "tbody" || opening == "tfoot")
    return open == "td" || open == "th" || open == "tr" || open == "thead" || open == "tbody" || open == "tfoot";
  return false;
}

// Compares ASCII letters without regard to case. Only the text is lowered, so the caller must pass
// the searched string in lower case.
size_t find_ci(std::string_view text, std::string_view what, size_t from) {
  for (size_t i = from; i + what.size() <= text.size(); ++i) {
    bool same = true;
    for (size_t k = 0; k < what.size() && same; ++k) {
      char a = text[i + k], b = what[k];
      if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
      same = a == b;
    }
    if (same) return i;
  }
  return std::string_view::npos;
}

// ---- Building the document ---------------------------------------------

constexpr uint32_t kPendingCell = UINT32_MAX;  // a cell whose record comes with its row
constexpr int32_t kListStep = 360;             // twips of indent a list level takes
constexpr int32_t kQuoteIndent = 720;
constexpr int32_t kDefaultTableWidth = 9360;  // 6.5 inches
// Bounds the recursion of the walk. It is larger than the limit on written tags because Tidy adds
// elements of its own, such as a missing tbody.
constexpr size_t kMaxWalkDepth = 2 * kMaxHtmlNesting + 16;

// The character state of one element. Each element works on its own copy, so a change ends with
// the element. Whoever changes the font must set the id back to UINT32_MAX, or text would keep the
// id of the old font.
struct Style {
  Font font;
  uint32_t link = 0;
  bool pre = false;
  uint32_t font_id = UINT32_MAX;  // of `font`, found when first used
};

// One open list. The left indent is measured from the margin, not from the level around it, and
// next is the number the coming ordered item takes.
struct ListLevel {
  bool ordered = false;
  int32_t next = 1;
  int32_t left = 0;
};

// A cell while its row is being read. Its lines are the half-open range from first to end in the
// builder's line list, and the span serves only to share out width.
struct CellPlan {
  Cell cell;
  int32_t span = 1;
  bool auto_width = true;
  size_t first = 0, end = 0;  // its lines
};

// The one table of the model that is being read. The row number goes up only for rows that had
// cells, so empty rows leave no gap.
struct TablePlan {
  uint32_t number = 0;
  uint32_t row = 0;
  int32_t width = kDefaultTableWidth;
  int32_t border = 0;
  uint32_t border_colour = 0;
  std::vector<CellPlan> cells;  // of the row being read
  bool in_row = false;
};

// Gives an empty string both for a missing attribute and for one without a value; has_attribute
// tells the two apart. The name asked for must be in lower case.
std::string attribute(TidyNode node, const char* name) {
  for (TidyAttr a = tidyAttrFirst(node); a; a = tidyAttrNext(a)) {
    ctmbstr n = tidyAttrName(a);
    if (n && ascii_lower(n) == name) {
      ctmbstr v = tidyAttrValue(a);
      return v ? std::string(v) : std::string();
    }
  }
  return {};
}

bool has_attribute(TidyNode node, const char* name) {
  for (TidyAttr a = tidyAttrFirst(node); a; a = tidyAttrNext(a))
    if (ctmbstr n = tidyAttrName(a); n && ascii_lower(n) == name) return true;
  return false;
}

// Reads a leading whole number and ignores what follows, so "12px" is 12 and "50%" is 50. Text
// without a digit gives nothing, which lets callers treat a missing attribute the same way.
std::optional<int32_t> integer(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = i < text.size() && text[i] == '-';
  if (negative || (i < text.size() && text[i] == '+')) ++i;
  int64_t v = 0;
  size_t digits = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 10; ++i, ++digits)
    v = v * 10 + (text[i] - '0');
  if (digits == 0) return std::nullopt;
  v = negative ? -v : v;
  // Half the integer range is kept free so that callers can add to the result without overflow.
  // Ten digits at most fit the 64-bit sum above.
  return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN / 2, INT32_MAX / 2));
}

// A width attribute: pixels, or a share of `whole` twips for "N%".
std::optional<int32_t> width_of(const std::string& value, int32_t whole) {
  // "50%" of 9360 twips is 4680, and shares above 100% count as 100%. A plain 100 is in pixels and
  // becomes 1500 twips. Zero and negative widths count as none given.
  std::optional<int32_t> n = integer(value);
  if (!n || *n <= 0) return std::nullopt;
  if (value.find('%') != std::string::npos) return static_cast<int32_t>(int64_t(whole) * std::min(*n, 100) / 100);
  return static_cast<int32_t>(std::min<int64_t>(int64_t(*n) * 15, kMaxCellWidth));
}

// Holds the state of one walk, so an object serves one run. Text goes through put, which starts a
// line when needed, and new_line is the one place where a line is finished and stored. A line's
// text and attributes grow together, one attribute for each UTF-16 unit.
class Builder {
 public:
  Builder(TidyDoc tidy, Document& doc) : tidy_(tidy), doc_(doc) {}

  void run(TidyNode body) {
    if (!body) return;
    if (std::string back = attribute(body, "background"); !back.empty()) doc_.background_picture = picture(back, 0, 0);
    Style style;
    children(body, style, 0);
    // The last text has no block end after it and would be lost without this call.
    end_block();
    // A body without content still gives the document one empty line.
    if (line_started_ || lines_.empty()) new_line();
    for (Line& line : lines_)
      if (line.cell == kPendingCell) line.cell = 0;  // a cell its row never closed
    doc_.assign_lines(std::move(lines_));
  }

 private:
  // Lines.
  void begin_content() {
    if (line_started_) return;
    line_started_ = true;
    // A copy, because para_ goes on to serve the lines that follow and must keep its bullet and
    // number.
    ParaFormat p = para_;
    // An item shows its bullet or number on its first line only.
    if ((p.bullet || p.number) && !item_pending_) {
      p.bullet = false;
      p.number = 0;
    }
    item_pending_ = false;
    // The paragraph format is fixed when the line starts; later changes to para_ reach only the
    // next line.
    line_.para = doc_.para_id(p);
  }

  void new_line() {
    // An empty line has had no character to start it, so this gives it its paragraph format.
    begin_content();
    line_.cell = cell_marker_;
    lines_.push_back(std::move(line_));
    // The old line was moved from, so a fresh one must replace it before anything is added.
    line_ = Line{};
    line_started_ = false;
    space_ = false;
  }

  // Ends the line a block left, unless nothing was put into it.
  void end_block() {
    // Tests for text, so that block ends that follow each other, as in nested div elements, make
    // one line end and no empty lines.
    if (!line_.text.empty()) new_line();
    space_ = false;
  }

  uint32_t font_of(Style& style) {
    // The document is asked for a font only when text uses it, so styles on elements without text
    // add nothing to the font table.
    if (style.font_id == UINT32_MAX) style.font_id = doc_.font_id(style.font);
    return style.font_id;
  }

  void put(char16_t c, Style& style) {
    begin_content();
    CharAttr attr{font_of(style), style.link, 0};
    if (space_) {
      line_.text += u' ';
      // There is a character before the blank, since blank() sets the flag only on a line with
      // text. The blank waited until now because its link and font depend on the character after
      // it as well.
      line_.attrs.push_back(collapsed_blank(line_.attrs.back(), attr));
      space_ = false;
    }
    line_.text += c;
    line_.attrs.push_back(attr);
  }

  void put_object(uint32_t object, Style& style) {
    put(kObjectChar, style);
    // The put above may have added a waiting blank first, so the mark's attribute is the last one,
    // not the one at a position noted earlier.
    line_.attrs.back().object = object;
  }

  // Blanks between words collapse to one, which its neighbours place; at
  // a line's start and end they go.
  void blank(Style&) {
    // On an empty line nothing is noted, which drops leading blanks. Trailing ones go when
    // new_line or end_block clears the flag.
    if (!line_.text.empty()) space_ = true;
  }

  void text(std::string_view utf8, Style& style) {
    for (char16_t c : from_utf8(utf8)) {
      // The no-break blank 0xA0 is not in this list, so outside a pre it is kept as a character
      // and does not collapse.
      bool white = c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
      if (nested_tables_ && (c == u'\n' || c == u'\r')) white = true;  // a nested cell's lines stay in one
      // Inside a nested table a pre loses its effect: its line ends would split the outer cell's
      // line, so they collapse like other white space.
      if (style.pre && !nested_tables_) {
        if (c == 0xA0) c = u' ';  // the parser makes most of a pre's no-break blanks blanks; so do the rest
        // The line feed alone ends a line, so a carriage return and line feed together make one
        // line end.
        if (c == u'\r') continue;
        if (c == u'\n') {
          // Calls new_line and not end_block, so that empty lines of a pre are kept.
          new_line();
          continue;
        }
        if (c == u'\t' || c == u' ') {
          put(c, style);
          continue;
        }
      } else if (white) {
        blank(style);
        continue;
      }
      if (c < 0x20 || (c >= 0x7F && c < 0xA0)) continue;    // control characters are no text
      put(c == kObjectChar ? kReplacementChar : c, style);  // the object mark belongs to the model
    }
  }

  // A link that goes on where the text before it has one to the same
  // target is that link: one link whose runs differ in format.
  uint32_t link(std::u16string target) {
    // Looks only at the last character of the current line. At the start of a line there is none,
    // so a link there gets a new record even when its target was used before.
    if (!line_.attrs.empty()) {
      const CharAttr& before = line_.attrs.back();
      const Link* link = doc_.link(before.link);
      if (link && link->target == target) return before.link;
    }
    return doc_.add_link(std::move(target));
  }

  // Pictures by name and size; the same picture twice is one picture.
  uint32_t picture(const std::string& src, int32_t width, int32_t height) {
    std::u16string name = from_utf8(src);
    // Size is part of the key, so one file shown at two sizes makes two records. The page
    // background uses size 0 by 0 and shares its record with an image of that name without a size.
    auto key = std::make_tuple(name, width, height);
    if (auto found = pictures_.find(key); found != pictures_.end()) return found->second;
    Picture p;
    p.name = name;
    p.width = width;
    p.height = height;
    uint32_t id = doc_.add_picture(std::move(p));
    pictures_.emplace(key, id);
    return id;
  }

  // Formats.
  void apply_style(TidyNode node, Style& style, ParaFormat* para) {
    // Applies a style attribute to the copied style and, for blocks, to the paragraph format. A
    // null para marks an inline element or a cell: paragraph properties are then ignored and a
    // background goes to the font. Declarations take effect in their written order, so a later one
    // wins.
    std::string css = attribute(node, "style");
    if (css.empty()) return;
    Font& f = style.font;
    for (const auto& [name, value] : css_declarations(css)) {
      std::string v = ascii_lower(value);
      if (name == "font-weight") {
        std::optional<int32_t> weight = integer(v);
        // Any other value, such as "normal" or 400, clears the bold that came from outside.
        bool bold = v == "bold" || v == "bolder" || (weight && *weight >= 600);
        f.style = bold ? f.style | kStyleBold : f.style & ~kStyleBold;
      } else if (name == "font-style") {
        bool italic = v == "italic" || v == "oblique";
        f.style = italic ? f.style | kStyleItalic : f.style & ~kStyleItalic;
      } else if (name == "text-decoration" || name == "text-decoration-line") {
        if (v.find("underline") != std::string::npos) f.style |= kStyleUnderline;
        else if (v.find("none") != std::string::npos) f.style &= ~kStyleUnderline;
      } else if (name == "color") {
        if (auto c = css_colour(v)) f.colour = *c;
      } else if (name == "background-color" || name == "background") {
        if (auto c = css_colour(v); c && !para) f.background = *c;
      } else if (name == "font-family") {
        // Uses the value as written, since the lowered copy would change the face name.
        if (std::u16string face = css_font_face(value); !face.empty()) f.face = face;
      } else if (name == "font-size") {
        if (auto size = css_font_size(v, f.half_points)) f.half_points = *size;
      } else if (para) {
        // One em in twips: 20 half points make 200. It follows a font-size given earlier in the
        // same attribute, since the size has been changed by then.
        int32_t em = f.half_points * 10;
        if (name == "text-align") {
          if (v == "center") para->align = Align::centre;
          else if (v == "right") para->align = Align::right;
          else if (v == "justify") para->align = Align::justify;
          else if (v == "left") para->align = Align::left;
        } else if (name == "margin-left" || name == "padding-left") {
          // Adds to the indent of the surrounding block: 720 twips and a margin of 36pt give 1440.
          // The sum stops at zero for negative margins.
          if (auto l = css_length(v, em)) para->left_indent = std::max(0, para->left_indent + *l);
        } else if (name == "margin-right") {
          if (auto l = css_length(v, em)) para->right_indent = std::max(0, *l);
        } else if (name == "text-indent") {
          if (auto l = css_length(v, em)) para->first_indent = *l;
        } else if (name == "margin-top") {
          if (auto l = css_length(v, em)) para->space_before = std::max(0, *l);
        } else if (name == "margin-bottom") {
          if (auto l = css_length(v, em)) para->space_after = std::max(0, *l);
        }
      }
    }
    style.font_id = UINT32_MAX;
  }

  void apply_align(TidyNode node, ParaFormat& para) {
    // A missing or unknown value leaves the alignment that came from outside.
    std::string align = ascii_lower(attribute(node, "align"));
    if (align == "center" || align == "middle") para.align = Align::centre;
    else if (align == "right") para.align = Align::right;
    else if (align == "justify") para.align = Align::justify;
    else if (align == "left") para.align = Align::left;
  }

  // The control's own tags, written by its HTML writer.
  void apply_tags(TidyNode node, Style& style, ParaFormat* para) {
    // A missing attribute reads as no number, so the tag of the surrounding element stays in
    // force.
    if (auto tag = integer(attribute(node, "data-ter-ftag"))) {
      style.font.tag = *tag;
      style.font_id = UINT32_MAX;
    }
    if (!para) return;
    if (auto tag = integer(attribute(node, "data-ter-ptag"))) para->tag = *tag;
    if (auto attr = integer(attribute(node, "data-ter-pattr"))) para->attribute = static_cast<uint32_t>(*attr);
  }

  // Walking.
  void children(TidyNode node, Style& style, size_t depth) {
    // Each level of the tree adds one to the depth that walk checks.
    for (TidyNode child = tidyGetChild(node); child; child = tidyGetNext(child)) walk(child, style, depth + 1);
  }

  void walk(TidyNode node, const Style& outer, size_t depth) {
    // A node below the limit is left out with everything under it.
    if (depth > kMaxWalkDepth) return;
    switch (tidyNodeGetType(node)) {
      case TidyNode_Text: {
        TidyBuffer value;
        tidyBufInit(&value);
        if (tidyNodeGetValue(tidy_, node, &value) && value.bp) {
          // The walk gets its style as const, but putting text stores the font id in it, so text
          // needs a copy of its own.
          Style style = outer;
          text(std::string_view(reinterpret_cast<const char*>(value.bp), value.size), style);
        }
        // Needed on both outcomes, since the buffer was set up before the call that may fail.
        tidyBufFree(&value);
        return;
      }
      case TidyNode_Start:
      case TidyNode_StartEnd: element(node, outer, depth); return;
      default: return;  // comments, declarations, processing instructions
    }
  }

  // Sorts an element into one of four ways: skipped with its content, handed to a method of its
  // own, read as inline, or read as a block. Inline elements change only the copied style. Blocks
  // also end the line before and after them and change para_ for as long as they last.
  void element(TidyNode node, const Style& outer, size_t depth) {
    Style style = outer;
    TidyTagId id = tidyNodeGetId(node);
    switch (id) {
      case TidyTag_HEAD:
      case TidyTag_SCRIPT:
      case TidyTag_STYLE:
      case TidyTag_TITLE:
      case TidyTag_NOSCRIPT:
      case TidyTag_OBJECT:
      case TidyTag_APPLET:
      case TidyTag_EMBED:
      case TidyTag_IFRAME:
      case TidyTag_FRAMESET:
      case TidyTag_SELECT:
      case TidyTag_TEXTAREA:
      case TidyTag_MAP:
      case TidyTag_TEMPLATE:
      case TidyTag_SVG:
      case TidyTag_COL:
      case TidyTag_COLGROUP: return;
      case TidyTag_BR:
        // Uses new_line, so two br tags in a row leave an empty line. Inside a nested table the
        // line must not end, and the break shrinks to a blank.
        if (nested_tables_) blank(style);
        else new_line();
        return;
      case TidyTag_HR: rule(node, style); return;
      case TidyTag_IMG: image(node, style); return;
      case TidyTag_TABLE: table(node, style, depth); return;
      case TidyTag_TR: row(node, style, depth); return;
      case TidyTag_TD:
      case TidyTag_TH: cell(node, style, depth, id == TidyTag_TH); return;
      case TidyTag_UL:
      case TidyTag_OL:
      case TidyTag_MENU:
      case TidyTag_DIR: list(node, style, depth, id == TidyTag_OL); return;
      default: break;
    }
    Font& f = style.font;
    switch (id) {
      case TidyTag_B:
      case TidyTag_STRONG: f.style |= kStyleBold; break;
      case TidyTag_I:
      case TidyTag_EM:
      case TidyTag_CITE:
      case TidyTag_VAR:
      case TidyTag_DFN: f.style |= kStyleItalic; break;
      case TidyTag_U:
      case TidyTag_INS: f.style |= kStyleUnderline; break;
      case TidyTag_TT:
      case TidyTag_CODE:
      case TidyTag_KBD:
      case TidyTag_SAMP: f.face = u"Courier New"; break;
      case TidyTag_PRE:
      case TidyTag_LISTING:
      case TidyTag_XMP:
        f.face = u"Courier New";
        style.pre = true;
        break;
      case TidyTag_FONT: {
        if (std::u16string face = css_font_face(attribute(node, "face")); !face.empty()) f.face = face;
        if (auto size = html_font_size(attribute(node, "size"))) f.half_points = *size;
        if (auto colour = css_colour(attribute(node, "color"))) f.colour = *colour;
        break;
      }
      case TidyTag_A: {
        // An anchor without href is only a target, so it neither starts a link nor takes the link
        // style.
        if (has_attribute(node, "href")) {
          // The target is compared with the link just before it, so adjoining anchors to one
          // target become one link.
          style.link = link(from_utf8(attribute(node, "href")));
          f.style |= kStyleLink;
        }
        break;
      }
      case TidyTag_H1:
      case TidyTag_H2:
      case TidyTag_H3:
      case TidyTag_H4:
      case TidyTag_H5:
      case TidyTag_H6: {
        static const int32_t kHalfPoints[6] = {48, 36, 28, 24, 20, 16};
        f.style |= kStyleBold;
        // Needs the six heading ids to follow each other in Tidy's enumeration; h2 has offset 1
        // and gets 36 half points.
        f.half_points = kHalfPoints[id - TidyTag_H1];
        break;
      }
      default: break;
    }
    // The font may have changed above, so the id copied from the outer element must not be used.
    style.font_id = UINT32_MAX;
    if (!is_block(id)) {
      apply_style(node, style, nullptr);
      apply_tags(node, style, nullptr);
      children(node, style, depth);
      return;
    }
    if (nested_tables_) {
      // Blocks inside a nested table's cell stay on its line.
      blank(style);
      // No paragraph format is passed, because the line belongs to the outer cell and one block
      // must not reformat it.
      apply_style(node, style, nullptr);
      children(node, style, depth);
      blank(style);
      return;
    }
    end_block();
    ParaFormat saved = para_;
    bool saved_item = item_pending_;
    if (id == TidyTag_BLOCKQUOTE) para_.left_indent += kQuoteIndent;
    if (id == TidyTag_DD) para_.left_indent += kQuoteIndent;
    if (id == TidyTag_CENTER) para_.align = Align::centre;
    // Comes before the style is applied: the item sets its indent outright, and a margin from its
    // own style is then added to it.
    if (id == TidyTag_LI) list_item(node);
    // The attribute goes first so that a text-align in the style attribute wins over it.
    apply_align(node, para_);
    apply_style(node, style, &para_);
    apply_tags(node, style, &para_);
    children(node, style, depth);
    end_block();
    // Undoes the indents and alignment of this block; children have put back their own changes by
    // now.
    para_ = saved;
    if (id != TidyTag_LI) item_pending_ = saved_item;
  }

  // Tells which elements stand on lines of their own. Lists, tables, cells and rules are absent
  // because element hands them to their own methods before it asks.
  static bool is_block(TidyTagId id) {
    switch (id) {
      case TidyTag_P:
      case TidyTag_DIV:
      case TidyTag_CENTER:
      case TidyTag_ADDRESS:
      case TidyTag_BLOCKQUOTE:
      case TidyTag_PRE:
      case TidyTag_LISTING:
      case TidyTag_XMP:
      case TidyTag_H1:
      case TidyTag_H2:
      case TidyTag_H3:
      case TidyTag_H4:
      case TidyTag_H5:
      case TidyTag_H6:
      case TidyTag_LI:
      case TidyTag_DL:
      case TidyTag_DT:
      case TidyTag_DD:
      case TidyTag_FORM:
      case TidyTag_FIELDSET:
      case TidyTag_CAPTION:
      case TidyTag_ARTICLE:
      case TidyTag_ASIDE:
      case TidyTag_SECTION:
      case TidyTag_HEADER:
      case TidyTag_FOOTER:
      case TidyTag_NAV:
      case TidyTag_MAIN:
      case TidyTag_FIGURE:
      case TidyTag_BODY: return true;
      default: return false;
    }
  }

  void list_item(TidyNode node) {
    // An item outside a list opens a bulleted level by itself. The level stays open, so stray
    // items after it line up at the same indent.
    if (lists_.empty()) lists_.push_back(ListLevel{false, 1, para_.left_indent + kListStep});
    ListLevel& level = lists_.back();
    // Set, not added, so all items of a level share one indent.
    para_.left_indent = level.left;
    para_.first_indent = 0;
    para_.bullet = !level.ordered;
    para_.number = 0;
    if (level.ordered) {
      // An item with value 5 is number 5, and the one after it becomes 6.
      if (auto value = integer(attribute(node, "value")); value && *value > 0) level.next = *value;
      para_.number = std::max(level.next, 1);
      // Counting stops at half the integer range, so a huge start value can't overflow.
      level.next = para_.number < INT32_MAX / 2 ? para_.number + 1 : para_.number;
    }
    item_pending_ = true;
  }

  void list(TidyNode node, Style& style, size_t depth, bool ordered) {
    // Within a nested table there are no list levels: items run on in the cell's line, parted by
    // blanks.
    if (nested_tables_) {
      children(node, style, depth);
      return;
    }
    end_block();
    // Starts from the current indent, so a list at the margin stands at 360 twips and one inside
    // its item at 720.
    ListLevel level{ordered, 1, para_.left_indent + kListStep};
    if (auto start = integer(attribute(node, "start")); start && *start > 0) level.next = *start;
    lists_.push_back(level);
    ParaFormat saved = para_;
    apply_style(node, style, &para_);
    children(node, style, depth);
    end_block();
    para_ = saved;
    // Pairs with the push above, so an outer ordered list goes on counting where it was.
    lists_.pop_back();
  }

  void rule(TidyNode node, Style& style) {
    InlineObject o;
    o.kind = ObjectKind::rule;
    o.a = 0;
    // A negative width is a percentage and a positive one is in twips: "50%" gives -50 and 200
    // pixels give 3000. The default is the full width.
    o.b = -100;
    o.c = 2;
    if (auto size = integer(attribute(node, "size")); size && *size > 0) o.c = std::min(*size, 100);
    std::string width = attribute(node, "width");
    if (auto n = integer(width); n && *n > 0)
      o.b = width.find('%') != std::string::npos ? -std::min(*n, 100) : std::min(*n, 10000) * 15;
    if (nested_tables_) {
      blank(style);
      return;
    }
    // The mark stands alone: text before it is ended here, and new_line below closes the rule's
    // own line.
    end_block();
    Style plain;  // a rule has no link, and its font shows nowhere
    put_object(doc_.add_object(o), plain);
    new_line();
  }

  void image(TidyNode node, Style& style) {
    std::string src = attribute(node, "src");
    // Pictures come by name only: data the page carries is not taken.
    if (src.empty() || ascii_lower(src.substr(0, 5)) == "data:") return;
    // Gives 0, the natural size, for a missing, zero or percentage value. Pixels become twips in
    // 64 bits and stop at 32767 pixels before the cast.
    auto twips = [&](const char* name) {
      std::string v = attribute(node, name);
      std::optional<int32_t> n = v.find('%') == std::string::npos ? integer(v) : std::nullopt;
      return n && *n > 0 ? static_cast<int32_t>(std::min<int64_t>(int64_t(*n) * 15, 32767 * 15)) : 0;
    };
    InlineObject o;
    o.picture = picture(src, twips("width"), twips("height"));
    put_object(doc_.add_object(o), style);
  }

  // Tables. The first level is the model's table; a table inside one of
  // its cells becomes lines of that cell.
  bool in_cell() const { return !tables_.empty() && cell_marker_ == kPendingCell; }

  // Three cases meet here. Inside a cell the table is flattened: its rows become lines and its
  // cells are parted by tabs. Inside a table but outside its cells only the content is read.
  // Otherwise a new table of the model begins.
  void table(TidyNode node, Style& style, size_t depth) {
    if (in_cell() || nested_tables_) {
      end_block();
      // Raised only after end_block, so the text before the nested table ends its line in the
      // usual way.
      ++nested_tables_;
      nested_rows_.push_back(0);
      children(node, style, depth);
      nested_rows_.pop_back();
      --nested_tables_;
      end_block();
      return;
    }
    if (!tables_.empty()) {  // a table in a row but outside its cells
      children(node, style, depth);
      return;
    }
    end_block();
    TablePlan plan;
    plan.number = doc_.new_table_number();
    if (auto w = width_of(attribute(node, "width"), kDefaultTableWidth)) plan.width = std::min(*w, kMaxCellWidth * 4);
    if (has_attribute(node, "border")) {
      std::optional<int32_t> border = integer(attribute(node, "border"));
      // A bare border attribute, or one without a number, counts as one pixel, so 15 twips. Zero
      // means no border, and more than 20 pixels are cut to 20.
      plan.border = std::clamp(border.value_or(1), 0, 20) * 15;
    }
    if (auto colour = css_colour(attribute(node, "bordercolor"))) plan.border_colour = *colour;
    ParaFormat saved = para_;
    std::vector<ListLevel> saved_lists;
    // Hides the lists around the table, so an item in a cell starts a level of its own and does
    // not take a number from the outer list.
    saved_lists.swap(lists_);
    tables_.push_back(plan);
    children(node, style, depth);
    // Closes a row made of cells that stood without a tr; after a proper row there is nothing left
    // to do.
    finish_row();
    tables_.pop_back();
    lists_.swap(saved_lists);
    para_ = saved;
  }

  void row(TidyNode node, Style& style, size_t depth) {
    if (nested_tables_) {
      // The count is read before it goes up, so the first row does not end a line and each later
      // one does.
      if (nested_rows_.back()++ > 0) end_block();
      nested_cells_.push_back(0);
      children(node, style, depth);
      nested_cells_.pop_back();
      return;
    }
    if (tables_.empty()) {
      children(node, style, depth);
      return;
    }
    // Cells that came before this row without a tr form a row of their own.
    finish_row();
    tables_.back().in_row = true;
    children(node, style, depth);
    finish_row();
  }

  void cell(TidyNode node, Style& style, size_t depth, bool header) {
    if (header) {
      style.font.style |= kStyleBold;
      style.font_id = UINT32_MAX;
    }
    if (nested_tables_) {
      // Puts a tab before each cell but the first, so a nested row reads as "a", tab, "b".
      if (!nested_cells_.empty() && nested_cells_.back()++ > 0) {
        // A waiting blank would otherwise appear before the tab.
        space_ = false;
        put(u'\t', style);
      }
      children(node, style, depth);
      return;
    }
    if (tables_.empty()) {
      children(node, style, depth);
      return;
    }
    TablePlan& t = tables_.back();
    if (!t.in_row) t.in_row = true;  // a cell without its row
    // Must run before the first line is noted and while the marker is still 0, so that text
    // outside the cells does not become part of this one.
    end_block();
    CellPlan plan;
    plan.first = lines_.size();
    Cell& c = plan.cell;
    c.table = t.number;
    c.row = t.row;
    // Counts the cells of the row; a cell that spans several columns still moves it by one.
    c.column = static_cast<uint32_t>(t.cells.size());
    for (int side = 0; side < 4; ++side) {
      c.border[side] = t.border;
      c.border_colour[side] = t.border_colour;
    }
    if (auto span = integer(attribute(node, "colspan"))) plan.span = std::clamp(*span, 1, 64);
    if (auto w = width_of(attribute(node, "width"), t.width)) {
      c.width = *w;
      plan.auto_width = false;
    }
    if (auto shading = css_colour(attribute(node, "bgcolor"))) c.shading = *shading;
    // Runs after the attributes, so widths, shading and borders from the style replace theirs.
    cell_styles(node, plan, style);
    ParaFormat saved = para_;
    // A cell starts from a plain paragraph, so indents around the table do not reach into it.
    para_ = ParaFormat{};
    apply_align(node, para_);
    // Set before the children are read: new_line stamps it on the cell's lines, and in_cell uses
    // it to recognise a nested table.
    cell_marker_ = kPendingCell;
    t.cells.push_back(plan);
    // The cell is found again by index after the children, since the plan here is only a copy.
    size_t index = t.cells.size() - 1;
    children(node, style, depth);
    // The second test gives an empty cell one line, so that there is a line to carry its id. A
    // cell that ended with a block already has its lines and gets no extra one.
    if (line_started_ || lines_.size() == tables_.back().cells[index].first) new_line();
    // Cleared only after the last line has been stored, or that line would miss its mark.
    cell_marker_ = 0;
    tables_.back().cells[index].end = lines_.size();
    para_ = saved;
    line_ = Line{};
    line_started_ = false;
  }

  // Widths, shading and borders a cell's style gives.
  void cell_styles(TidyNode node, CellPlan& plan, Style& style) {
    std::string css = attribute(node, "style");
    Cell& c = plan.cell;
    static const char* const kSides[4] = {"border-top", "border-left", "border-bottom", "border-right"};
    for (const auto& [name, value] : css_declarations(css)) {
      if (name == "width") {
        if (value.find('%') != std::string::npos) {
          if (auto w = width_of(value, tables_.back().width)) c.width = *w, plan.auto_width = false;
        } else if (auto w = css_length(value, 200); w && *w > 0) {
          c.width = std::min(*w, kMaxCellWidth);
          plan.auto_width = false;
        }
      } else if (name == "background-color" || name == "background") {
        if (auto colour = css_colour(value)) c.shading = *colour;
      } else {
        // "border" sets all four sides and "border-top" only its own. They are handled in order,
        // so a side named after "border" overrides it.
        for (int side = 0; side < 4; ++side)
          if (name == kSides[side] || name == "border") border(value, c, side);
      }
    }
    apply_style(node, style, nullptr);
    style.font.background = kNoColour;  // the cell's shading, not the text's
    style.font_id = UINT32_MAX;
  }

  // "1pt solid #000000": a width and a colour in any order; "none" clears.
  static void border(const std::string& value, Cell& c, int side) {
    std::string v = ascii_lower(value);
    // Only the width goes to zero; the colour stays as it was.
    if (v.find("none") != std::string::npos || v.find("hidden") != std::string::npos) {
      c.border[side] = 0;
      return;
    }
    size_t from = 0;
    while (from < v.size()) {
      size_t end = v.find(' ', from);
      std::string part = v.substr(from, end == std::string::npos ? std::string::npos : end - from);
      from = end == std::string::npos ? v.size() : end + 1;
      if (part.empty()) continue;
      // Each part is tried as a colour, then as a width, and words such as "solid" fit neither and
      // are passed over. "1pt solid #ff0000" gives 20 twips and red. A width is cut at one inch.
      if (auto colour = css_colour(part)) c.border_colour[side] = *colour;
      else if (auto width = css_length(part, 200); width && *width >= 0) c.border[side] = std::min(*width, 1440);
      else if (part == "thin") c.border[side] = 15;
    }
  }

  // Settles the widths of the row, adds its cells to the document and gives their lines the final
  // ids. It clears in_row first, so a second call for the same row does nothing; table and row
  // rely on that.
  void finish_row() {
    if (tables_.empty()) return;
    TablePlan& t = tables_.back();
    if (!t.in_row) return;
    t.in_row = false;
    if (t.cells.empty()) return;
    // Cells without a width share what the others leave of the table.
    int64_t fixed = 0, shares = 0;
    for (const CellPlan& p : t.cells) {
      if (p.auto_width) shares += p.span;
      else fixed += p.cell.width;
    }
    // With 9360 twips, a fixed cell of 3360 and two open cells of span 1 and 2, the share is 6000
    // / 3 = 2000, giving 2000 and 4000. When the fixed cells leave too little, each share is still
    // 360.
    int64_t share = shares ? std::max<int64_t>((t.width - fixed) / shares, 360) : 0;
    for (CellPlan& p : t.cells) {
      if (p.auto_width) p.cell.width = static_cast<int32_t>(std::min<int64_t>(share * p.span, kMaxCellWidth));
      p.cell.width = std::clamp(p.cell.width, 1, kMaxCellWidth);
      // The record is added only now that its width is final, which is why lines carry a
      // placeholder until then.
      uint32_t id = doc_.add_cell(p.cell);
      for (size_t l = p.first; l < p.end && l < lines_.size(); ++l)
        if (lines_[l].cell == kPendingCell) lines_[l].cell = id;
    }
    t.cells.clear();
    ++t.row;
  }

  TidyDoc tidy_;
  // Fonts, formats, links, pictures and cells are added here during the walk; the lines follow
  // only at the end of run.
  Document& doc_;
  std::vector<Line> lines_;
  // The line being filled; it is not in lines_ yet, so cell ranges do not count it.
  Line line_;
  bool line_started_ = false;
  ParaFormat para_;
  bool item_pending_ = false;
  bool space_ = false;  // a collapsed blank waits for the next character
  // Open lists, the innermost last.
  std::vector<ListLevel> lists_;
  // Holds one table at most, since table() pushes only when it is empty and flattens tables inside
  // cells.
  std::vector<TablePlan> tables_;
  // Either 0 or kPendingCell; new_line copies it into each line.
  uint32_t cell_marker_ = 0;
  // How many flattened tables are open. While it is not zero, blocks, breaks and rules turn into
  // blanks.
  int nested_tables_ = 0;
  // Rows seen in each nested table and cells seen in each nested row, the innermost last.
  std::vector<int> nested_rows_, nested_cells_;
  std::map<std::tuple<std::u16string, int32_t, int32_t>, uint32_t> pictures_;
};

// Owns the parser's document and its message buffer, so the early returns of read_html release
// both. The tree belongs to the document, so this object must outlive the walk. A copy would
// release them twice.
struct TidyDocument {
  TidyDoc doc = tidyCreate();
  TidyBuffer errors{};
  TidyDocument() { tidyBufInit(&errors); }
  ~TidyDocument() {
    tidyBufFree(&errors);
    tidyRelease(doc);
  }
};

}  // namespace

// Picks the encoding in a fixed order: a byte order mark, then the declared charset if its name is
// known, then the bytes themselves.
std::string html_to_utf8(std::string_view input) {
  if (input.size() >= 3 && input.substr(0, 3) == "\xEF\xBB\xBF") return std::string(input.substr(3));
  if (input.size() >= 2 && (input.substr(0, 2) == "\xFF\xFE" || input.substr(0, 2) == "\xFE\xFF"))
    return to_utf8(decode_utf16(input.substr(2), input[0] == '\xFE'));
  uint32_t number = code_page_of(declared_charset(input));
  // Bytes that form valid UTF-8 are taken as such, anything else as code page 1252.
  if (number == 0) number = is_utf8(input) ? 65001 : 1252;
  if (number == 65001) return to_utf8(from_utf8(input));  // bytes that make no character become U+FFFD
  return to_utf8(decode(input, number));
}

// Copies the text but leaves out start tags that would open more than limit elements, along with
// their end tags; the content between them stays. With a limit of 2, "<b><i><u>x</u></i></b>"
// becomes "<b><i>x</i></b>". The stack holds the names of the open elements that were kept.
std::string limit_html_nesting(std::string_view in, size_t limit) {
  std::string out;
  out.reserve(in.size());
  std::vector<std::string> open;
  std::unordered_map<std::string, size_t> dropped;
  size_t i = 0;
  while (i < in.size()) {
    size_t lt = in.find('<', i);
    if (lt == std::string_view::npos) {
      out.append(in.substr(i));
      break;
    }
    out.append(in.substr(i, lt - i));
    i = lt;
    if (in.substr(i, 4) == "<!--") {
      size_t end = in.find("-->", i + 4);
      // A comment without an end runs to the end of the input.
      end = end == std::string_view::npos ? in.size() : end + 3;
      out.append(in.substr(i, end - i));
      i = end;
      continue;
    }
    bool closing = i + 1 < in.size() && in[i + 1] == '/';
    size_t name_at = i + (closing ? 2 : 1), name_end = name_at;
    while (name_end < in.size() &&
           (isalnum(static_cast<unsigned char>(in[name_end])) || in[name_end] == '-' || in[name_end] == ':'))
      ++name_end;
    if (name_end == name_at || !isalpha(static_cast<unsigned char>(in[name_at]))) {
      // "<!doctype", "<?xml" or a lone "<": copied as they are.
      size_t end = name_end == name_at && (in.substr(i, 2) == "<!" || in.substr(i, 2) == "<?") ? in.find('>', i) : i;
      end = end == std::string_view::npos ? in.size() : end + 1;
      out.append(in.substr(i, end - i));
      i = end;
      continue;
    }
    // The tag ends at the first ">" outside quotes.
    size_t end = name_end;
    // Holds the open quote character, so the ">" in title="a>b" does not end the tag.
    char quote = 0;
    for (; end < in.size(); ++end) {
      char c = in[end];
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '>') {
        break;
      }
    }
    // A tag that never ends is copied as it stands, with all that follows.
    if (end >= in.size()) {
      out.append(in.substr(i));
      break;
    }
    std::string name = ascii_lower(in.substr(name_at, name_end - name_at));
    std::string_view tag = in.substr(i, end + 1 - i);
    i = end + 1;
    bool self_closing = end > name_end && in[end - 1] == '/';
    if (closing) {
      // Asked before the stack, because an element left out lies deeper than the kept ones. Its
      // end tag would otherwise close an outer element of the same name.
      if (auto d = dropped.find(name); d != dropped.end() && d->second > 0) {
        --d->second;
        continue;
      }
      // An end tag also closes what is still open inside its element. One that matches nothing is
      // copied and leaves the stack alone.
      for (size_t k = open.size(); k-- > 0;) {
        if (open[k] == name) {
          open.resize(k);
          break;
        }
      }
      out.append(tag);
      continue;
    }
    if (is_raw_text(name) && !self_closing) {
      // Its text up to its end tag is no markup.
      size_t close = find_ci(in, "</" + name, i);
      // Without an end tag the rest of the input is the element's text.
      if (close == std::string_view::npos) close = in.size();
      out.append(tag);
      out.append(in.substr(i, close - i));
      i = close;
      if (i < in.size()) {
        size_t gt = in.find('>', i);
        gt = gt == std::string_view::npos ? in.size() : gt + 1;
        out.append(in.substr(i, gt - i));
        i = gt;
      }
      continue;
    }
    if (self_closing || is_void(name)) {
      out.append(tag);
      continue;
    }
    while (!open.empty() && implicitly_closes(name, open.back())) open.pop_back();
    // Tested after implied ends have been taken off, so a long row of li or p tags without end
    // tags does not count as nesting.
    if (open.size() >= limit) {
      ++dropped[name];
      continue;
    }
    open.push_back(name);
    out.append(tag);
  }
  return out;
}

HtmlStatus read_html(std::string_view input, Document& doc) {
  HtmlStatus status;
  // Checked before the conversions, which make several copies of the input.
  if (input.size() > kMaxHtmlInput) {
    status.error = "the HTML is too large";
    return status;
  }
  // Decoding must come first: the nesting scan looks for single bytes such as "<", which UTF-16
  // input would not show in that form.
  std::string text = limit_html_nesting(html_to_utf8(input), kMaxHtmlNesting);
  // The parser takes a C string.
  text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
  TidyDocument tidy;
  if (!tidy.doc) {
    status.error = "the HTML parser is not available";
    return status;
  }
  // Collects the parser's messages in memory in place of the standard error stream.
  tidySetErrorBuffer(tidy.doc, &tidy.errors);
  // These settings keep the tree close to the page as written: output comes despite errors, empty
  // paragraphs and elements stay, and addresses are not rewritten, so link targets and picture
  // names keep their spelling.
  for (auto [option, on] : {std::pair{TidyForceOutput, yes},
                            {TidyQuiet, yes},
                            {TidyShowWarnings, no},
                            {TidyShowInfo, no},
                            {TidyDropEmptyParas, no},
                            {TidyDropEmptyElems, no},
                            {TidyFixUri, no},
                            {TidyFixBackslash, no},
                            {TidyLiteralAttribs, yes},
                            {TidyMergeEmphasis, no},
                            {TidyMark, no},
                            {TidyKeepTabs, yes}})
    tidyOptSetBool(tidy.doc, option, on);
  // Merging nested div or span elements would mix their styles before the walk sees them.
  tidyOptSetInt(tidy.doc, TidyMergeDivs, TidyNoState);
  tidyOptSetInt(tidy.doc, TidyMergeSpans, TidyNoState);
  tidyOptSetInt(tidy.doc, TidyShowErrors, 0);
  // True for any page by now, whatever charset it declares, since the text was converted above.
  tidySetInCharEncoding(tidy.doc, "utf8");
  // Only a negative result is a failure; warnings and errors that Tidy could repair give positive
  // ones and the tree is used.
  if (tidyParseString(tidy.doc, text.c_str()) < 0) {
    status.error = "the HTML could not be parsed";
    return status;
  }
  // The document is first touched here, so each failure above leaves it as it was.
  Builder(tidy.doc, doc).run(tidyGetBody(tidy.doc));
  status.ok = true;
  return status;
}

}  // namespace ter
