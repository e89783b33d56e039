/*
 * Turns the exception being handled into a message for one replaceable reporter, by default the
 * debugger output; EAbort is dropped silently.
 */
#include "platform/components/guard.h"

#include <windows.h>

namespace comp {
namespace {

void debugger_reporter(const TErrorInfo& info) {
  std::string line = std::string(info.where) + ": " + info.message + "\n";
  OutputDebugStringA(line.c_str());
}

TErrorReporter& reporter() {
  static TErrorReporter r = debugger_reporter;
  return r;
}

}  // namespace

// Returns the previous reporter so that the caller can put it back; an empty one restores the
// default.
TErrorReporter SetErrorReporter(TErrorReporter r) {
  TErrorReporter old = std::move(reporter());
  reporter() = r ? std::move(r) : TErrorReporter(debugger_reporter);
  return old;
}

// Call it only while an exception is being handled: with none, the rethrow ends the program.
void ReportCurrentException(const char* where) noexcept {
  TErrorInfo info{where, {}};
  try {
    throw;
  } catch (const EAbort&) {
    return;
  } catch (const std::exception& e) {
    info.message = e.what();
  } catch (...) {
    info.message = "unknown exception";
  }
  try {
    reporter()(info);
  } catch (...) {
    // A failing reporter must not take the boundary down with it.
  }
}

}  // namespace comp
