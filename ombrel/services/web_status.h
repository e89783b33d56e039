// What a download reports: its progress events, the connection states of
// a state change, and the status text of a finished item.
#pragma once

#include <cstdint>
#include <string>

namespace ReadWebData {

enum class TCallbackStatus {
  dsInitializing,
  dsResolvingName,
  dsNameResolved,
  dsConnectingToServer,
  dsConnectedToServer,
  dsSendingRequest,
  dsRequestSent,
  dsReceivingResponse,
  dsResponseReceived,
  dsClosingConnection,
  dsConnectionClosed,
  dsHandleCreated,
  dsHandleClosing,
  dsDetectingProxy,
  dsRequestComplete,
  dsRedirect,
  dsIntermediateResponse,
  dsUserInputRequired,
  dsStateChange,
  dsCookieSent,
  dsCookieReceived,
  dsPrivacyImpacted,
  dsErrorCode,
  dsFinalized,
};

enum class TInternetState { isNA, isConnected, isDisconnected, isDisconnectedByUser, isIdle, isBusy };

class TInternetStates {
 public:
  TInternetStates() = default;
  explicit TInternetStates(TInternetState s) { Include(s); }
  void Include(TInternetState s) { bits_ |= 1u << static_cast<int>(s); }
  bool Has(TInternetState s) const { return bits_ & 1u << static_cast<int>(s); }
  bool operator==(const TInternetStates& other) const { return bits_ == other.bits_; }

 private:
  uint32_t bits_ = 0;
};

// The event a WinInet status raises; false for a status that raises none.
bool MapInternetStatus(uint32_t status, TCallbackStatus& mapped);
// The states of a state change's connected-state flags.
TInternetStates StatesFromFlags(uint32_t flags);

// text + " (code)." ; a text ending in "." gets " (code)" before that
// dot; an empty text becomes "#" + code.
std::u16string ComposeStatusText(const std::u16string& text, uint32_t code);

}  // namespace ReadWebData
