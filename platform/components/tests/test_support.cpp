#include "platform/components/tests/test_support.h"

#include "platform/components/application.h"
#include "platform/components/thread_timer.h"

namespace test_support {

bool PumpUntil(const std::function<bool()>& done) {
  DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > 5000) return false;
    comp::Application().ProcessMessages();
    Sleep(5);
  }
  return true;
}

void Pump() {
  for (int i = 0; i < 3; ++i) {
    comp::Application().ProcessMessages();
    Sleep(2);
  }
}

void SetShift(bool down) {
  BYTE state[256];
  GetKeyboardState(state);
  state[VK_SHIFT] = down ? 0x80 : 0;
  SetKeyboardState(state);
}

void PostKey(WORD key, bool shift) {
  HWND target = GetFocus();
  SetShift(shift);
  UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
  PostMessageW(target, WM_KEYDOWN, key, 1 | (scan << 16));
  PostMessageW(target, WM_KEYUP, key, 1 | (scan << 16) | 0xC0000000);
}

void AfterStart(std::function<void()> f) {
  auto id = std::make_shared<UINT_PTR>(0);
  *id = comp::StartThreadTimer(50, [id, f] {
    // Stopping the timer destroys this closure: take the step out first.
    std::function<void()> step = f;
    comp::StopThreadTimer(*id);
    step();
  });
}

}  // namespace test_support
