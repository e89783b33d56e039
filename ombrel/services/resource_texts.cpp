#include "ombrel/services/file_tools.h"
#include "ombrel/services/menu_template.h"

namespace FileTools {
namespace {

// The bytes of a resource, which stay with the module.
bool ResourceBytes(HMODULE module, const wchar_t* name, const wchar_t* type, const uint8_t*& data, size_t& size) {
  HRSRC found = FindResourceW(module, name, type);
  HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  data = loaded ? static_cast<const uint8_t*>(LockResource(loaded)) : nullptr;
  size = data ? SizeofResource(module, found) : 0;
  return data != nullptr;
}

}  // namespace

bool GetDialogResCaption(HMODULE module, const wchar_t* name, TDialogResInfo& info, std::u16string& caption) {
  const uint8_t* data;
  size_t size;
  info = TDialogResInfo();
  caption.clear();
  return ResourceBytes(module, name, RT_DIALOG, data, size) && ReadDialogTemplate(data, size, info, caption);
}

std::u16string GetDialogCaption(HMODULE module, const wchar_t* name) {
  TDialogResInfo info;
  std::u16string caption;
  GetDialogResCaption(module, name, info, caption);
  return caption;
}

std::u16string GetMenuResItemText(HMODULE module, const wchar_t* name, uint32_t id) {
  const uint8_t* data;
  size_t size;
  std::u16string text;
  if (ResourceBytes(module, name, RT_MENU, data, size)) FindMenuTemplateText(data, size, id, text);
  return text;
}

}  // namespace FileTools
