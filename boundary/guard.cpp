#include "boundary/guard.h"

#include "boundary/report_default.h"

namespace boundary {
namespace {

TErrorReporter& reporter() {
  static TErrorReporter r = ReportToDebugger;
  return r;
}

}  // namespace

TErrorReporter SetErrorReporter(TErrorReporter r) {
  TErrorReporter old = std::move(reporter());
  reporter() = r ? std::move(r) : TErrorReporter(ReportToDebugger);
  return old;
}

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

}  // namespace boundary
