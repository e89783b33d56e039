// The HTTP server with-web-server starts for the download tests.
#pragma once

#include <cstdlib>
#include <string>

namespace services_test {

// Its port, or the closed one (OMBREL_WEB_CLOSED_PORT); empty outside the runner.
inline std::u16string WebPort(const char* variable = "OMBREL_WEB_PORT") {
  const char* value = std::getenv(variable);
  std::string text = value ? value : "";
  return std::u16string(text.begin(), text.end());
}

inline std::u16string WebUrl(const std::u16string& path) { return u"http://127.0.0.1:" + WebPort() + path; }

}  // namespace services_test
