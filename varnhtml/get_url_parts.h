// The download component's view of an address: its URL property split
// into host, port, path and base location, and its request options.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

struct GetUrlParts {
  std::string host;
  std::string path;           // "/" + the rest, or empty
  std::string base_location;  // host + "/" + the path's folders, or the host
  uint16_t port = 0;          // from "host:digits"; 0 when the address names none
};

// A leading "http://", else "https://" (any case) is dropped, then one
// trailing "/". A ":digits" suffix of the host is the port to connect to.
GetUrlParts SplitGetUrl(std::string_view url);

// Request options and the WinInet request flag each adds.
enum class TOpenURLOptionStyle : uint8_t {
  ouCacheIfNetFail,
  ouHyperLink,
  ouIgnoreCertCNInvalid,
  ouIgnoreCertDateInvalid,
  ouIgnoreRedirectToHTTPS,
  ouIgnoreRedirectToHTTP,
  ouKeepConnection,
  ouMustCacheRequest,
  ouNeedFile,
  ouNoAuth,
  ouNoAutoRedirect,
  ouNoCacheWrite,
  ouNoCookies,
  ouNoUI,
  ouPragmaNoCache,
  ouResyncronize,
  ouSecure,
};

uint32_t OpenURLOptionFlag(TOpenURLOptionStyle option);

// A set of options; its flags are the members' flags combined (two
// members share 0x10).
class TOpenURLOptions {
 public:
  TOpenURLOptions() = default;
  TOpenURLOptions(std::initializer_list<TOpenURLOptionStyle> members) {
    for (TOpenURLOptionStyle m : members) bits_ |= 1u << static_cast<unsigned>(m);
  }
  bool Contains(TOpenURLOptionStyle m) const { return (bits_ >> static_cast<unsigned>(m)) & 1u; }
  uint32_t Flags() const;
  bool operator==(const TOpenURLOptions& other) const { return bits_ == other.bits_; }

 private:
  uint32_t bits_ = 0;
};

// Access types of the session.
enum class TOpenOptions : uint8_t { ooDirect, ooPreconfig, ooPreconfigWithNoAutoProxy, ooProxy };
uint32_t AccessTypeOf(TOpenOptions option);
