#include "platform/components/text_compare.h"

namespace comp {

int compare_ordinal(const std::u16string& a, const std::u16string& b) {
  int c = a.compare(b);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

}  // namespace comp
