// Splitting link and picture addresses into their parts, and percent
// decoding. Plain byte-string functions without state; decoded results
// may hold NUL bytes, so everything is length-counted.
#pragma once

#include <string>
#include <string_view>

struct UrlParts {
  std::string Proto;
  std::string User;
  std::string Pass;
  std::string Host;
  std::string Port;
  std::string Path;  // on entry: the base path that relative addresses resolve against
};

// Splits URL into parts. parts.Path is read as the base path first; every
// part is then cleared before splitting.
void ParseUrl(std::string_view url, UrlParts& parts);

// Replaces every "%" followed by two hexadecimal digits by the byte they
// give, searching again from the first "%" of the result.
std::string PercentDecode(std::string_view text);

// 1-based position of the N-th occurrence of sub in text (N > 0; beyond the
// text's length when there are fewer), of the |N|-th from the end (N < 0;
// 0 when there are fewer); 0 for N = 0.
size_t NthPos(std::string_view sub, std::string_view text, int n);
