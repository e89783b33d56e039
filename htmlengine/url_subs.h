// Small URL string routines: base, join, scheme test and split. 8-bit
// strings throughout; none of them fails.
#pragma once

#include <string>
#include <string_view>

namespace htmlengine::URLSubs {

struct TUrlParts {
  std::string scheme, user, password, host, port, path;
};

std::string UrlBase(std::string_view url);
std::string UrlJoin(std::string_view base, std::string_view reference);
bool UrlHasScheme(std::string_view reference);
std::string UrlScheme(std::string_view url);
TUrlParts SplitUrl(std::string_view url);
// 1-based position of the n-th occurrence from the start (n > 0; beyond
// the text when there are fewer) or from the end (n < 0; 0 when fewer).
std::size_t NthPosition(std::string_view pattern, std::string_view text, int n);

}  // namespace htmlengine::URLSubs
