#include "boundary/report_default.h"

#include <windows.h>

namespace boundary {

void ReportToDebugger(const TErrorInfo& info) {
  std::string line = std::string(info.where) + ": " + info.message + "\n";
  OutputDebugStringA(line.c_str());
}

}  // namespace boundary
