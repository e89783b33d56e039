/*
 * Registers the two toolbar window classes, creates toolbars and answers the messages sent to
 * them. Creation runs as a series of messages: path, style, group and module are stored first,
 * because NTBM_LOAD then uses them to build the buttons, and a posted NTBM_SHOW makes the bar
 * visible. toolbar_proc sets up and tears down the window's ToolbarState, and message() hands the
 * traffic in between to helpers that mostly work on the list in group_list. Button commands go out
 * through toolbar_notify, to a callback or the parent. A parent can also be subclassed, so that
 * its resizing and enabling reach its toolbars.
 */
#include "base/toolbar.h"

#include <cctype>
#include <cstring>

#include "base/bitmap_button.h"
#include "base/controls_internal.h"
#include "base/toolbar_internal.h"
#include "base/window_classes.h"
#include "base/window_rects.h"
#include "boundary/guard.h"

namespace {

constexpr int FOCUS_CHILD = 101;
constexpr int TIP_TEXT = 127;

HINSTANCE classes_module = nullptr;

int track_with_system(HMENU menu, int x, int y, HWND owner) {
  return static_cast<int>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, x, y, 0, owner, nullptr));
}
ToolbarMenuTracker menu_tracker = track_with_system;

bool is_toolbar(HWND window) {
  // The buffer has one byte more than the longer name needs. GetClassNameA cuts a name to fit, so
  // with an exact fit a class whose name merely begins with ZT_NTLBART would be cut to those 10
  // characters and match; here an 11th is kept and the comparison fails.
  char name[sizeof TOOLBAR_TRANSPARENT_CLASS + 1];
  if (!GetClassNameA(window, name, sizeof name)) return false;
  return !std::strcmp(name, TOOLBAR_CLASS) || !std::strcmp(name, TOOLBAR_TRANSPARENT_CLASS);
}

void apply_style(ToolbarState& s, DWORD style) {
  // The edge flags count only together with TBS_KEEP_EDGES and are cleared before the style is
  // stored and the margins are worked out. Style 0x6 therefore becomes 0 with both margins 1,
  // 0x1006 gives 3 and 3, and 0x200 gives a cross margin of 3 and a main margin of 1.
  if (!(style & TBS_KEEP_EDGES)) style &= ~(TBS_LONG_EDGES | TBS_END_EDGES);
  s.style = style;
  s.cross_margin = (style & (TBS_LONG_EDGES | TBS_DOUBLE_BOTTOM)) ? 3 : 1;
  s.main_margin = (style & TBS_END_EDGES) ? 3 : 1;
}

void init_state(ToolbarState& s) {
  for (LinkedList& list : s.lists) list_init(&list, sizeof(ToolbarItem), LIST_MODE_COPY, 0);
  s.background = GetSysColor(COLOR_BTNFACE);
  s.group_list = &s.lists[0];
}

// Another toolbar of the parent, other than this one, that needs the subclass.
bool sibling_needs_subclass(HWND parent, HWND toolbar) {
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    // The asking toolbar may still be among the parent's children and is passed over, or it would
    // keep the subclass alive for itself.
    if (child == toolbar || !is_toolbar(child)) continue;
    const ToolbarState* other = toolbar_state(child);
    if (other && other->subclasses_parent) return true;
  }
  return false;
}

// The last toolbar of the parent that subclassed it puts the parent's own
// procedure back, and only while ours is still the parent's procedure: a
// later subclass of someone else's keeps working and keeps calling ours.
void release_parent(HWND toolbar, const ToolbarState& s) {
  HWND parent = GetParent(toolbar);
  if (!s.subclasses_parent || !parent || !GetPropA(parent, TOOLBAR_PARENT_PROPERTY)) return;
  if (sibling_needs_subclass(parent, toolbar)) return;
  // Leaving here keeps the property too: toolbar_parent_proc looks up the earlier procedure there
  // for the messages it still receives.
  if (GetWindowLongPtrA(parent, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(toolbar_parent_proc)) return;
  const LONG_PTR old = reinterpret_cast<LONG_PTR>(RemovePropA(parent, TOOLBAR_PARENT_PROPERTY));
  SetWindowLongPtrA(parent, GWLP_WNDPROC, old);
}

void enable_window(void* window, bool enable) {
  if (window) EnableWindow(static_cast<HWND>(window), enable ? TRUE : FALSE);
}

LRESULT enable_command(ToolbarState& s, WPARAM command, bool enable) {
  LinkedList* list = s.group_list;
  for (ListNode* node = list->first; node; node = node->next) {
    ToolbarItem& item = *item_of(list, node);
    if (item.command != static_cast<uint16_t>(command)) continue;
    enable_window(item.first_window, enable);
    enable_window(item.second_window, enable);
    // The flag is kept for items without a window too. hot_key then skips a disabled shortcut, and
    // enable_all leaves a disabled button disabled.
    item.flags = enable ? (item.flags & ~TBI_DISABLED) : (item.flags | TBI_DISABLED);
  }
  return 0;
}

LRESULT enable_all(ToolbarState& s, bool enable) {
  LinkedList* list = s.group_list;
  for (ListNode* node = list->first; node; node = node->next) {
    const ToolbarItem& item = *item_of(list, node);
    // The item's own flag is read but not changed, so disabling the whole bar and enabling it
    // again leaves a command off that NTBM_ENABLECOMMAND had switched off.
    const bool on = enable && !(item.flags & TBI_DISABLED);
    enable_window(item.first_window, on);
    enable_window(item.second_window, on);
  }
  return 0;
}

LRESULT hot_key(HWND toolbar, ToolbarState& s, WPARAM character) {
  int key = static_cast<int>(character);
  // toupper is defined for unsigned char values and EOF, so other input must not reach it. Inside
  // the range, 'a' (97) becomes 'A' (65) before the comparison.
  if (key > 32 && key < 128) key = std::toupper(key);
  LinkedList* list = s.group_list;
  for (ListNode* node = list->first; node; node = node->next) {
    const ToolbarItem& item = *item_of(list, node);
    if (item.type != TBI_SHORTCUT && !item.first_window) continue;
    if ((item.flags & TBI_DISABLED) || item.hot_key != key) continue;
    const WPARAM wparam = MAKEWPARAM(item.command, 0);
    const LPARAM lparam = reinterpret_cast<LPARAM>(item.first_window);
    // A callback runs at once, while the parent gets the command by post, after the caller has
    // moved on. Neither way passes through command(), so radio checks are not touched here. A
    // shortcut sends a null window.
    if (s.callback) s.callback(toolbar, s.callback_value, WM_COMMAND, wparam, lparam);
    else PostMessageA(GetParent(toolbar), WM_COMMAND, wparam, lparam);
    return 1;
  }
  return 0;
}

LRESULT get_button(ToolbarState& s, WPARAM id) {
  LinkedList* list = s.group_list;
  for (ListNode* node = list->first; node; node = node->next) {
    HWND first = static_cast<HWND>(item_of(list, node)->first_window);
    if (first && GetDlgCtrlID(first) == static_cast<int>(id)) return reinterpret_cast<LRESULT>(first);
  }
  return 0;
}

LRESULT button_tip(ToolbarState& s, HWND button, char* buffer) {
  if (!buffer) return 0;
  // The buffer must hold BUTTON_TIP_SIZE characters. It is cleared whole so that it reads as empty
  // when no item matches, and because strncpy below adds no terminator to a text of 127 characters
  // or more.
  std::memset(buffer, 0, BUTTON_TIP_SIZE);
  const int id = GetDlgCtrlID(button);
  LinkedList* list = s.group_list;
  for (ListNode* node = list->first; node; node = node->next) {
    const ToolbarItem& item = *item_of(list, node);
    if (item.command != id) continue;
    if (item.tip_id) LoadStringA(toolbar_module(s), item.tip_id, buffer, BUTTON_TIP_SIZE);
    else if (item.tooltip) std::strncpy(buffer, item.tooltip, TIP_TEXT);
    break;
  }
  return 0;
}

bool group_has_items(const ToolbarState& s, int group) { return s.lists[group].first != nullptr; }

void switch_group(HWND toolbar, ToolbarState& s, int group) {
  if (group == s.group || !group_has_items(s, group)) return;
  RECT before;
  GetClientRect(toolbar, &before);
  // Must run while s.group still names the old group. The items stay in their list with null
  // handles, so a later load with TBL_EXISTING can build them again.
  destroy_group_windows(s, s.group);
  s.group = group;
  SendMessageA(toolbar, NTBM_LOAD, TBL_EXISTING, 0);
  PostMessageA(toolbar, NTBM_SHOW, 1, 0);
  RECT after;
  GetClientRect(toolbar, &after);
  // The load may have resized the bar, so the size across it is compared afterwards: a horizontal
  // bar going from 30 to 38 pixels high reports 8.
  const int delta = toolbar_vertical(s) ? after.right - before.right : after.bottom - before.bottom;
  toolbar_notify(toolbar, s, NTBN_GROUPCHANGED, reinterpret_cast<WPARAM>(toolbar), delta);
}

// The group menu at a point in the clicked window's client area.
void context_menu(HWND toolbar, ToolbarState& s, HWND clicked, LPARAM position) {
  if (s.style & TBS_RCLICK_NOTIFY) {
    toolbar_notify(toolbar, s, NTBN_RCLICK, reinterpret_cast<WPARAM>(toolbar), position);
    return;
  }
  int groups = 0;
  for (int g = 0; g < TOOLBAR_GROUPS; ++g) groups += group_has_items(s, g) ? 1 : 0;
  if (groups < 2 && !(s.style & TBS_CUSTOMISE)) return;
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  char text[128];
  for (int g = 0; g < TOOLBAR_GROUPS; ++g) {
    if (!group_has_items(s, g)) continue;
    // A missing string must clear the buffer, or the entry would repeat the name loaded for the
    // group before it.
    if (LoadStringA(toolbar_module(s), TOOLBAR_GROUP_STRING + g, text, sizeof text) <= 0) text[0] = 0;
    AppendMenuA(menu, MF_STRING, TOOLBAR_GROUP_COMMAND + g, text);
  }
  if (s.style & TBS_CUSTOMISE) {
    if (groups) AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    if (LoadStringA(toolbar_module(s), TOOLBAR_CUSTOMISE_STRING, text, sizeof text) <= 0) text[0] = 0;
    AppendMenuA(menu, MF_STRING, TOOLBAR_CUSTOMISE_COMMAND, text);
  }
  // The packed coordinates are signed: 0xFFF6 means -10, where LOWORD alone would give 65526.
  POINT at{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
  ClientToScreen(clicked, &at);
  const int command = menu_tracker(menu, at.x, at.y, toolbar);
  DestroyMenu(menu);
  if (command) SendMessageA(toolbar, WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

LRESULT command(HWND toolbar, ToolbarState& s, WPARAM wparam, LPARAM lparam) {
  const int id = LOWORD(wparam);
  // The toolbar's own ids are taken out first and do not reach the parent or callback; 15050 to
  // 15054 select groups 0 to 4.
  if (id >= TOOLBAR_GROUP_COMMAND && id < TOOLBAR_GROUP_COMMAND + TOOLBAR_GROUPS) {
    switch_group(toolbar, s, id - TOOLBAR_GROUP_COMMAND);
    return 0;
  }
  if (id == TOOLBAR_CUSTOMISE_COMMAND) {
    MessageBeep(MB_OK);
    return 0;
  }
  if (id == TOOLBAR_FORWARD_ID || id == TOOLBAR_BACK_ID) {
    scroll_toolbar(toolbar, s, id == TOOLBAR_FORWARD_ID);
    return 0;
  }
  // A zero lparam means no button is behind the command, and the checks stay as they are.
  // Otherwise checked children are cleared before the sender is set; the reverse order would clear
  // the sender as well.
  if ((s.style & TBS_RADIO) && lparam) {
    for (HWND child = GetWindow(toolbar, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
      if (SendMessageA(child, BBM_GETCHECK, 0, 0) == 1) SendMessageA(child, BBM_SETCHECK, 0, 0);
    SendMessageA(reinterpret_cast<HWND>(lparam), BBM_SETCHECK, 1, 0);
  }
  return toolbar_notify(toolbar, s, WM_COMMAND, wparam, lparam);
}

void paint(HWND toolbar, const ToolbarState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(toolbar, &ps);
  paint_toolbar_background(toolbar, s, dc);
  paint_toolbar_edges(toolbar, s, dc);
  EndPaint(toolbar, &ps);
}

LRESULT message(HWND toolbar, ToolbarState& s, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case NTBM_GETBUTTON: return get_button(s, wparam);
    case NTBM_ENABLECOMMAND: return enable_command(s, wparam, lparam != 0);
    case NTBM_HOTKEY: return hot_key(toolbar, s, wparam);
    case NTBM_GETGROUP: return s.group;
    case NTBM_ENABLEALL: return enable_all(s, wparam != 0);
    case NTBM_SETGROUP:
      // This stores just the index; group_list follows at the next NTBM_LOAD. An index outside 0
      // to 4 is ignored.
      if (lparam >= 0 && lparam < TOOLBAR_GROUPS) s.group = static_cast<int>(lparam);
      return 0;
    case NTBM_LOAD: return load_toolbar(toolbar, s, wparam, reinterpret_cast<const char*>(lparam));
    case NTBM_SETPATH: {
      const char* path = reinterpret_cast<const char*>(lparam);
      // At most 127 characters are kept, followed by a zero. A null path stores an empty one,
      // which makes load_toolbar turn to the definition text.
      const size_t n = path ? strnlen(path, sizeof s.path - 1) : 0;
      std::memcpy(s.path, path ? path : "", n);
      s.path[n] = 0;
      return 0;
    }
    case NTBM_SETSTYLE: apply_style(s, static_cast<DWORD>(lparam)); return 0;
    case NTBM_SHOW:
      if (wparam) ShowWindow(toolbar, SW_SHOW);
      position_group(toolbar, s);
      repaint_toolbar_edges(toolbar, s);
      return 0;
    case NTBM_SETMODULE: s.module = reinterpret_cast<HINSTANCE>(lparam); return 0;
    case NTBM_GETLENGTH: return group_length(toolbar, s);
    case NTBM_SETCALLBACK: s.callback = reinterpret_cast<ToolbarCallback>(lparam); return 0;
    case NTBM_SETCALLBACKDATA: s.callback_value = lparam; return 0;
    case BBN_GETTIP: return button_tip(s, reinterpret_cast<HWND>(wparam), reinterpret_cast<char*>(lparam));
    case BBN_RCLICK: context_menu(toolbar, s, reinterpret_cast<HWND>(wparam), lparam); return 0;
    case WM_RBUTTONDOWN: context_menu(toolbar, s, toolbar, lparam); return 0;
    case WM_COMMAND: return command(toolbar, s, wparam, lparam);
    case WM_SETFOCUS: SetFocus(GetDlgItem(toolbar, FOCUS_CHILD)); return 0;
    case WM_SETCURSOR: SetCursor(LoadCursor(nullptr, IDC_ARROW)); return TRUE;
    case WM_SIZE:
      if (IsWindowVisible(toolbar)) {
        update_scroll_buttons(toolbar, s);
        repaint_toolbar_edges(toolbar, s);
      }
      return 0;
    case WM_SHOWWINDOW:
      if (wparam) {
        update_scroll_buttons(toolbar, s);
        repaint_toolbar_edges(toolbar, s);
      }
      return 0;
    case WM_ERASEBKGND: paint_toolbar_background(toolbar, s, reinterpret_cast<HDC>(wparam)); return 1;
    case WM_PAINT: paint(toolbar, s); return 0;
  }
  return DefWindowProcA(toolbar, msg, wparam, lparam);
}

LRESULT CALLBACK toolbar_proc(HWND toolbar, UINT msg, WPARAM wparam, LPARAM lparam) {
  return boundary::Guard("toolbar_proc", LRESULT(0), [&] {
    return with_window_state<ToolbarState>(toolbar, msg, wparam, lparam, true, [&](ToolbarState& s) -> LRESULT {
      if (msg == WM_CREATE) {
        init_state(s);
        return 0;
      }
      if (msg == WM_DESTROY) {
        release_parent(toolbar, s);
        // WM_DESTROY reaches a window before its children are destroyed, so the button windows
        // still exist when the groups are freed.
        free_toolbar_groups(s);
        return 0;
      }
      return message(toolbar, s, msg, wparam, lparam);
    });
  });
}

// The toolbars of the parent that follow its size or its enabling.
template <class Each>
void each_following_toolbar(HWND parent, Each each) {
  // The next sibling is read after the callback returns, so each must not destroy the toolbar or
  // change its place in the z-order. One user resizes with SWP_NOZORDER, the other just posts.
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!is_toolbar(child)) continue;
    if (ToolbarState* s = toolbar_state(child)) each(child, *s);
  }
}

}  // namespace

ToolbarState* toolbar_state(HWND toolbar) { return window_state<ToolbarState>(toolbar); }

HINSTANCE toolbar_class_module() { return classes_module ? classes_module : base_class_module(); }

HINSTANCE toolbar_module(const ToolbarState& s) { return s.module ? s.module : base_own_module(); }

LRESULT toolbar_notify(HWND toolbar, const ToolbarState& s, UINT message, WPARAM wparam, LPARAM lparam) {
  if (s.callback) return s.callback(toolbar, s.callback_value, message, wparam, lparam);
  return SendMessageA(GetParent(toolbar), message, wparam, lparam);
}

LRESULT CALLBACK toolbar_parent_proc(HWND parent, UINT msg, WPARAM wparam, LPARAM lparam) {
  return boundary::Guard("toolbar_parent_proc", LRESULT(0), [&]() -> LRESULT {
    // Answered before the property is looked up; load_toolbar asks this to avoid subclassing the
    // same parent twice.
    if (msg == NTBM_PARENTQUERY) return 1;
    const auto old = reinterpret_cast<WNDPROC>(GetPropA(parent, TOOLBAR_PARENT_PROPERTY));
    if (!old) return 0;
    if (msg == WM_SIZE) {
      each_following_toolbar(parent, [](HWND toolbar, ToolbarState& s) {
        if ((s.style & TBS_FOLLOW_PARENT) && (s.style & TBS_FIT_PARENT)) {
          RECT client;
          GetClientRect(toolbar, &client);
          // The present thickness is handed back in, so just the length follows the parent. This
          // happens before the parent's earlier procedure sees WM_SIZE.
          fit_toolbar_to_parent(toolbar, s, toolbar_vertical(s) ? client.right : client.bottom);
        }
      });
    } else if (msg == NTBM_PARENTENABLE) {
      each_following_toolbar(parent, [wparam](HWND toolbar, ToolbarState& s) {
        if (s.style & TBS_PARENT_ENABLE) PostMessageA(toolbar, NTBM_ENABLEALL, wparam, 0);
      });
    }
    return CallWindowProcA(old, parent, msg, wparam, lparam);
  });
}

int register_toolbar_classes(HINSTANCE module) {
  WNDCLASSA wc = control_class(TOOLBAR_CLASS, toolbar_proc, module);
  // COLOR_BTNFACE + 1 is the Windows form for naming a system colour in place of a brush. The same
  // structure then serves the second class, with no brush.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  HINSTANCE registered = register_base_class(wc);
  wc.hbrBackground = nullptr;
  wc.lpszClassName = TOOLBAR_TRANSPARENT_CLASS;
  if (!registered || !register_base_class(wc)) return 0;
  classes_module = registered;
  return 1;
}

HWND create_toolbar_ex(DWORD style, HWND parent, const RECT* rect, int id, const char* text, const char* path,
                       int group, HINSTANCE module) {
  if (!rect || !register_toolbar_classes(nullptr)) return nullptr;
  const char* name = (style & TBS_TRANSPARENT) ? TOOLBAR_TRANSPARENT_CLASS : TOOLBAR_CLASS;
  const DWORD window_style = WS_CHILD | ((style & TBS_NO_TABSTOP) ? 0 : WS_TABSTOP);
  HWND toolbar = CreateWindowExA(0, name, "", window_style, rect->left, rect->top, rect->right - rect->left,
                                 rect->bottom - rect->top, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 base_class_instance(name), nullptr);
  if (!toolbar) return nullptr;
  // Order matters from here: loading reads the path, takes margins and parent options from the
  // style, picks its list by group and fetches resources from the module. A group outside 0 to 4
  // leaves group 0 current.
  if (path) SendMessageA(toolbar, NTBM_SETPATH, 0, reinterpret_cast<LPARAM>(path));
  SendMessageA(toolbar, NTBM_SETSTYLE, 0, static_cast<LPARAM>(style));
  SendMessageA(toolbar, NTBM_SETGROUP, 0, group);
  SendMessageA(toolbar, NTBM_SETMODULE, 0, reinterpret_cast<LPARAM>(module));
  SendMessageA(toolbar, NTBM_LOAD, 0, reinterpret_cast<LPARAM>(text));
  // Posted, so the caller can still install a callback before the bar appears. With TBS_HIDDEN the
  // bar stays hidden until NTBM_SHOW is sent.
  if (!(style & TBS_HIDDEN)) PostMessageA(toolbar, NTBM_SHOW, 1, 0);
  return toolbar;
}

HWND create_toolbar(DWORD style, HWND parent, const RECT* rect, int id, const char* text, const char* path, int group) {
  return create_toolbar_ex(style, parent, rect, id, text, path, group, base_own_module());
}

HWND create_toolbar_over_item_ex(DWORD style, HWND dialog, int item, int id, const char* text, const char* path,
                                 int group, HINSTANCE module) {
  if (!dialog) return nullptr;
  RECT rect;
  get_child_rect(GetDlgItem(dialog, item), &rect);
  return create_toolbar_ex(style, dialog, &rect, id, text, path, group, module);
}

HWND create_toolbar_over_item(DWORD style, HWND dialog, int item, int id, const char* text, const char* path,
                              int group) {
  return create_toolbar_over_item_ex(style, dialog, item, id, text, path, group, base_own_module());
}

HWND reload_toolbar(HWND toolbar, const char* text) {
  ToolbarState* s = toolbar_state(toolbar);
  if (!s) return nullptr;
  // Loading appends to the lists, so the old items have to go first. The current group, path,
  // style and parent subclass are kept.
  free_toolbar_groups(*s);
  SendMessageA(toolbar, NTBM_LOAD, 0, reinterpret_cast<LPARAM>(text));
  InvalidateRect(toolbar, nullptr, TRUE);
  // Repeated here because load_toolbar returns early when there is neither file nor text.
  update_scroll_buttons(toolbar, *s);
  repaint_toolbar_edges(toolbar, *s);
  return toolbar;
}

ToolbarMenuTracker set_toolbar_menu_tracker(ToolbarMenuTracker tracker) {
  const ToolbarMenuTracker previous = menu_tracker;
  // Null puts the system tracker back, so menu_tracker can be called without a check.
  menu_tracker = tracker ? tracker : track_with_system;
  return previous;
}
