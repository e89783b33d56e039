/*
 * Feeds arbitrary bytes to the link checks and passes the domains AnalyseLink finds on to the
 * block list, numeric and warning text functions. No result is compared, so a run fails only when
 * something crashes.
 */
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "varnhtml/language_file.h"
#include "varnhtml/link_checks.h"

// Input: address, a newline, then the link text (or the base).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const size_t newline = text.find('\n');
  const std::string_view address = text.substr(0, newline);
  // With no newline, npos + 1 would wrap to 0 and repeat the whole input as the second part.
  const std::string_view other = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
  const LinkAnalysis a = AnalyseLink(address, other, {});
  BlockListDomain(a.link_domain);
  CheckNumericDomain(a.link_domain, {"192.168."});
  ResolveReference(other, address);
  LanguageTexts texts;
  texts.Apply(other);
  WarningText(static_cast<LinkWarning>(size % 6), texts, address, a.link_domain, a.other_domain);
  return 0;
}
