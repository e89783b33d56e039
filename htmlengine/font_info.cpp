/*
 * Resolves a font family list to one installed face: each item is trimmed, mapped from a generic
 * name or stripped of quotes, and looked up, until a look-up succeeds.
 */
#include "htmlengine/font_info.h"

#include "htmlengine/engine_platform.h"
#include "htmlengine/text_compare.h"

namespace htmlengine::StyleUn {
namespace {

std::string GenericFace(std::string item) {
  // clang-format off
  static const struct {
    const char* generic;
    const char* face;
  } kGeneric[] = {{"serif", "Times New Roman"}, {"monospace", "Courier New"},
                  {"sans-serif", "Arial"},      {"cursive", "Lucida Handwriting"},
                  {"Helvetica", "Arial"}};
  // clang-format on
  for (const auto& g : kGeneric)
    if (SameTextAscii(item, g.generic)) return g.face;
  // Takes at most one quote from each end, whether or not they match. The table was searched
  // before this, so a generic name in quotes is not mapped.
  if (!item.empty() && (item.back() == '"' || item.back() == '\'')) item.pop_back();
  if (!item.empty() && (item.front() == '"' || item.front() == '\'')) item.erase(0, 1);
  return item;
}

}  // namespace

std::string FirstInstalledFont(std::string_view families) {
  IInstalledFonts& fonts = *EnginePlatform().installedFonts;
  std::size_t start = 0;
  // After a trailing comma start equals the size; the item is then empty and gets skipped.
  while (start <= families.size()) {
    std::size_t comma = families.find(',', start);
    std::string_view item = families.substr(start, comma == std::string_view::npos ? families.npos : comma - start);
    std::string face = GenericFace(Trim(item));
    if (!face.empty()) {
      std::string found = fonts.Find(face);
      if (!found.empty()) return found;
    }
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return {};
}

}  // namespace htmlengine::StyleUn
