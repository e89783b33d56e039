#include <windows.h>

#include "platform/components/text_compare.h"

namespace comp {

int compare_ignore_case(const std::u16string& a, const std::u16string& b) {
  int r = CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, reinterpret_cast<const wchar_t*>(a.data()),
                         static_cast<int>(a.size()), reinterpret_cast<const wchar_t*>(b.data()),
                         static_cast<int>(b.size()));
  if (r == 0) return compare_ordinal(a, b);  // invalid input: still a total order
  return r - CSTR_EQUAL;
}

}  // namespace comp
