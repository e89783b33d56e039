// Reading the definition lines into the five groups, building the current
// group's buttons, laying them out along the bar and scrolling them.
#include <cstdio>
#include <cstring>
#include <string>

#include "base/bitmap_button.h"
#include "base/file_tools.h"
#include "base/toolbar_internal.h"
#include "base/unique_with.h"

namespace {

constexpr int FILE_LINE = 256;  // a line of a definition file: 255 characters
constexpr DWORD SPIN_STYLE = 0x19C0;
constexpr DWORD ALWAYS_ADDED = 0x1080810;
constexpr DWORD SCROLL_BUTTON_STYLE = 0x10819D0;
// A scroll button's disabled bitmap is its normal one plus the offset, so 1163 pairs with 2163.
constexpr int FORWARD_BITMAP = 1163, BACK_BITMAP = 1162, SCROLL_DISABLED_OFFSET = 1000;

struct Look {
  DWORD style;
  int cx, cy, bx, by;
};

Look look_of(int look) {
  switch (look) {
    case 2: return {0x19C0, 0, 0, 100, 100};
    case 3: return {0x90C, 100, 100, 0, 0};
    case 4: return {0x99C0, 0, 0, 0, 0};
    case 5: return {0x74028, 20, 0, 1, 0};
    default: return {0x9CC, 100, 40, 100, -60};  // 0 and 1; unknown looks as well
  }
}

void add_line(const char* line, void* context) {
  auto* s = static_cast<ToolbarState*>(context);
  ToolbarItem item;
  const int group = parse_toolbar_line(line, &item);
  if (!group) return;
  // parse_toolbar_line counts groups from 1, the lists from 0. A stored item's texts stay with its
  // list until free_toolbar_groups releases them; when appending fails no list holds them, so they
  // are freed here.
  if (!list_append(&s->lists[group - 1], &item)) free_toolbar_item_texts(&item);
}

// Lines of the definition file; false when there is none to read.
bool read_file(ToolbarState& s) {
  if (!s.path[0] || get_path_type(s.path) != 1) return false;
  unique_with<FILE, std::fclose> file(std::fopen(s.path, "rt"));
  if (!file) return false;
  char line[FILE_LINE];
  while (std::fgets(line, sizeof line, file.get())) {
    // parse_toolbar_line wants the line end removed. A last line without a line feed still counts
    // here, unlike in for_each_definition_line.
    size_t n = std::strlen(line);
    while (n && (line[n - 1] == '\n' || line[n - 1] == '\r')) line[--n] = 0;
    add_line(line, &s);
  }
  return true;
}

// Along the bar and across it, for either orientation.
struct Axis {
  bool vertical;
  // For main 5, cross 1, length 20 and thickness 16 a horizontal bar gets left 5, top 1, right 25,
  // bottom 17; a vertical one gets left 1, top 5, right 17, bottom 25.
  RECT rect(int main, int cross, int length, int thickness) const {
    return vertical ? RECT{cross, main, cross + thickness, main + length}
                    : RECT{main, cross, main + length, cross + thickness};
  }
  int main_of(const RECT& r) const { return vertical ? r.top : r.left; }
  int main_end(const RECT& r) const { return vertical ? r.bottom : r.right; }
  int length(const RECT& r) const { return main_end(r) - main_of(r); }
  int thickness(const RECT& r) const { return vertical ? r.right - r.left : r.bottom - r.top; }
  int client_length(HWND window) const {
    RECT client;
    GetClientRect(window, &client);
    return vertical ? client.bottom : client.right;
  }
  int client_thickness(HWND window) const {
    RECT client;
    GetClientRect(window, &client);
    return vertical ? client.right : client.bottom;
  }
};

RECT child_rect(HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  // Screen coordinates become the toolbar's client coordinates, which SetWindowPos takes for a
  // child and in which a position of 0 or less lies before the start of the bar.
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// The spin pair's halves inside the item's rectangle.
bool spin_halves(const ToolbarItem& item, const RECT& r, RECT* first, RECT* second) {
  // Look 1 splits top from bottom with a 2-pixel gap: a height of 0 to 20 gives 0 to 10 and 12 to
  // 20. Look 2 splits left from right without a gap. With other looks build_spin creates no
  // windows and the item takes no room.
  if (item.look == 1) {
    const int middle = r.top + (r.bottom - r.top) / 2;
    *first = RECT{r.left, r.top, r.right, middle};
    *second = RECT{r.left, middle + 2, r.right, r.bottom};
    return true;
  }
  if (item.look == 2) {
    const int middle = r.left + (r.right - r.left) / 2;
    *first = RECT{r.left, r.top, middle, r.bottom};
    *second = RECT{middle, r.top, r.right, r.bottom};
    return true;
  }
  return false;
}

// A gap: its centre kept (for its line) where the height would be.
int place_separator(const ToolbarState& s, ToolbarItem& item, int main) {
  const int width = item.width ? item.width : s.separator;
  // The centre is stored for the line, as a separator has no window. At main 40 with the default
  // width of 6 it is 42, and the next item starts at 46.
  item.height = static_cast<int16_t>(main + (width - 1) / 2);
  return main + width;
}

bool is_button(const ToolbarItem& item) {
  return item.type == TBI_BUTTON || item.type == TBI_BUTTON_6 || item.type == TBI_BUTTON_7;
}

HWND make_button(HWND toolbar, const RECT& r, int id, const char* spec, HINSTANCE module) {
  return create_button(toolbar, &r, id, spec, module);
}

void build_button(HWND toolbar, const ToolbarState& s, ToolbarItem& item, const RECT& r) {
  const Look look = look_of(item.look ? item.look : s.default_look);
  DWORD style = look.style;
  if (item.type == TBI_BUTTON_6) style |= 0x10000;
  if (item.type == TBI_BUTTON_7) style |= 0x400000;
  if (s.style & TBS_RADIO) style |= 0x4000;
  if (s.style & TBS_PICTURE_BUTTONS) style |= 0x800000;
  style |= ALWAYS_ADDED;
  char spec[BUTTON_SPEC_MAX + 1];
  std::snprintf(spec, sizeof spec, "%s,%d,%d,%d,%d,%d,%d,%d", item.label && *item.label ? item.label : "-",
                static_cast<int>(style), look.cx, look.cy, item.bitmap_id, item.second_bitmap_id, look.bx, look.by);
  item.first_window = make_button(toolbar, r, item.command, spec, toolbar_module(s));
  if (item.first_window && (item.look ? item.look : s.default_look) == 4)
    SendMessageA(static_cast<HWND>(item.first_window), BBM_SETCOLOR, 0, GetSysColor(COLOR_BTNFACE));
}

void build_spin(HWND toolbar, const ToolbarState& s, ToolbarItem& item, const RECT& r) {
  RECT first, second;
  if (!spin_halves(item, r, &first, &second)) return;
  char spec[BUTTON_SPEC_MAX + 1];
  // The halves use neighbouring ids. With command 200, bitmaps 11 and 21 and tip 501, the first
  // half gets control id 200, bitmaps 11 and 21 and tip 500; the second gets 199, 10 and 20, and
  // 501.
  std::snprintf(spec, sizeof spec, "-,%d,0,0,%d,%d,100,100,%d", static_cast<int>(SPIN_STYLE), item.bitmap_id,
                item.second_bitmap_id, item.tip_id - 1);
  item.first_window = make_button(toolbar, first, item.command, spec, toolbar_module(s));
  std::snprintf(spec, sizeof spec, "-,%d,0,0,%d,%d,100,100,%d", static_cast<int>(SPIN_STYLE), item.bitmap_id - 1,
                item.second_bitmap_id - 1, item.tip_id);
  item.second_window = make_button(toolbar, second, item.command - 1, spec, toolbar_module(s));
  item.x = second.left;
  item.y = second.top;
}

// Builds the current group's windows; the largest thickness across the bar.
int build_group(HWND toolbar, ToolbarState& s) {
  const Axis axis{toolbar_vertical(s)};
  int main = s.main_margin;
  const int cross = s.cross_margin - ((s.style & TBS_DOUBLE_BOTTOM) ? 1 : 0);
  int largest = 0;
  LinkedList* list = s.group_list;
  for (ListNode* node = list->first; node; node = node->next) {
    ToolbarItem& item = *item_of(list, node);
    if (item.type == TBI_SEPARATOR) {
      main = place_separator(s, item, main);
      continue;
    }
    if (!is_button(item) && item.type != TBI_SPIN) continue;
    // Width and height are those of the definition line, so a vertical bar takes the height as
    // length. A zero falls back to the state's default.
    const int length =
        axis.vertical ? (item.height ? item.height : s.default_height) : (item.width ? item.width : s.default_width);
    const int thickness =
        axis.vertical ? (item.width ? item.width : s.default_width) : (item.height ? item.height : s.default_height);
    const RECT r = axis.rect(main, cross, length, thickness);
    item.x = r.left;
    item.y = r.top;
    if (item.type == TBI_SPIN) build_spin(toolbar, s, item, r);
    else build_button(toolbar, s, item, r);
    if (!item.first_window) continue;
    // One pixel separates neighbours: with a main margin of 1, three buttons 24 long start at 1,
    // 26 and 51. An item that got no window leaves no hole.
    main += length + 1;
    if (thickness > largest) largest = thickness;
  }
  return largest;
}

// The walk of NTBM_SHOW and NTBM_GETLENGTH: windows moved when move is set.
int walk_group(ToolbarState& s, bool move) {
  // Works from the windows' real sizes, not the item fields, and restarts at the main margin, so a
  // move also undoes any scrolling.
  const Axis axis{toolbar_vertical(s)};
  int main = s.main_margin;
  const int cross = s.cross_margin - ((s.style & TBS_DOUBLE_BOTTOM) ? 1 : 0);
  LinkedList* list = s.group_list;
  for (ListNode* node = list ? list->first : nullptr; node; node = node->next) {
    ToolbarItem& item = *item_of(list, node);
    if (item.type == TBI_SEPARATOR) {
      main = place_separator(s, item, main);
      continue;
    }
    HWND first = static_cast<HWND>(item.first_window);
    if (!first) continue;
    if (item.type == TBI_SPIN) {
      HWND second = static_cast<HWND>(item.second_window);
      const RECT a = child_rect(first);
      const RECT b = second ? child_rect(second) : a;
      // The pair is measured as one rectangle from the first half's corner to the farther ends of
      // both. Halves 0 to 10 and 12 to 20 give 20 again, so splitting it reproduces them; a
      // missing second half counts as the first.
      RECT whole{a.left, a.top, b.right > a.right ? b.right : a.right, b.bottom > a.bottom ? b.bottom : a.bottom};
      const int length = axis.length(whole), thickness = axis.thickness(whole);
      if (move) {
        RECT first_half, second_half;
        if (spin_halves(item, axis.rect(main, cross, length, thickness), &first_half, &second_half)) {
          SetWindowPos(first, nullptr, first_half.left, first_half.top, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
          if (second)
            SetWindowPos(second, nullptr, second_half.left, second_half.top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
      }
      main += length + 1;
      continue;
    }
    const RECT r = child_rect(first);
    if (move) {
      const RECT at = axis.rect(main, cross, 0, 0);
      SetWindowPos(first, nullptr, at.left, at.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    main += axis.length(r) + 1;
  }
  return main;
}

// The window whose place along the bar decides whether an item shows.
HWND placed_window(const ToolbarItem& item) {
  return static_cast<HWND>(item.type == TBI_SPIN && item.second_window ? item.second_window : item.first_window);
}

void show_item(const ToolbarItem& item, bool show) {
  for (void* w : {item.first_window, item.second_window})
    if (w) ShowWindow(static_cast<HWND>(w), show ? SW_SHOWNA : SW_HIDE);
}

HWND scroll_button(HWND toolbar, int id, int bitmap, const RECT& r) {
  HWND button = GetDlgItem(toolbar, id);
  if (button) {
    SetWindowPos(button, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return button;
  }
  char spec[BUTTON_SPEC_MAX + 1];
  std::snprintf(spec, sizeof spec, "-,%d,0,0,%d,%d,100,100,%d", static_cast<int>(SCROLL_BUTTON_STYLE), bitmap,
                bitmap + SCROLL_DISABLED_OFFSET, TOOLBAR_SCROLL_TIP_STRING);
  button = create_button(toolbar, &r, id, spec, toolbar_class_module());
  if (button) SetWindowPos(button, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return button;
}

}  // namespace

int load_toolbar(HWND toolbar, ToolbarState& s, WPARAM flags, const char* text) {
  // New lines are added to what the lists hold. A file that can be opened wins over the text; with
  // neither, the load stops before building anything. TBL_EXISTING skips the reading so that
  // switch_group can rebuild from stored items.
  if (!(flags & TBL_EXISTING)) {
    const bool from_file = read_file(s);
    if (!from_file) {
      if (!text) return 0;
      for_each_definition_line(text, add_line, &s);
    }
  }
  HWND parent = GetParent(toolbar);
  // toolbar_parent_proc answers the query with 1, so a second toolbar of the same parent does not
  // subclass it again. That would store our procedure as its own predecessor and make it call
  // itself without end.
  if ((s.style & (TBS_FOLLOW_PARENT | TBS_PARENT_ENABLE)) && parent && !s.subclasses_parent &&
      SendMessageA(parent, NTBM_PARENTQUERY, 0, 0) == 0) {
    const LONG_PTR old = SetWindowLongPtrA(parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(toolbar_parent_proc));
    // Has to be in place before the parent gets another message, because toolbar_parent_proc
    // returns 0 without passing the message on when the property is missing.
    SetPropA(parent, TOOLBAR_PARENT_PROPERTY, reinterpret_cast<HANDLE>(old));
  }
  // Set even when another toolbar did the subclassing; release_parent keeps the hook while a
  // sibling has this mark.
  if (s.style & (TBS_FOLLOW_PARENT | TBS_PARENT_ENABLE)) s.subclasses_parent = true;
  s.group_list = &s.lists[s.group];
  const int largest = build_group(toolbar, s);
  if ((s.style & TBS_RADIO) && s.group_list->first) {
    const ToolbarItem& first = *item_of(s.group_list, s.group_list->first);
    if (first.first_window) SendMessageA(static_cast<HWND>(first.first_window), BBM_SETCHECK, 1, 0);
  }
  // Buttons 24 thick with a cross margin of 3 make a bar of 30. A group without windows gives 0
  // and leaves the size alone.
  if (largest && !(s.style & TBS_NO_RESIZE)) fit_toolbar_to_parent(toolbar, s, largest + 2 * s.cross_margin);
  if (IsWindowVisible(toolbar)) {
    update_scroll_buttons(toolbar, s);
    repaint_toolbar_edges(toolbar, s);
  }
  return largest;
}

void fit_toolbar_to_parent(HWND toolbar, const ToolbarState& s, int cross_size) {
  const bool vertical = toolbar_vertical(s);
  RECT client;
  GetClientRect(toolbar, &client);
  if (!(s.style & TBS_FIT_PARENT)) {
    const int length = (vertical ? client.bottom : client.right) - 1;
    SetWindowPos(toolbar, nullptr, 0, 0, vertical ? cross_size : length, vertical ? length : cross_size,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
  RECT parent;
  GetClientRect(GetParent(toolbar), &parent);
  const bool inset = (s.style & TBS_INSET) != 0;
  // Inset leaves 2 pixels at both ends: in a parent 400 wide a horizontal bar starts at 2 and is
  // 396 long, 3 from the top. Otherwise it spans 0 to 400, 1 from the top.
  if (vertical) {
    SetWindowPos(toolbar, nullptr, inset ? 3 : 1, inset ? 2 : 0, cross_size, parent.bottom - (inset ? 4 : 0),
                 SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    SetWindowPos(toolbar, nullptr, inset ? 2 : 0, inset ? 3 : 1, parent.right - (inset ? 4 : 0), cross_size,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void position_group(HWND toolbar, ToolbarState& s) {
  walk_group(s, true);
  update_scroll_buttons(toolbar, s);
}

int group_length(HWND toolbar, ToolbarState& s) { return walk_group(s, false) + 1; }

void update_scroll_buttons(HWND toolbar, ToolbarState& s) {
  const Axis axis{toolbar_vertical(s)};
  for (int id : {TOOLBAR_FORWARD_ID, TOOLBAR_BACK_ID})
    if (HWND button = GetDlgItem(toolbar, id)) ShowWindow(button, SW_HIDE);
  int visible = axis.client_length(toolbar) - 2 * s.main_margin;
  bool before = false, after = false;
  LinkedList* list = s.group_list;
  for (ListNode* node = list ? list->first : nullptr; node; node = node->next) {
    HWND w = placed_window(*item_of(list, node));
    if (!w) continue;
    const RECT r = child_rect(w);
    // This first pass, against the full length, finds out which scroll buttons are needed. Layout
    // starts at a main margin of 1 or 3, so a start of 0 or less means the item was scrolled off
    // the front.
    if (axis.main_of(r) <= 0) before = true;
    else if (axis.main_end(r) >= visible - 1) after = true;
  }
  // The scroll buttons take their room before the second pass hides what no longer fits. With 198
  // visible, one button leaves 184 and two leave 169, the extra pixel being the gap between them.
  if (before) visible -= TOOLBAR_SCROLL_BUTTON;
  if (after) visible -= TOOLBAR_SCROLL_BUTTON;
  if (before && after) visible -= 1;
  s.visible_length = visible;
  for (ListNode* node = list ? list->first : nullptr; node; node = node->next) {
    const ToolbarItem& item = *item_of(list, node);
    HWND w = placed_window(item);
    if (!w) continue;
    const RECT r = child_rect(w);
    show_item(item, axis.main_of(r) > 0 && axis.main_end(r) < visible - 1);
  }
  if (!before && !after) return;
  // In a bar 200 long with a main margin of 1 the end button covers 185 to 199, and a back button
  // beside it 170 to 184. When nothing follows, the back button takes the end place itself.
  const int far_end = axis.client_length(toolbar) - s.main_margin;
  const int thickness = axis.client_thickness(toolbar) - 2 * s.cross_margin;
  const RECT last = axis.rect(far_end - TOOLBAR_SCROLL_BUTTON, s.cross_margin, TOOLBAR_SCROLL_BUTTON, thickness);
  if (after) {
    scroll_button(toolbar, TOOLBAR_FORWARD_ID, FORWARD_BITMAP, last);
    if (before) {
      const RECT previous =
          axis.rect(far_end - 2 * TOOLBAR_SCROLL_BUTTON - 1, s.cross_margin, TOOLBAR_SCROLL_BUTTON, thickness);
      scroll_button(toolbar, TOOLBAR_BACK_ID, BACK_BITMAP, previous);
    }
  } else {
    scroll_button(toolbar, TOOLBAR_BACK_ID, BACK_BITMAP, last);
  }
}

void scroll_toolbar(HWND toolbar, ToolbarState& s, bool forward) {
  const Axis axis{toolbar_vertical(s)};
  LinkedList* list = s.group_list;
  if (!list) return;
  const int visible = s.visible_length;
  int shift = 0;
  bool found = false;
  for (ListNode* node = list->first; node && !found; node = node->next) {
    HWND w = static_cast<HWND>(item_of(list, node)->first_window);
    if (!w) continue;
    const RECT r = child_rect(w);
    // Forward picks the first item cut off at the far end; backward picks the first one starting
    // no more than one visible length before the bar. With visible 184 and cross_margin 1, an item
    // at 176 to 200 gives a shift of -175 and lands at 1.
    const bool candidate =
        forward ? axis.main_end(r) >= visible - 1 && axis.main_of(r) > 0 : axis.main_of(r) >= -visible;
    if (candidate) {
      shift = s.cross_margin - axis.main_of(r);
      found = true;
    }
  }
  if (!found) return;
  int windows = 0;
  for (ListNode* node = list->first; node; node = node->next) {
    const ToolbarItem& item = *item_of(list, node);
    windows += (item.first_window ? 1 : 0) + (item.second_window ? 1 : 0);
  }
  HDWP moves = BeginDeferWindowPos(windows);
  for (ListNode* node = list->first; node; node = node->next) {
    ToolbarItem& item = *item_of(list, node);
    // A separator has no window to move, so its stored centre takes the same shift.
    if (item.type == TBI_SEPARATOR) item.height = static_cast<int16_t>(item.height + shift);
    for (void* w : {item.first_window, item.second_window}) {
      if (!w || !moves) continue;
      const RECT r = child_rect(static_cast<HWND>(w));
      // DeferWindowPos may return a different handle, which must be used from then on, or null on
      // failure, after which the remaining windows are skipped.
      moves = DeferWindowPos(moves, static_cast<HWND>(w), nullptr, r.left + (axis.vertical ? 0 : shift),
                             r.top + (axis.vertical ? shift : 0), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  if (moves) EndDeferWindowPos(moves);
  // Must follow EndDeferWindowPos, since it reads the windows' actual positions.
  update_scroll_buttons(toolbar, s);
  InvalidateRect(toolbar, nullptr, TRUE);
}

void destroy_group_windows(ToolbarState& s, int group) {
  LinkedList* list = &s.lists[group];
  for (ListNode* node = list->first; node; node = node->next) {
    ToolbarItem& item = *item_of(list, node);
    // Handles are cleared so that a second call, as when free_toolbar_groups meets a group already
    // switched away from, does not destroy them twice.
    for (void** w : {&item.first_window, &item.second_window}) {
      if (*w) DestroyWindow(static_cast<HWND>(*w));
      *w = nullptr;
    }
  }
}

void free_toolbar_groups(ToolbarState& s) {
  for (int group = 0; group < TOOLBAR_GROUPS; ++group) {
    destroy_group_windows(s, group);
    LinkedList* list = &s.lists[group];
    // Texts are released before the list, because the nodes lead to them.
    for (ListNode* node = list->first; node; node = node->next) free_toolbar_item_texts(item_of(list, node));
    list_free_all(list);
  }
}
