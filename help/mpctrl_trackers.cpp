// The pane controls' two worker threads: the focus tracker, which records
// the focused control of the current page of every pane control holding
// the focus, and the hover tracker, which tells registered windows when
// the cursor enters or leaves them. Both only post, never send, so they
// never wait for the user-interface thread.
#include <algorithm>
#include <mutex>

#include "base/ascii_case.h"
#include "base/tools_settings.h"
#include "boundary/guard.h"
#include "help/module_pin.h"
#include "help/mpctrl_internal.h"

namespace {

constexpr DWORD FOCUS_PERIOD = 120, HOVER_PERIOD = 60, TRACKER_STACK = 100000;
constexpr uint32_t HOVER_HIDDEN = 0x1;

CRITICAL_SECTION& class_section() {
  static CRITICAL_SECTION* section = [] {
    auto* s = new CRITICAL_SECTION;
    InitializeCriticalSection(s);
    return s;
  }();
  return *section;
}

DWORD WINAPI focus_tracker(void*) {
  if (!AttachThreadInput(GetCurrentThreadId(), tools_thread_id(), TRUE)) return 0;
  for (;;) {
    Sleep(FOCUS_PERIOD);
    HWND focus = GetFocus();
    if (!focus) continue;
    for (HWND p = GetParent(focus); p; p = GetParent(p)) {
      char name[32];
      if (!GetClassNameA(p, name, sizeof name) || !ascii_equal_nocase(name, MPCTRL_CLASS)) continue;
      mpctrl_lock lock;
      auto* s = reinterpret_cast<mpctrl_state*>(GetWindowLongPtrA(p, 0));
      if (IsWindow(p) && s && s->current >= 0 && s->current < s->count) s->pages[size_t(s->current)].last_focus = focus;
    }
  }
}

// 56 bytes as the format has it; the fields use 40.
struct hover_entry {
  int32_t inside;
  uint32_t flags;
  HWND window;
  HWND notify;
  RECT rect;
  LPARAM enter, leave;
  uint8_t unused[16];
};
#if !defined(_WIN64)
static_assert(sizeof(hover_entry) == 56);
#endif

struct hover_list {
  CRITICAL_SECTION section;
  std::vector<hover_entry> entries;
  volatile LONG paused = 0;
  hover_list() { InitializeCriticalSection(&section); }
};

hover_list& hovers() {
  static hover_list* list = new hover_list;  // lives to the end of the process, as its thread does
  return *list;
}

class hover_lock {
 public:
  hover_lock() { EnterCriticalSection(&hovers().section); }
  ~hover_lock() { LeaveCriticalSection(&hovers().section); }
};

void hover_pass() {
  hover_lock lock;
  auto& entries = hovers().entries;
  if (entries.empty()) return;
  POINT cursor;
  if (!GetCursorPos(&cursor)) return;
  for (size_t i = 0; i < entries.size();) {
    hover_entry& e = entries[i];
    // A destroyed window is dropped before its visibility counts.
    if (!IsWindow(e.window)) {
      entries.erase(entries.begin() + long(i));
      continue;
    }
    ++i;
    if (!IsWindowVisible(e.window) && !(e.flags & HOVER_HIDDEN)) continue;
    RECT frame, test;
    GetWindowRect(e.window, &frame);
    test = frame;
    if (e.rect.right || e.rect.bottom) {
      test = e.rect;
      OffsetRect(&test, frame.left, frame.top);
    }
    bool in = PtInRect(&test, cursor) != 0;
    HWND to = e.notify ? e.notify : e.window;
    if (in && !e.inside) {
      e.inside = 1;
      PostMessageA(to, WM_HOVER_ENTER, reinterpret_cast<WPARAM>(e.window), e.enter);
    } else if (!in && e.inside) {
      e.inside = 0;
      PostMessageA(to, WM_HOVER_LEAVE, reinterpret_cast<WPARAM>(e.window), e.leave);
    }
  }
}

DWORD WINAPI hover_tracker(void*) {
  for (;;) {
    if (!hovers().paused) boundary::GuardVoid("hover tracker", hover_pass);
    Sleep(HOVER_PERIOD);
  }
}

void start(LPTHREAD_START_ROUTINE routine) {
  kvhelp_pin_module();
  HANDLE thread = CreateThread(nullptr, TRACKER_STACK, routine, nullptr, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  if (thread) CloseHandle(thread);
}

}  // namespace

mpctrl_lock::mpctrl_lock() { EnterCriticalSection(&class_section()); }
mpctrl_lock::~mpctrl_lock() { LeaveCriticalSection(&class_section()); }

void mpctrl_start_focus_tracker() {
  static std::once_flag once;
  std::call_once(once, [] {
    class_section();
    start(focus_tracker);
  });
}

int hover_add_ex(HWND window, const RECT* rect, HWND notify, LPARAM enter, LPARAM leave) {
  static std::once_flag once;
  hovers();
  std::call_once(once, [] { start(hover_tracker); });
  hover_entry e{};
  e.window = window;
  e.notify = notify;
  if (rect) e.rect = *rect;
  e.enter = enter;
  e.leave = leave;
  if (!IsWindowVisible(window)) e.flags |= HOVER_HIDDEN;
  hover_lock lock;
  hovers().entries.push_back(e);
  return 1;
}

int hover_add(HWND window, const RECT* rect, HWND notify) { return hover_add_ex(window, rect, notify, 0, 0); }

int hover_remove(HWND window, const RECT* rect) {
  hover_lock lock;
  auto& entries = hovers().entries;
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    if (it->window != window) continue;
    if (rect && !EqualRect(rect, &it->rect)) continue;
    entries.erase(it);
    return 1;
  }
  return 0;
}

int hover_reset(HWND window) {
  hover_lock lock;
  for (hover_entry& e : hovers().entries) {
    if (e.window != window) continue;
    if (!e.inside) return 0;
    e.inside = 0;
    return 1;
  }
  return 0;
}

int hover_pause(int pause) { return int(InterlockedExchange(&hovers().paused, pause ? 1 : 0)); }
