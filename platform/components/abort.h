// The silent abort: thrown to leave an operation without a message; boundary
// guards swallow it without reporting.
#pragma once

#include <exception>

namespace comp {

class EAbort : public std::exception {
 public:
  const char* what() const noexcept override { return "Operation aborted"; }
};

[[noreturn]] inline void Abort() { throw EAbort(); }

}  // namespace comp
