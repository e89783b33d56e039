// The interface texts of Ombrel's help page: captions, questions, hints,
// menu lines and two addresses, each picked out of a marked element of
// the page. Pure text work over the page as UTF-16; the settings object
// reads the file and converts what must become rich text.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Ombrel {

// What reading the page asks of the host: HTML Tidy over the option-help
// block, and rich text for the texts stored as rich text. Unset hooks leave
// the text as it is.
struct THelpPageHooks {
  std::function<std::u16string(const std::u16string& html)> Tidy;
  std::function<std::u16string(const std::u16string& html)> HtmlToRtf;
};

class THelpTexts {
 public:
  // The text of a name; empty when the page has none (or the extraction
  // stopped before it).
  const std::u16string& Text(const std::u16string& name) const;
  // Item i of "FraudReasons" for reason i; empty beyond the list.
  std::u16string FraudReason(int reason) const;
  const std::vector<std::u16string>& FraudReasons() const { return fraud_reasons_; }
  const std::vector<std::u16string>& MenuLines() const { return menu_lines_; }
  // "Key=description" lines of the option help.
  const std::vector<std::u16string>& OptionHelp() const { return option_help_; }
  // The description of one option; empty when missing.
  std::u16string OptionHelpValue(const std::u16string& key) const;

  std::map<std::u16string, std::u16string> texts;
  std::vector<std::u16string> fraud_reasons_, menu_lines_, option_help_;
};

// Every text of a page, in the page's fixed order: the three lists, the
// single texts, the two addresses; a list shorter than its names ends the
// extraction there. Then the option-help lines.
THelpTexts ExtractHelpTexts(const std::u16string& page, const THelpPageHooks& hooks = {});

// The text of the last <span id="name"> (names and tags in any case), up
// to the next </span>, trimmed, blank and NUL runs made one blank.
std::u16string SpanText(const std::u16string& page, const std::u16string& name);
// The href of the first <a id="name" href="..." name="name">, trimmed and
// blank runs collapsed.
std::u16string AnchorAddress(const std::u16string& page, const std::u16string& name);
// The lines of the <ul id="options"> block once cleaned: sorted, first and
// last dropped, "<li><tt>Key</tt>=text</li>" made "Key=text".
std::vector<std::u16string> OptionHelpLines(const std::u16string& page,
                                            const std::function<std::u16string(const std::u16string&)>& tidy);

// The names of each positional list, in the list's order.
extern const std::vector<const char16_t*> kEditOptionsDialogNames;  // 34
extern const std::vector<const char16_t*> kDialogItemsNames;        // 12
extern const std::vector<const char16_t*> kSecurityWarningNames;    // 3

// The HTML that the option dialog's hint shows: the caption in bold, then
// the help value with an empty paragraph after its first ":" that follows
// its first ")".
std::u16string HintHtml(const std::u16string& caption, const std::u16string& help_value);
// html in the dialogs' font, in bold when asked.
std::u16string DialogFontHtml(const std::u16string& html, bool bold);

// "<", ">", "&" and '"' as entities: for values put into the page's texts.
std::u16string HtmlEncode(const std::u16string& text);

// The toolbar menu's lines: line n - 1025 belongs to item n. A line is a
// caption, or a caption, "=" and a hint; "|" in a caption comes before its
// shortcut; %s stands for the module name.
class TButtonMenuList {
 public:
  TButtonMenuList(std::u16string insert_str, std::vector<std::u16string> lines)
      : FInsertStr(std::move(insert_str)), lines_(std::move(lines)) {}
  static constexpr int kFirstId = 1025;
  // The caption with a tab in place of its first "|".
  std::u16string GetItemCaption(int id) const;
  // The hint; without one, the caption without accelerator and shortcut.
  std::u16string GetItemHint(int id) const;
  std::u16string GetItemText(int id) const;
  int Count() const { return static_cast<int>(lines_.size()); }

 private:
  std::u16string Line(int id) const;
  std::u16string Format(const std::u16string& text) const;
  std::u16string FInsertStr;
  std::vector<std::u16string> lines_;
};

}  // namespace Ombrel
