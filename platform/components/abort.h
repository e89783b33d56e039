// The silent abort, as the component layer names it: the suite's one abort
// type, so that the engine's aborts pass the layer's guards silently too.
#pragma once

#include "boundary/abort.h"

namespace comp {
using boundary::Abort;
using boundary::EAbort;
}  // namespace comp
