// The lists' network side in Ombrel: the Winsock look-ups in UTF-8, their
// errors as WinInet's or the system's message texts.
#pragma once

#include "ombrel/services/url_lists.h"

namespace UrlLists {

TNameResolver& WinSockResolver();

}  // namespace UrlLists
