// Exports: pictures, embedded windows, rules, links, tables, layout
// settings and the switches whose meaning is the control's.
#include "control.h"

#include <algorithm>

using namespace ter;

namespace {

uint32_t place(Control& c, InlineObject object, uint32_t link = 0) {
  uint32_t id = c.doc.add_object(std::move(object));
  Pos after = c.doc.insert_object(c.doc.caret, id, c.current_font, link);
  c.doc.caret = c.doc.anchor = after;
  return id;
}

const Cell* caret_cell(const Control& c) { return c.doc.cell(c.doc.line(c.doc.clamp(c.doc.caret).line).cell); }

// Cell ids of the caret's table, row, or the cells the selection touches.
std::vector<uint32_t> cells_in_scope(const Control& c, int scope) {
  std::vector<uint32_t> ids;
  const Cell* here = caret_cell(c);
  if (!here) return ids;
  int32_t from = 0, to = c.doc.line_count() - 1;
  if (scope != TER_SCOPE_TABLE && scope != TER_SCOPE_ROW) c.selected_lines(from, to);
  for (int32_t l = from; l <= to; ++l) {
    uint32_t id = c.doc.line(l).cell;
    const Cell* cell = c.doc.cell(id);
    if (!cell || cell->table != here->table) continue;
    if (scope == TER_SCOPE_ROW && cell->row != here->row) continue;
    if (ids.empty() || ids.back() != id) ids.push_back(id);
  }
  return ids;
}

// Lines [first, end) of the cells of one table row or column.
std::vector<std::pair<int32_t, int32_t>> cell_spans(const Document& doc, uint32_t table,
                                                    const std::function<bool(const Cell&)>& wanted) {
  std::vector<std::pair<int32_t, int32_t>> spans;
  uint32_t last = 0;
  for (int32_t l = 0; l < doc.line_count(); ++l) {
    uint32_t id = doc.line(l).cell;
    const Cell* cell = doc.cell(id);
    if (cell && cell->table == table && wanted(*cell)) {
      if (id == last && !spans.empty() && spans.back().second == l) ++spans.back().second;
      else spans.push_back({l, l + 1});
    }
    last = id;
  }
  return spans;
}

// Renumbers rows or columns of a table from `from` upwards by `by`.
void shift_cells(Document& doc, uint32_t table, bool rows, uint32_t from, int by) {
  std::vector<uint32_t> seen;
  for (int32_t l = 0; l < doc.line_count(); ++l) {
    uint32_t id = doc.line(l).cell;
    Cell* cell = doc.cell(id);
    if (!cell || cell->table != table || std::find(seen.begin(), seen.end(), id) != seen.end()) continue;
    seen.push_back(id);
    uint32_t& n = rows ? cell->row : cell->column;
    if (n >= from) n = static_cast<uint32_t>(static_cast<int>(n) + by);
  }
}

Line cell_line(Document& doc, Cell cell, uint32_t para) {
  Line line;
  line.cell = doc.add_cell(cell);
  line.para = para;
  return line;
}

}  // namespace

extern "C" {

int WINAPI TerLoadPicture(HWND w, const char* file, int a, int b, BOOL insert) {
  return with_control(w, 0, [&](Control& c) {
    if (!file || GetFileAttributesW(reinterpret_cast<LPCWSTR>(from_ansi(file).c_str())) == INVALID_FILE_ATTRIBUTES)
      return 0;
    Picture p;
    p.name = from_ansi(file);
    uint32_t id = c.doc.add_picture(std::move(p));
    if (insert) {
      InlineObject o;
      o.picture = id;
      place(c, o);
      c.repaint(TRUE);
    }
    return static_cast<int>(id);
  });
}

BOOL WINAPI TerPlacePicture(HWND w, int picture, int where, BOOL repaint) {
  return with_control(w, FALSE, [&](Control& c) {
    if (picture <= 0 || !c.doc.picture(static_cast<uint32_t>(picture))) return FALSE;
    if (where == 2) {
      c.doc.background_picture = static_cast<uint32_t>(picture);
    } else {
      InlineObject o;
      o.picture = static_cast<uint32_t>(picture);
      place(c, o);
    }
    c.repaint(repaint);
    return TRUE;
  });
}

BOOL WINAPI TerPictLinkName(HWND w, int picture, int reserved, const char* name) {
  return with_control(w, FALSE, [&](Control& c) {
    Picture* p = picture > 0 ? c.doc.picture(static_cast<uint32_t>(picture)) : nullptr;
    if (!p || !name) return FALSE;
    p->link_name = from_ansi(name);
    return TRUE;
  });
}

HWND WINAPI TerInsertChildWindow(HWND w, const char* window_class, DWORD style, int id, int width, int height) {
  return with_control<HWND>(w, nullptr, [&](Control& c) -> HWND {
    if (!window_class) return nullptr;
    // Twips to pixels at the screen's resolution.
    HDC dc = GetDC(w);
    int px = MulDiv(width, GetDeviceCaps(dc, LOGPIXELSX), 1440);
    int py = MulDiv(height, GetDeviceCaps(dc, LOGPIXELSY), 1440);
    ReleaseDC(w, dc);
    HWND child = CreateWindowExA(0, window_class, "", WS_CHILD | style, 0, 0, px, py, w,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    if (!child) return nullptr;
    InlineObject o;
    o.kind = ObjectKind::control;
    o.text = from_ansi(window_class);
    o.number = id;
    o.width = width;
    o.height = height;
    place(c, o);
    return child;
  });
}

BOOL WINAPI TerInsertCustomRule(HWND w, int a, int b, int c4, int d) {
  return with_control(w, FALSE, [&](Control& c) {
    InlineObject o;
    o.kind = ObjectKind::rule;
    o.a = a;
    o.b = b;
    o.c = c4;
    o.d = d;
    place(c, o);
    return TRUE;
  });
}

BOOL WINAPI TerInsertRule(HWND w, int a, int b, int c, int d, int e, int f, BOOL repaint) {
  BOOL done = TerInsertCustomRule(w, a, b, c, d);
  if (Control* control = done ? control_of(w) : nullptr) control->repaint(repaint);
  return done;
}

BOOL WINAPI TerInsertLink(HWND w, const char* text, const char* target, int picture, BOOL repaint) {
  return with_control(w, FALSE, [&](Control& c) {
    if (!target) return FALSE;
    uint32_t link = c.doc.add_link(from_ansi(target));
    if (picture > 0 && c.doc.picture(static_cast<uint32_t>(picture))) {
      InlineObject o;
      o.picture = static_cast<uint32_t>(picture);
      place(c, o, link);
    } else {
      std::u16string shown = from_ansi(text && *text ? text : target);
      Font f = c.doc.font(c.current_font);
      f.style |= kStyleLink;
      Pos after = c.doc.insert(c.doc.caret, shown, CharAttr{c.doc.font_id(f), link, 0}, 0);
      c.doc.caret = c.doc.anchor = after;
    }
    c.repaint(repaint);
    return TRUE;
  });
}

BOOL WINAPI TerGetLinkAt(HWND w, int line, int column, char* text, int text_size, char* target, int target_size) {
  return with_control(w, FALSE, [&](Control& c) {
    if (line < 0 || line >= c.doc.line_count() || column < 0) return FALSE;
    const Line& l = c.doc.line(line);
    if (static_cast<size_t>(column) >= l.attrs.size()) return FALSE;
    uint32_t id = l.attrs[column].link;
    const Link* link = c.doc.link(id);
    if (!link) return FALSE;
    size_t begin = column, end = column;
    while (begin > 0 && l.attrs[begin - 1].link == id) --begin;
    while (end < l.attrs.size() && l.attrs[end].link == id) ++end;
    copy_out(to_ansi(std::u16string_view(l.text).substr(begin, end - begin)), text, text_size);
    copy_out(to_ansi(link->target), target, target_size);
    return TRUE;
  });
}

BOOL WINAPI TerSetLinkTarget(HWND w, const char* target, BOOL repaint) {
  return with_control(w, FALSE, [&](Control& c) {
    if (!c.has_selection()) return FALSE;
    uint32_t link = target && *target ? c.doc.add_link(from_ansi(target)) : 0;
    c.doc.set_link(c.first(), c.last(), link);
    c.repaint(repaint);
    return TRUE;
  });
}

int WINAPI TerProbe(HWND w, int what) {
  return with_control(w, 0, [&](Control& c) {
    if (what != 128) return 0;
    int count = 0;
    for (int32_t l = 0; l < c.doc.line_count(); ++l)
      count += static_cast<int>(std::count(c.doc.line(l).text.begin(), c.doc.line(l).text.end(), kObjectChar));
    return count;
  });
}

BOOL WINAPI TerCreateTable(HWND w, int rows, int columns) {
  return with_control(w, FALSE, [&](Control& c) {
    if (rows < 1 || columns < 1 || rows > TER_MAX_TABLE_ROWS || columns > TER_MAX_TABLE_COLUMNS) return FALSE;
    if (caret_cell(c)) return FALSE;  // no tables inside tables
    Pos caret = c.doc.clamp(c.doc.caret);
    // The table goes before the caret's line, or after it when the caret
    // stands inside the line.
    int32_t before = caret.column == 0 ? caret.line : caret.line + 1;
    int width = std::max(c.page_width - c.margin_left - c.margin_right, 1440) / columns;
    uint32_t table = c.doc.new_table_number();
    std::vector<Line> lines;
    for (int r = 0; r < rows; ++r)
      for (int col = 0; col < columns; ++col) {
        Cell cell;
        cell.table = table;
        cell.row = static_cast<uint32_t>(r);
        cell.column = static_cast<uint32_t>(col);
        cell.width = width;
        lines.push_back(cell_line(c.doc, cell, 0));
      }
    bool at_end = before >= c.doc.line_count();
    c.doc.insert_lines(before, std::move(lines));
    if (at_end) c.doc.insert_lines(c.doc.line_count(), std::vector<Line>(1));  // text can follow the table
    c.place_caret(Pos{before, 0});
    c.repaint(TRUE);
    return TRUE;
  });
}

BOOL WINAPI TerSelectCells(HWND w, int row1, int col1, int row2, int col2) {
  return with_control(w, FALSE, [&](Control& c) {
    const Cell* here = caret_cell(c);
    if (!here) return FALSE;
    uint32_t table = here->table;
    auto spans = cell_spans(c.doc, table, [&](const Cell& cell) {
      return int(cell.row) >= row1 && int(cell.row) <= row2 && int(cell.column) >= col1 && int(cell.column) <= col2;
    });
    if (spans.empty()) return FALSE;
    int32_t last = spans.back().second - 1;
    c.select(Pos{spans.front().first, 0}, Pos{last, static_cast<int32_t>(c.doc.line(last).text.size())});
    return TRUE;
  });
}

BOOL WINAPI TerSetCellWidth(HWND w, int twips) {
  return with_control(w, FALSE, [&](Control& c) {
    if (twips <= 0) return FALSE;
    std::vector<uint32_t> ids = cells_in_scope(c, TER_SCOPE_CELL);
    for (uint32_t id : ids) c.doc.cell(id)->width = twips;
    c.repaint(TRUE);
    return ids.empty() ? FALSE : TRUE;
  });
}

int WINAPI TerGetCellWidth(HWND w) {
  return with_control(w, -999999, [&](Control& c) {
    const Cell* here = caret_cell(c);
    return here ? here->width : -999999;
  });
}

BOOL WINAPI TerSetBorders(HWND w, int scope, int top, int left, int bottom, int right) {
  return with_control(w, FALSE, [&](Control& c) {
    std::vector<uint32_t> ids = cells_in_scope(c, scope);
    for (uint32_t id : ids) {
      int32_t* b = c.doc.cell(id)->border;
      b[0] = std::max(top, 0);
      b[1] = std::max(left, 0);
      b[2] = std::max(bottom, 0);
      b[3] = std::max(right, 0);
    }
    c.repaint(TRUE);
    return ids.empty() ? FALSE : TRUE;
  });
}

BOOL WINAPI TerSetBorderColours(HWND w, int scope, COLORREF top, COLORREF left, COLORREF bottom, COLORREF right) {
  return with_control(w, FALSE, [&](Control& c) {
    std::vector<uint32_t> ids = cells_in_scope(c, scope);
    for (uint32_t id : ids) {
      uint32_t* b = c.doc.cell(id)->border_colour;
      b[0] = top;
      b[1] = left;
      b[2] = bottom;
      b[3] = right;
    }
    c.repaint(TRUE);
    return ids.empty() ? FALSE : TRUE;
  });
}

BOOL WINAPI TerSetShading(HWND w, int scope, COLORREF colour) {
  return with_control(w, FALSE, [&](Control& c) {
    std::vector<uint32_t> ids = cells_in_scope(c, scope);
    for (uint32_t id : ids) c.doc.cell(id)->shading = colour;
    c.repaint(TRUE);
    return ids.empty() ? FALSE : TRUE;
  });
}

BOOL WINAPI TerPrepareCell(HWND w, int mode) {
  return with_control(w, FALSE, [&](Control& c) { return caret_cell(c) ? TRUE : FALSE; });
}

BOOL WINAPI TerInsertRow(HWND w, BOOL before) {
  return with_control(w, FALSE, [&](Control& c) {
    const Cell* here = caret_cell(c);
    if (!here) return FALSE;
    Cell model = *here;
    uint32_t row = here->row;
    auto spans = cell_spans(c.doc, model.table, [&](const Cell& cell) { return cell.row == row; });
    uint32_t new_row = before ? row : row + 1;
    shift_cells(c.doc, model.table, true, new_row, 1);
    std::vector<Line> lines;
    for (const auto& span : spans) {
      Cell cell = *c.doc.cell(c.doc.line(span.first).cell);
      cell.row = new_row;
      lines.push_back(cell_line(c.doc, cell, 0));
    }
    c.doc.insert_lines(before ? spans.front().first : spans.back().second, std::move(lines));
    c.repaint(TRUE);
    return TRUE;
  });
}

BOOL WINAPI TerInsertColumn(HWND w, BOOL before) {
  return with_control(w, FALSE, [&](Control& c) {
    const Cell* here = caret_cell(c);
    if (!here) return FALSE;
    uint32_t table = here->table, column = here->column;
    auto spans = cell_spans(c.doc, table, [&](const Cell& cell) { return cell.column == column; });
    uint32_t new_column = before ? column : column + 1;
    std::vector<Cell> models;
    for (const auto& span : spans) models.push_back(*c.doc.cell(c.doc.line(span.first).cell));
    shift_cells(c.doc, table, false, new_column, 1);
    // From the bottom up, so earlier line numbers stay valid.
    for (size_t i = spans.size(); i-- > 0;) {
      Cell cell = models[i];
      cell.column = new_column;
      std::vector<Line> lines{cell_line(c.doc, cell, 0)};
      c.doc.insert_lines(before ? spans[i].first : spans[i].second, std::move(lines));
    }
    c.repaint(TRUE);
    return TRUE;
  });
}

BOOL WINAPI TerDeleteCells(HWND w, int what) {
  return with_control(w, FALSE, [&](Control& c) {
    const Cell* here = caret_cell(c);
    if (!here || (what != TER_DELETE_ROW && what != TER_DELETE_COLUMN)) return FALSE;
    uint32_t table = here->table, row = here->row, column = here->column;
    bool rows = what == TER_DELETE_ROW;
    auto spans = cell_spans(c.doc, table, [&](const Cell& cell) { return rows ? cell.row == row : cell.column == column; });
    int32_t first_line = spans.front().first;
    for (size_t i = spans.size(); i-- > 0;) c.doc.erase_lines(spans[i].first, spans[i].second - spans[i].first);
    shift_cells(c.doc, table, rows, rows ? row + 1 : column + 1, -1);
    c.place_caret(Pos{first_line, 0});
    c.repaint(TRUE);
    return TRUE;
  });
}

BOOL WINAPI TerInTable(HWND w) {
  return with_control(w, FALSE, [&](Control& c) { return caret_cell(c) ? TRUE : FALSE; });
}

BOOL WINAPI TerSetWrapWidth(HWND w, int twips, BOOL repaint) {
  return with_control(w, FALSE, [&](Control& c) {
    c.wrap_width = std::max(twips, 0);
    c.repaint(repaint);
    return TRUE;
  });
}

BOOL WINAPI TerSetTextWidth(HWND w, int width, BOOL repaint) {
  return with_control(w, FALSE, [&](Control& c) {
    c.text_width = std::max(width, 0);
    c.repaint(repaint);
    return TRUE;
  });
}

BOOL WINAPI TerSetMargins(HWND w, int left, int right, BOOL repaint) {
  return with_control(w, FALSE, [&](Control& c) {
    c.margin_left = std::max(left, 0);
    c.margin_right = std::max(right, 0);
    c.repaint(repaint);
    return TRUE;
  });
}

BOOL WINAPI TerGetPageGeometry(HWND w, int* width, int* left) {
  return with_control(w, FALSE, [&](Control& c) {
    if (width) *width = c.page_width;
    if (left) *left = 0;
    return TRUE;
  });
}

BOOL WINAPI TerRelayout(HWND w) {
  return with_control(w, FALSE, [&](Control& c) {
    c.repaint(TRUE);
    return TRUE;
  });
}

BOOL WINAPI TerSetRepaint(HWND w, BOOL on) {
  return with_control(w, FALSE, [&](Control& c) {
    c.redraw = on != 0;
    c.repaint(on);
    return TRUE;
  });
}

BOOL WINAPI TerPrint(HWND w, int mode) { return FALSE; }  // printing comes with the layout

BOOL WINAPI TerSetLinkMarking(HWND w, BOOL on) {
  return with_control(w, FALSE, [&](Control& c) {
    c.link_marking = on != 0;
    return TRUE;
  });
}

BOOL WINAPI TerSetControlFlag(HWND w, BOOL on) {
  return with_control(w, FALSE, [&](Control& c) {
    c.control_flag = on != 0;
    return TRUE;
  });
}

BOOL WINAPI TerPassText(HWND w, const char* text, int value, int a, int b, BOOL repaint) {
  return with_control(w, FALSE, [&](Control& c) { return text ? TRUE : FALSE; });
}

BOOL WINAPI TerShiftEnter(HWND w) {
  return with_control(w, FALSE, [&](Control& c) {
    c.insert_text(u"\r\n", -1, -1);  // a line is a paragraph: the break starts one
    c.repaint(TRUE);
    return TRUE;
  });
}

BOOL WINAPI TerPictureOption(HWND w, int picture, int a, int b) {
  return with_control(w, FALSE, [&](Control& c) {
    return picture > 0 && c.doc.picture(static_cast<uint32_t>(picture)) ? TRUE : FALSE;
  });
}

int WINAPI TerControlQuery(HWND w) { return 0; }
int WINAPI TerReserved108(HWND w) { return 0; }
int WINAPI TerReserved400(HWND w) { return 0; }

}  // extern "C"
