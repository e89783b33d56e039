// What the list control's source files share: its state behind window
// long 0, the lock it holds while it handles a message, and the steps
// that painting, scrolling, selection and input have in common.
#pragma once

#include <windows.h>

#include <cstdint>

#include "base/linked_list.h"
#include "base/list_control.h"

constexpr int32_t LDU_LOCK_REFERENCE = 2048;  // how the control names itself to a CritSection

struct LduState {
  LinkedList* list = nullptr;  // the parent's, or &own
  int32_t top = 1;             // first visible row, 1-based
  int32_t visible = 0;         // whole rows that fit
  LduPainter painter = ldu_default_painter;
  int32_t row_height = 1;
  HWND vbar = nullptr;
  HWND hbar = nullptr;
  uint32_t flags = 0;
  HFONT font = nullptr;
  uint8_t focused = 0;
  int32_t current = 0;
  int32_t anchor = 0;
  int32_t hpos = 0;  // 0..LDU_HSCROLL_MAX
  int32_t inset = 0;
  int32_t typed_row = 0;  // last type-ahead row
  LPARAM painter_value = 0;
  int32_t min_height = 0;
  int32_t spacing = 0;
  bool draw_locked = false;
  int32_t drop_row = 0;
  LinkedList own{};
  bool has_own = false;
  void* lock = nullptr;  // CritSection* or CRITICAL_SECTION*
  bool lock_is_wrapper = false;
};

LduState* ldu_state(HWND control);
// False once the control was destroyed, as it may be by its parent
// while the parent is being notified.
bool ldu_alive(HWND control, const LduState* s);

// Holds the control's lock for a scope; nests on one thread.
class LduLock {
 public:
  explicit LduLock(const LduState* s);
  ~LduLock();
  LduLock(const LduLock&) = delete;
  LduLock& operator=(const LduLock&) = delete;

 private:
  void* lock_;
  bool wrapper_;
};
// Sends while every list lock this thread holds through a control is let go.
LRESULT ldu_send_unlocked(HWND target, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT ldu_notify(HWND control, UINT message, WPARAM wparam, LPARAM lparam);
void ldu_sleep_unlocked(DWORD milliseconds);
// Whether the node is one of the list's rows (a walk: the node may be gone).
bool ldu_has_row(const LinkedList* list, const ListNode* node);

// Geometry, in client coordinates.
int ldu_scroll_bar_width();
RECT ldu_row_area(HWND control, const LduState& s);
bool ldu_row_visible(const LduState& s, int32_t position);
int32_t ldu_last_visible(const LduState& s);  // at most the row count
// The rectangle of a visible row as the painter gets it.
RECT ldu_row_rect(HWND control, const LduState& s, int32_t position);

// Painting.
void ldu_paint(HWND control, LduState& s);
int ldu_row_state(const LduState& s, const ListNode* node);
// Draws a visible row now (state -1: from the node and the focus).
void ldu_draw_row(HWND control, LduState& s, ListNode* node, int state = -1);

// Scrolling: a WM_VSCROLL code; thumb for SB_THUMBPOSITION and SB_THUMBTRACK.
void ldu_vscroll(HWND control, LduState& s, int code, int thumb = 0);
void ldu_update_scroll(HWND control, LduState& s);

// Flag changes that redraw the visible rows they change.
void ldu_flag_only(HWND control, LduState& s, uint16_t flag, ListNode* keep);
void ldu_select_only(HWND control, LduState& s, ListNode* keep);
void ldu_select_range(HWND control, LduState& s, int32_t from, int32_t to);
void ldu_mark_focus(HWND control, LduState& s, ListNode* keep);
void ldu_select_node(HWND control, LduState& s, WPARAM bits, ListNode* node);
void ldu_refresh(HWND control, LduState& s, WPARAM select_current);

// Input.
LRESULT ldu_key_down(HWND control, LduState& s, WPARAM key, LPARAM lparam);
LRESULT ldu_char(HWND control, LduState& s, WPARAM character);
LRESULT ldu_sys_char(HWND control, LduState& s, WPARAM character, LPARAM lparam);
void ldu_focus(HWND control, LduState& s, UINT message);
void ldu_button_down(HWND control, LduState& s, POINT at);
void ldu_button_up(HWND control, LduState& s, POINT at);
void ldu_double_click(HWND control, LduState& s, WPARAM keys, POINT at, bool preview);
void ldu_right_button(HWND control, LduState& s, WPARAM keys, LPARAM position);
void ldu_mouse_move(HWND control, LduState& s, POINT at);
void ldu_drop_hilite(HWND control, LduState& s, bool on, const POINT* at);
void ldu_capture_lost(HWND control);
void ldu_forget(HWND control);  // WM_DESTROY: the press and drag state let go of it

// Tree rows.
int32_t ldu_collapse(HWND control, LduState& s, ListNode* node);
bool ldu_expand(HWND control, LduState& s, ListNode* node);
// The Left (collapse) or Right (expand) key on a row.
void ldu_tree_key(HWND control, LduState& s, ListNode* node, bool right);

// Type-ahead and the clock.
DWORD ldu_now();
void ldu_beep();
void ldu_clear_typed_text();
