// Where a report goes when no module has set a reporter.
#pragma once

#include "boundary/guard.h"

namespace boundary {
void ReportToDebugger(const TErrorInfo& info);
}
