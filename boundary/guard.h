// The boundary guard: exports, window procedures, hooks, timers and the
// callbacks a host calls run their body through Guard, which turns any
// exception into the boundary's failure result. The silent abort is
// swallowed; every other exception goes to the one error reporter, which a
// module may replace.
#pragma once

#include <functional>
#include <string>

#include "boundary/abort.h"

namespace boundary {

struct TErrorInfo {
  const char* where;    // the boundary, e.g. "ViewerCommand"
  std::string message;  // what() of the exception, or a fixed text
};

using TErrorReporter = std::function<void(const TErrorInfo&)>;

// Returns the previous reporter. The default one writes to the debugger
// (standard error in the native build).
TErrorReporter SetErrorReporter(TErrorReporter reporter);
// Called inside a catch block: reports the current exception (not EAbort).
void ReportCurrentException(const char* where) noexcept;

template <class R, class F>
R Guard(const char* where, R failure, F&& body) noexcept {
  try {
    return body();
  } catch (...) {
    ReportCurrentException(where);
  }
  return failure;
}

template <class F>
void GuardVoid(const char* where, F&& body) noexcept {
  try {
    body();
  } catch (...) {
    ReportCurrentException(where);
  }
}

// As Guard, with the failure result chosen by what was thrown: `choose` is
// called inside the catch block, where `throw;` rethrows the exception.
template <class R, class Choose, class F>
R GuardChoosing(const char* where, Choose&& choose, F&& body) noexcept {
  try {
    return body();
  } catch (...) {
    ReportCurrentException(where);
    try {
      return choose();
    } catch (...) {
    }
  }
  return R{};
}

}  // namespace boundary
