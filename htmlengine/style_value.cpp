/*
 * Gives the text form of a style value of whichever kind it holds.
 */
#include "htmlengine/style_value.h"

#include <charconv>

namespace htmlengine {

std::string TStyleValue::ToText() const {
  if (IsText()) return AsText();
  if (IsInt()) return std::to_string(AsInt());
  if (IsReal()) {
    char buf[64];
    // to_chars ignores the locale and writes the shortest digits that read back the same.
    auto r = std::to_chars(buf, buf + sizeof buf, AsReal());
    return std::string(buf, r.ptr);
  }
  return {};
}

}  // namespace htmlengine
