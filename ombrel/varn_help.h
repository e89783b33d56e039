// Ombrel's interface texts as loaded from its help page beside the module:
// "VarnHlpIE-<language>.htm", the "en" page when that one is missing. The
// texts are format strings; fill them with Format, which takes only %s,
// %d and %%, and HTML-encodes what it inserts.
#pragma once

#include <initializer_list>
#include <string>

#include "ombrel/help_page.h"
#include "platform/components/safe_format.h"

namespace KVTools {
class TKVFormApi;
}

namespace Ombrel {

// The form API's conversion width for the dialogs' rich text.
constexpr int kRichTextWidth = 466;

class TVarnHelp {
 public:
  // module_dir with a trailing backslash; module_name stands for %s in the
  // menu lines; api may be null (no rich text).
  TVarnHelp(const std::u16string& module_dir, const std::u16string& module_name, const std::u16string& language,
            const KVTools::TKVFormApi* api);

  const std::u16string& HelpFile() const { return FHelpFile; }
  const std::u16string& Text(const std::u16string& name) const { return texts_.Text(name); }
  const THelpTexts& Texts() const { return texts_; }
  const TButtonMenuList& ButtonMenu() const { return menu_; }

  // The text of name filled with args (texts HTML-encoded).
  std::u16string Format(const std::u16string& name, std::initializer_list<comp::TFormatArg> args) const;

  std::u16string HtmlToRtf(const std::u16string& html, bool bold) const;
  std::u16string RtfToHtml(const std::u16string& rtf) const;
  // The options dialog's hint for an option: the caption in bold, then its help.
  std::u16string GetHintRtf(const std::u16string& name, const std::u16string& caption) const;

  void LoadStrings();

 private:
  const KVTools::TKVFormApi* FKVFormApi;
  std::u16string FModuleName;
  std::u16string FHelpFile;
  THelpTexts texts_;
  TButtonMenuList menu_;
};

}  // namespace Ombrel
