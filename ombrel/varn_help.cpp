/*
 * Picks the help page for a language, extracts the interface texts from it and builds the button
 * menu out of them. The constructor settles the page name and then calls LoadStrings, which
 * replaces texts and menu together. Rich text goes through a form API pointer that this object
 * does not own; when it is null, the conversions give empty strings.
 */
#include "ombrel/varn_help.h"

#include <vector>

#include "ombrel/services/file_tools.h"
#include "ombrel/services/kv_form_api.h"
#include "ombrel/services/str_platform.h"
#include "ombrel/services/tidy_tools.h"

namespace Ombrel {

namespace {

std::u16string PageName(const std::u16string& module_dir, const std::u16string& language) {
  return module_dir + u"VarnHlpIE-" + language + u".htm";
}

}  // namespace

TVarnHelp::TVarnHelp(const std::u16string& module_dir, const std::u16string& module_name,
                     const std::u16string& language, const KVTools::TKVFormApi* api)
    : FKVFormApi(api), FModuleName(module_name), menu_(module_name, {}) {
  FHelpFile = PageName(module_dir, language);
  // The "en" page is not tested in turn: HelpFile() names it even when it does not exist.
  if (!FileTools::FileExistsEx(FHelpFile)) FHelpFile = PageName(module_dir, u"en");
  LoadStrings();
}

void TVarnHelp::LoadStrings() {
  std::string bytes = FileTools::ReadFileStr(FHelpFile);
  THelpPageHooks hooks;
  hooks.Tidy = [](const std::u16string& html) { return TidyTools::TidyHtmlText(html, true); };
  // Without a converter the hook stays unset, so the extraction can tell that there is no rich
  // text.
  if (FKVFormApi && FKVFormApi->HtsTerConverter())
    hooks.HtmlToRtf = [this](const std::u16string& html) { return HtmlToRtf(html, false); };
  texts_ = bytes.empty() ? THelpTexts() : ExtractHelpTexts(StrTools::FromAnsi(bytes), hooks);
  menu_ = TButtonMenuList(FModuleName, texts_.MenuLines());
}

std::u16string TVarnHelp::Format(const std::u16string& name, std::initializer_list<comp::TFormatArg> args) const {
  std::vector<comp::TFormatArg> encoded;
  // Texts are encoded because they land inside HTML; numbers pass unchanged, and the format text
  // keeps its own markup.
  for (const comp::TFormatArg& arg : args)
    encoded.push_back(arg.IsText() ? comp::TFormatArg(HtmlEncode(arg.Text())) : arg);
  return comp::safe_format(Text(name), encoded.data(), encoded.size());
}

std::u16string TVarnHelp::HtmlToRtf(const std::u16string& html, bool bold) const {
  return FKVFormApi ? FKVFormApi->HtmlToRtf(DialogFontHtml(html, bold), kRichTextWidth) : u"";
}

std::u16string TVarnHelp::RtfToHtml(const std::u16string& rtf) const {
  return FKVFormApi ? FKVFormApi->RtfToHtml(rtf, kRichTextWidth) : u"";
}

std::u16string TVarnHelp::GetHintRtf(const std::u16string& name, const std::u16string& caption) const {
  return HtmlToRtf(HintHtml(caption, texts_.OptionHelpValue(name)), false);
}

}  // namespace Ombrel
