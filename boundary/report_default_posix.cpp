#include "boundary/report_default.h"

#include <cstdio>

namespace boundary {

void ReportToDebugger(const TErrorInfo& info) { std::fprintf(stderr, "%s: %s\n", info.where, info.message.c_str()); }

}  // namespace boundary
