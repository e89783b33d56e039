// The document model of the editor control: a list of lines, each line one
// paragraph (wrapping happens on screen only), every character carrying a
// font id, a link id and, for object marks, an object id. Positions are
// (line, column), 0-based; a range end is exclusive.
#pragma once

#include "platform/ter32/model/formats.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ter {

// Stands for a picture, rule, embedded window or object in the text.
constexpr char16_t kObjectChar = 0xFFFC;

struct Pos {
  int32_t line = 0;
  int32_t column = 0;
  bool operator==(const Pos&) const = default;
  bool operator<(const Pos& o) const { return line != o.line ? line < o.line : column < o.column; }
  bool operator<=(const Pos& o) const { return !(o < *this); }
};

struct CharAttr {
  uint32_t font = 0;
  uint32_t link = 0;    // 0 = none
  uint32_t object = 0;  // 0 = none
  bool operator==(const CharAttr&) const = default;
};

struct Line {
  std::u16string text;
  std::vector<CharAttr> attrs;  // one per character
  uint32_t para = 0;
  uint32_t cell = 0;  // 0 = outside a table
  bool operator==(const Line&) const = default;
};

// Told of every change to a document's lines, so that a layout can follow
// edits paragraph by paragraph.
class LineObserver {
 public:
  virtual ~LineObserver() = default;
  // `removed` lines from `first` were replaced by `added` lines.
  virtual void lines_replaced(int32_t first, int32_t removed, int32_t added) = 0;
  // Every line may have changed (a load, an emptied document).
  virtual void all_lines_replaced() = 0;
};

// A stretch of a line whose characters share font and link.
struct Run {
  size_t start = 0;
  size_t length = 0;
  uint32_t font = 0;
  uint32_t link = 0;
};
std::vector<Run> line_runs(const Line& line);

class Document {
 public:
  static constexpr size_t kUndoDepth = 500;

  Document();

  // Tables. Fonts and paragraph formats are found or added by value, so
  // equal records share one id; ids never change once handed out.
  uint32_t font_id(const Font& font);
  const Font& font(uint32_t id) const;
  size_t font_count() const { return fonts_.size(); }
  uint32_t para_id(const ParaFormat& format);
  const ParaFormat& para(uint32_t id) const;
  size_t para_count() const { return paras_.size(); }
  uint32_t add_link(std::u16string target);
  const Link* link(uint32_t id) const;
  size_t link_count() const { return links_.size(); }
  // Picture ids are stable numbers from 1 that fit callers' int; a wanted
  // id is kept when free.
  static constexpr uint32_t kMaxPictureId = 0x7FFFFFFF;
  uint32_t add_picture(Picture picture, uint32_t wanted_id = 0);
  Picture* picture(uint32_t id);
  const Picture* picture(uint32_t id) const;
  std::vector<uint32_t> picture_ids() const;
  uint32_t add_object(InlineObject object);
  const InlineObject* object(uint32_t id) const;
  uint32_t add_cell(const Cell& cell);
  const Cell* cell(uint32_t id) const;
  Cell* cell(uint32_t id);
  uint32_t new_table_number() { return ++tables_; }

  // Content.
  int32_t line_count() const { return static_cast<int32_t>(lines_.size()); }
  const Line& line(int32_t index) const;
  // A column past a line's end means its end, a line past the last the last.
  Pos clamp(Pos pos) const;
  Pos end() const;
  size_t text_length() const;  // characters, with two for every line break
  // Absolute character offsets, line breaks counting two as in text().
  size_t offset_of(Pos pos) const;
  Pos position_of(size_t offset) const;
  // The text of a range, lines joined with "\r\n".
  std::u16string text(Pos from, Pos to) const;
  uint32_t content_count() const { return content_count_; }

  // Edits; each one is a single undo step. CR, LF and CR LF break lines;
  // new lines take the paragraph id `para` (keep_para: that of the line
  // the text goes into) and the cell of that line.
  Pos insert(Pos at, std::u16string_view text, CharAttr attr, uint32_t para, bool keep_para = true);
  Pos insert_object(Pos at, uint32_t object, uint32_t font, uint32_t link = 0);
  Pos insert_document(Pos at, const Document& other);
  // Inserts whole lines (a table, for instance) before line `before`.
  void insert_lines(int32_t before, std::vector<Line> lines);
  // Replaces `count` whole lines from `first` (table edits).
  void replace_block(int32_t first, int32_t count, std::vector<Line> lines);
  void erase(Pos from, Pos to);
  void erase_lines(int32_t first, int32_t count);
  void map_fonts(Pos from, Pos to, const std::function<uint32_t(uint32_t)>& map);
  void set_link(Pos from, Pos to, uint32_t link);
  void map_paras(int32_t first, int32_t last, const std::function<uint32_t(uint32_t)>& map);
  void set_cells(int32_t first, int32_t last, uint32_t cell);
  // A copy of a range with the tables it refers to.
  Document copy(Pos from, Pos to) const;
  // Empties the document, forgetting undo history.
  void clear();
  // Takes over another document's content and tables as a load does: the
  // content count grows, undo history goes, nothing counts as modified.
  void take(Document&& other);
  // Replaces the content by lines a reader built, forgetting undo history.
  void assign_lines(std::vector<Line> lines);

  // One observer at a time; it stays through take() and clear().
  void set_observer(LineObserver* observer) { observer_ = observer; }
  // Grows whenever the whole content is replaced, so that code which
  // handed control to someone else can tell its positions went stale.
  uint32_t generation() const { return generation_; }

  bool undo();
  bool redo();
  bool can_undo() const { return !undo_.empty(); }
  bool can_redo() const { return !redo_.empty(); }

  // Selection: anchor and caret; empty when equal.
  Pos caret;
  Pos anchor;
  uint32_t background_picture = 0;
  bool modified = false;

 private:
  struct Step {
    int32_t first = 0;
    std::vector<Line> lines;  // the lines the step replaced
    int32_t count = 0;        // how many lines stand there now
    Pos caret, anchor;
  };

  // The one primitive every edit goes through.
  void replace_lines(int32_t first, int32_t count, std::vector<Line> lines);
  Step apply(Step step);
  std::vector<Line> slice(int32_t first, int32_t count) const;
  bool replay(std::deque<Step>& from, std::deque<Step>& to);
  void edit_chars(Pos from, Pos to, const std::function<void(CharAttr&)>& edit);
  void replaced_all();
  uint32_t free_picture_id() const;

  static std::u16string key_of(const Font& font);
  static std::u16string key_of(const ParaFormat& format);

  std::vector<Line> lines_;
  std::vector<Font> fonts_;
  std::vector<ParaFormat> paras_;
  std::unordered_map<std::u16string, uint32_t> font_index_, para_index_;
  std::vector<Link> links_;
  std::vector<std::pair<uint32_t, Picture>> pictures_;  // sorted by id
  std::vector<InlineObject> objects_;
  std::vector<Cell> cells_;
  uint32_t tables_ = 0;
  uint32_t content_count_ = 0;
  uint32_t generation_ = 0;
  LineObserver* observer_ = nullptr;
  std::deque<Step> undo_;
  std::deque<Step> redo_;
};

}  // namespace ter
