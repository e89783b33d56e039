/*
 * Turns the window's messages into caret moves, edits, scrolling and notices to the parent. A key
 * may come twice, as WM_KEYDOWN for commands and caret keys and as WM_CHAR for text, so a key
 * spent on a command has its character taken out of the queue. Changes go through the view's
 * Editor and end in acted, which brings the caret into sight and reports the position. Sending to
 * the parent can destroy the control, so it is looked up again by window handle before further
 * use.
 */
#include "platform/ter32/ter32/input.h"

#include "platform/ter32/ter32/commands.h"
#include "platform/ter32/ter32/notify.h"
#include "platform/ter32/ter32/view.h"

#include <windowsx.h>

#include <vector>

namespace ter {

namespace {

using Motion = Editor::Motion;

// The high bit of GetKeyState's SHORT means the key is held, which makes the value negative.
bool down(int key) { return GetKeyState(key) < 0; }

// After the user's action: the caret in sight, the window repainted, the
// parent told.
void acted(HWND hwnd) {
  Control* c = control_of(hwnd);
  if (!c) return;
  c->shown();
  tell_parent(hwnd, TERN_POSITION, 0, 0);
}

// A translated key's character is already on its way; it must not be
// typed as well.
void drop_character(HWND hwnd) {
  // TranslateMessage posted the WM_CHAR before this key press was dispatched, so it already waits
  // in the queue. The loop empties the queue of them, for this window alone.
  MSG msg;
  while (PeekMessageW(&msg, hwnd, WM_CHAR, WM_CHAR, PM_REMOVE | PM_NOYIELD)) {
  }
}

// What a key does by itself; false when it does nothing.
bool own_key(HWND hwnd, UINT key, bool shift, bool ctrl) {
  Control* c = control_of(hwnd);
  if (!c || !c->view) return false;
  Editor& e = c->view->editor();
  switch (key) {
    case VK_LEFT: e.move(ctrl ? Motion::word_left : Motion::left, shift); return true;
    case VK_RIGHT: e.move(ctrl ? Motion::word_right : Motion::right, shift); return true;
    case VK_UP: e.move(Motion::up, shift); return true;
    case VK_DOWN: e.move(Motion::down, shift); return true;
    case VK_HOME: e.move(ctrl ? Motion::doc_start : Motion::row_start, shift); return true;
    case VK_END: e.move(ctrl ? Motion::doc_end : Motion::row_end, shift); return true;
    case VK_PRIOR: e.move(Motion::page_up, shift, c->view->page_height()); return true;
    case VK_NEXT: e.move(Motion::page_down, shift, c->view->page_height()); return true;
    case VK_BACK: e.backspace(ctrl); return true;
    case VK_DELETE:
      // Shift+Delete cuts, and leaves without erasing even when the cut reports failure.
      if (shift) return run_command(hwnd, TER_CMD_CUT, true) != FALSE;
      e.erase_forward(ctrl);
      return true;
    // Insert without Ctrl does nothing here, so key_down does not call acted for it.
    case VK_INSERT: return ctrl && run_command(hwnd, TER_CMD_COPY, true);
    default: break;
  }
  // A plain letter ends here with false; its text arrives later through WM_CHAR. The characters of
  // Ctrl+A, C, X and Z are 1, 3, 24 and 26, which character() drops as below 32.
  if (!ctrl) return false;
  switch (key) {
    case 'A': e.select_all(); return true;
    case 'C': return run_command(hwnd, TER_CMD_COPY, true) != FALSE;
    case 'X': return run_command(hwnd, TER_CMD_CUT, true) != FALSE;
    case 'Z': return run_command(hwnd, TER_CMD_UNDO, true) != FALSE;
    default: return false;  // Ctrl+V and Ctrl+Y are the parent's
  }
}

void key_down(HWND hwnd, UINT key) {
  Control* c = control_of(hwnd);
  if (!c) return;
  bool shift = down(VK_SHIFT), ctrl = down(VK_CONTROL), alt = down(VK_MENU);
  // The accelerator table comes first: a key found there skips the notice with wParam 4 and its
  // own action.
  if (int command = translate_key(c->accelerators, key, shift, ctrl, alt)) {
    drop_character(hwnd);
    // Tab and Shift+Tab are the parent's to act on.
    if (command != TER_CMD_TAB && command != TER_CMD_BACK_TAB) run_command(hwnd, command, true);
    // Null means the window went while the parent handled the notice, so acted is not reached.
    if (!tell_parent(hwnd, TERN_KEY_COMMAND, 1, static_cast<LPARAM>(command))) return;
    acted(hwnd);
    return;
  }
  // Arrows, Home, End and Delete have codes from 35 to 46 and are announced too. Backspace (8) and
  // Tab (9) lie outside the range, so they send no wParam 4 notice.
  if (key == VK_RETURN || key == VK_ESCAPE || (key >= 32 && key <= 254)) {
    if (!tell_parent(hwnd, TERN_KEY_COMMAND, 4, static_cast<LPARAM>(key))) return;
  }
  // own_key fetches the control again, because the parent may have changed it during the notice
  // above.
  if (own_key(hwnd, key, shift, ctrl)) acted(hwnd);
}

void character(HWND hwnd, wchar_t ch) {
  if (ch < 32 && ch != L'\r' && ch != L'\t') return;  // Ctrl combinations and Backspace
  Control* c = control_of(hwnd);
  if (!c) return;
  bool shift_enter = ch == L'\r' && down(VK_SHIFT);
  // Both flags are set before the parent is told, so that a leftover from an earlier character
  // cannot count. If shift_enter_done is true when the parent returns, the line break has been
  // dealt with and must not be typed a second time.
  c->shift_enter_pending = shift_enter;
  c->shift_enter_done = false;
  c = tell_parent(hwnd, TERN_EVENT, 4, static_cast<LPARAM>(ch));
  if (!c) return;
  bool done = c->shift_enter_done;
  c->shift_enter_pending = c->shift_enter_done = false;
  if (done || c->read_only || !c->view) {
    if (done) acted(hwnd);
    return;
  }
  // Enter arrives as a lone carriage return but is typed as the pair CR LF.
  std::u16string text = ch == L'\r' ? u"\r\n" : std::u16string(1, static_cast<char16_t>(ch));
  if (c->view->editor().type(text)) acted(hwnd);
}

void mouse(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  Control* c = control_of(hwnd);
  if (!c || !c->view) return;
  View& v = *c->view;
  // Window coordinates become layout coordinates once, for the editor and for link lookups;
  // scrolling and the right-button notice use the raw ones.
  POINT p = v.to_layout(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
  switch (message) {
    case WM_LBUTTONDOWN:
      SetFocus(hwnd);
      // SetFocus delivers WM_SETFOCUS before it returns, and that tells the parent. The control
      // may be gone by now, so it is fetched anew and v is no longer used.
      if (!(c = control_of(hwnd)) || !c->view) return;
      c->view->editor().press(p.x, p.y, (wparam & MK_SHIFT) != 0);
      c->view->dragging = true;
      // Capture keeps the mouse moves coming when the pointer leaves the window, which scrolling
      // during a drag depends on.
      SetCapture(hwnd);
      acted(hwnd);
      return;
    case WM_LBUTTONDBLCLK:
      v.editor().select_word_at(p.x, p.y);
      v.dragging = true;
      SetCapture(hwnd);
      acted(hwnd);
      return;
    case WM_MOUSEMOVE: {
      // The button state is tested as well, so a drag flag left set does not extend the selection
      // while no button is held.
      if (v.dragging && (wparam & MK_LBUTTON)) {
        Pos before = c->doc.caret;
        v.editor().drag(p.x, p.y);
        // Outside the window the text scrolls towards the pointer.
        RECT client{};
        GetClientRect(hwnd, &client);
        // The macro keeps the sign, so a pointer above the window gives a negative y. With a
        // client height of 400, -1 scrolls up a line, 400 scrolls down a line, and 0 to 399 do not
        // scroll.
        int y = GET_Y_LPARAM(lparam);
        if (y < 0) v.scroll_by_lines(-1);
        else if (y >= client.bottom) v.scroll_by_lines(1);
        if (!(c->doc.caret == before)) InvalidateRect(hwnd, nullptr, FALSE);
        return;
      }
      std::optional<Pos> on = v.layout().char_at(p.x, p.y);
      uint32_t link = on ? c->doc.line(on->line).attrs[on->column].link : 0;
      hover_link(hwnd, link);
      return;
    }
    case WM_LBUTTONUP: {
      // Remembered first, because ReleaseCapture sends WM_CAPTURECHANGED at once and that clears
      // the flag too. A release whose press was not seen here then does nothing.
      bool was = v.dragging;
      v.dragging = false;
      if (GetCapture() == hwnd) ReleaseCapture();
      if (!(c = control_of(hwnd)) || !c->view || !was) return;
      if (c->has_selection()) {
        acted(hwnd);
        return;
      }
      // A click on a link follows it.
      std::optional<Pos> on = c->view->layout().char_at(p.x, p.y);
      if (on && c->doc.line(on->line).attrs[on->column].link) follow_link(hwnd, *on);
      return;
    }
    case WM_RBUTTONUP: tell_parent(hwnd, TERN_EVENT, 6, MAKELPARAM(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam))); return;
    default: return;
  }
}

void scroll(HWND hwnd, WPARAM wparam) {
  Control* c = control_of(hwnd);
  if (!c || !c->view) return;
  View& v = *c->view;
  int32_t page = v.page_height(), y = v.scroll_y();
  switch (LOWORD(wparam)) {
    case SB_LINEUP: v.scroll_by_lines(-1); return;
    case SB_LINEDOWN: v.scroll_by_lines(1); return;
    case SB_PAGEUP: y -= page; break;
    case SB_PAGEDOWN: y += page; break;
    case SB_TOP: y = 0; break;
    case SB_BOTTOM: y = INT32_MAX / 4; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      // The message itself carries just 16 bits of position: 70000 would arrive as 4464.
      // GetScrollInfo gives the full 32-bit value.
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      info.fMask = SIF_TRACKPOS;
      GetScrollInfo(hwnd, SB_VERT, &info);
      y = info.nTrackPos;
      break;
    }
    default: return;
  }
  v.scroll_to(0, y);
}

}  // namespace

int translate_key(HACCEL table, UINT key, bool shift, bool ctrl, bool alt) {
  if (!table) return 0;
  // With no buffer the call returns the number of entries, which sizes the vector for the second
  // call.
  int count = CopyAcceleratorTableW(table, nullptr, 0);
  if (count <= 0) return 0;
  std::vector<ACCEL> entries(count);
  CopyAcceleratorTableW(table, entries.data(), count);
  for (const ACCEL& a : entries) {
    // Entries without FVIRTKEY hold character codes, not key codes, and are passed over.
    if (!(a.fVirt & FVIRTKEY) || a.key != key) continue;
    // The modifiers must match exactly: an entry for Ctrl+B is not hit by Ctrl+Shift+B. The first
    // matching entry wins.
    if (((a.fVirt & FSHIFT) != 0) != shift || ((a.fVirt & FCONTROL) != 0) != ctrl || ((a.fVirt & FALT) != 0) != alt)
      continue;
    return a.cmd;
  }
  return 0;
}

bool handle_input(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) {
  result = 0;
  switch (message) {
    // Inside a dialog this keeps Tab, Enter and the arrows from being used for moving between
    // controls.
    case WM_GETDLGCODE: result = DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB; return true;
    case WM_KEYDOWN: key_down(hwnd, static_cast<UINT>(wparam)); return true;
    case WM_CHAR: character(hwnd, static_cast<wchar_t>(wparam)); return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_RBUTTONUP: mouse(hwnd, message, wparam, lparam); return true;
    case WM_CAPTURECHANGED:
      if (Control* c = control_of(hwnd); c && c->view) c->view->dragging = false;
      return true;
    case WM_SETCURSOR:
      // Over the scroll bar or border the answer is false, which leaves the cursor to the caller.
      if (LOWORD(lparam) == HTCLIENT) {
        Control* c = control_of(hwnd);
        bool link = c && c->view && c->view->hovered_link;
        SetCursor(LoadCursorW(nullptr, link ? IDC_HAND : IDC_IBEAM));
        result = TRUE;
        return true;
      }
      return false;
    case WM_MOUSEWHEEL:
      // Multiplying before dividing keeps parts of a notch: a delta of 120 gives -3 lines, 40
      // gives -1.
      if (Control* c = control_of(hwnd); c && c->view)
        c->view->scroll_by_lines(-3 * GET_WHEEL_DELTA_WPARAM(wparam) / WHEEL_DELTA);
      return true;
    case WM_VSCROLL: scroll(hwnd, wparam); return true;
    case WM_SETFOCUS:
      if (Control* c = control_of(hwnd); c && c->view) {
        c->view->focused = true;
        InvalidateRect(hwnd, nullptr, FALSE);
        // The notice is the last step, since c may be invalid after it.
        tell_parent(hwnd, TERN_EVENT, 12, 0);
      }
      return true;
    case WM_KILLFOCUS:
      if (Control* c = control_of(hwnd); c && c->view) {
        c->view->focused = false;
        InvalidateRect(hwnd, nullptr, FALSE);
      }
      return true;
    default: return false;
  }
}

}  // namespace ter
