// What the dialog tests share: running a step once a modal loop runs.
#pragma once

#include <functional>
#include <memory>

#include "platform/components/thread_timer.h"

namespace dialogs_test {

// The step is taken out of the timer before the timer (and with it the
// closure holding the step) goes.
inline void AfterStart(std::function<void()> f) {
  auto id = std::make_shared<UINT_PTR>(0);
  auto step = std::make_shared<std::function<void()>>(std::move(f));
  *id = comp::StartThreadTimer(50, [id, step] {
    std::shared_ptr<std::function<void()>> keep = step;
    comp::StopThreadTimer(*id);
    (*keep)();
  });
}

}  // namespace dialogs_test
