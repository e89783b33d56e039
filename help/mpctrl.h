// ZT_MPCTRL: a child control holding several pages, each a modeless child
// dialog from a table of page descriptors, one shown at a time under an
// optional tab strip. It remembers which control of each page had the
// focus (a focus tracker thread records it) and can slide pages in and
// out on a page change. A hover tracker thread tells registered windows
// when the cursor enters or leaves them.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

constexpr const char MPCTRL_CLASS[] = "ZT_MPCTRL";

struct mpctrl_page {
  char template_name[32];
  char caption[32];
  uint32_t caption_id;
  HINSTANCE instance;
  DLGPROC procedure;
  uint32_t flags;  // MPPAGE_*
  HWND page;
  HWND last_focus;
};
#if !defined(_WIN64)
static_assert(sizeof(mpctrl_page) == 88 && offsetof(mpctrl_page, caption_id) == 64 &&
              offsetof(mpctrl_page, flags) == 76 && offsetof(mpctrl_page, page) == 80 &&
              offsetof(mpctrl_page, last_focus) == 84);
#endif

constexpr uint32_t MPPAGE_CAPTION_FROM_STRING = 0x1;
constexpr uint32_t MPPAGE_LAZY = 0x2;
constexpr uint32_t MPPAGE_UNICODE = 0x4;

// Creation flags.
constexpr uint32_t MPCTRL_NO_TABS = 0x1;
constexpr uint32_t MPCTRL_SLIDE_A = 0x2;
constexpr uint32_t MPCTRL_SIZE_TO_PAGES = 0x4;
constexpr uint32_t MPCTRL_BUTTON_FACE = 0x8;
constexpr uint32_t MPCTRL_HOVER = 0x10;
constexpr uint32_t MPCTRL_FORWARD = 0x20;
constexpr uint32_t MPCTRL_UNICODE = 0x40;
constexpr uint32_t MPCTRL_SLIDE_B = 0x80;
constexpr uint32_t MPCTRL_SLIDE_BY_ORDER = 0x100;

constexpr UINT WM_MPCTRL_APPLY = 2844;
constexpr UINT WM_MPCTRL_GET_PAGE = 2845;     // index or -1 -> page window
constexpr UINT WM_MPCTRL_SELECT_PAGE = 2846;  // index, MPSEL_* -> page window, 1 when current, 0
constexpr UINT WM_HOVER_ENTER = 2847;         // posted: window, enter value
constexpr UINT WM_HOVER_LEAVE = 2848;         // posted: window, leave value
constexpr UINT WM_MPCTRL_GET_CURSEL = 2849;
constexpr UINT WM_MPCTRL_PAGE_CHANGE = 2850;  // old, new; MPCTRL_MUTE mutes the next receivers
constexpr UINT WM_MPCTRL_GET_VALUES = 2851;   // 0 one, 1 pair; int*
constexpr UINT WM_MPCTRL_SET_VALUES = 2852;
constexpr UINT WM_MPCTRL_ACTIVATE_PAGE = 2853;   // to a page: 1 current, 0 hidden
constexpr UINT WM_MPCTRL_GET_PAGE_FOCUS = 2854;  // index or -1
constexpr UINT WM_MPCTRL_FOCUS = 3675;           // 0, window or 0

constexpr LPARAM MPSEL_NO_SLIDE = 0x1;
constexpr LPARAM MPSEL_RULE_A = 0x2;   // with MPCTRL_SLIDE_B
constexpr LPARAM MPSEL_RULE_B = 0x80;  // with MPCTRL_SLIDE_A
constexpr LRESULT MPCTRL_MUTE = 0xFFFF;
constexpr int MPCTRL_APPLY_CODE = -202;  // WM_NOTIFY code of WM_MPCTRL_APPLY
constexpr int MPCTRL_TAB_ID = 5;
constexpr int MPCTRL_SLIDE_STEPS = 7;

int register_mpctrl_class(HINSTANCE module);
HWND create_mpctrl_ex(HWND parent, HINSTANCE instance, int id, const RECT* rect, const mpctrl_page* pages, int count,
                      uint32_t flags);
HWND create_mpctrl(HWND parent, HINSTANCE instance, int id, const RECT* rect, const mpctrl_page* pages, int count);

// The hover tracker.
int hover_add_ex(HWND window, const RECT* rect, HWND notify, LPARAM enter, LPARAM leave);
int hover_add(HWND window, const RECT* rect, HWND notify);
int hover_remove(HWND window, const RECT* rect);
int hover_reset(HWND window);
int hover_pause(int pause);

// Where a slide puts the new page, step by step (tests watch it): rule A
// from the left, rule B from the right, none.
enum class mpctrl_slide { none, a, b };
mpctrl_slide mpctrl_slide_rule(uint32_t flags, LPARAM select_flags, int current, int next);
