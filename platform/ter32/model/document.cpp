/*
 * Edits build their replacement lines aside and hand them to replace_lines, which swaps them in
 * through apply and stores the step that brings the old lines back; undo and redo run that same
 * apply between two stacks. Characters and lines name their font, format, link, object and cell by
 * id. An edit or undo never shrinks those tables, so ids held in stored steps stay valid. Loading,
 * taking over and clearing bypass the steps: they empty both stacks, raise the generation and tell
 * the observer that everything changed.
 */
#include "platform/ter32/model/document.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace ter {

namespace {

// Splits text at CR, LF and CR LF.
std::vector<std::u16string_view> split_lines(std::u16string_view text) {
  // There is at least one part, even for empty text, so insert can use the front and back of what
  // it builds from them. "a\r\nb\n" gives "a", "b" and an empty last part.
  std::vector<std::u16string_view> parts;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r' && text[i] != u'\n') continue;
    parts.push_back(text.substr(start, i - start));
    // Skips the LF of a CR LF pair, which would otherwise count as a second break and add an empty
    // line.
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

// Copies characters [begin, end) together with their attributes, which keeps text and attrs the
// same length.
void append(Line& to, const Line& from, size_t begin, size_t end) {
  to.text.append(from.text, begin, end - begin);
  to.attrs.insert(to.attrs.end(), from.attrs.begin() + begin, from.attrs.begin() + end);
}

}  // namespace

// The object id does not split a run: an object mark with the font and link of its neighbours
// shares their run. An empty line yields no runs.
std::vector<Run> line_runs(const Line& line) {
  std::vector<Run> runs;
  for (size_t i = 0; i < line.attrs.size(); ++i) {
    const CharAttr& a = line.attrs[i];
    if (runs.empty() || runs.back().font != a.font || runs.back().link != a.link)
      runs.push_back(Run{i, 0, a.font, a.link});
    ++runs.back().length;
  }
  return runs;
}

// Sets up what other methods lean on: one line, so that clamp has a valid range, and a default
// font and paragraph format at id 0, which font() and para() return for an unknown id.
Document::Document() {
  lines_.emplace_back();
  font_id(Font{});
  para_id(ParaFormat{});
}

// The face comes first and the numbers follow as exactly ten units, so faces of different length
// cannot produce the same key. Each 32-bit value is split into two units, 0x00128000 into 0x0012
// and 0x8000, so no bits are lost. A field left out here would make fonts that differ only in it
// share one id.
std::u16string Document::key_of(const Font& f) {
  std::u16string key = f.face;
  for (uint32_t v : {uint32_t(f.half_points), f.style, f.colour, f.background, uint32_t(f.tag)}) {
    key += char16_t(v >> 16);
    key += char16_t(v & 0xFFFF);
  }
  return key;
}

std::u16string Document::key_of(const ParaFormat& p) {
  std::u16string key;
  for (uint32_t v : {uint32_t(p.align), uint32_t(p.left_indent), uint32_t(p.right_indent), uint32_t(p.first_indent),
                     uint32_t(p.space_before), uint32_t(p.space_after), uint32_t(p.tag), p.attribute,
                     uint32_t(p.bullet), uint32_t(p.number)}) {
    key += char16_t(v >> 16);
    key += char16_t(v & 0xFFFF);
  }
  return key;
}

// The table size before the push is the index the new font will get. For a key already present
// try_emplace changes nothing, and the stored id comes back.
uint32_t Document::font_id(const Font& font) {
  auto [at, added] = font_index_.try_emplace(key_of(font), static_cast<uint32_t>(fonts_.size()));
  if (added) fonts_.push_back(font);
  return at->second;
}

const Font& Document::font(uint32_t id) const { return id < fonts_.size() ? fonts_[id] : fonts_[0]; }

uint32_t Document::para_id(const ParaFormat& format) {
  auto [at, added] = para_index_.try_emplace(key_of(format), static_cast<uint32_t>(paras_.size()));
  if (added) paras_.push_back(format);
  return at->second;
}

const ParaFormat& Document::para(uint32_t id) const { return id < paras_.size() ? paras_[id] : paras_[0]; }

// The size after the push is the id, so ids start at 1 and 0 stays free for "none". Equal targets
// are not merged, unlike fonts and formats.
uint32_t Document::add_link(std::u16string target) {
  links_.push_back(Link{std::move(target)});
  return static_cast<uint32_t>(links_.size());
}

const Link* Document::link(uint32_t id) const { return id >= 1 && id <= links_.size() ? &links_[id - 1] : nullptr; }

// Normally one past the highest id, so gaps lower down are left alone until the top id is in use.
uint32_t Document::free_picture_id() const {
  if (pictures_.empty()) return 1;
  if (pictures_.back().first < kMaxPictureId) return pictures_.back().first + 1;
  // The top id is taken (a file asked for it): the first gap. Ids are
  // distinct and sorted, so entry i holds id i + 1 up to that gap.
  size_t low = 0, high = pictures_.size();
  // With ids 1, 2, 4 and the maximum: mid 2 holds 4, not 3, so high becomes 2; mid 1 holds 2 as
  // expected, so low becomes 2; the result is 3.
  while (low < high) {
    size_t mid = low + (high - low) / 2;
    if (pictures_[mid].first == mid + 1) low = mid + 1;
    else high = mid;
  }
  return static_cast<uint32_t>(low + 1);
}

uint32_t Document::add_picture(Picture picture, uint32_t wanted_id) {
  uint32_t id = wanted_id;
  // A wanted id that is zero, too large or taken is replaced without notice, so callers must use
  // the returned id.
  if (id == 0 || id > kMaxPictureId || this->picture(id)) id = free_picture_id();
  // Inserting at the lower bound keeps the vector sorted, which the binary searches in picture()
  // and free_picture_id depend on.
  auto at = std::lower_bound(pictures_.begin(), pictures_.end(), id,
                             [](const auto& entry, uint32_t key) { return entry.first < key; });
  pictures_.insert(at, {id, std::move(picture)});
  return id;
}

// The pointer leads into the vector, so adding a picture may invalidate it.
Picture* Document::picture(uint32_t id) {
  auto at = std::lower_bound(pictures_.begin(), pictures_.end(), id,
                             [](const auto& entry, uint32_t key) { return entry.first < key; });
  return at != pictures_.end() && at->first == id ? &at->second : nullptr;
}

const Picture* Document::picture(uint32_t id) const { return const_cast<Document*>(this)->picture(id); }

std::vector<uint32_t> Document::picture_ids() const {
  std::vector<uint32_t> ids;
  for (const auto& entry : pictures_) ids.push_back(entry.first);
  return ids;
}

uint32_t Document::add_object(InlineObject object) {
  objects_.push_back(std::move(object));
  return static_cast<uint32_t>(objects_.size());
}

const InlineObject* Document::object(uint32_t id) const {
  return id >= 1 && id <= objects_.size() ? &objects_[id - 1] : nullptr;
}

uint32_t Document::add_cell(const Cell& cell) {
  cells_.push_back(cell);
  // Keeps tables_ at the highest table number seen, so new_table_number cannot hand out one that a
  // stored cell already uses.
  if (cell.table > tables_) tables_ = cell.table;
  return static_cast<uint32_t>(cells_.size());
}

const Cell* Document::cell(uint32_t id) const { return id >= 1 && id <= cells_.size() ? &cells_[id - 1] : nullptr; }
Cell* Document::cell(uint32_t id) { return id >= 1 && id <= cells_.size() ? &cells_[id - 1] : nullptr; }

const Line& Document::line(int32_t index) const { return lines_[clamp(Pos{index, 0}).line]; }

// The line is clamped first because the column limit is read from that line. Both ranges are valid
// only while lines_ holds at least one line.
Pos Document::clamp(Pos pos) const {
  pos.line = std::clamp(pos.line, 0, line_count() - 1);
  pos.column = std::clamp(pos.column, 0, static_cast<int32_t>(lines_[pos.line].text.size()));
  return pos;
}

Pos Document::end() const { return Pos{line_count() - 1, static_cast<int32_t>(lines_.back().text.size())}; }

size_t Document::text_length() const {
  size_t length = 2 * (lines_.size() - 1);
  for (const Line& line : lines_) length += line.text.size();
  return length;
}

size_t Document::offset_of(Pos pos) const {
  pos = clamp(pos);
  size_t offset = pos.column;
  for (int32_t l = 0; l < pos.line; ++l) offset += lines_[l].text.size() + 2;
  return offset;
}

Pos Document::position_of(size_t offset) const {
  for (int32_t l = 0; l < line_count(); ++l) {
    size_t length = lines_[l].text.size();
    if (offset <= length) return Pos{l, static_cast<int32_t>(offset)};
    // An offset inside a line break means the next line's start.
    offset = offset < length + 2 ? length + 2 : offset;
    offset -= length + 2;
  }
  return end();
}

std::u16string Document::text(Pos from, Pos to) const {
  from = clamp(from);
  to = clamp(to);
  if (to < from) std::swap(from, to);
  std::u16string out;
  for (int32_t l = from.line; l <= to.line; ++l) {
    const std::u16string& text = lines_[l].text;
    size_t begin = l == from.line ? from.column : 0;
    size_t end = l == to.line ? to.column : text.size();
    out.append(text, begin, end - begin);
    if (l != to.line) out += u"\r\n";
  }
  return out;
}

// Does no clamping: callers pass a range that lies within the lines.
std::vector<Line> Document::slice(int32_t first, int32_t count) const {
  return std::vector<Line>(lines_.begin() + first, lines_.begin() + first + count);
}

Document::Step Document::apply(Step step) {
  // Must be built before the lines change: it saves the lines about to go, the number that will
  // stand in their place, and the current caret and anchor. Replacing one line by three gives a
  // reverse step with one line and a count of 3.
  Step reverse{step.first, slice(step.first, step.count), static_cast<int32_t>(step.lines.size()), caret, anchor};
  lines_.erase(lines_.begin() + step.first, lines_.begin() + step.first + step.count);
  int32_t added = static_cast<int32_t>(step.lines.size());
  lines_.insert(lines_.begin() + step.first, std::make_move_iterator(step.lines.begin()),
                std::make_move_iterator(step.lines.end()));
  // Called once lines_ is in its new state, so the observer can read the new lines from inside the
  // call.
  if (observer_) observer_->lines_replaced(step.first, step.count, added);
  return reverse;
}

void Document::replace_lines(int32_t first, int32_t count, std::vector<Line> lines) {
  // A document always holds at least one line.
  if (lines.empty() && count == line_count()) lines.emplace_back();
  Step step{first, std::move(lines), count, caret, anchor};
  undo_.push_back(apply(std::move(step)));
  // The recorded caret is the one before the edit.
  if (undo_.size() > kUndoDepth) undo_.pop_front();
  // Redo steps address lines by index in the state before this edit, so they no longer fit after
  // it.
  redo_.clear();
  modified = true;
}

// Undo and redo differ only in which stack gives and which receives; apply turns the step into its
// opposite on the way.
bool Document::replay(std::deque<Step>& from, std::deque<Step>& to) {
  if (from.empty()) return false;
  Step step = std::move(from.back());
  from.pop_back();
  // Taken out before the step is moved away. apply stores the present caret in the reverse step,
  // so these may replace it only afterwards.
  Pos to_caret = step.caret, to_anchor = step.anchor;
  to.push_back(apply(std::move(step)));
  // Clamped after the lines are back, since the limits depend on the restored text.
  caret = clamp(to_caret);
  anchor = clamp(to_anchor);
  modified = true;
  return true;
}

bool Document::undo() { return replay(undo_, redo_); }
bool Document::redo() { return replay(redo_, undo_); }

// Inserting "x\r\ny" at column 2 of "abcd" gives "abx" and "ycd" and returns column 1 of the
// second line, just after the new text. The target is read by reference from lines_, so
// replace_lines has to come last.
Pos Document::insert(Pos at, std::u16string_view text, CharAttr attr, uint32_t para, bool keep_para) {
  at = clamp(at);
  const Line& target = lines_[at.line];
  if (keep_para) para = target.para;
  std::vector<Line> made;
  for (std::u16string_view part : split_lines(text)) {
    Line line;
    line.text.assign(part.begin(), part.end());
    line.attrs.assign(part.size(), attr);
    line.para = para;
    line.cell = target.cell;
    made.push_back(std::move(line));
  }
  // Head of the target line, the new text, then the target's tail.
  Line head;
  append(head, target, 0, at.column);
  Line& first = made.front();
  head.text += first.text;
  head.attrs.insert(head.attrs.end(), first.attrs.begin(), first.attrs.end());
  head.para = first.para;
  head.cell = first.cell;
  first = std::move(head);
  // Measured before the tail is attached; afterwards the size would include the text that follows
  // the insertion.
  Pos after{at.line + static_cast<int32_t>(made.size()) - 1, static_cast<int32_t>(made.back().text.size())};
  append(made.back(), target, at.column, target.text.size());
  replace_lines(at.line, 1, std::move(made));
  if (!text.empty()) ++content_count_;
  return after;
}

Pos Document::insert_object(Pos at, uint32_t object, uint32_t font, uint32_t link) {
  at = clamp(at);
  Line line = lines_[at.line];
  // Text and attributes get their entry at the same column; a mark without its own attribute would
  // shift those of all characters after it.
  line.text.insert(line.text.begin() + at.column, kObjectChar);
  line.attrs.insert(line.attrs.begin() + at.column, CharAttr{font, link, object});
  std::vector<Line> made;
  made.push_back(std::move(line));
  replace_lines(at.line, 1, std::move(made));
  ++content_count_;
  return Pos{at.line, at.column + 1};
}

// Ids in the other document mean nothing here, so each is translated before its lines are used.
// Fonts, formats and pictures are mapped up front; links, objects and cells only when a line
// refers to them.
Pos Document::insert_document(Pos at, const Document& other) {
  at = clamp(at);
  std::vector<uint32_t> font_map, para_map;
  // Pushed in id order, so the index into each map is the other document's id.
  for (const Font& f : other.fonts_) font_map.push_back(font_id(f));
  for (const ParaFormat& p : other.paras_) para_map.push_back(para_id(p));
  std::unordered_map<uint32_t, uint32_t> picture_map;
  // A picture keeps its number if it is free here and gets a new one otherwise, hence the map.
  for (const auto& entry : other.pictures_) picture_map[entry.first] = add_picture(entry.second, entry.first);
  auto map_picture = [&](uint32_t id) -> uint32_t {
    auto found = picture_map.find(id);
    return found == picture_map.end() ? 0 : found->second;
  };
  // Zero means "not mapped yet", which works because new ids start at 1. The extra entry lets the
  // 1-based ids index directly.
  std::vector<uint32_t> link_map(other.links_.size() + 1, 0), object_map(other.objects_.size() + 1, 0),
      cell_map(other.cells_.size() + 1, 0), table_map(other.tables_ + 1, 0);
  auto map_attr = [&](CharAttr a) {
    CharAttr out;
    out.font = a.font < font_map.size() ? font_map[a.font] : 0;
    if (a.link && a.link < link_map.size()) {
      if (!link_map[a.link]) link_map[a.link] = add_link(other.links_[a.link - 1].target);
      out.link = link_map[a.link];
    }
    if (a.object && a.object < object_map.size()) {
      if (!object_map[a.object]) {
        InlineObject o = other.objects_[a.object - 1];
        // The copied object still holds the other document's picture number, which may belong to a
        // different picture here.
        if (o.kind == ObjectKind::picture) o.picture = map_picture(o.picture);
        object_map[a.object] = add_object(std::move(o));
      }
      out.object = object_map[a.object];
    }
    return out;
  };
  auto map_cell = [&](uint32_t id) -> uint32_t {
    if (!id || id >= cell_map.size()) return 0;
    if (!cell_map[id]) {
      Cell c = other.cells_[id - 1];
      if (c.table < table_map.size()) {
        // Cells that shared a table number share one new number, so the table stays whole and does
        // not merge with one already here.
        if (!table_map[c.table]) table_map[c.table] = new_table_number();
        c.table = table_map[c.table];
      }
      cell_map[id] = add_cell(c);
    }
    return cell_map[id];
  };
  if (other.background_picture) background_picture = map_picture(other.background_picture);

  std::vector<Line> made;
  for (const Line& source : other.lines_) {
    Line line;
    line.text = source.text;
    line.attrs.reserve(source.attrs.size());
    for (const CharAttr& a : source.attrs) line.attrs.push_back(map_attr(a));
    line.para = source.para < para_map.size() ? para_map[source.para] : 0;
    line.cell = map_cell(source.cell);
    made.push_back(std::move(line));
  }
  const Line& target = lines_[at.line];
  bool single = made.size() == 1;
  Line first;
  append(first, target, 0, at.column);
  append(first, made.front(), 0, made.front().text.size());
  // A paragraph the text lands in keeps its format unless it was empty or
  // the insertion starts it.
  first.para = (single ? target.text.empty() : at.column == 0) ? made.front().para : target.para;
  first.cell = made.front().cell;
  made.front() = std::move(first);
  Line& last = made.back();
  // Taken after the head is joined, because for a single line the last line is also the first, and
  // before the tail is added.
  Pos after{at.line + static_cast<int32_t>(made.size()) - 1, static_cast<int32_t>(last.text.size())};
  // If the inserted text ends with a break, the last line holds only the target's tail, so it
  // keeps the target's format.
  if (!single && last.text.empty() && at.column < static_cast<int32_t>(target.text.size())) last.para = target.para;
  append(last, target, at.column, target.text.size());
  // Lines that were in no table join the cell the insertion landed in, which keeps a multi-line
  // paste inside that cell.
  for (Line& line : made)
    if (!line.cell) line.cell = target.cell;
  replace_lines(at.line, 1, std::move(made));
  ++content_count_;
  return after;
}

void Document::insert_lines(int32_t before, std::vector<Line> lines) {
  if (lines.empty()) return;
  // The upper limit is line_count(), not the last index, so lines can be added after the end.
  before = std::clamp(before, 0, line_count());
  // Gives each character an attribute: missing ones become the default with font 0, surplus ones
  // are dropped.
  for (Line& line : lines) line.attrs.resize(line.text.size());
  replace_lines(before, 0, std::move(lines));
  ++content_count_;
}

void Document::replace_block(int32_t first, int32_t count, std::vector<Line> lines) {
  first = std::clamp(first, 0, line_count());
  count = std::clamp(count, 0, line_count() - first);
  for (Line& line : lines) line.attrs.resize(line.text.size());
  // Nothing to remove and nothing to add records no step, so redo history survives.
  if (count || !lines.empty()) replace_lines(first, count, std::move(lines));
}

void Document::erase(Pos from, Pos to) {
  from = clamp(from);
  to = clamp(to);
  if (to < from) std::swap(from, to);
  if (from == to) return;
  const Line& a = lines_[from.line];
  const Line& b = lines_[to.line];
  Line merged;
  append(merged, a, 0, from.column);
  append(merged, b, to.column, b.text.size());
  // When the first line goes entirely, the paragraph left is the last one.
  bool first_gone = from.column == 0 && to.line > from.line;
  merged.para = first_gone ? b.para : a.para;
  merged.cell = first_gone ? b.cell : a.cell;
  std::vector<Line> made;
  made.push_back(std::move(merged));
  replace_lines(from.line, to.line - from.line + 1, std::move(made));
}

void Document::erase_lines(int32_t first, int32_t count) {
  first = std::clamp(first, 0, line_count() - 1);
  count = std::clamp(count, 0, line_count() - first);
  if (count) replace_lines(first, count, {});
}

// Edits copies of the lines rather than lines_ itself, so that the change goes through
// replace_lines and can be undone as one step. The callback runs once for each character in the
// range.
void Document::edit_chars(Pos from, Pos to, const std::function<void(CharAttr&)>& edit) {
  from = clamp(from);
  to = clamp(to);
  if (to < from) std::swap(from, to);
  std::vector<Line> made = slice(from.line, to.line - from.line + 1);
  for (int32_t l = from.line; l <= to.line; ++l) {
    Line& line = made[l - from.line];
    size_t begin = l == from.line ? from.column : 0;
    size_t end = l == to.line ? to.column : line.text.size();
    for (size_t i = begin; i < end; ++i) edit(line.attrs[i]);
  }
  replace_lines(from.line, to.line - from.line + 1, std::move(made));
}

void Document::map_fonts(Pos from, Pos to, const std::function<uint32_t(uint32_t)>& map) {
  edit_chars(from, to, [&](CharAttr& a) { a.font = map(a.font); });
}

void Document::set_link(Pos from, Pos to, uint32_t link) {
  edit_chars(from, to, [&](CharAttr& a) { a.link = link; });
}

// Both ends are inclusive and may come in either order.
void Document::map_paras(int32_t first, int32_t last, const std::function<uint32_t(uint32_t)>& map) {
  first = clamp(Pos{first, 0}).line;
  last = clamp(Pos{last, 0}).line;
  if (last < first) std::swap(first, last);
  std::vector<Line> made = slice(first, last - first + 1);
  for (Line& line : made) line.para = map(line.para);
  replace_lines(first, last - first + 1, std::move(made));
}

void Document::set_cells(int32_t first, int32_t last, uint32_t cell) {
  first = clamp(Pos{first, 0}).line;
  last = clamp(Pos{last, 0}).line;
  std::vector<Line> made = slice(first, last - first + 1);
  for (Line& line : made) line.cell = cell;
  replace_lines(first, last - first + 1, std::move(made));
}

// The tables, apart from pictures, are copied whole, so the ids in the copied lines hold without
// translation. Undo history, observer and selection are not passed on.
Document Document::copy(Pos from, Pos to) const {
  from = clamp(from);
  to = clamp(to);
  if (to < from) std::swap(from, to);
  Document out;
  out.fonts_ = fonts_;
  out.paras_ = paras_;
  out.font_index_ = font_index_;
  out.para_index_ = para_index_;
  out.links_ = links_;
  out.objects_ = objects_;
  out.cells_ = cells_;
  out.tables_ = tables_;
  out.background_picture = background_picture;
  out.lines_.clear();
  for (int32_t l = from.line; l <= to.line; ++l) {
    const Line& source = lines_[l];
    Line line;
    size_t begin = l == from.line ? from.column : 0;
    size_t end = l == to.line ? to.column : source.text.size();
    append(line, source, begin, end);
    line.para = source.para;
    line.cell = source.cell;
    out.lines_.push_back(std::move(line));
  }
  // Only the pictures the range shows: an editor that outlives many texts
  // would otherwise hand every earlier picture on with each copy.
  std::unordered_set<uint32_t> shown{background_picture};
  for (const Line& line : out.lines_)
    for (const CharAttr& a : line.attrs)
      if (const InlineObject* o = object(a.object); o && o->kind == ObjectKind::picture) shown.insert(o->picture);
  // Walking the sorted list in order leaves the copy's list sorted too.
  for (const auto& entry : pictures_)
    if (shown.count(entry.first)) out.pictures_.push_back(entry);
  return out;
}

// Call this last, when the new content and the observer pointer are in place, as the observer may
// read the document at once.
void Document::replaced_all() {
  ++generation_;
  if (observer_) observer_->all_lines_replaced();
}

void Document::assign_lines(std::vector<Line> lines) {
  if (lines.empty()) lines.emplace_back();
  // Lines from a reader may carry too few or too many attributes; other code indexes them by
  // character.
  for (Line& line : lines) line.attrs.resize(line.text.size());
  lines_ = std::move(lines);
  undo_.clear();
  redo_.clear();
  caret = anchor = Pos{};
  ++content_count_;
  replaced_all();
}

void Document::take(Document&& other) {
  // The assignment below overwrites every member, so the counters and the observer are saved here
  // and put back. Otherwise the counters could go backwards and the observer would be lost.
  uint32_t count = content_count_, generation = generation_;
  LineObserver* observer = observer_;
  *this = std::move(other);
  undo_.clear();
  redo_.clear();
  caret = anchor = Pos{};
  modified = false;  // however the loaded document was built
  content_count_ = count + 1;
  generation_ = generation;
  observer_ = observer;
  replaced_all();
}

void Document::clear() {
  // Saved for the same reason as in take(), but here the content count comes back unchanged, while
  // the generation still grows.
  uint32_t count = content_count_, generation = generation_;
  LineObserver* observer = observer_;
  *this = Document();
  content_count_ = count;
  generation_ = generation;
  observer_ = observer;
  replaced_all();
}

}  // namespace ter
