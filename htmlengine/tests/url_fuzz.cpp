// URL routines and path conversion over arbitrary bytes: the text up to
// the first newline is the base, the rest the reference.
#include <cstddef>
#include <cstdint>
#include <string>

#include "htmlengine/html_text.h"
#include "htmlengine/url_subs.h"

using namespace htmlengine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string in(reinterpret_cast<const char*>(data), size);
  std::size_t nl = in.find('\n');
  std::string base = in.substr(0, nl);
  std::string ref = nl == std::string::npos ? std::string() : in.substr(nl + 1);
  URLSubs::UrlJoin(base, ref);
  URLSubs::UrlBase(base);
  URLSubs::UrlHasScheme(ref);
  URLSubs::UrlScheme(ref);
  URLSubs::SplitUrl(base);
  URLSubs::NthPosition(ref.substr(0, 2), base, static_cast<int>(size % 7) - 3);
  HTMLUn2::UrlToDosPath(in);
  HTMLUn2::UrlToLocalPath(ref, base);
  return 0;
}
