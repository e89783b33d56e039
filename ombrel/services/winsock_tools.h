// The few Winsock services of the link checks and the options dialog:
// resolving a host name, the name of an address, a DNS block-list query
// and one whois query over TCP. Every call starts Winsock for itself and
// cleans it up before it returns; its error is the thread's last error
// afterwards (0 = success), as with a system call. Names and texts are
// 8-bit, UTF-8 from the callers. The look-ups are the Windows build's;
// ReverseDottedAddress is in both.
#pragma once

#include <cstdint>
#include <string>

namespace WinSockTools {

// A socket address (IPv4 or IPv6) with its family (2 or 23) and length
// (16 or 28); all zero when unresolved.
struct TResolvedAddress {
  uint8_t Address[28];
  int32_t Family;
  int32_t Length;
};
static_assert(sizeof(TResolvedAddress) == 36);

// 0 or the resolver's error; IPv4 asked first, then IPv6.
int ResolveHost(const std::string& name, TResolvedAddress& address);
// An address's host name; else (no address, or no name for it) the text
// resolved as a host name and its address as text.
std::string GetHostNameByAddr(const std::string& text);
// The IPv4 answer for ReverseDottedAddress(domain) + "." + zone, first
// octet in the lowest byte; 0 for none (11001 and 11004: not listed).
uint32_t QueryBlockList(const std::string& domain, const std::string& zone);
// A text that starts and ends with a digit has its dot-separated parts in
// reverse order, or is empty when a part is not all digits; any other
// text comes back as it is.
std::string ReverseDottedAddress(const std::string& text);
// The query and CR LF (256 bytes at most) to port 43 of server; what one
// receive of up to 256 bytes brings. Connecting, sending and receiving
// each wait timeout_seconds at most.
std::string TcpQuery(const std::string& query, const std::string& server, uint32_t timeout_seconds);

}  // namespace WinSockTools
