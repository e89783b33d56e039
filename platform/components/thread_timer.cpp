#include "platform/components/thread_timer.h"

#include <map>

#include "platform/components/guard.h"

namespace comp {
namespace {

// Kills what is left at module unload: the timer procedure goes with the module.
struct Timers {
  ~Timers() {
    for (auto& [id, callback] : map) KillTimer(nullptr, id);
  }
  std::map<UINT_PTR, std::function<void()>> map;
};

std::map<UINT_PTR, std::function<void()>>& timers() {
  static Timers t;
  return t.map;
}

void CALLBACK timer_proc(HWND, UINT, UINT_PTR id, DWORD) {
  GuardVoid("timer", [id] {
    auto it = timers().find(id);
    if (it == timers().end()) return;
    std::function<void()> callback = it->second;  // the callback may stop its own timer
    callback();
  });
}

}  // namespace

UINT_PTR StartThreadTimer(UINT milliseconds, std::function<void()> callback) {
  UINT_PTR id = SetTimer(nullptr, 0, milliseconds, timer_proc);
  if (id) timers()[id] = std::move(callback);
  return id;
}

void EnsureThreadTimers() { timers(); }

void StopThreadTimer(UINT_PTR id) {
  if (!id) return;
  KillTimer(nullptr, id);
  timers().erase(id);
}

}  // namespace comp
