#include "ombrel/services/web_status.h"

#include "ombrel/services/str_numbers.h"

namespace ReadWebData {

bool MapInternetStatus(uint32_t status, TCallbackStatus& mapped) {
  using S = TCallbackStatus;
  switch (status) {
    case 10: mapped = S::dsResolvingName; return true;
    case 11: mapped = S::dsNameResolved; return true;
    case 20: mapped = S::dsConnectingToServer; return true;
    case 21: mapped = S::dsConnectedToServer; return true;
    case 30: mapped = S::dsSendingRequest; return true;
    case 31: mapped = S::dsRequestSent; return true;
    case 40: mapped = S::dsReceivingResponse; return true;
    case 41: mapped = S::dsResponseReceived; return true;
    case 50: mapped = S::dsClosingConnection; return true;
    case 51: mapped = S::dsConnectionClosed; return true;
    case 60: mapped = S::dsHandleCreated; return true;
    case 70: mapped = S::dsHandleClosing; return true;
    case 80: mapped = S::dsDetectingProxy; return true;
    case 100: mapped = S::dsRequestComplete; return true;
    case 110: mapped = S::dsRedirect; return true;
    case 120: mapped = S::dsIntermediateResponse; return true;
    case 140: mapped = S::dsUserInputRequired; return true;
    case 200: mapped = S::dsStateChange; return true;
    case 320: mapped = S::dsCookieSent; return true;
    case 321: mapped = S::dsCookieReceived; return true;
    case 324: mapped = S::dsPrivacyImpacted; return true;
    default: return false;
  }
}

TInternetStates StatesFromFlags(uint32_t flags) {
  TInternetStates states;
  if (flags & 0x1) states.Include(TInternetState::isConnected);
  if (flags & 0x2) states.Include(TInternetState::isDisconnected);
  if (flags & 0x10) states.Include(TInternetState::isDisconnectedByUser);
  if (flags & 0x100) states.Include(TInternetState::isIdle);
  if (flags & 0x200) states.Include(TInternetState::isBusy);
  return states;
}

std::u16string ComposeStatusText(const std::u16string& text, uint32_t code) {
  const std::u16string number = StrTools::DecimalText(code);
  if (text.empty()) return u"#" + number;
  if (text.back() == u'.') return text.substr(0, text.size() - 1) + u" (" + number + u").";
  return text + u" (" + number + u").";
}

}  // namespace ReadWebData
