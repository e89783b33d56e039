#include "platform/ter32/model/rtf_reader.h"

#include "platform/ter32/model/codepage.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>

namespace ter {

namespace {

constexpr size_t kMaxDepth = 1000;

// clang-format off
enum class Dest : uint8_t {
  text, skip, fonttbl, colortbl, fldinst, pict, pn, font_ids, para_ids, picture_table,
  picture_entry, picture_name, picture_link, object, object_class, object_caption,
  ole,           // an embedded object: only its \result is read
  nested_props,  // a nested row's properties: only its \nestrow counts
};
// clang-format on

// Destinations whose text is kept, so its bytes are decoded.
// clang-format off
bool holds_text(Dest dest) {
  switch (dest) {
    case Dest::text: case Dest::fonttbl: case Dest::fldinst: case Dest::picture_name: case Dest::picture_link:
    case Dest::object_class: case Dest::object_caption:
      return true;
    default:
      return false;
  }
}
// clang-format on

struct CharState {
  int32_t font = -1;  // \f number, -1 = the default font
  int32_t half_points = 24;
  uint32_t style = 0;
  int32_t colour = 0;
  int32_t background = 0;
  int32_t tag = 0;
  bool hidden = false;  // \v: the model has no hidden text, so it is dropped
  bool operator==(const CharState&) const = default;
};

struct FontEntry {
  std::u16string face;
  int32_t charset = -1;    // \fcharset, -1 = not given
  uint32_t code_page = 0;  // \cpg, 0 = not given
};

struct Group {
  Dest dest = Dest::text;
  CharState ch;
  ParaFormat para;
  bool in_table = false;
  int32_t uc = 1;
  uint32_t link = 0;
};

struct Field {
  size_t depth = 0;
  std::u16string inst;
  int32_t picture_ref = 0;
  bool done = false;     // its result was shown or its picture placed
  bool picture = false;  // INCLUDEPICTURE
  std::u16string picture_name;
};

struct CellDef {
  int32_t right = 0;
  uint32_t shading_index = 0;
  int32_t border[4] = {0, 0, 0, 0};
  int32_t border_colour[4] = {0, 0, 0, 0};
};

struct PictureBuilder {
  size_t depth = 0;
  Picture picture;
  int32_t ref = 0;
  bool entry = false;  // an entry of the picture id table
  int nibble = -1;
};

struct ObjectBuilder {
  size_t depth = 0;
  InlineObject object;
  int32_t kind = 0;
};

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::u16string upper_ascii(std::u16string s) {
  for (char16_t& c : s)
    if (c >= u'a' && c <= u'z') c = char16_t(c - 32);
  return s;
}

// The quoted or bare argument after the field's keyword; "\l" names an
// anchor in the page.
std::u16string field_argument(std::u16string_view rest) {
  std::u16string prefix;
  size_t i = 0;
  while (i < rest.size()) {
    while (i < rest.size() && rest[i] == u' ') ++i;
    if (i >= rest.size()) break;
    if (rest[i] == u'\\') {
      if (i + 1 < rest.size() && rest[i + 1] == u'l') prefix = u"#";
      while (i < rest.size() && rest[i] != u' ') ++i;
      continue;
    }
    size_t end;
    if (rest[i] == u'"') {
      // Backslash escapes a quote or a backslash; any other stays as it is.
      std::u16string value;
      for (++i; i < rest.size() && rest[i] != u'"'; ++i) {
        if (rest[i] == u'\\' && i + 1 < rest.size() && (rest[i + 1] == u'"' || rest[i + 1] == u'\\')) ++i;
        value += rest[i];
      }
      return prefix + value;
    }
    end = rest.find(u' ', i);
    if (end == std::u16string_view::npos) end = rest.size();
    return prefix + std::u16string(rest.substr(i, end - i));
  }
  return prefix;
}

class Reader {
 public:
  Reader(std::string_view in, Document& doc) : in_(in), doc_(doc) {}

  RtfStatus run();

 private:
  Group& top() { return stack_.back(); }
  void open_group();
  void close_group();
  void control_word(std::string_view word, bool has_param, int32_t param);
  void control_symbol(char c);
  void text_char(char16_t c);
  void text_byte(unsigned char byte);
  void put_char(char16_t c);
  void flush_lead();
  uint32_t document_code_page() const { return ansi_code_page_ ? ansi_code_page_ : charset_code_page_; }
  uint32_t font_code_page(int32_t font) const;
  CodePage& code_page(uint32_t number);
  void nested_row();
  void destination_word(std::string_view word, bool has_param, int32_t param, bool starred);
  bool character_word(std::string_view word, bool has_param, int32_t param);
  bool paragraph_word(std::string_view word, bool has_param, int32_t param);
  bool table_word(std::string_view word, bool has_param, int32_t param);
  uint32_t current_font();
  Font font_of(const CharState& ch) const;
  uint32_t colour_at(int32_t index, bool background) const;
  void end_paragraph(bool cell_end);
  void place_object(uint32_t object);
  void place_picture(uint32_t picture);
  void start_field_result();
  void finish_field(Field& field);
  void finish_picture();
  void finish_object();
  uint32_t mapped_picture(int32_t ref) const;

  std::string_view in_;
  size_t at_ = 0;
  Document& doc_;
  std::vector<Group> stack_;
  std::optional<Group> outer_;  // the outermost group once closed
  size_t overflow_ = 0;
  bool star_ = false;
  int32_t skip_ = 0;  // fallback characters after \uN still to drop
  int32_t default_font_ = 0;
  std::map<int32_t, FontEntry> fonts_;
  int32_t font_number_ = 0;
  // Code pages: \ansi, \mac, \pc or \pca, then \ansicpgN (0 = not given).
  uint32_t charset_code_page_ = 1252;
  uint32_t ansi_code_page_ = 0;
  CodePage cp1252_{1252};
  std::map<uint32_t, std::unique_ptr<CodePage>> code_pages_;  // null: the system lacks it
  int lead_ = -1;                                             // a double-byte lead waiting for its trail
  CodePage* lead_page_ = nullptr;
  // WordPad's list text (\pntext): kept as a number is, dropped again in a
  // bullet paragraph, whose own bullet shows it.
  size_t list_text_depth_ = 0;
  size_t list_text_line_ = SIZE_MAX;
  size_t list_text_start_ = 0, list_text_end_ = 0;
  // The tab \nestcell put between a nested row's cells; the last one goes.
  size_t nested_tab_line_ = SIZE_MAX;
  size_t nested_tab_ = 0;
  std::u16string face_;
  std::vector<std::optional<uint32_t>> colours_;
  int32_t red_ = -1, green_ = -1, blue_ = -1;
  std::vector<Line> lines_;
  Line line_;
  CharState cached_state_;
  uint32_t cached_font_ = 0;
  bool cache_valid_ = false;
  std::vector<Field> fields_;
  std::optional<PictureBuilder> picture_;
  std::optional<ObjectBuilder> object_;
  std::map<int32_t, uint32_t> picture_map_;  // ids written in the file -> ours
  // Tables.
  std::vector<CellDef> row_defs_;
  CellDef pending_def_;
  int border_side_ = -1;  // 0..3 while a \clbrdr side is open
  uint32_t table_ = 0;
  uint32_t row_ = 0;
  uint32_t column_ = 0;
  uint32_t cell_id_ = 0;
  bool after_row_ = false;  // nothing but a \row since the last paragraph
};

RtfStatus Reader::run() {
  RtfStatus status;
  if (!looks_like_rtf(in_)) {
    status.error = "not RTF";
    return status;
  }
  status.ok = true;
  bool closed = false;
  while (at_ < in_.size() && !closed) {
    char c = in_[at_++];
    if (c == '{') {
      open_group();
    } else if (c == '}') {
      if (overflow_) {
        --overflow_;
        continue;
      }
      close_group();
      if (stack_.empty()) closed = true;
    } else if (c == '\\') {
      if (at_ >= in_.size()) break;
      if (is_letter(in_[at_])) {
        size_t start = at_;
        while (at_ < in_.size() && is_letter(in_[at_])) ++at_;
        std::string_view word = in_.substr(start, at_ - start);
        bool has_param = false, negative = false;
        int64_t value = 0;
        if (at_ < in_.size() && in_[at_] == '-' && at_ + 1 < in_.size() && in_[at_ + 1] >= '0' && in_[at_ + 1] <= '9') {
          negative = true;
          ++at_;
        }
        while (at_ < in_.size() && in_[at_] >= '0' && in_[at_] <= '9') {
          has_param = true;
          value = std::min<int64_t>(value * 10 + (in_[at_] - '0'), int64_t(1) << 40);
          ++at_;
        }
        if (negative) value = -value;
        value = std::clamp<int64_t>(value, INT32_MIN, INT32_MAX);
        if (at_ < in_.size() && in_[at_] == ' ') ++at_;
        if (!overflow_ && !stack_.empty()) control_word(word, has_param, static_cast<int32_t>(value));
      } else {
        char s = in_[at_++];
        if (!overflow_ && !stack_.empty()) control_symbol(s);
      }
    } else if (c == '\r' || c == '\n') {
      continue;
    } else if (!overflow_ && !stack_.empty()) {
      if (c == '\t') control_word("tab", false, 0);
      else if (static_cast<unsigned char>(c) >= 0x20) text_byte(static_cast<unsigned char>(c));
    }
  }
  if (!closed) status.damaged = true;
  if (!stack_.empty()) flush_lead();
  // A truncated file keeps what was read: close what is open.
  while (!stack_.empty()) close_group();
  // The last paragraph needs no \par; an empty one after a table is not in it.
  stack_.push_back(outer_ ? *outer_ : Group{});
  if (line_.text.empty()) top().in_table = false;
  if (!(after_row_ && line_.text.empty())) end_paragraph(false);
  doc_.assign_lines(std::move(lines_));
  return status;
}

void Reader::open_group() {
  if (!stack_.empty()) flush_lead();
  skip_ = 0;
  if (stack_.size() >= kMaxDepth) {
    ++overflow_;
    return;
  }
  if (stack_.empty()) {
    stack_.emplace_back();
    return;
  }
  Group g = top();
  stack_.push_back(g);
  star_ = false;
}

void Reader::close_group() {
  if (!stack_.empty()) flush_lead();
  skip_ = 0;
  star_ = false;
  if (stack_.empty()) return;
  size_t depth = stack_.size();
  Dest dest = top().dest;
  if (dest == Dest::fonttbl && !face_.empty()) {
    fonts_[font_number_].face = face_;
    face_.clear();
  }
  if (list_text_depth_ == depth) {
    list_text_depth_ = 0;
    list_text_line_ = lines_.size();
    list_text_end_ = line_.text.size();
  }
  if (picture_ && picture_->depth == depth) finish_picture();
  if (object_ && object_->depth == depth) finish_object();
  while (!fields_.empty() && fields_.back().depth == depth) {
    finish_field(fields_.back());
    fields_.pop_back();
  }
  if (stack_.size() == 1) outer_ = top();
  stack_.pop_back();
}

uint32_t Reader::colour_at(int32_t index, bool background) const {
  if (index < 0 || static_cast<size_t>(index) >= colours_.size() || !colours_[index]) return background ? kNoColour : 0;
  return *colours_[index];
}

Font Reader::font_of(const CharState& ch) const {
  Font f;
  auto entry = fonts_.find(ch.font < 0 ? default_font_ : ch.font);
  if (entry != fonts_.end() && !entry->second.face.empty()) f.face = entry->second.face;
  f.half_points = std::clamp(ch.half_points, 2, 3276);
  f.style = ch.style;
  f.colour = colour_at(ch.colour, false);
  f.background = ch.background > 0 ? colour_at(ch.background, true) : kNoColour;
  f.tag = ch.tag;
  return f;
}

uint32_t Reader::current_font() {
  if (cache_valid_ && cached_state_ == top().ch) return cached_font_;
  cached_state_ = top().ch;
  cached_font_ = doc_.font_id(font_of(cached_state_));
  cache_valid_ = true;
  return cached_font_;
}

uint32_t Reader::font_code_page(int32_t font) const {
  auto entry = fonts_.find(font);
  if (entry != fonts_.end()) {
    if (entry->second.code_page) return entry->second.code_page;
    if (uint32_t number = charset_code_page(entry->second.charset)) return number;
  }
  return document_code_page();
}

CodePage& Reader::code_page(uint32_t number) {
  if (number == 1252) return cp1252_;
  auto found = code_pages_.find(number);
  if (found == code_pages_.end()) {
    auto page = std::make_unique<CodePage>(number);
    // One the system lacks reads as 1252 and costs no table of its own.
    found = code_pages_.emplace(number, page->number() == number ? std::move(page) : nullptr).first;
  }
  return found->second ? *found->second : cp1252_;
}

void Reader::flush_lead() {
  if (lead_ < 0) return;
  lead_ = -1;
  put_char(kReplacementChar);  // a lead byte whose trail never came
}

void Reader::text_byte(unsigned char byte) {
  if (lead_ >= 0) {
    unsigned char lead = static_cast<unsigned char>(lead_);
    lead_ = -1;
    std::u16string pair;
    if (lead_page_->append_pair(lead, byte, pair)) {
      for (char16_t c : pair) put_char(c);
      return;
    }
    // No pair: the lead is lost, the byte after it (often RTF's own
    // syntax, such as the ';' after a font name) stands for itself.
    put_char(kReplacementChar);
  }
  if (skip_ > 0) {  // \uN's fallback is counted in bytes
    --skip_;
    return;
  }
  if (byte < 0x80 || !holds_text(top().dest)) return put_char(cp1252_to_unicode(byte));
  int32_t font = top().dest == Dest::fonttbl ? font_number_ : top().ch.font < 0 ? default_font_ : top().ch.font;
  CodePage& page = code_page(font_code_page(font));
  if (page.is_lead(byte)) {
    lead_ = byte;
    lead_page_ = &page;
    return;
  }
  put_char(page.single(byte));
}

void Reader::text_char(char16_t c) {
  if (skip_ > 0) {
    --skip_;
    return;
  }
  put_char(c);
}

void Reader::put_char(char16_t c) {
  Group& g = top();
  switch (g.dest) {
    case Dest::text:
      if (g.ch.hidden) break;
      after_row_ = false;
      line_.text += c;
      line_.attrs.push_back(CharAttr{current_font(), g.link, 0});
      break;
    case Dest::fonttbl:
      if (c == u';') {
        fonts_[font_number_].face = face_;
        face_.clear();
      } else if (c >= 0x20) {  // a face name holds no tab or other control character
        face_ += c;
      }
      break;
    case Dest::colortbl:
      if (c == u';') {
        if (red_ < 0 && green_ < 0 && blue_ < 0) colours_.push_back(std::nullopt);
        else colours_.push_back(uint32_t(std::max(red_, 0) | std::max(green_, 0) << 8 | std::max(blue_, 0) << 16));
        red_ = green_ = blue_ = -1;
      }
      break;
    case Dest::fldinst:
      if (!fields_.empty()) fields_.back().inst += c;
      break;
    case Dest::pict:
      if (picture_ && hex_value(static_cast<char>(c)) >= 0 && c < 0x80) {
        int v = hex_value(static_cast<char>(c));
        if (picture_->nibble < 0) {
          picture_->nibble = v;
        } else {
          picture_->picture.data += static_cast<char>(picture_->nibble << 4 | v);
          picture_->nibble = -1;
        }
      }
      break;
    case Dest::font_ids:
      if (c == u';') doc_.font_id(font_of(g.ch));
      break;
    case Dest::para_ids:
      if (c == u';') doc_.para_id(g.para);
      break;
    case Dest::picture_name:
      if (picture_) picture_->picture.name += c;
      break;
    case Dest::picture_link:
      if (picture_) picture_->picture.link_name += c;
      break;
    case Dest::object_class:
      if (object_) object_->object.text += c;
      break;
    case Dest::object_caption:
      if (object_) object_->object.caption += c;
      break;
    default: break;
  }
}

void Reader::end_paragraph(bool cell_end) {
  Group& g = top();
  // A list-text group that a paragraph or cell end broke off began on an
  // earlier line: its start is past this line's text.
  if (list_text_line_ == lines_.size() && g.para.bullet && list_text_start_ <= list_text_end_ &&
      list_text_end_ <= line_.text.size()) {
    line_.text.erase(list_text_start_, list_text_end_ - list_text_start_);
    auto first = line_.attrs.begin() + static_cast<std::ptrdiff_t>(list_text_start_);
    line_.attrs.erase(first, first + static_cast<std::ptrdiff_t>(list_text_end_ - list_text_start_));
  }
  list_text_line_ = SIZE_MAX;
  line_.para = doc_.para_id(g.para);
  if (g.in_table || cell_end) {
    if (!table_) {
      table_ = doc_.new_table_number();
      row_ = 0;
      column_ = 0;
      cell_id_ = 0;
    }
    if (!cell_id_) {
      Cell cell;
      cell.table = table_;
      cell.row = row_;
      cell.column = column_;
      if (column_ < row_defs_.size()) {
        const CellDef& def = row_defs_[column_];
        int32_t left = column_ ? row_defs_[column_ - 1].right : 0;
        cell.width = static_cast<int32_t>(std::clamp<int64_t>(int64_t(def.right) - left, 0, kMaxCellWidth));
        cell.shading = def.shading_index ? colour_at(static_cast<int32_t>(def.shading_index), true) : kNoColour;
        for (int i = 0; i < 4; ++i) {
          cell.border[i] = def.border[i];
          cell.border_colour[i] = colour_at(def.border_colour[i], false);
        }
      }
      cell_id_ = doc_.add_cell(cell);
    }
    line_.cell = cell_id_;
  } else {
    table_ = 0;
  }
  lines_.push_back(std::move(line_));
  line_ = Line{};
  after_row_ = false;
}

void Reader::place_object(uint32_t object) {
  if (top().ch.hidden) return;
  line_.text += kObjectChar;
  line_.attrs.push_back(CharAttr{current_font(), top().link, object});
}

void Reader::place_picture(uint32_t picture) {
  InlineObject object;
  object.kind = ObjectKind::picture;
  object.picture = picture;
  place_object(doc_.add_object(object));
}

uint32_t Reader::mapped_picture(int32_t ref) const {
  auto found = picture_map_.find(ref);
  return found == picture_map_.end() ? 0 : found->second;
}

void Reader::start_field_result() {
  if (fields_.empty()) {
    top().dest = Dest::text;
    return;
  }
  Field& field = fields_.back();
  std::u16string inst = field.inst;
  size_t start = inst.find_first_not_of(u' ');
  if (start == std::u16string::npos) start = inst.size();
  size_t word_end = inst.find(u' ', start);
  if (word_end == std::u16string::npos) word_end = inst.size();
  std::u16string keyword = upper_ascii(inst.substr(start, word_end - start));
  std::u16string argument = field_argument(std::u16string_view(inst).substr(word_end));
  if (keyword == u"HYPERLINK") {
    top().dest = Dest::text;
    top().link = doc_.add_link(argument);
  } else if (keyword == u"INCLUDEPICTURE") {
    field.picture = true;
    field.picture_name = argument;
    finish_field(field);
    top().dest = Dest::skip;
  } else {
    top().dest = Dest::text;
  }
}

void Reader::finish_field(Field& field) {
  if (field.done) return;
  if (!field.picture) {
    std::u16string inst = field.inst;
    size_t start = inst.find_first_not_of(u' ');
    if (start == std::u16string::npos || upper_ascii(inst.substr(start, 14)) != u"INCLUDEPICTURE") return;
    size_t word_end = inst.find(u' ', start);
    field.picture_name =
        word_end == std::u16string::npos ? u"" : field_argument(std::u16string_view(inst).substr(word_end));
  }
  field.done = true;
  uint32_t picture = mapped_picture(field.picture_ref);
  if (!picture) {
    Picture p;
    p.name = field.picture_name;
    picture = doc_.add_picture(std::move(p));
  }
  place_picture(picture);
}

void Reader::finish_picture() {
  PictureBuilder built = std::move(*picture_);
  picture_.reset();
  if (built.entry) {
    picture_map_[built.ref] = doc_.add_picture(std::move(built.picture), built.ref > 0 ? uint32_t(built.ref) : 0);
    return;
  }
  uint32_t id = mapped_picture(built.ref);
  if (Picture* existing = id ? doc_.picture(id) : nullptr) {
    if (existing->data.empty()) {
      existing->data = std::move(built.picture.data);
      existing->format = built.picture.format;
    }
  } else {
    id = doc_.add_picture(std::move(built.picture));
  }
  // The picture's group is still on the stack; place it in its parent.
  if (stack_.size() < 2) return;
  Group saved = top();
  stack_.pop_back();
  place_picture(id);
  stack_.push_back(saved);
}

void Reader::finish_object() {
  ObjectBuilder built = std::move(*object_);
  object_.reset();
  switch (built.kind) {
    case 1: built.object.kind = ObjectKind::object_file; break;
    case 2: built.object.kind = ObjectKind::control; break;
    case 3: built.object.kind = ObjectKind::rule; break;
    default: return;
  }
  if (stack_.size() < 2) return;
  Group saved = top();
  stack_.pop_back();
  place_object(doc_.add_object(std::move(built.object)));
  stack_.push_back(saved);
}

void Reader::control_symbol(char c) {
  Group& g = top();
  if (c == '\'') {
    int hi = at_ < in_.size() ? hex_value(in_[at_]) : -1;
    int lo = at_ + 1 < in_.size() ? hex_value(in_[at_ + 1]) : -1;
    if (hi < 0) return;
    if (lo < 0) {  // a cut-off escape: drop it
      ++at_;
      return;
    }
    at_ += 2;
    text_byte(static_cast<unsigned char>(hi << 4 | lo));
    return;
  }
  // A double-byte character's trail may be an escaped backslash or brace.
  if (lead_ >= 0 && (c == '\\' || c == '{' || c == '}')) return text_byte(static_cast<unsigned char>(c));
  flush_lead();
  if (c == '*') {
    star_ = true;
    return;
  }
  skip_ = 0;
  if (g.dest == Dest::skip) return;
  switch (c) {
    case '\\':
    case '{':
    case '}': text_char(static_cast<char16_t>(c)); break;
    case '~': text_char(0xA0); break;
    case '_': text_char(0x2011); break;
    case '\r':
    case '\n':
      if (g.dest == Dest::text) end_paragraph(false);
      break;
    default: break;  // \- and the rest
  }
}

bool Reader::character_word(std::string_view w, bool has_param, int32_t p) {
  CharState& ch = top().ch;
  bool on = !has_param || p != 0;
  auto set_bit = [&](uint32_t bit, bool value) { ch.style = value ? ch.style | bit : ch.style & ~bit; };
  if (w == "plain") ch = CharState{};
  else if (w == "b") set_bit(kStyleBold, on);
  else if (w == "i") set_bit(kStyleItalic, on);
  else if (w == "ul" || w == "uld" || w == "uldb" || w == "ulw" || w == "uldash" || w == "ulth")
    set_bit(kStyleUnderline, on);
  else if (w == "ulnone") set_bit(kStyleUnderline, false);
  else if (w == "f") ch.font = p;
  else if (w == "fs") ch.half_points = has_param ? p : 24;
  else if (w == "cf") ch.colour = p;
  else if (w == "cb" || w == "highlight" || w == "chcbpat") ch.background = p;
  else if (w == "v") ch.hidden = on;
  else if (w == "terftag") ch.tag = p;
  else if (w == "terstyle")
    ch.style = (ch.style & (kStyleBold | kStyleItalic | kStyleUnderline)) |
               (uint32_t(p) & ~(kStyleBold | kStyleItalic | kStyleUnderline));
  else return false;
  return true;
}

bool Reader::paragraph_word(std::string_view w, bool has_param, int32_t p) {
  Group& g = top();
  ParaFormat& f = g.para;
  if (w == "pard") {
    f = ParaFormat{};
    g.in_table = false;
    after_row_ = false;
  } else if (w == "ql") f.align = Align::left;
  else if (w == "qc") f.align = Align::centre;
  else if (w == "qr") f.align = Align::right;
  else if (w == "qj") f.align = Align::justify;
  else if (w == "li") f.left_indent = p;
  else if (w == "ri") f.right_indent = p;
  else if (w == "fi") f.first_indent = p;
  else if (w == "sb") f.space_before = p;
  else if (w == "sa") f.space_after = p;
  else if (w == "terptag") f.tag = p;
  else if (w == "terpattr") f.attribute = static_cast<uint32_t>(p);
  else if (w == "terbullet") f.bullet = !has_param || p != 0;
  else if (w == "ternumber") f.number = std::max(p, 0);
  else if (w == "intbl") g.in_table = true;
  else return false;
  return true;
}

bool Reader::table_word(std::string_view w, bool has_param, int32_t p) {
  static const char* const kSides[4] = {"clbrdrt", "clbrdrl", "clbrdrb", "clbrdrr"};
  if (w == "trowd") {
    row_defs_.clear();
    pending_def_ = CellDef{};
    border_side_ = -1;
    return true;
  }
  for (int i = 0; i < 4; ++i)
    if (w == kSides[i]) {
      border_side_ = i;
      return true;
    }
  if (w == "brdrw" && border_side_ >= 0) pending_def_.border[border_side_] = std::max(p, 0);
  else if (w == "brdrcf" && border_side_ >= 0) pending_def_.border_colour[border_side_] = p;
  else if (w == "brdrnone" && border_side_ >= 0) pending_def_.border[border_side_] = 0;
  else if (w == "clcbpat") pending_def_.shading_index = static_cast<uint32_t>(std::max(p, 0));
  else if (w == "cellx") {
    pending_def_.right = p;
    if (row_defs_.size() < 4096) row_defs_.push_back(pending_def_);
    pending_def_ = CellDef{};
    border_side_ = -1;
  } else if (w == "cell") {
    if (top().dest != Dest::text) return true;
    top().in_table = true;
    end_paragraph(true);
    ++column_;
    cell_id_ = 0;
  } else if (w == "row") {
    if (top().dest != Dest::text) return true;
    if (!line_.text.empty()) end_paragraph(true);
    if (table_) ++row_;
    column_ = 0;
    cell_id_ = 0;
    after_row_ = true;
  } else if (w == "nestcell") {
    // The model has no tables in tables: a nested row becomes one line of
    // its outer cell, its cells apart by tabs.
    if (top().dest != Dest::text) return true;
    size_t before = line_.text.size();
    put_char(u'\t');
    if (line_.text.size() > before) {
      nested_tab_line_ = lines_.size();
      nested_tab_ = before;
    }
  } else if (w == "nestrow") {
    if (top().dest == Dest::text) nested_row();
  } else {
    return false;
  }
  (void)has_param;
  return true;
}

void Reader::nested_row() {
  if (nested_tab_line_ == lines_.size() && nested_tab_ + 1 == line_.text.size()) {
    line_.text.pop_back();
    line_.attrs.pop_back();
  }
  nested_tab_line_ = SIZE_MAX;
  end_paragraph(false);
}

void Reader::destination_word(std::string_view w, bool has_param, int32_t p, bool starred) {
  Group& g = top();
  size_t depth = stack_.size();
  if (w == "fonttbl") g.dest = Dest::fonttbl;
  else if (w == "colortbl") g.dest = Dest::colortbl;
  else if (w == "fldinst") g.dest = Dest::fldinst;
  else if (w == "fldrslt") start_field_result();
  else if (w == "pict") {
    g.dest = Dest::pict;
    picture_.emplace();
    picture_->depth = depth;
  } else if (w == "pn") g.dest = Dest::pn;
  else if (w == "pntext") {
    if (g.dest == Dest::text) {
      list_text_depth_ = depth;
      list_text_line_ = SIZE_MAX;
      list_text_start_ = line_.text.size();
    }
  } else if (w == "object") g.dest = Dest::ole;
  else if (w == "result") {
    if (g.dest == Dest::ole) g.dest = Dest::text;
  } else if (w == "nesttableprops") g.dest = Dest::nested_props;
  else if (w == "shppict") { /* its \pict is the picture */ } else if (w == "terfonttbl")
    g.dest = Dest::font_ids;
  else if (w == "terparatbl") g.dest = Dest::para_ids;
  else if (w == "terpicttbl") g.dest = Dest::picture_table;
  else if (w == "terpict") {
    // {\terpict\teridN ...}: one entry of the picture id table.
    g.dest = Dest::picture_entry;
    picture_.emplace();
    picture_->depth = depth;
    picture_->entry = true;
  } else if (w == "tername" && picture_) g.dest = Dest::picture_name;
  else if (w == "terlink" && picture_) g.dest = Dest::picture_link;
  else if (w == "terpictref") {
    if (picture_) picture_->ref = p;
    else if (!fields_.empty()) fields_.back().picture_ref = p;
    g.dest = Dest::skip;
  } else if (w == "terbackground") {
    doc_.background_picture = mapped_picture(p);
    g.dest = Dest::skip;
  } else if (w == "tertable") {
    // The rows after it start a table of their own.
    table_ = 0;
    g.dest = Dest::skip;
  } else if (w == "terobj") {
    g.dest = Dest::object;
    object_.emplace();
    object_->depth = depth;
  } else if (w == "terclass" && object_) g.dest = Dest::object_class;
  else if (w == "tercaption" && object_) g.dest = Dest::object_caption;
  else if (starred) g.dest = Dest::skip;
  else {
    static const char* const kSkipped[] = {"info",
                                           "stylesheet",
                                           "header",
                                           "headerl",
                                           "headerr",
                                           "headerf",
                                           "footer",
                                           "footerl",
                                           "footerr",
                                           "footerf",
                                           "footnote",
                                           "listtable",
                                           "listoverridetable",
                                           "revtbl",
                                           "rsidtbl",
                                           "pntxtb",
                                           "pntxta",
                                           "nonshppict",
                                           "xe",
                                           "tc",
                                           "txe",
                                           "author",
                                           "operator",
                                           "title",
                                           "comment",
                                           "template",
                                           "filetbl",
                                           "private",
                                           "objdata",
                                           "nonesttables"};
    for (const char* name : kSkipped)
      if (w == name) g.dest = Dest::skip;
  }
  (void)has_param;
}

void Reader::control_word(std::string_view w, bool has_param, int32_t p) {
  flush_lead();
  bool starred = star_;
  star_ = false;
  Group& g = top();
  if (w == "bin") {
    // Raw bytes follow; they are data, never RTF.
    size_t count = has_param && p > 0 ? std::min<size_t>(static_cast<size_t>(p), in_.size() - at_) : 0;
    if (g.dest == Dest::pict && picture_) picture_->picture.data.append(in_.substr(at_, count));
    at_ += count;
    return;
  }
  if (g.dest == Dest::skip) return;
  if (w == "u" && has_param) {
    char16_t c = static_cast<char16_t>(p < 0 ? p + 65536 : p);
    skip_ = 0;
    text_char(c);
    skip_ = g.uc;
    return;
  }
  skip_ = 0;
  if (w == "uc") {
    g.uc = std::clamp(p, 0, 16);
    return;
  }
  if (g.dest == Dest::fonttbl) {
    if (w == "f") {
      if (!face_.empty()) fonts_[font_number_].face = face_;
      face_.clear();
      font_number_ = p;
      return;
    }
    if (w == "fcharset") {
      fonts_[font_number_].charset = p;
      return;
    }
    if (w == "cpg") {
      fonts_[font_number_].code_page = static_cast<uint32_t>(std::max(p, 0));
      return;
    }
  }
  if (g.dest == Dest::nested_props) {
    if (w == "nestrow") nested_row();
    return;
  }
  if (g.dest == Dest::colortbl) {
    int32_t v = std::clamp(p, 0, 255);
    if (w == "red") red_ = v;
    else if (w == "green") green_ = v;
    else if (w == "blue") blue_ = v;
    return;
  }
  if (g.dest == Dest::pict && picture_) {
    Picture& pic = picture_->picture;
    if (w == "pngblip") pic.format = "png";
    else if (w == "jpegblip") pic.format = "jpeg";
    else if (w == "emfblip") pic.format = "emf";
    else if (w == "wmetafile") pic.format = "wmf";
    else if (w == "dibitmap") pic.format = "dib";
    else if (w == "picwgoal") pic.width = std::max(p, 0);
    else if (w == "pichgoal") pic.height = std::max(p, 0);
    else destination_word(w, has_param, p, starred);
    return;
  }
  if (g.dest == Dest::picture_entry && picture_) {
    if (w == "terid") picture_->ref = p;
    else if (w == "picwgoal") picture_->picture.width = std::max(p, 0);
    else if (w == "pichgoal") picture_->picture.height = std::max(p, 0);
    else destination_word(w, has_param, p, starred);
    return;
  }
  if (g.dest == Dest::object && object_) {
    InlineObject& o = object_->object;
    if (w == "terkind") object_->kind = p;
    else if (w == "teranum") o.number = p;
    else if (w == "tera") o.a = p;
    else if (w == "terb") o.b = p;
    else if (w == "terc") o.c = p;
    else if (w == "terd") o.d = p;
    else if (w == "terw") o.width = p;
    else if (w == "terh") o.height = p;
    else destination_word(w, has_param, p, starred);
    return;
  }
  if (g.dest == Dest::picture_table) return destination_word(w, has_param, p, starred);
  if (g.dest == Dest::pn) {
    if (w == "pnlvlblt" && stack_.size() >= 2) stack_[stack_.size() - 2].para.bullet = true;
    else destination_word(w, has_param, p, starred);
    return;
  }
  if (w == "deff") {
    default_font_ = p;
    return;
  }
  if (w == "ansi" || w == "mac" || w == "pc" || w == "pca") {
    charset_code_page_ = w == "ansi" ? 1252 : w == "mac" ? 10000 : w == "pc" ? 437 : 850;
    return;
  }
  if (w == "ansicpg") {
    ansi_code_page_ = static_cast<uint32_t>(std::max(p, 0));
    return;
  }
  if (w == "field") {
    Field field;
    field.depth = stack_.size();
    if (fields_.size() < 64) fields_.push_back(field);
    return;
  }
  if (character_word(w, has_param, p) || paragraph_word(w, has_param, p)) return;
  if (g.dest == Dest::font_ids || g.dest == Dest::para_ids) return;
  if (table_word(w, has_param, p)) return;
  if (g.dest == Dest::text && (w == "par" || w == "line" || w == "page" || w == "sect")) return end_paragraph(false);
  // A tab or a typographic mark is a character wherever text is kept (the
  // writer writes a tab in a picture's or a field's name as a control word).
  if (holds_text(g.dest)) {
    // clang-format off
    static const struct { const char* word; char16_t c; } kChars[] = {
        {"tab", u'\t'}, {"emdash", 0x2014}, {"endash", 0x2013}, {"bullet", 0x2022}, {"lquote", 0x2018},
        {"rquote", 0x2019}, {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"emspace", 0x2003},
        {"enspace", 0x2002}, {"qmspace", 0x2005}};
    // clang-format on
    for (const auto& entry : kChars)
      if (w == entry.word) return text_char(entry.c);
  }
  destination_word(w, has_param, p, starred);
}

}  // namespace

bool looks_like_rtf(std::string_view input) {
  size_t i = 0;
  while (i < input.size() && (input[i] == ' ' || input[i] == '\r' || input[i] == '\n' || input[i] == '\t')) ++i;
  return input.substr(i, 5) == "{\\rtf";
}

RtfStatus read_rtf(std::string_view input, Document& doc) {
  Reader reader(input, doc);
  return reader.run();
}

}  // namespace ter
