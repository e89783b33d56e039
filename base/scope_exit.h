// Runs a step however a scope ends, for clean-ups that are not a handle
// (a canvas let go of its context). The step must not throw. Portable and
// header-only.
//   ScopeExit release([&] { canvas.SetHandle(nullptr); });
#pragma once

#include <utility>

template <class F>
class ScopeExit {
 public:
  explicit ScopeExit(F step) : step_(std::move(step)) {}
  ~ScopeExit() { step_(); }
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

 private:
  F step_;
};
