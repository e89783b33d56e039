#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ombrel/dialogs/options_rules.h"

// The warning is empty or carries the title; the proxy host is a prefix.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string text;
  for (size_t i = 0; i < size; ++i) text.push_back(data[i] == 0xFF && i + 1 < size ? 0xE4 : data[i]);
  std::u16string warning = OmbrelDialogs::WinSockWarningHtml(text, u"Warning:");
  if (!warning.empty() && warning.find(u"Warning:") == std::u16string::npos) std::abort();
  std::u16string host = OmbrelDialogs::ProxyHost(text);
  if (text.compare(0, host.size(), host) != 0) std::abort();
  return 0;
}
