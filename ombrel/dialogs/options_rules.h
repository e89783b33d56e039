// The options dialog's text rules: the host part of a proxy address, the
// check-box state of a security level, and the warning built from the
// keep-WinSock box's help text.
#pragma once

#include <string>

namespace OmbrelDialogs {

// The proxy text without its port: cut at the last ":".
std::u16string ProxyHost(const std::u16string& proxy);

// Unticked, grey and ticked as the three security levels (0 off, 1 medium,
// 2 complete) and back; the same rule both ways.
enum class TTriBox { unticked, ticked, grey };
TTriBox SecurityToState(int security);
int StateToSecurity(TTriBox state);

// From the cleaned help HTML: the text of the first coloured font, its
// first letter (and what comes before it) upper-cased, with title in red
// put before that letter. Empty when a step finds nothing.
std::u16string WinSockWarningHtml(const std::u16string& html, const std::u16string& title);

}  // namespace OmbrelDialogs
