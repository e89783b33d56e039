// The boundary guard, as the component layer names it: the suite's one
// guard and error reporter. Window procedures, hooks and timers of the
// layer run through it.
#pragma once

#include "boundary/guard.h"
#include "platform/components/abort.h"

namespace comp {
using boundary::Guard;
using boundary::GuardVoid;
using boundary::ReportCurrentException;
using boundary::SetErrorReporter;
using boundary::TErrorInfo;
using boundary::TErrorReporter;
}  // namespace comp
