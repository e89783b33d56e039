/*
 * Turns the version text up to its first dot into a number, so 11.0.9600 gives 11.
 */
#include "ombrel/services/browser_version.h"

#include "ombrel/services/str_numbers.h"
#include "ombrel/services/str_search.h"

namespace BrowserInfo {

int MajorVersionOf(const std::u16string& version) {
  int dot = StrTools::CharPos(u'.', version);
  return StrTools::StrToIntDefEx(dot ? version.substr(0, static_cast<size_t>(dot - 1)) : version, 0);
}

}  // namespace BrowserInfo
