/*
 * Walks the header of a dialog resource: fixed fields at known offsets, then menu, class and
 * caption of varying length, then the font if the style asks for one. A failed read at any step
 * makes the whole call fail with cleared results.
 */
#include "ombrel/services/dialog_template.h"

#include "ombrel/services/template_reader.h"

namespace FileTools {
namespace {

constexpr uint32_t kDsSetFont = 0x40;

// A menu, class or caption field: none, 0xFFFF and an ordinal, or a string.
bool Field(TTemplateReader& r, std::u16string& text) {
  text.clear();
  uint16_t first;
  if (!r.Word(first)) return false;
  if (first == 0) return true;
  if (first == 0xFFFF) return r.Skip(2);
  // The word just read is already the string's first character, so the reader steps back over it.
  r.Seek(r.Offset() - 2);
  return r.String(text);
}

bool Read(TTemplateReader& r, TDialogResInfo& info, std::u16string& caption) {
  uint16_t version, signature;
  if (!r.Word(version) || !r.Word(signature)) return false;
  // In a standard template this word is the upper half of the style.
  info.Extended = signature == 0xFFFF;
  uint32_t style;
  uint16_t items;
  if (!r.Seek(info.Extended ? 12 : 0) || !r.DWord(style)) return false;
  if (!r.Seek(info.Extended ? 16 : 8) || !r.Word(items)) return false;
  if (!r.Seek(info.Extended ? 26 : 18)) return false;
  std::u16string menu, window_class;
  if (!Field(r, menu) || !Field(r, window_class) || !Field(r, caption)) return false;
  if (style & kDsSetFont) {
    std::u16string face;
    // Skips the point size and, in extended templates, also weight, italic and character set.
    if (!r.Skip(info.Extended ? 6 : 2) || !r.String(face)) return false;
  }
  info.ItemCount = items;
  info.HeaderEnd = r.Offset();
  return true;
}

}  // namespace

bool ReadDialogTemplate(const uint8_t* data, size_t size, TDialogResInfo& info, std::u16string& caption) {
  info = TDialogResInfo();
  caption.clear();
  TTemplateReader r(data, size);
  if (data && Read(r, info, caption)) return true;
  // Read may have set Extended or the caption before it failed.
  info = TDialogResInfo();
  caption.clear();
  return false;
}

}  // namespace FileTools
