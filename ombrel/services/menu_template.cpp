#include "ombrel/services/menu_template.h"

#include "ombrel/services/template_reader.h"

namespace FileTools {
namespace {

constexpr uint16_t kMfPopup = 0x10;
constexpr uint16_t kExPopup = 0x01;

bool FindExtended(TTemplateReader& r, uint32_t id, std::u16string& text) {
  uint16_t version, offset;
  if (!r.Word(version) || !r.Word(offset) || !r.Seek(4 + size_t{offset})) return false;
  while (r.Align4() && !r.AtEnd()) {
    uint32_t type, state, item_id;
    uint16_t flags;
    if (!r.DWord(type) || !r.DWord(state) || !r.DWord(item_id) || !r.Word(flags) || !r.String(text)) break;
    if (item_id == id) return true;
    if (flags & kExPopup) {
      uint32_t help_id;
      if (!r.Align4() || !r.DWord(help_id)) break;
    }
  }
  return false;
}

bool FindStandard(TTemplateReader& r, uint32_t id, std::u16string& text) {
  if (!r.Seek(4)) return false;
  while (!r.AtEnd()) {
    uint16_t flags, item_id = 0;
    if (!r.Word(flags)) break;
    bool popup = flags & kMfPopup;
    if (!popup && !r.Word(item_id)) break;
    if (!r.String(text)) break;
    if (!popup && item_id == id) return true;
  }
  return false;
}

}  // namespace

bool FindMenuTemplateText(const uint8_t* data, size_t size, uint32_t id, std::u16string& text) {
  text.clear();
  if (!data) return false;
  TTemplateReader r(data, size);
  uint16_t version;
  if (!r.Word(version)) return false;
  r.Seek(0);
  bool found = version == 1 ? FindExtended(r, id, text) : FindStandard(r, id, text);
  if (!found) text.clear();
  return found;
}

}  // namespace FileTools
