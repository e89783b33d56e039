// The help page's extractor and the menu lines over any page: no text is
// longer than the page, and formatting menu lines reads no argument that
// is not there.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ombrel/help_page.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string page(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size);
  Ombrel::THelpPageHooks hooks;
  hooks.Tidy = [](const std::u16string& html) { return u"<ul>\n" + html + u"\n</ul>"; };
  Ombrel::THelpTexts texts = Ombrel::ExtractHelpTexts(page, hooks);
  for (const auto& entry : texts.texts)
    if (entry.second.size() > page.size()) std::abort();
  Ombrel::TButtonMenuList menu(u"Ombrel", texts.MenuLines());
  for (int id = 1024; id <= 1038; ++id) {
    menu.GetItemCaption(id);
    menu.GetItemHint(id);
  }
  for (const std::u16string& line : texts.OptionHelp()) Ombrel::HintHtml(u"&x", line);
  return 0;
}
