// The port over the system control's document object model.
#pragma once

#include <exdisp.h>
#include <oaidl.h>

#include "platform/webctl/com_support_internal.h"
#include "platform/webctl/port.h"

namespace webctl::system {

// A browser object for the control or one of its frames; top is the
// control's own IUnknown, so that IsTop can tell them apart.
BrowserPtr WrapBrowser(IWebBrowser2* browser, IUnknown* top);
// The document a browser object's Document property gave; null when it is
// no HTML document.
DocumentPtr WrapDocument(IDispatch* document, IUnknown* top);

}  // namespace webctl::system
