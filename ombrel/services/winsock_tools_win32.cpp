/*
 * Runs each look-up inside a Winsock session of its own: ResolveHost, GetHostNameByAddr,
 * QueryBlockList and TcpQuery open a TSession, go through Resolve and leave their error in the
 * session, whose destructor makes it the thread's last error. The newer address functions are
 * reached through a table of pointers; where a pointer is null, older IPv4-only calls do the work.
 * A table or whois port set through the two setters is shared by all threads and read anew at each
 * use. The helpers start no session themselves, so they need the caller's.
 */
#include <winsock2.h>
#include <ws2tcpip.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

#include "ombrel/services/module_entry.h"
#include "ombrel/services/winsock_entries.h"
#include "ombrel/services/winsock_tools.h"

namespace WinSockTools {
namespace {

// Null selects the system's own entries. Only the pointer is kept, so a table handed in must
// outlive its use.
std::atomic<const TWinSockEntries*> test_entries{nullptr};
// In host byte order; 0 selects port 43.
std::atomic<uint16_t> whois_port{0};

// Filled once, whichever thread comes first. The library is not released, so the pointers stay
// valid.
const TWinSockEntries& LoadedEntries() {
  static TWinSockEntries entries;
  static std::once_flag once;
  std::call_once(once, [] {
    HMODULE ws2 = LoadLibraryW(L"WS2_32.dll");
    entries.getaddrinfo = StrTools::ModuleEntry<TGetAddrInfo>(ws2, "getaddrinfo");
    entries.freeaddrinfo = StrTools::ModuleEntry<TFreeAddrInfo>(ws2, "freeaddrinfo");
    entries.getnameinfo = StrTools::ModuleEntry<TGetNameInfo>(ws2, "getnameinfo");
    entries.WSAAddressToStringA = StrTools::ModuleEntry<TWSAAddressToStringA>(ws2, "WSAAddressToStringA");
    entries.WSAStringToAddressA = StrTools::ModuleEntry<TWSAStringToAddressA>(ws2, "WSAStringToAddressA");
  });
  return entries;
}

// Winsock started for one call and cleaned up after it; the call's error
// becomes the thread's last error only then, since the clean-up may
// change it. A failed start is the call's error.
class TSession {
 public:
  // WSAStartup returns its error directly; WSAGetLastError cannot be relied on after a failed
  // start.
  TSession() : start_(WSAStartup(MAKEWORD(2, 2), &data_)) {}
  ~TSession() {
    if (start_ == 0) WSACleanup();
    SetLastError(start_ ? start_ : error);
  }
  TSession(const TSession&) = delete;
  TSession& operator=(const TSession&) = delete;
  bool Started() const { return start_ == 0; }
  int StartError() const { return start_; }

  DWORD error = 0;

 private:
  WSADATA data_;
  int start_;
};

// The address is zeroed first, so a failed look-up leaves family and length 0.
int Resolve(const std::string& name, TResolvedAddress& address) {
  std::memset(&address, 0, sizeof address);
  const TWinSockEntries& entries = WinSockEntries();
  if (!entries.getaddrinfo || !entries.freeaddrinfo) {
    hostent* host = gethostbyname(name.c_str());
    if (!host || host->h_addrtype != AF_INET || !host->h_addr_list[0]) return WSAGetLastError();
    sockaddr_in in{};
    in.sin_family = AF_INET;
    // Copied at once: the hostent belongs to Winsock and the thread's next look-up may overwrite
    // it.
    std::memcpy(&in.sin_addr, host->h_addr_list[0], sizeof in.sin_addr);
    std::memcpy(address.Address, &in, sizeof in);
    address.Family = AF_INET;
    address.Length = sizeof in;
    return 0;
  }
  int error = 0;
  // A name with both kinds of address gives its IPv4 one and IPv6 is not asked. When both fail,
  // the error returned is that of the IPv6 attempt.
  for (int family : {AF_INET, AF_INET6}) {
    ADDRINFOA hints{};
    hints.ai_family = family;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    ADDRINFOA* list = nullptr;
    error = entries.getaddrinfo(name.c_str(), nullptr, &hints, &list);
    // Only the first entry of the list is used, and the length check keeps the copy inside the 28
    // bytes, which an IPv6 socket address fills exactly.
    if (error == 0 && list && list->ai_addr && list->ai_addrlen <= sizeof address.Address) {
      std::memcpy(address.Address, list->ai_addr, list->ai_addrlen);
      address.Family = list->ai_family;
      address.Length = static_cast<int32_t>(list->ai_addrlen);
    } else if (error == 0) {
      // Success without a usable address becomes an error, so that the loop goes on to the next
      // family.
      error = WSANO_DATA;
    }
    if (list) entries.freeaddrinfo(list);
    if (error == 0) return 0;
  }
  return error;
}

// The text as an IPv4 or an IPv6 address.
bool ParseAddress(const std::string& text, sockaddr_storage& address, int& length) {
  std::memset(&address, 0, sizeof address);
  const TWinSockEntries& entries = WinSockEntries();
  if (!entries.WSAStringToAddressA) {
    unsigned long v4 = inet_addr(text.c_str());
    if (v4 == INADDR_NONE && text != "255.255.255.255") return false;
    auto& in = reinterpret_cast<sockaddr_in&>(address);
    in.sin_family = AF_INET;
    in.sin_addr.s_addr = v4;
    length = sizeof in;
    return true;
  }
  for (int family : {AF_INET, AF_INET6}) {
    // The call takes a writable string, hence a fresh copy for each try.
    std::vector<char> copy(text.begin(), text.end());
    copy.push_back('\0');
    // The length is input and output: it must hold the full room again before the second try.
    length = sizeof address;
    if (entries.WSAStringToAddressA(copy.data(), family, nullptr, reinterpret_cast<sockaddr*>(&address), &length) == 0)
      return true;
  }
  return false;
}

// The address as text (WSAAddressToStringA, asked for the size first).
std::string AddressText(TResolvedAddress& address, DWORD& error) {
  auto* socket_address = reinterpret_cast<sockaddr*>(address.Address);
  const TWinSockEntries& entries = WinSockEntries();
  if (!entries.WSAAddressToStringA) {
    if (address.Family != AF_INET) {
      error = WSAEAFNOSUPPORT;
      return {};
    }
    return inet_ntoa(reinterpret_cast<sockaddr_in*>(socket_address)->sin_addr);
  }
  // Asked for the size with a buffer of none: some systems want a buffer
  // even then.
  char probe[1];
  DWORD room = 0;
  // This call is meant to fail for lack of room and to write the size needed; room still 0 means a
  // different failure.
  entries.WSAAddressToStringA(socket_address, address.Length, nullptr, probe, &room);
  if (room == 0) {
    error = WSAGetLastError();
    return {};
  }
  std::vector<char> text(room + 1);
  if (entries.WSAAddressToStringA(socket_address, address.Length, nullptr, text.data(), &room) != 0) {
    error = WSAGetLastError();
    return {};
  }
  return text.data();
}

// connect bounded by the time-out: without it an unreachable server holds
// the user-interface thread for the system's whole retry time.
int ConnectWithin(SOCKET s, const sockaddr* address, int length, uint32_t timeout_seconds) {
  // Without a time-out the plain blocking connect is used.
  if (timeout_seconds == 0) return connect(s, address, length) == 0 ? 0 : WSAGetLastError();
  u_long on = 1, off = 0;
  if (ioctlsocket(s, FIONBIO, &on) != 0) return WSAGetLastError();
  int error = 0;
  if (connect(s, address, length) != 0) {
    error = WSAGetLastError();
    // On a non-blocking socket this error only says that the connection is under way.
    if (error == WSAEWOULDBLOCK) {
      fd_set writable, failed;
      FD_ZERO(&writable);
      FD_ZERO(&failed);
      FD_SET(s, &writable);
      FD_SET(s, &failed);
      timeval wait{static_cast<long>(timeout_seconds), 0};
      // Windows reports a made connection in the writable set and a failed one in the exception
      // set, so both are watched; the first argument is ignored there.
      int ready = select(0, nullptr, &writable, &failed, &wait);
      if (ready == 0) {
        error = WSAETIMEDOUT;
      } else if (ready < 0) {
        error = WSAGetLastError();
      } else {
        int so_error = 0, size = sizeof so_error;
        getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&so_error), &size);
        // A failed socket whose SO_ERROR reads 0 counts as refused; otherwise the failure would be
        // returned as success.
        error = FD_ISSET(s, &failed) && so_error == 0 ? WSAECONNREFUSED : so_error;
      }
    }
  }
  // Back to blocking mode, since the send and receive time-outs set in TcpQuery apply to blocking
  // calls. An earlier error is kept over one from here.
  if (ioctlsocket(s, FIONBIO, &off) != 0 && error == 0) error = WSAGetLastError();
  return error;
}

}  // namespace

const TWinSockEntries& WinSockEntries() {
  const TWinSockEntries* entries = test_entries.load();
  return entries ? *entries : LoadedEntries();
}

void SetWinSockEntries(const TWinSockEntries* entries) { test_entries.store(entries); }
void SetWhoisPort(uint16_t port) { whois_port.store(port); }

int ResolveHost(const std::string& name, TResolvedAddress& address) {
  // Cleared before the session starts, so that a failed start also leaves the address unresolved.
  std::memset(&address, 0, sizeof address);
  TSession session;
  if (!session.Started()) return session.StartError();
  session.error = Resolve(name, address);
  return static_cast<int>(session.error);
}

std::string GetHostNameByAddr(const std::string& text) {
  TSession session;
  if (!session.Started()) return {};
  sockaddr_storage address;
  int length = 0;
  if (ParseAddress(text, address, length)) {
    const TWinSockEntries& entries = WinSockEntries();
    auto* socket_address = reinterpret_cast<const sockaddr*>(&address);
    if (entries.getnameinfo) {
      char host[1025];
      // NI_NAMEREQD makes an address without a name an error; otherwise its digits would come back
      // as if they were a host name.
      int error = entries.getnameinfo(socket_address, length, host, sizeof host, nullptr, 0, NI_NAMEREQD);
      if (error == 0) return host;
      session.error = error;
    } else if (address.ss_family == AF_INET) {
      const auto* in = reinterpret_cast<const sockaddr_in*>(&address);
      hostent* host = gethostbyaddr(reinterpret_cast<const char*>(&in->sin_addr), sizeof in->sin_addr, AF_INET);
      if (host && host->h_name) return host->h_name;
      session.error = WSAGetLastError();
    }
  }
  TResolvedAddress resolved;
  // Replaces any error of the reverse look-up, so the caller sees only how this second attempt
  // ended.
  session.error = Resolve(text, resolved);
  if (session.error) return {};
  return AddressText(resolved, session.error);
}

uint32_t QueryBlockList(const std::string& domain, const std::string& zone) {
  TSession session;
  if (!session.Started()) return 0;
  std::string reversed = ReverseDottedAddress(domain);
  if (reversed.empty()) {  // no name to ask for
    session.error = WSAHOST_NOT_FOUND;
    return 0;
  }
  TResolvedAddress resolved;
  session.error = Resolve(reversed + "." + zone, resolved);
  if (session.error || resolved.Family != AF_INET) return 0;
  return reinterpret_cast<const sockaddr_in*>(resolved.Address)->sin_addr.s_addr;
}

std::string TcpQuery(const std::string& query, const std::string& server, uint32_t timeout_seconds) {
  TSession session;
  if (!session.Started()) return {};
  TResolvedAddress resolved;
  session.error = Resolve(server, resolved);
  if (session.error) return {};
  SOCKET s = socket(resolved.Family, SOCK_STREAM, IPPROTO_TCP);
  if (s == INVALID_SOCKET) {
    session.error = WSAGetLastError();
    return {};
  }
  DWORD milliseconds = timeout_seconds * 1000;
  setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&milliseconds), sizeof milliseconds);
  setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&milliseconds), sizeof milliseconds);
  uint16_t port = htons(whois_port.load() ? whois_port.load() : 43);
  // sin_port and sin6_port lie at the same place.
  reinterpret_cast<sockaddr_in*>(resolved.Address)->sin_port = port;
  std::string answer;
  // 254 bytes of query and the 2 of CR LF make the 256 at most.
  std::string line = query.substr(0, 254) + "\r\n";
  session.error =
      ConnectWithin(s, reinterpret_cast<const sockaddr*>(resolved.Address), resolved.Length, timeout_seconds);
  if (session.error == 0 && send(s, line.data(), static_cast<int>(line.size()), 0) == SOCKET_ERROR)
    session.error = WSAGetLastError();
  if (session.error == 0) {
    char buffer[256];
    // A server that closes without sending gives 0 here: an empty answer with no error.
    int received = recv(s, buffer, sizeof buffer, 0);
    if (received == SOCKET_ERROR) session.error = WSAGetLastError();
    else answer.assign(buffer, received);
  }
  closesocket(s);
  return answer;
}

}  // namespace WinSockTools
