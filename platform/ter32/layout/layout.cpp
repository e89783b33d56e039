#include "platform/ter32/layout/layout.h"

#include "platform/ter32/layout/paragraph_layout.h"

#include <algorithm>
#include <climits>

namespace ter {

int32_t twips_to_pixels(int64_t twips, int32_t dpi) {
  int64_t pixels = twips * dpi;
  pixels = pixels >= 0 ? (pixels + 720) / 1440 : -((-pixels + 720) / 1440);
  return static_cast<int32_t>(std::clamp<int64_t>(pixels, -kMaxExtent, kMaxExtent));
}

namespace {

bool is_low_surrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Sums that stay far from overflow however many rows a document holds.
int32_t add_clamped(int32_t a, int32_t b) {
  return static_cast<int32_t>(std::min<int64_t>(int64_t(a) + b, INT32_MAX / 2));
}

}  // namespace

Layout::Layout(const Document& doc, Measurer& measurer) : doc_(doc), measurer_(measurer) {}

void Layout::set_width(int32_t pixels) {
  pixels = std::max(pixels, 0);
  if (pixels == width_) return;
  width_ = pixels;
  invalidate();
}

void Layout::set_empty_font(uint32_t font) {
  if (font == empty_font_) return;
  empty_font_ = font;
  invalidate();
}

void Layout::invalidate() {
  for (Block& block : blocks_)
    for (ParaBox& box : block.paras) box.dirty = true;
  any_dirty_ = true;
}

void Layout::all_lines_replaced() { all_dirty_ = true; }

void Layout::lines_replaced(int32_t first, int32_t removed, int32_t added) {
  if (all_dirty_) return;
  // A paragraph edited in place: only its box is laid out again.
  if (removed == added && removed > 0) {
    bool in_place = true;
    for (int32_t l = first; l < first + removed && in_place; ++l) {
      Place at = place_of(l);
      in_place = blocks_[at.block].paras[at.para].cell == doc_.line(l).cell;
    }
    if (in_place) {
      for (int32_t l = first; l < first + removed; ++l) {
        Place at = place_of(l);
        blocks_[at.block].paras[at.para].dirty = true;
      }
      any_dirty_ = true;
      return;
    }
  }
  // Lines came or went: the blocks they touch are made again, with a
  // neighbouring table row, which the new lines may continue.
  int32_t delta = added - removed;
  int32_t old_end = first + removed;
  size_t i0 = blocks_.size();
  if (!blocks_.empty() && first < blocks_.back().first + blocks_.back().count()) i0 = place_of(first).block;
  size_t i1 = i0;
  while (i1 < blocks_.size() && blocks_[i1].first < old_end) ++i1;
  if (i0 > 0 && blocks_[i0 - 1].table) --i0;
  if (i1 < blocks_.size() && blocks_[i1].table) ++i1;
  int32_t from = i0 < i1 ? std::min(blocks_[i0].first, first) : first;
  int32_t to = i1 > i0 ? std::max(blocks_[i1 - 1].first + blocks_[i1 - 1].count(), old_end) : old_end;
  std::vector<Block> made;
  rebuild(from, to + delta, made);
  for (size_t j = i1; j < blocks_.size(); ++j) blocks_[j].first += delta;
  blocks_.erase(blocks_.begin() + i0, blocks_.begin() + i1);
  blocks_.insert(blocks_.begin() + i0, std::make_move_iterator(made.begin()), std::make_move_iterator(made.end()));
  any_dirty_ = true;
  y_valid_ = std::min(y_valid_, i0);
}

void Layout::rebuild(int32_t first_line, int32_t end_line, std::vector<Block>& out) const {
  end_line = std::min(end_line, doc_.line_count());
  for (int32_t l = first_line; l < end_line;) {
    Block block;
    block.first = l;
    const Cell* cell = doc_.cell(doc_.line(l).cell);
    if (!cell) {
      block.paras.resize(1);
      ++l;
      out.push_back(std::move(block));
      continue;
    }
    // One table row: the lines whose cells share table and row.
    block.table = true;
    uint32_t table = cell->table, row = cell->row;
    for (; l < end_line; ++l) {
      uint32_t id = doc_.line(l).cell;
      const Cell* here = doc_.cell(id);
      if (!here || here->table != table || here->row != row) break;
      if (block.cells.empty() || block.cells.back().cell != id)
        block.cells.push_back(CellBox{block.count(), 0, 0, 0, id});
      ++block.cells.back().count;
      block.paras.emplace_back().cell = id;
    }
    out.push_back(std::move(block));
  }
}

void Layout::lay_out_para(ParaBox& box, int32_t line, int32_t width) {
  ++laid_out_;
  ParagraphInput input{doc_, doc_.line(line), width, empty_font_};
  lay_out_paragraph(input, measurer_, box);
  box.cell = doc_.line(line).cell;
  box.dirty = false;
}

void Layout::lay_out(Block& block) {
  if (block.table) {
    lay_out_table(block);
    return;
  }
  ParaBox& box = block.paras.front();
  if (box.dirty || box.width != width_) lay_out_para(box, block.first, width_);
  block.height = box.height;
}

void Layout::lay_out_table(Block& block) {
  int32_t pad = px(kCellPadding);
  int32_t x = 0, height = 0;
  for (CellBox& cell : block.cells) {
    const Cell* record = doc_.cell(cell.cell);
    cell.x = x;
    cell.width = std::clamp(px(record ? record->width : 1440), 2 * pad + 8, kMaxExtent);
    x = add_clamped(x, cell.width);
    int32_t inner = cell.width - 2 * pad, y = pad;
    for (int32_t k = cell.first; k < cell.first + cell.count; ++k) {
      ParaBox& box = block.paras[k];
      if (box.dirty || box.width != inner) lay_out_para(box, block.first + k, inner);
      box.x = cell.x + pad;
      box.y = y;
      y = add_clamped(y, box.height);
    }
    height = std::max(height, y + pad);
  }
  block.height = height;
}

void Layout::update() {
  if (all_dirty_) {
    blocks_.clear();
    rebuild(0, doc_.line_count(), blocks_);
    all_dirty_ = false;
    any_dirty_ = true;
    y_valid_ = 0;
  }
  if (any_dirty_) {
    for (size_t i = 0; i < blocks_.size(); ++i) {
      Block& block = blocks_[i];
      bool dirty = false;
      for (const ParaBox& box : block.paras) dirty = dirty || box.dirty;
      if (!block.table) dirty = dirty || block.paras.front().width != width_;
      if (!dirty) continue;
      int32_t before = block.height;
      lay_out(block);
      if (block.height != before) y_valid_ = std::min(y_valid_, i + 1);
    }
    any_dirty_ = false;
  }
  place_rows_y();
}

void Layout::place_rows_y() {
  for (size_t i = y_valid_; i < blocks_.size(); ++i)
    blocks_[i].y = i ? add_clamped(blocks_[i - 1].y, blocks_[i - 1].height) : 0;
  y_valid_ = blocks_.size();
}

int32_t Layout::height() {
  update();
  return blocks_.empty() ? 0 : add_clamped(blocks_.back().y, blocks_.back().height);
}

int32_t Layout::content_width() {
  update();
  int32_t widest = 0;
  for (const Block& block : blocks_) {
    if (block.table) {
      widest = std::max(widest, block.cells.empty() ? 0 : block.cells.back().x + block.cells.back().width);
      continue;
    }
    const ParaBox& box = block.paras.front();
    for (const RowBox& row : box.rows) {
      int32_t right = row.x;
      for (int32_t c = row.start; c < row.end; ++c) right = add_clamped(right, box.advance[c]);
      widest = std::max(widest, right);
    }
  }
  return widest;
}

size_t Layout::block_count() {
  update();
  return blocks_.size();
}

const Block& Layout::block(size_t index) {
  update();
  return blocks_[index];
}

size_t Layout::block_at(int32_t y) {
  update();
  auto at = std::upper_bound(blocks_.begin(), blocks_.end(), y,
                             [](int32_t value, const Block& b) { return value < b.y + b.height; });
  size_t index = static_cast<size_t>(at - blocks_.begin());
  return std::min(index, blocks_.empty() ? 0 : blocks_.size() - 1);
}

Layout::Place Layout::place_of(int32_t line) {
  auto at = std::upper_bound(blocks_.begin(), blocks_.end(), line,
                             [](int32_t value, const Block& b) { return value < b.first; });
  size_t index = at == blocks_.begin() ? 0 : static_cast<size_t>(at - blocks_.begin()) - 1;
  const Block& block = blocks_[index];
  return Place{index, std::clamp(line - block.first, 0, block.count() - 1)};
}

size_t Layout::block_of_line(int32_t line) {
  update();
  return place_of(doc_.clamp(Pos{line, 0}).line).block;
}

int32_t Layout::row_of(const ParaBox& box, int32_t column) const {
  auto at = std::upper_bound(box.rows.begin(), box.rows.end(), column,
                             [](int32_t value, const RowBox& r) { return value < r.start; });
  return at == box.rows.begin() ? 0 : static_cast<int32_t>(at - box.rows.begin()) - 1;
}

int32_t Layout::x_of(const ParaBox& box, const RowBox& row, int32_t column) const {
  int32_t x = row.x;
  for (int32_t c = row.start; c < std::min(column, row.end); ++c) x = add_clamped(x, box.advance[c]);
  return x;
}

int32_t Layout::column_at(const ParaBox& box, const RowBox& row, int32_t x) const {
  int32_t cx = row.x;
  for (int32_t c = row.start; c < row.end; ++c) {
    int32_t w = box.advance[c];
    if (x < cx + w / 2) return c;
    cx = add_clamped(cx, w);
  }
  return row.end;
}

Pos Layout::hit_para(const Block& block, int32_t para, int32_t x, int32_t y) const {
  const ParaBox& box = block.paras[para];
  int32_t line = block.first + para;
  int32_t yy = y - box.y, xx = x - box.x;
  size_t r = 0;
  while (r + 1 < box.rows.size() && yy >= box.rows[r].y + box.rows[r].height) ++r;
  const RowBox& row = box.rows[r];
  int32_t column = column_at(box, row, xx);
  const std::u16string& text = doc_.line(line).text;
  // The end of a wrapped row shows at the next row's start: stay before it.
  if (column == row.end && r + 1 < box.rows.size() && row.end > row.start) --column;
  while (column > row.start && column < static_cast<int32_t>(text.size()) && is_low_surrogate(text[column])) --column;
  return Pos{line, column};
}

int32_t Layout::cell_at(const Block& block, int32_t x) const {
  for (size_t i = 0; i + 1 < block.cells.size(); ++i)
    if (x < block.cells[i].x + block.cells[i].width) return static_cast<int32_t>(i);
  return static_cast<int32_t>(block.cells.size()) - 1;
}

Pos Layout::hit(int32_t x, int32_t y) {
  update();
  if (blocks_.empty()) return Pos{};
  const Block& block = blocks_[block_at(y)];
  int32_t yy = y - block.y;
  if (!block.table) return hit_para(block, 0, x, yy);
  const CellBox& cell = block.cells[cell_at(block, x)];
  int32_t k = cell.first;
  while (k + 1 < cell.first + cell.count && yy >= block.paras[k].y + block.paras[k].height) ++k;
  return hit_para(block, k, x, yy);
}

std::optional<Pos> Layout::char_at(int32_t x, int32_t y) {
  update();
  if (blocks_.empty() || y < 0 || y >= height()) return std::nullopt;
  Pos near = hit(x, y);
  Place at = place_of(near.line);
  const Block& block = blocks_[at.block];
  const ParaBox& box = block.paras[at.para];
  int32_t yy = y - block.y - box.y, xx = x - box.x;
  for (const RowBox& row : box.rows) {
    if (yy < row.y || yy >= row.y + row.height) continue;
    int32_t cx = row.x;
    for (int32_t c = row.start; c < row.end; ++c) {
      if (xx >= cx && xx < cx + box.advance[c]) return Pos{near.line, c};
      cx = add_clamped(cx, box.advance[c]);
    }
  }
  return std::nullopt;
}

Rect Layout::caret(Pos pos) {
  update();
  pos = doc_.clamp(pos);
  Place at = place_of(pos.line);
  const Block& block = blocks_[at.block];
  const ParaBox& box = block.paras[at.para];
  const RowBox& row = box.rows[row_of(box, pos.column)];
  int32_t x = box.x + x_of(box, row, pos.column);
  int32_t top = block.y + box.y + row.y;
  return Rect{x, top, x, top + row.height};
}

Rect Layout::paragraph_rect(int32_t line) {
  update();
  Place at = place_of(doc_.clamp(Pos{line, 0}).line);
  const Block& block = blocks_[at.block];
  const ParaBox& box = block.paras[at.para];
  int32_t right = block.table ? box.x + box.width : std::max(width_, content_width());
  return Rect{box.x, block.y + box.y, right, block.y + box.y + box.height};
}

Layout::RowAt Layout::row_at(Pos& pos) {
  update();
  pos = doc_.clamp(pos);
  Place at = place_of(pos.line);
  const Block& block = blocks_[at.block];
  const ParaBox& box = block.paras[at.para];
  return RowAt{at, block, box, row_of(box, pos.column)};
}

Pos Layout::row_start(Pos pos) {
  RowAt here = row_at(pos);
  return Pos{pos.line, here.box.rows[here.row].start};
}

Pos Layout::row_end(Pos pos) {
  auto [at, block, box, r] = row_at(pos);
  const RowBox& row = box.rows[r];
  // A wrapped row ends before the break, which shows on the next row.
  return Pos{pos.line, r + 1 < static_cast<int32_t>(box.rows.size()) && row.end > row.start ? row.end - 1 : row.end};
}

Pos Layout::row_above(Pos pos, int32_t x) {
  auto [at, block, box, r] = row_at(pos);
  if (r > 0) return hit_para(block, at.para, x, box.y + box.rows[r - 1].y);
  if (block.table) {
    const CellBox& cell = block.cells[cell_at(block, box.x)];
    if (at.para > cell.first) {
      const ParaBox& above = block.paras[at.para - 1];
      return hit_para(block, at.para - 1, x, above.y + above.rows.back().y);
    }
  }
  if (at.block == 0) return pos;
  const Block& previous = blocks_[at.block - 1];
  return hit(x, previous.y + previous.height - 1);
}

Pos Layout::row_below(Pos pos, int32_t x) {
  auto [at, block, box, r] = row_at(pos);
  if (r + 1 < static_cast<int32_t>(box.rows.size())) return hit_para(block, at.para, x, box.y + box.rows[r + 1].y);
  if (block.table) {
    const CellBox& cell = block.cells[cell_at(block, box.x)];
    if (at.para + 1 < cell.first + cell.count) {
      const ParaBox& below = block.paras[at.para + 1];
      return hit_para(block, at.para + 1, x, below.y + below.rows.front().y);
    }
  }
  if (at.block + 1 >= blocks_.size()) return pos;
  return hit(x, blocks_[at.block + 1].y);
}

}  // namespace ter
