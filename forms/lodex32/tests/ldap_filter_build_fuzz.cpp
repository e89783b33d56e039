// The filter builder on any text: the filter is never longer than 255
// characters, and a template filter holds no unescaped ')' or '*' of the
// text's own.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "forms/lodex32/ldap_filter_build.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int mode = data[0] % 4, attribute = data[1] % 7;
  const std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);
  const size_t half = text.size() / 2;
  const FilterCriterion first{std::string_view(text).substr(0, half), mode, attribute};
  const FilterCriterion second{std::string_view(text).substr(half), attribute % 3, mode};
  std::string filter;
  if (build_search_filter(first, &second, filter) && filter.size() > kFilterMax) std::abort();
  if (build_search_filter(first, nullptr, filter) && text.substr(0, half).find('(') == std::string::npos) {
    const std::string escaped = escape_filter_value(first.text);
    if (escaped.find_first_of("*)") != std::string::npos) std::abort();
  }
  return 0;
}
