// Reading an "HTML Format" payload's description header as a receiver
// does, for the tests and the fuzz target.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>

namespace htmlengine::testing {

struct TClipHtmlHeader {
  int64_t StartHTML = -1, EndHTML = -1, StartFragment = -1, EndFragment = -1;
  std::string SourceURL;
  std::string Version;
};

// False unless every line is there with an eight-digit number.
inline bool ParseClipHtmlHeader(const std::string& payload, TClipHtmlHeader& h) {
  std::size_t at = 0;
  auto line = [&](const char* key, std::string& value) {
    std::string k = key;
    if (payload.compare(at, k.size(), k) != 0) return false;
    std::size_t end = payload.find("\r\n", at);
    if (end == std::string::npos) return false;
    value = payload.substr(at + k.size(), end - at - k.size());
    at = end + 2;
    return true;
  };
  auto number = [&](const char* key, int64_t& n) {
    std::string v;
    if (!line(key, v) || v.size() != 8) return false;
    for (char c : v)
      if (c < '0' || c > '9') return false;
    n = std::atoll(v.c_str());
    return true;
  };
  return line("Version:", h.Version) && number("StartHTML:", h.StartHTML) && number("EndHTML:", h.EndHTML) &&
         number("StartFragment:", h.StartFragment) && number("EndFragment:", h.EndFragment) &&
         line("SourceURL:", h.SourceURL) && static_cast<int64_t>(at) == h.StartHTML;
}

}  // namespace htmlengine::testing
