/*
 * Maps image types to names, file extensions and raw-format GUID strings, and picks the extensions
 * out of an encoder's filter list. The type's numeric value is the index into the name table, so
 * the order of the names must follow the enumeration.
 */
#include "ombrel/services/image_types.h"

#include <array>

namespace GdiPlus {
namespace {

const std::array<std::u16string, 6>& Names() {
  static const std::array<std::u16string, 6> names = {u"", u"BMP", u"GIF", u"JPEG", u"PNG", u"TIFF"};
  return names;
}

// The raw formats differ in their first group alone.
constexpr char16_t kRawFormatTail[] = u"-0728-11d3-9d7b-0000f81ef32e}";
struct TRawFormat {
  const char16_t* head;
  TImageType type;
};
// clang-format off
constexpr TRawFormat kRawFormats[] = {
    {u"{b96b3cab", TImageType::itBMP},  {u"{b96b3cb0", TImageType::itGIF},  {u"{b96b3cae", TImageType::itJPEG},
    {u"{b96b3caf", TImageType::itPNG},  {u"{b96b3cb1", TImageType::itTIFF},
};
// clang-format on

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

}  // namespace

// The index is not checked, so type must be one of the enumeration's values that has a name.
const std::u16string& ImageTypeName(TImageType type) { return Names()[static_cast<size_t>(type)]; }

std::u16string ImageTypeFileExt(TImageType type) {
  if (type == TImageType::itNONE) return {};
  std::u16string ext = u"." + ImageTypeName(type);
  for (char16_t& c : ext) c = Lower(c);
  return ext;
}

// Case is ignored, but the braces are part of the comparison; a GUID written without them gives
// itNONE.
TImageType RawFormatImageType(const std::u16string& guid) {
  std::u16string lower = guid;
  for (char16_t& c : lower) c = Lower(c);
  for (const TRawFormat& f : kRawFormats)
    if (lower == std::u16string(f.head) + kRawFormatTail) return f.type;
  return TImageType::itNONE;
}

int FormatIndex(const std::u16string& description) {
  // The comparison is case-sensitive. An empty description matches the first name and gives 0,
  // while an unknown one gives -1.
  for (int i = static_cast<int>(Names().size()) - 1; i >= 0; --i)
    if (Names()[static_cast<size_t>(i)] == description) return i;
  return -1;
}

std::vector<std::u16string> EncoderExtensions(const std::u16string& list) {
  std::vector<std::u16string> extensions;
  for (size_t start = 0; start <= list.size();) {
    size_t end = list.find(u';', start);
    if (end == std::u16string::npos) end = list.size();
    std::u16string item = list.substr(start, end - start);
    // Drops the leading "*.": "*.jpg;*.jpeg" gives "jpg" and "jpeg". Items of two characters or
    // fewer, empty ones included, are skipped.
    if (item.size() > 2) extensions.push_back(item.substr(2));
    start = end + 1;
  }
  return extensions;
}

}  // namespace GdiPlus
