// The silent abort: thrown to leave an operation without a message. Every
// layer of the suite (the component layer, the HTML engine, the renderers
// on both) throws this one type, and every boundary guard swallows it
// without reporting.
#pragma once

#include <exception>

namespace boundary {

class EAbort : public std::exception {
 public:
  const char* what() const noexcept override { return "Operation aborted"; }
};

[[noreturn]] inline void Abort() { throw EAbort(); }

}  // namespace boundary
