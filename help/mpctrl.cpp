// The multi-page pane control: pages made from dialog templates, the tab
// strip, page changes with their notifications and slides, the remembered
// focus of each page and the background sampled from the parent.
#include <algorithm>
#include <string>

#include "base/tab_control.h"
#include "base/win_handles.h"
#include "base/window_classes.h"
#include "boundary/guard.h"
#include "help/module_pin.h"
#include "help/mpctrl_internal.h"

namespace {

constexpr DWORD SLIDE_PAUSE = 10;
// Messages in this range, both ends included, go to the current page when MPCTRL_FORWARD is set.
constexpr UINT FORWARD_FIRST = 7273, FORWARD_LAST = 7294;

// The state pointer lives in the window's extra bytes. It is null until build stores it and again
// from WM_NCDESTROY on, so callers have to test it.
mpctrl_state* state_of(HWND control) { return reinterpret_cast<mpctrl_state*>(GetWindowLongPtrA(control, 0)); }

HWND create_page(HWND control, const mpctrl_state& s, mpctrl_page& page) {
  if ((page.flags & MPPAGE_UNICODE) || (s.flags & MPCTRL_UNICODE)) {
    wchar_t name[64];
    if (!MultiByteToWideChar(CP_ACP, 0, page.template_name, -1, name, 64)) return nullptr;
    page.page = CreateDialogParamW(page.instance, name, control, page.procedure, 0);
  } else {
    page.page = CreateDialogParamA(page.instance, page.template_name, control, page.procedure, 0);
  }
  // A template may make its dialog visible; a page stays hidden until it is selected.
  if (page.page) ShowWindow(page.page, SW_HIDE);
  return page.page;
}

void place_current(HWND control, const mpctrl_state& s) {
  const mpctrl_page& page = s.pages[size_t(s.current)];
  if (!page.page) return;
  RECT client;
  GetClientRect(control, &client);
  // The page gets what the strip leaves: a 300 x 200 client area with a strip of 24 puts it at y
  // 24 with a height of 176.
  MoveWindow(page.page, 0, s.tab_height, client.right, client.bottom - s.tab_height, TRUE);
}

// Moves both pages sideways in steps of w, rule A to the right and rule B to the left. With a
// client width of 700, w is 100: under A the old page goes from 100 to 700 and the new one from
// -700 to -100. The last step stops short of x 0, and place_current in select_page closes the gap.
void slide(HWND control, const mpctrl_state& s, HWND old_page, HWND new_page, mpctrl_slide rule) {
  RECT client;
  GetClientRect(control, &client);
  int w = client.right / MPCTRL_SLIDE_STEPS;
  RECT old_rect;
  GetWindowRect(old_page, &old_rect);
  // SetWindowPos takes a child's position in its parent's client coordinates, so the screen
  // rectangle is converted first.
  MapWindowPoints(nullptr, control, reinterpret_cast<POINT*>(&old_rect), 2);
  int y_old = old_rect.top, y_new = s.tab_height;
  // The new page is parked outside the client area before it is shown, so it does not flash over
  // the old one.
  SetWindowPos(new_page, nullptr, rule == mpctrl_slide::a ? -client.right - 5 : client.right + 5, y_new, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(new_page, SW_SHOWNA);
  // Rule A steps i = 1 .. 7, rule B i = 8 down to 1.
  int first = rule == mpctrl_slide::a ? 1 : MPCTRL_SLIDE_STEPS + 1,
      last = rule == mpctrl_slide::a ? MPCTRL_SLIDE_STEPS : 1;
  int direction = rule == mpctrl_slide::a ? 1 : -1;
  // The end test sits after the drawing because the last step must be drawn too and the count can
  // run either way.
  for (int i = first;; i += direction) {
    int old_x = rule == mpctrl_slide::a ? i * w : (i - 8) * w;
    int new_x = rule == mpctrl_slide::a ? (i - 8) * w : i * w;
    SetWindowPos(old_page, nullptr, old_x, y_old, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(new_page, nullptr, new_x, y_new, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // No messages are handled during the loop, so each step has to be painted at once.
    RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Sleep(SLIDE_PAUSE);
    if (i == last) break;
  }
}

// Returns 0 when the page cannot be selected, 1 when it is already current, and otherwise the new
// page's window.
LRESULT select_page(HWND control, mpctrl_state& s, int n, LPARAM select_flags) {
  if (n < 0 || n >= s.count) return 0;
  if (n == s.current) return 1;
  mpctrl_page& next = s.pages[size_t(n)];
  // A lazy page is made on its first selection, before anyone is notified, so a failure leaves the
  // old page current and untouched.
  if (!next.page) {
    if (!(next.flags & MPPAGE_LAZY) || !create_page(control, s, next)) return 0;
  }
  int old = s.current;
  HWND old_page = s.pages[size_t(old)].page;
  // Each receiver may mute the ones after it; the change happens regardless.
  if (SendMessageA(GetParent(control), WM_MPCTRL_PAGE_CHANGE, WPARAM(old), n) != MPCTRL_MUTE && old_page &&
      SendMessageA(old_page, WM_MPCTRL_PAGE_CHANGE, WPARAM(old), n) != MPCTRL_MUTE)
    SendMessageA(next.page, WM_MPCTRL_PAGE_CHANGE, WPARAM(old), n);
  mpctrl_slide rule = mpctrl_slide_rule(s.flags, select_flags, old, n);
  if (rule != mpctrl_slide::none && old_page) slide(control, s, old_page, next.page, rule);
  RECT client;
  GetClientRect(control, &client);
  if (old_page) {
    SendMessageA(old_page, WM_MPCTRL_ACTIVATE_PAGE, 0, 0);
    ShowWindow(old_page, SW_HIDE);
    SetWindowPos(old_page, nullptr, client.right + 5, client.bottom + 5, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // The index changes only now, so during the notifications and the slide WM_MPCTRL_GET_CURSEL
  // still answers the old page. place_current reads it and has to come after.
  s.current = n;
  place_current(control, s);
  SendMessageA(next.page, WM_MPCTRL_ACTIVATE_PAGE, 1, 0);
  ShowWindow(next.page, SW_SHOW);
  // The strip shows the page however the change came, from a click or from code.
  if (s.tabs) SendMessageA(s.tabs, TAB_CURRENT, 1, n);
  // Posted, not sent, so the focus moves after the message that caused the change is done. A null
  // last_focus lets set_focus choose.
  PostMessageA(control, WM_MPCTRL_FOCUS, 0, reinterpret_cast<LPARAM>(next.last_focus));
  return reinterpret_cast<LRESULT>(next.page);
}

// Tries the target, then the control the current page remembers, then the page's first child with
// WS_TABSTOP. The handles are tested because their windows may have been destroyed since they were
// stored.
void set_focus(mpctrl_state& s, HWND target) {
  if (target && IsWindow(target)) {
    SetFocus(target);
    return;
  }
  const mpctrl_page& page = s.pages[size_t(s.current)];
  if (page.last_focus && IsWindow(page.last_focus)) {
    SetFocus(page.last_focus);
    return;
  }
  if (!page.page) return;
  for (HWND child = GetWindow(page.page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (GetWindowLongA(child, GWL_STYLE) & WS_TABSTOP) {
      SetFocus(child);
      return;
    }
  }
}

LRESULT erase(HWND control, mpctrl_state& s, HDC dc) {
  // The colour is sampled once and then kept. It comes from the parent's pixel just above and left
  // of the control: at (10, 40) that is (9, 39), and at (0, 0) the limits keep it at (0, 0).
  if (!(s.flags & MPCTRL_COLOUR_KNOWN)) {
    HWND parent = GetParent(control);
    RECT r;
    GetWindowRect(control, &r);
    POINT p{r.left, r.top};
    ScreenToClient(parent, &p);
    WindowDC parent_dc(parent);
    s.colour = GetPixel(parent_dc, std::max(0L, p.x - 1), std::max(0L, p.y - 1));
    s.flags |= MPCTRL_COLOUR_KNOWN;
  }
  RECT client;
  GetClientRect(control, &client);
  GdiObject<HBRUSH> brush(CreateSolidBrush(s.colour));
  FillRect(dc, &client, brush);
  return 1;
}

// Copies one int when which is 0 and two otherwise, so out needs room for that many. Without a
// state a read gives zeros and a write does nothing; both return 0.
LRESULT values(mpctrl_state* s, UINT message, WPARAM which, int* out) {
  if (!out) return 0;
  int n = which ? 2 : 1;
  if (!s) {
    if (message == WM_MPCTRL_GET_VALUES) std::fill(out, out + n, 0);
    return 0;
  }
  int* own = which ? s->pair : &s->value;
  if (message == WM_MPCTRL_GET_VALUES) std::copy(own, own + n, out);
  else std::copy(out, out + n, own);
  return 1;
}

LRESULT handle(HWND control, UINT message, WPARAM wparam, LPARAM lparam) {
  mpctrl_state* s = state_of(control);
  // Handled before the null test because values has its own answer for a control without a state.
  if (message == WM_MPCTRL_GET_VALUES || message == WM_MPCTRL_SET_VALUES)
    return values(s, message, wparam, reinterpret_cast<int*>(lparam));
  if (!s) return DefWindowProcA(control, message, wparam, lparam);
  auto page_at = [&](WPARAM index) -> mpctrl_page* {
    // An index of -1 means the current page; other indexes out of range give null, which the
    // callers answer with 0.
    int i = int(index) == -1 ? s->current : int(index);
    return i >= 0 && i < s->count ? &s->pages[size_t(i)] : nullptr;
  };
  switch (message) {
    case WM_MPCTRL_GET_PAGE: {
      mpctrl_page* p = page_at(wparam);
      return p ? reinterpret_cast<LRESULT>(p->page) : 0;
    }
    case WM_MPCTRL_GET_PAGE_FOCUS: {
      mpctrl_page* p = page_at(wparam);
      return p ? reinterpret_cast<LRESULT>(p->last_focus) : 0;
    }
    case WM_MPCTRL_GET_CURSEL: return s->count ? s->current : -1;
    case WM_MPCTRL_SELECT_PAGE: return select_page(control, *s, int(wparam), lparam);
    case WM_MPCTRL_FOCUS: set_focus(*s, reinterpret_cast<HWND>(lparam)); return 0;
    case WM_SETFOCUS: set_focus(*s, nullptr); return 0;
    case WM_MPCTRL_APPLY: {
      NMHDR apply{control, UINT_PTR(GetDlgCtrlID(control)), UINT(MPCTRL_APPLY_CODE)};
      // Lazy pages not made yet have no window and miss the notification.
      for (const mpctrl_page& p : s->pages)
        if (p.page) SendMessageA(p.page, WM_NOTIFY, apply.idFrom, reinterpret_cast<LPARAM>(&apply));
      return 0;
    }
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lparam);
      // An apply notification from another window is passed to all pages. One naming this control
      // as its sender is ignored, or it would start the round again.
      if (header && header->hwndFrom != control && int(header->code) == MPCTRL_APPLY_CODE)
        SendMessageA(control, WM_MPCTRL_APPLY, 0, 0);
      return 0;
    }
    case WM_COMMAND:
      if (LOWORD(wparam) == MPCTRL_TAB_ID && reinterpret_cast<HWND>(lparam) == s->tabs) {
        LRESULT tab = SendMessageA(s->tabs, TAB_CURRENT, 0, 0);
        // Posted so that the strip finishes handling the click before the pages change.
        if (tab >= 0 && tab < s->count) PostMessageA(control, WM_MPCTRL_SELECT_PAGE, WPARAM(tab), 0);
        return 0;
      }
      if ((s->flags & MPCTRL_FORWARD) && s->pages[size_t(s->current)].page)
        return SendMessageA(s->pages[size_t(s->current)].page, message, wparam, lparam);
      return 0;
    case WM_HOVER_ENTER:
    case WM_HOVER_LEAVE:
      if (s->pages[size_t(s->current)].page) PostMessageA(s->pages[size_t(s->current)].page, message, wparam, lparam);
      return 0;
    case WM_ERASEBKGND: return erase(control, *s, reinterpret_cast<HDC>(wparam));
    case WM_SIZE: place_current(control, *s); return 0;
    case WM_NCDESTROY: {
      {
        // The pointer is cleared under the lock before the state is freed, so a later reader finds
        // null and not a dead state.
        mpctrl_lock lock;
        SetWindowLongPtrA(control, 0, 0);
      }
      delete s;
      return 0;
    }
  }
  if (message >= FORWARD_FIRST && message <= FORWARD_LAST && (s->flags & MPCTRL_FORWARD) &&
      s->pages[size_t(s->current)].page)
    return SendMessageA(s->pages[size_t(s->current)].page, message, wparam, lparam);
  return DefWindowProcA(control, message, wparam, lparam);
}

LRESULT CALLBACK mpctrl_proc(HWND control, UINT message, WPARAM wparam, LPARAM lparam) {
  return boundary::Guard("ZT_MPCTRL", LRESULT(0), [&] { return handle(control, message, wparam, lparam); });
}

HWND build(HWND parent, HINSTANCE instance, int id, const RECT* rect, const mpctrl_page* pages, int count,
           uint32_t flags) {
  HINSTANCE module = base_class_module();
  if (!module || !pages || count < 1 || !register_tab_control(nullptr) || !register_mpctrl_class(module))
    return nullptr;
  auto* s = new mpctrl_state{};
  s->pages.assign(pages, pages + count);
  s->count = count;
  s->flags = flags;
  if (flags & MPCTRL_BUTTON_FACE) {
    s->colour = GetSysColor(COLOR_BTNFACE);
    s->flags |= MPCTRL_COLOUR_KNOWN;
  }
  RECT r = rect ? *rect : RECT{};
  HWND control = CreateWindowExA(WS_EX_CONTROLPARENT, MPCTRL_CLASS, "", WS_CHILD | WS_CLIPCHILDREN, r.left, r.top,
                                 r.right - r.left, r.bottom - r.top, parent, reinterpret_cast<HMENU>(INT_PTR(id)),
                                 module, nullptr);
  if (!control) {
    delete s;
    return nullptr;
  }
  // From here the window owns the state: DestroyWindow frees it through WM_NCDESTROY, so the
  // failure paths below must not delete it. Messages sent during creation found no state and got
  // default handling.
  SetWindowLongPtrA(control, 0, reinterpret_cast<LONG_PTR>(s));
  SIZE largest{0, 0};
  for (mpctrl_page& page : s->pages) {
    page.page = page.last_focus = nullptr;
    if (page.flags & MPPAGE_CAPTION_FROM_STRING)
      LoadStringA(page.instance, page.caption_id, page.caption, sizeof page.caption);
    // Lazy pages have no window to measure, so they do not count towards the largest size.
    if (page.flags & MPPAGE_LAZY) continue;
    if (!create_page(control, *s, page)) {
      DestroyWindow(control);
      return nullptr;
    }
    RECT client;
    GetClientRect(page.page, &client);
    largest.cx = std::max(largest.cx, client.right);
    largest.cy = std::max(largest.cy, client.bottom);
  }
  s->current = 0;
  RECT client;
  GetClientRect(control, &client);
  if (!(flags & MPCTRL_NO_TABS)) {
    s->tab_height = tab_control_height(nullptr);
    RECT strip{0, 0, client.right, s->tab_height};
    s->tabs = create_tab_control(control, &strip, MPCTRL_TAB_ID, "", 0);
    if (!s->tabs) {
      DestroyWindow(control);
      return nullptr;
    }
    SendMessageA(s->tabs, TAB_ADD, 5, 0);
    // Tabs are added in page order because WM_COMMAND uses the strip's index as the page index.
    for (const mpctrl_page& page : s->pages) SendMessageA(s->tabs, TAB_ADD, 0, reinterpret_cast<LPARAM>(page.caption));
  }
  // Pages of 300 x 200 and 280 x 240 with a strip of 24 give a control of 300 x 264.
  if (flags & MPCTRL_SIZE_TO_PAGES)
    SetWindowPos(control, nullptr, 0, 0, largest.cx, largest.cy + s->tab_height, SWP_NOMOVE | SWP_NOZORDER);
  // The first page is current from the start, so it is made now even when it is lazy.
  if (!s->pages[0].page && !create_page(control, *s, s->pages[0])) {
    DestroyWindow(control);
    return nullptr;
  }
  place_current(control, *s);
  ShowWindow(control, SW_SHOW);
  if (s->tabs) ShowWindow(s->tabs, SW_SHOW);
  ShowWindow(s->pages[0].page, SW_SHOW);
  PostMessageA(control, WM_MPCTRL_FOCUS, 0, 0);
  if (flags & MPCTRL_HOVER) hover_add(control, nullptr, nullptr);
  return control;
}

}  // namespace

// With MPCTRL_SLIDE_BY_ORDER, MPCTRL_SLIDE_A gives rule A from page 0 to 2 and rule B from 2 to 0;
// MPCTRL_SLIDE_B gives the reverse. A select flag can force the opposite rule for one change, but
// without either slide flag nothing slides. MPCTRL_SLIDE_A wins when both are set.
mpctrl_slide mpctrl_slide_rule(uint32_t flags, LPARAM select_flags, int current, int next) {
  if (select_flags & MPSEL_NO_SLIDE) return mpctrl_slide::none;
  bool by_order = flags & MPCTRL_SLIDE_BY_ORDER;
  if (flags & MPCTRL_SLIDE_A)
    return !(select_flags & MPSEL_RULE_B) && (!by_order || next >= current) ? mpctrl_slide::a : mpctrl_slide::b;
  if (flags & MPCTRL_SLIDE_B)
    return (by_order && next < current) || (select_flags & MPSEL_RULE_A) ? mpctrl_slide::a : mpctrl_slide::b;
  return mpctrl_slide::none;
}

int register_mpctrl_class(HINSTANCE module) {
  kvhelp_pin_module();
  if (!module) module = base_class_module();
  WNDCLASSA existing;
  // A second registration would fail, so an existing class counts as success, and the focus
  // tracker is not started again.
  if (GetClassInfoA(module, MPCTRL_CLASS, &existing)) return 1;
  WNDCLASSA wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = mpctrl_proc;
  // Room for the state pointer that state_of reads at offset 0.
  wc.cbWndExtra = sizeof(LONG_PTR);
  wc.hInstance = module;
  wc.lpszClassName = MPCTRL_CLASS;
  if (!RegisterClassA(&wc)) return 0;
  mpctrl_start_focus_tracker();
  return 1;
}

HWND create_mpctrl_ex(HWND parent, HINSTANCE instance, int id, const RECT* rect, const mpctrl_page* pages, int count,
                      uint32_t flags) {
  return boundary::Guard("create_mpctrl_ex", HWND(nullptr),
                         [&] { return build(parent, instance, id, rect, pages, count, flags); });
}

// With no flags the control has a tab strip, keeps the size of rect, does not slide and samples
// its background from the parent.
HWND create_mpctrl(HWND parent, HINSTANCE instance, int id, const RECT* rect, const mpctrl_page* pages, int count) {
  return create_mpctrl_ex(parent, instance, id, rect, pages, count, 0);
}
