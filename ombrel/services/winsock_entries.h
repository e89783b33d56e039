// The Winsock 2 entries bound by name from WS2_32.dll, once per process
// before first use. Without getaddrinfo or getnameinfo the look-ups fall
// back to gethostbyname and gethostbyaddr (IPv4 only).
#pragma once

#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstdint>

namespace WinSockTools {

using TGetAddrInfo = int(WSAAPI*)(const char* node, const char* service, const ADDRINFOA* hints, ADDRINFOA** result);
using TFreeAddrInfo = void(WSAAPI*)(ADDRINFOA* list);
using TGetNameInfo = int(WSAAPI*)(const sockaddr* address, socklen_t length, char* host, DWORD host_room, char* service,
                                  DWORD service_room, int flags);
using TWSAAddressToStringA = INT(WSAAPI*)(LPSOCKADDR address, DWORD length, LPWSAPROTOCOL_INFOA protocol, LPSTR text,
                                          LPDWORD text_room);
using TWSAStringToAddressA = INT(WSAAPI*)(LPSTR text, INT family, LPWSAPROTOCOL_INFOA protocol, LPSOCKADDR address,
                                          LPINT length);

struct TWinSockEntries {
  TGetAddrInfo getaddrinfo = nullptr;
  TFreeAddrInfo freeaddrinfo = nullptr;
  TGetNameInfo getnameinfo = nullptr;
  TWSAAddressToStringA WSAAddressToStringA = nullptr;
  TWSAStringToAddressA WSAStringToAddressA = nullptr;
};

// WS2_32's, or the test's.
const TWinSockEntries& WinSockEntries();

// Test seams: entries in place of WS2_32's (nullptr: WS2_32's again), and
// the port whois queries go to (0: 43) for a run that may not bind it.
void SetWinSockEntries(const TWinSockEntries* entries);
void SetWhoisPort(uint16_t port);

}  // namespace WinSockTools
