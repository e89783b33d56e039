// Controls that paint all of themselves: the paint message between
// BeginPaint and EndPaint, and WM_PRINTCLIENT on the context it brings.
#pragma once

#include <windows.h>

#include <functional>

#include "platform/components/messages.h"

namespace OmbrelControls {

// Paints for WM_PAINT and WM_PRINTCLIENT (true); false for other messages.
bool OwnPaint(HWND window, comp::TMessage& m, const std::function<void(HDC)>& paint);

}  // namespace OmbrelControls
