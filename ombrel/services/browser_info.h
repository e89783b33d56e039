// The installed browser control: its version and two advanced options.
#pragma once

#include <string>

#include "ombrel/services/browser_version.h"

namespace BrowserInfo {

// The product version of mshtml.dll on the search path; empty without one.
std::u16string GetMshtmlVersion();
int GetBrowserMajorVersion();
std::u16string GetBrowserVersionText();  // "Internet Explorer " and the version

// The options "Multimedia\ClearType" and "Accelerated_Graphics\UseSWRender":
// on when the user's value equals the option's CheckedValue.
bool GetClearTypeOption();
bool GetSoftwareRenderOption();
// Writes CheckedValue or UncheckedValue, of the type they are stored as.
bool SetClearTypeOption(bool on);
bool SetSoftwareRenderOption(bool on);

// The options' key under HKEY_LOCAL_MACHINE.
constexpr char16_t kAdvancedOptions[] = u"Software\\Microsoft\\Internet Explorer\\AdvancedOptions\\";

}  // namespace BrowserInfo
