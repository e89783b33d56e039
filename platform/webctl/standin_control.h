// The stand-in control on its own: made directly (tests, or a host that
// wants no system control), and its engine for the test driver.
#pragma once

#include <memory>

#include "platform/webctl/control.h"
#include "platform/webctl/engine.h"
#include "platform/webctl/painter.h"

namespace webctl {

// Null without a parent. The plain painter paints when none is given.
std::unique_ptr<Control> CreateStandinControl(HWND parent, const RECT& bounds, ControlHost& host,
                                              std::unique_ptr<standin::Painter> painter = nullptr);
// The engine of a stand-in control (its log, the test driver), null for the
// system control.
standin::StandinEngine* EngineOf(Control& control);

}  // namespace webctl
