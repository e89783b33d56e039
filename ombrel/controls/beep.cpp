/*
 * Keeps the current beep function in one function-local static, so it is set before any first use,
 * even during static initialization.
 */
#include "ombrel/controls/beep.h"

namespace OmbrelControls {

namespace {

void SystemBeep(UINT type) { MessageBeep(type); }

TBeep& Current() {
  static TBeep beep = &SystemBeep;
  return beep;
}

}  // namespace

void Beep(UINT type) { Current()(type); }

TBeep SetBeep(TBeep beep) {
  TBeep previous = Current();
  Current() = beep ? beep : &SystemBeep;
  return previous;
}

}  // namespace OmbrelControls
