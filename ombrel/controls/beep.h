// The controls' warning sound, through one seam tests can count.
#pragma once

#include <windows.h>

namespace OmbrelControls {

using TBeep = void (*)(UINT type);
void Beep(UINT type);
// Puts beep in place of MessageBeep (null: MessageBeep again); answers the previous one.
TBeep SetBeep(TBeep beep);

}  // namespace OmbrelControls
