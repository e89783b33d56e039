// Exports: pictures, embedded windows, rules, links, tables, layout
// settings and the switches whose meaning is the control's.
#include "platform/ter32/ter32/control.h"
#include "base/win_handles.h"

#include "platform/ter32/ter32/pictures.h"
#include "platform/ter32/ter32/print.h"
#include "platform/ter32/ter32/view.h"

#include <algorithm>
#include <climits>
#include <unordered_map>
#include <unordered_set>

using namespace ter;

namespace {

// Stores the object's record, puts its placeholder character at the caret and moves the caret
// behind it. Repainting is left to the caller, and the returned id names the object in the
// document.
uint32_t place(Control& c, InlineObject object, uint32_t link = 0) {
  uint32_t id = c.doc.add_object(std::move(object));
  Pos after = c.doc.insert_object(c.doc.caret, id, c.current_font, link);
  c.doc.caret = c.doc.anchor = after;
  return id;
}

// Null means the caret's line belongs to no table, which is how the exports below tell whether
// they may act.
const Cell* caret_cell(const Control& c) { return c.doc.cell(c.doc.line(c.doc.clamp(c.doc.caret).line).cell); }

// A copy of the caret's table: its first line, its lines and the caret's cell.
struct Table {
  int32_t first = 0;
  std::vector<Line> lines;
  Cell here;
  uint32_t here_id = 0;
};

bool caret_table(const Control& c, Table& t) {
  const Cell* here = caret_cell(c);
  if (!here) return false;
  // The cell is copied, so t.here keeps its old row and column while an edit renumbers the table.
  t.here = *here;
  t.here_id = c.doc.line(c.doc.clamp(c.doc.caret).line).cell;
  int32_t first = -1, last = -1;
  // The whole document is scanned for the table's number. Everything from the first to the last
  // match is copied, so a table's lines must lie together.
  for (int32_t l = 0; l < c.doc.line_count(); ++l) {
    const Cell* cell = c.doc.cell(c.doc.line(l).cell);
    if (cell && cell->table == here->table) {
      if (first < 0) first = l;
      last = l;
    }
  }
  t.first = first;
  for (int32_t l = first; l <= last; ++l) t.lines.push_back(c.doc.line(l));
  return true;
}

// Cell records are values: a changed cell becomes a new record, so the
// edit is one undo step over the table's lines.
void change_cells(Document& doc, std::vector<Line>& lines, const std::function<bool(uint32_t, Cell&)>& change) {
  // Old cell id to new. A cell may span several lines, and each of them must get the same new id,
  // or the cell would fall apart into several.
  std::unordered_map<uint32_t, uint32_t> mapped;
  for (Line& line : lines) {
    auto found = mapped.find(line.cell);
    if (found == mapped.end()) {
      uint32_t id = line.cell;
      if (const Cell* cell = doc.cell(id)) {
        Cell copy = *cell;
        // When `change` returns false the line keeps its old id and no record is added.
        if (change(id, copy)) id = doc.add_cell(copy);
      }
      found = mapped.emplace(line.cell, id).first;
    }
    line.cell = found->second;
  }
}

void commit(Control& c, Table& t, size_t old_count) {
  // old_count is the number of lines the table had before the edit. It must be taken before
  // t.lines grows or shrinks, since it tells how much of the document is replaced.
  c.doc.replace_block(t.first, static_cast<int32_t>(old_count), std::move(t.lines));
  c.repaint(TRUE);
}

// Applies `change` to the cells in scope: the caret's table, its row, or
// the cells the selection touches.
BOOL change_scope(Control& c, int scope, const std::function<void(Cell&)>& change) {
  Table t;
  if (!caret_table(c, t)) return FALSE;
  // The caret's cell is always in the set, even if selected_lines drops the caret's line because
  // the selection ends at its start.
  std::unordered_set<uint32_t> selected{t.here_id};
  int32_t from, to;
  c.selected_lines(from, to);
  // Lines outside the table may add their ids here without effect, because change_cells visits
  // only the table's own lines.
  for (int32_t l = from; l <= to; ++l) selected.insert(c.doc.line(l).cell);
  size_t count = t.lines.size();
  change_cells(c.doc, t.lines, [&](uint32_t id, Cell& cell) {
    // A scope that is neither table nor row falls through to the selected cells.
    bool wanted =
        scope == TER_SCOPE_TABLE || (scope == TER_SCOPE_ROW ? cell.row == t.here.row : selected.count(id) > 0);
    if (wanted) change(cell);
    return wanted;
  });
  commit(c, t, count);
  return TRUE;
}

// A cell exists through the lines that carry its id, so a new cell starts as one empty line.
Line cell_line(Document& doc, const Cell& cell) {
  Line line;
  line.cell = doc.add_cell(cell);
  return line;
}

}  // namespace

extern "C" {

int WINAPI TerLoadPicture(HWND w, const char* file, int a, int b, BOOL insert) {
  return with_control(w, 0, [&](Control& c) {
    // The picture's bytes go into the document, so saving keeps it.
    std::string bytes;
    Picture p;
    // read_file refuses a null name and a file above the limit. Either failure returns before the
    // document has changed.
    if (!read_file(file, bytes, kMaxPictureFile) || !picture_for_document(bytes, p.data, p.format)) return 0;
    p.name = from_ansi(file);
    uint32_t id = c.doc.add_picture(std::move(p));
    // Without `insert` the picture is only stored, and its id can go to TerPlacePicture later.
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
    // The sign is tested before the cast, which would turn a negative number into a large id.
    if (picture <= 0 || !c.doc.picture(static_cast<uint32_t>(picture))) return FALSE;
    // 2 makes the picture the document's background and leaves the text alone; any other value
    // puts it at the caret.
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
    int px, py;
    {
      WindowDC dc(w);
      // 1440 twips at 96 dots per inch give 96 pixels. MulDiv multiplies in 64 bits, so large
      // widths do not overflow on the way.
      px = MulDiv(width, GetDeviceCaps(dc, LOGPIXELSX), 1440);
      py = MulDiv(height, GetDeviceCaps(dc, LOGPIXELSY), 1440);
    }
    HWND child = CreateWindowExA(0, window_class, "", WS_CHILD | style, 0, 0, px, py, w,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    // The window is made before the document is touched, so a failure leaves no object without a
    // window.
    if (!child) return nullptr;
    InlineObject o;
    o.kind = ObjectKind::control;
    o.text = from_ansi(window_class);
    o.number = id;
    o.width = width;
    o.height = height;
    // The object keeps the class name, id and size in twips, while this map ties its id to the
    // live window.
    c.windows[place(c, o)] = child;
    c.repaint(TRUE);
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
    // No repaint follows here; TerInsertRule adds one for callers who want it.
    place(c, o);
    return TRUE;
  });
}

BOOL WINAPI TerInsertRule(HWND w, int a, int b, int c, int d, int e, int f, BOOL repaint) {
  BOOL done = TerInsertCustomRule(w, a, b, c, d);
  // The Control is looked up again, because the one above was only at hand inside the other
  // export's body.
  if (Control* control = done ? control_of(w) : nullptr) control->repaint(repaint);
  return done;
}

BOOL WINAPI TerInsertLink(HWND w, const char* text, const char* target, int picture, BOOL repaint) {
  return with_control(w, FALSE, [&](Control& c) {
    if (!target) return FALSE;
    uint32_t link = c.doc.add_link(from_ansi(target));
    // A valid picture carries the link and `text` is ignored. Otherwise the link is text, and an
    // empty or null `text` shows the target itself.
    if (picture > 0 && c.doc.picture(static_cast<uint32_t>(picture))) {
      InlineObject o;
      o.picture = static_cast<uint32_t>(picture);
      place(c, o, link);
    } else {
      std::u16string shown = from_ansi(text && *text ? text : target);
      // The link style goes on a copy of the font. current_font stays unchanged, so text typed
      // after the link does not look like one.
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
    // The column must stand on a character; the place behind the last one has no attributes to
    // read.
    if (static_cast<size_t>(column) >= l.attrs.size()) return FALSE;
    uint32_t id = l.attrs[column].link;
    const Link* link = c.doc.link(id);
    if (!link) return FALSE;
    // The run grows both ways while the link id stays the same. With ids 0 7 7 7 0 and column 2,
    // begin becomes 1 and end 4. It stops at the line's ends, so a link over several lines gives
    // only this line's part.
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
    // A null or empty target gives link 0, which takes the link off the selected text.
    uint32_t link = target && *target ? c.doc.add_link(from_ansi(target)) : 0;
    c.doc.set_link(c.first(), c.last(), link);
    c.repaint(repaint);
    return TRUE;
  });
}

int WINAPI TerProbe(HWND w, int what) {
  return with_control(w, 0, [&](Control& c) {
    // Only 128 is answered, with the number of object placeholders in the whole text; other values
    // give 0.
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
    // Margins come from callers and may together pass the int range.
    int64_t room = int64_t(c.page_width) - c.margin_left - c.margin_right;
    // With the default page, 12240 less two margins of 1440 leaves 9360, so three columns get 3120
    // each. Margins that leave too little still give 1440 to share out.
    int width = static_cast<int>(std::max<int64_t>(room, 1440) / columns);
    uint32_t table = c.doc.new_table_number();
    // One empty line per cell, row by row: this order is what the other table exports rely on when
    // they look for neighbouring cells.
    std::vector<Line> lines;
    for (int r = 0; r < rows; ++r)
      for (int col = 0; col < columns; ++col) {
        Cell cell;
        cell.table = table;
        cell.row = static_cast<uint32_t>(r);
        cell.column = static_cast<uint32_t>(col);
        cell.width = width;
        lines.push_back(cell_line(c.doc, cell));
      }
    // Tested before the insertion, while line_count is still the old count: only a table at the
    // document's very end gets the extra line.
    if (before >= c.doc.line_count()) lines.emplace_back();  // text can follow the table
    c.doc.insert_lines(before, std::move(lines));
    // `before` is now the line of the table's first cell, so the caret lands inside the new table.
    c.place_caret(Pos{before, 0});
    c.repaint(TRUE);
    return TRUE;
  });
}

BOOL WINAPI TerSelectCells(HWND w, int row1, int col1, int row2, int col2) {
  return with_control(w, FALSE, [&](Control& c) {
    Table t;
    if (!caret_table(c, t)) return FALSE;
    int32_t first = -1, last = -1;
    for (size_t i = 0; i < t.lines.size(); ++i) {
      const Cell* cell = c.doc.cell(t.lines[i].cell);
      // The bounds are inclusive and count from 0, as the cells' own numbers do.
      if (int(cell->row) >= row1 && int(cell->row) <= row2 && int(cell->column) >= col1 && int(cell->column) <= col2) {
        if (first < 0) first = t.first + static_cast<int32_t>(i);
        last = t.first + static_cast<int32_t>(i);
      }
    }
    if (first < 0) return FALSE;
    // The selection is a run of lines from the first match to the last. In a table of three
    // columns, column 1 of rows 0 and 1 also takes in the cells between: column 2 of row 0 and
    // column 0 of row 1.
    c.select(Pos{first, 0}, Pos{last, static_cast<int32_t>(c.doc.line(last).text.size())});
    return TRUE;
  });
}

BOOL WINAPI TerSetCellWidth(HWND w, int twips) {
  return with_control(w, FALSE, [&](Control& c) {
    // The test comes first, so a width of 0 or less returns FALSE before anything is edited.
    return twips > 0 &&
           change_scope(c, TER_SCOPE_CELL, [&](Cell& cell) { cell.width = std::min(twips, kMaxCellWidth); });
  });
}

int WINAPI TerGetCellWidth(HWND w) {
  return with_control(w, -999999, [&](Control& c) {
    const Cell* here = caret_cell(c);
    // -999999 also stands for a window without a Control, so it only says that there is no width
    // to report.
    return here ? here->width : -999999;
  });
}

BOOL WINAPI TerSetBorders(HWND w, int scope, int top, int left, int bottom, int right) {
  return with_control(w, FALSE, [&](Control& c) {
    return change_scope(c, scope, [&](Cell& cell) {
      int i = 0;
      // The border array runs top, left, bottom, right, and the list must keep that order.
      // Negative widths become 0.
      for (int width : {top, left, bottom, right}) cell.border[i++] = std::max(width, 0);
    });
  });
}

BOOL WINAPI TerSetBorderColours(HWND w, int scope, COLORREF top, COLORREF left, COLORREF bottom, COLORREF right) {
  return with_control(w, FALSE, [&](Control& c) {
    return change_scope(c, scope, [&](Cell& cell) {
      int i = 0;
      // The same side order as in TerSetBorders, so a colour and its width share an index.
      for (COLORREF colour : {top, left, bottom, right}) cell.border_colour[i++] = colour;
    });
  });
}

BOOL WINAPI TerSetShading(HWND w, int scope, COLORREF colour) {
  return with_control(w, FALSE,
                      [&](Control& c) { return change_scope(c, scope, [&](Cell& cell) { cell.shading = colour; }); });
}

BOOL WINAPI TerPrepareCell(HWND w, int mode) {
  return with_control(w, FALSE, [&](Control& c) { return caret_cell(c) ? TRUE : FALSE; });
}

BOOL WINAPI TerInsertRow(HWND w, BOOL before) {
  return with_control(w, FALSE, [&](Control& c) {
    Table t;
    if (!caret_table(c, t)) return FALSE;
    // The caret's row: where it lies and its cells, before any renumbering.
    size_t row_first = SIZE_MAX, row_end = 0;
    std::vector<Cell> models;
    for (size_t i = 0; i < t.lines.size(); ++i) {
      const Cell* cell = c.doc.cell(t.lines[i].cell);
      if (cell->row != t.here.row) continue;
      if (row_first == SIZE_MAX) row_first = i;
      // A cell of several lines is taken once, when its id first appears. The test for row_first
      // comes before the look at line i - 1, which does not exist when i is 0.
      if (i == row_first || t.lines[i - 1].cell != t.lines[i].cell) models.push_back(*cell);
      // One past the row's last line, which is where a row inserted after it begins.
      row_end = i + 1;
    }
    uint32_t rows = 0;
    // The row count is the highest row number plus one, as rows count from 0.
    for (const Line& line : t.lines) rows = std::max(rows, c.doc.cell(line.cell)->row + 1);
    if (rows >= TER_MAX_TABLE_ROWS) return FALSE;
    uint32_t new_row = before ? t.here.row : t.here.row + 1;
    size_t count = t.lines.size();
    // Makes room for the new number. With the caret in row 1 of three, inserting before moves rows
    // 1 and 2 to 2 and 3; inserting after moves only row 2.
    change_cells(c.doc, t.lines,
                 [&](uint32_t, Cell& cell) { return cell.row >= new_row ? (++cell.row, true) : false; });
    std::vector<Line> row;
    // The new cells take over the models' width, borders and shading but not their text.
    for (Cell cell : models) {
      cell.row = new_row;
      row.push_back(cell_line(c.doc, cell));
    }
    // row_first and row_end still hold, because the renumbering changed cell ids and not the
    // number of lines.
    t.lines.insert(t.lines.begin() + (before ? row_first : row_end), row.begin(), row.end());
    commit(c, t, count);
    return TRUE;
  });
}

BOOL WINAPI TerInsertColumn(HWND w, BOOL before) {
  return with_control(w, FALSE, [&](Control& c) {
    Table t;
    if (!caret_table(c, t)) return FALSE;
    uint32_t columns = 0;
    for (const Line& line : t.lines) columns = std::max(columns, c.doc.cell(line.cell)->column + 1);
    if (columns >= TER_MAX_TABLE_COLUMNS) return FALSE;
    uint32_t column = t.here.column, new_column = before ? column : column + 1;
    // In every row, a new cell goes beside the caret's column.
    std::vector<std::pair<size_t, Cell>> plan;
    for (size_t i = 0; i < t.lines.size(); ++i) {
      const Cell* cell = c.doc.cell(t.lines[i].cell);
      if (cell->column != column) continue;
      // A cell may have several lines, so a new cell goes before its first or after its last,
      // never between them.
      bool starts = i == 0 || t.lines[i - 1].cell != t.lines[i].cell;
      bool ends = i + 1 == t.lines.size() || t.lines[i + 1].cell != t.lines[i].cell;
      // Each entry is a place in t.lines and a copy of the neighbouring cell. The plan is made
      // before the renumbering below, while `column` still names the caret's column in all rows.
      if (before ? starts : ends) plan.push_back({before ? i : i + 1, *cell});
    }
    size_t count = t.lines.size();
    change_cells(c.doc, t.lines,
                 [&](uint32_t, Cell& cell) { return cell.column >= new_column ? (++cell.column, true) : false; });
    // Inserting from the back keeps the earlier places valid: with places 1 and 4, the insertion
    // at 4 leaves 1 where it was, while the other order would shift 4 to 5.
    for (size_t k = plan.size(); k-- > 0;) {
      Cell cell = plan[k].second;
      cell.column = new_column;
      t.lines.insert(t.lines.begin() + plan[k].first, cell_line(c.doc, cell));
    }
    commit(c, t, count);
    return TRUE;
  });
}

BOOL WINAPI TerDeleteCells(HWND w, int what) {
  return with_control(w, FALSE, [&](Control& c) {
    Table t;
    if ((what != TER_DELETE_ROW && what != TER_DELETE_COLUMN) || !caret_table(c, t)) return FALSE;
    bool rows = what == TER_DELETE_ROW;
    uint32_t gone = rows ? t.here.row : t.here.column;
    // Taken before the lines move to `kept`, since commit needs the old length.
    size_t count = t.lines.size();
    std::vector<Line> kept;
    for (Line& line : t.lines) {
      const Cell* cell = c.doc.cell(line.cell);
      if ((rows ? cell->row : cell->column) != gone) kept.push_back(std::move(line));
    }
    t.lines = std::move(kept);
    // Closes the gap: when row 1 of four goes, rows 2 and 3 become 1 and 2. If the deleted row or
    // column was the only one, no lines remain and the whole table goes.
    change_cells(c.doc, t.lines, [&](uint32_t, Cell& cell) {
      uint32_t& n = rows ? cell.row : cell.column;
      return n > gone ? (--n, true) : false;
    });
    int32_t first = t.first;
    commit(c, t, count);
    // The old caret may have stood in a deleted cell, so it goes to where the table began. This
    // follows the commit because place_caret clamps to the document as it now is.
    c.place_caret(Pos{first, 0});
    return TRUE;
  });
}

BOOL WINAPI TerInTable(HWND w) {
  return with_control(w, FALSE, [&](Control& c) { return caret_cell(c) ? TRUE : FALSE; });
}

BOOL WINAPI TerSetWrapWidth(HWND w, int twips, BOOL repaint) {
  return with_control(w, FALSE, [&](Control& c) {
    // A negative width is stored as 0.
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
    // Set even when both margins equal the defaults, since the call itself switches how rows wrap.
    c.margins_set = true;
    c.repaint(repaint);
    return TRUE;
  });
}

BOOL WINAPI TerGetPageGeometry(HWND w, int* width, int* left) {
  return with_control(w, FALSE, [&](Control& c) {
    if (width) *width = c.page_width;
    // The left edge is reported as 0 whatever the margins are.
    if (left) *left = 0;
    return TRUE;
  });
}

BOOL WINAPI TerRelayout(HWND w) {
  return with_control(w, FALSE, [&](Control& c) {
    // The layout is dropped before the repaint, which may lay out text to bring the caret into
    // view and must not use old rows.
    if (c.view) c.view->layout().invalidate();
    c.repaint(TRUE);
    return TRUE;
  });
}

BOOL WINAPI TerSetRepaint(HWND w, BOOL on) {
  return with_control(w, FALSE, [&](Control& c) {
    // Stored before the call below, because repaint returns at once while redraw is off. Turning
    // it on again thus shows what changed in the meantime.
    c.redraw = on != 0;
    c.repaint(on);
    return TRUE;
  });
}

BOOL WINAPI TerPrint(HWND w, int mode) {
  return with_control(w, FALSE, [&](Control&) { return print_document(w) ? TRUE : FALSE; });
}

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
    // Asked for while the control tells of a typed Shift+Enter: this break
    // is the one the key makes.
    if (c.shift_enter_pending) c.shift_enter_done = true;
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
int WINAPI TerLayoutCount(HWND w) {
  return with_control(w, -1, [&](Control& c) {
    // The count is 64 bits wide and stops at INT_MAX instead of turning negative. A Control
    // without a view gives 0, a window without a Control -1.
    return c.view ? static_cast<int>(std::min<uint64_t>(c.view->layout().paragraphs_laid_out(), INT_MAX)) : 0;
  });
}
int WINAPI TerPrintPage(HWND w, HDC dc, const RECT* paper, int page) {
  return with_control(w, 0, [&](Control& c) {
    // A rectangle without width or height has no room for a page, so the answer is 0 pages and
    // nothing is drawn.
    if (!dc || !paper || paper->right <= paper->left || paper->bottom <= paper->top) return 0;
    // The Printout is built anew for each call, so the pages of one document can be asked for in
    // separate calls. Each call also returns the page count, which tells the caller when to stop.
    Printout printout(c, dc, *paper);
    printout.paint(page);
    return printout.page_count();
  });
}

}  // extern "C"
