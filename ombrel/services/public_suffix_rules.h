// The registry suffix rules of the Public Suffix List, generated at build
// time from Debian's publicsuffix package: lower case, sorted by their
// bytes, Unicode labels in UTF-8 with their "xn--" forms beside them;
// "*." starts a wildcard rule, "!" an exception.
#pragma once

#include <cstddef>
#include <string_view>

namespace UrlLists {

extern const std::string_view kPublicSuffixRules[];
extern const size_t kPublicSuffixRuleCount;
extern const int kPublicSuffixMaxLabels;  // the most labels of a rule

}  // namespace UrlLists
