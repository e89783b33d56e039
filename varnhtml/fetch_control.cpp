#include "varnhtml/fetch_control.h"

#include "platform/components/guard.h"
#include "platform/components/thread_timer.h"

namespace {

UINT_PTR& deferred_timer() {
  static UINT_PTR timer = 0;
  return timer;
}

void schedule_deferred() {
  if (deferred_timer() || fetch_state().after_fetch.empty()) return;
  deferred_timer() = comp::StartThreadTimer(1, [] {
    // A timer can fire from the wait's own message pump: then it waits on.
    if (FetchInProgress()) return;
    RunDeferredActions();
  });
}

}  // namespace

FetchState& fetch_state() {
  static FetchState state;
  return state;
}

FetchScope::~FetchScope() {
  if (--fetch_state().depth == 0) comp::GuardVoid("fetch scope", schedule_deferred);
}

bool RunAfterFetch(std::function<void()> action) {
  if (!FetchInProgress()) {
    action();
    return true;
  }
  fetch_state().stop = true;
  fetch_state().after_fetch.push_back(std::move(action));
  return false;
}

void RunDeferredActions() {
  if (FetchInProgress()) return;
  if (deferred_timer()) {
    comp::StopThreadTimer(deferred_timer());
    deferred_timer() = 0;
  }
  std::vector<std::function<void()>> actions;
  actions.swap(fetch_state().after_fetch);
  for (auto& action : actions) comp::GuardVoid("deferred viewer action", action);
}
