// The list control's type-ahead over base/type_ahead.h, and the clock that
// times it and double clicks.
#include "base/list_control.h"
#include "base/list_control_internal.h"
#include "base/type_ahead.h"
#include "boundary/guard.h"

namespace {

// One typing at a time, shared by the module's list controls.
TypedText typed{};

DWORD system_now() { return GetTickCount(); }
void system_beep(UINT type) { MessageBeep(type); }
LduClock clock{system_now, system_beep};

struct Getter {
  LduTextGetter getter;
  int offset;
};

const char* row_text(ListNode* node, void* context) {
  const auto* g = static_cast<const Getter*>(context);
  if (g->getter) return g->getter(node);
  return node->data ? static_cast<const char*>(node->data) + g->offset : "";
}

}  // namespace

DWORD ldu_now() { return clock.now(); }
void ldu_beep() { clock.beep(MB_OK); }
void ldu_clear_typed_text() { clear_typed_text(typed); }

LduClock ldu_set_clock(LduClock replacement) {
  const LduClock previous = clock;
  clock.now = replacement.now ? replacement.now : system_now;
  clock.beep = replacement.beep ? replacement.beep : system_beep;
  return previous;
}

ListNode* ldu_type_ahead_ex(HWND control, char character, LduTextGetter getter, int offset) {
  return boundary::Guard("ldu_type_ahead_ex", static_cast<ListNode*>(nullptr), [&]() -> ListNode* {
    LduState* s = ldu_state(control);
    if (!s) return nullptr;
    // Parents call this from a notification, when the control holds no lock.
    LduLock lock(s);
    if (!s->list) return nullptr;
    Getter context{getter, offset};
    const TypeAheadResult result =
        type_ahead_search(typed, s->list, s->typed_row, character, ldu_now(), row_text, &context);
    if (result.beep) ldu_beep();
    if (result.found) SendMessageA(control, LDUM_SELECTNODE, LDU_SELECT_ALONE, reinterpret_cast<LPARAM>(result.found));
    return result.found;
  });
}

ListNode* ldu_type_ahead(HWND control, char character, int offset) {
  return ldu_type_ahead_ex(control, character, nullptr, offset);
}

void ldu_reset_type_ahead(HWND control) {
  clear_typed_text(typed);
  if (LduState* s = ldu_state(control)) s->typed_row = 0;
}
