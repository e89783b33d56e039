// The major number of the browser control's version text.
#pragma once

#include <string>

namespace BrowserInfo {

// The number before the first '.' (the whole text without one); 0 when it
// is no number.
int MajorVersionOf(const std::u16string& version);

}  // namespace BrowserInfo
