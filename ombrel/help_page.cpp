#include "ombrel/help_page.h"

#include <algorithm>

#include "ombrel/services/str_trim.h"
#include "platform/components/safe_format.h"
#include "platform/components/string_list.h"

namespace Ombrel {

// clang-format off
const std::vector<const char16_t*> kEditOptionsDialogNames = {
    u"DisplayTab",          u"SecurityTab",           u"VariousTab",           u"ImageHandlingCaption",
    u"TimeoutCaption",      u"CacheDaysCaption",      u"CachePathCaption",     u"DefaultFontCaption",
    u"FontNameCaption",     u"FontSizeCaption",       u"ZoomCaption",          u"ClearTypeCaption",
    u"RiskyOptionsCaption", u"ActiveContentCaption",  u"AllowFramesCaption",   u"RedirectionCaption",
    u"SecurityOptionsCaption", u"FraudChecksCaption", u"BlacklistCheckCaption", u"ExtensionCheckCaption",
    u"MailToCheckCaption",  u"AllowBypassCaption",    u"ReadMoreLink",         u"ReadMoreUrl",
    u"AddressesCaption",    u"LocalIPAddressesCaption", u"ProxyServerCaption", u"PrintingCaption",
    u"PageHeaderCaption",   u"PrinterSetupCaption",   u"DefaultPrintingCaption", u"OtherCaption",
    u"LoadWinSockCaption",  u"ShortUrlInfoCaption"};
// clang-format on

// clang-format off
const std::vector<const char16_t*> kDialogItemsNames = {
    u"ButtonOkText",      u"ButtonCancelText",      u"ButtonYesText",          u"ButtonNoText",
    u"ButtonChangeText",  u"TitleWarning",          u"MenuItemCopyImage",      u"MenuItemSelectAll",
    u"MenuItemCopySelection", u"MenuItemOpenInBrowser", u"LabelAddress",       u"LabelUpdate"};
// clang-format on

const std::vector<const char16_t*> kSecurityWarningNames = {u"SecurityFrames", u"SecurityScripts", u"SecurityWarning"};

namespace {

// The single texts in reading order; the two lists among them are read as
// lists of their own.
const char16_t* const kSingleNames[] = {u"AllowBypassHint",
                                        u"BlacklistCheck",
                                        u"BlacklistConfirmation",
                                        u"BlacklistHint",
                                        u"BlankPageWarning",
                                        u"FrameWarning",
                                        u"ClearTypeHint",
                                        u"DebugConfirmation",
                                        u"DnsLookup",
                                        u"DnsReverseError",
                                        u"FileCheck",
                                        u"EmbeddedDataHint",
                                        u"FileCheckError",
                                        u"FileCheckFailed",
                                        u"FileExtensionWarning",
                                        u"FileDownloadConfirmation",
                                        u"FraudConfirmation",
                                        u"FraudHint",
                                        u"FraudReasons",
                                        u"MenuItems",
                                        u"ImageLoadCancelConfirmation",
                                        u"ImageLoadCancelled",
                                        u"InvalidFolderWarning",
                                        u"LoadWinsockConfirmation",
                                        u"MailToParamsWarning",
                                        u"OptionsEditToolTip",
                                        u"OptionsHelpHint",
                                        u"PrintShortcutHint",
                                        u"ProxyError",
                                        u"ProxyHint",
                                        u"RedirConfirmation",
                                        u"SaveOptionsConfirmation",
                                        u"SaveOptionsHint",
                                        u"RestartHint",
                                        u"CloseReadersHint",
                                        u"SubmitFormHint",
                                        u"DontShowAgain",
                                        u"MovingFiles",
                                        u"TestingConnection",
                                        u"WipeSuccess",
                                        u"CommandHint",
                                        u"StatusBarHint",
                                        u"UpdateConfirmation",
                                        u"UpdateNotInfo",
                                        u"UpdateRemoteAccessError",
                                        u"UpdateTimeStampError"};

const char16_t* const kRichTextNames[] = {u"AllowBypassHint", u"ClearTypeHint", u"OptionsHelpHint"};

char16_t Fold(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

std::u16string Folded(const std::u16string& s) {
  std::u16string out(s);
  for (char16_t& c : out) c = Fold(c);
  return out;
}

// Trimmed of codes up to 32; inside, each run of blanks and NULs one blank.
std::u16string CollapseRuns(const std::u16string& s) {
  size_t first = 0, last = s.size();
  while (first < last && s[first] <= u' ') ++first;
  while (last > first && s[last - 1] <= u' ') --last;
  std::u16string out;
  out.reserve(last - first);
  for (size_t i = first; i < last; ++i) {
    bool blank = s[i] == u' ' || s[i] == u'\0';
    if (blank && !out.empty() && out.back() == u' ') continue;
    out += blank ? u' ' : s[i];
  }
  return out;
}

std::vector<std::u16string> CommaItems(const std::u16string& text) {
  comp::TStringList list;
  list.SetCommaText(text);
  std::vector<std::u16string> items;
  for (int i = 0; i < list.Count(); ++i) items.push_back(list[i]);
  return items;
}

// The page with its ASCII letters in lower case, for searching: the same
// positions as the page itself.
struct TPage {
  explicit TPage(const std::u16string& text) : text(text), lower(Folded(text)) {}
  const std::u16string& text;
  std::u16string lower;
};

std::u16string SpanIn(const TPage& page, const std::u16string& name) {
  std::u16string tag = u"<span id=\"" + Folded(name) + u"\">";
  size_t at = page.lower.rfind(tag);
  if (at == std::u16string::npos) return {};
  size_t start = at + tag.size();
  size_t end = page.lower.find(u"</span>", start);
  if (end == std::u16string::npos) return {};
  while (start < end && page.text[start] < 33) ++start;
  while (end > start && page.text[end - 1] < 33) --end;
  return CollapseRuns(page.text.substr(start, end - start));
}

std::u16string AnchorIn(const TPage& page, const std::u16string& name) {
  std::u16string id = u"\"" + Folded(name) + u"\"";
  std::u16string tag = u"<a id=" + id + u" href=\"";
  size_t at = page.lower.find(tag);
  if (at == std::u16string::npos) return {};
  size_t start = at + tag.size();
  size_t end = page.lower.find(u"\" name=" + id, start);
  if (end == std::u16string::npos) return {};
  return CollapseRuns(page.text.substr(start, end - start));
}

}  // namespace

const std::u16string& THelpTexts::Text(const std::u16string& name) const {
  static const std::u16string empty;
  auto found = texts.find(name);
  return found == texts.end() ? empty : found->second;
}

std::u16string THelpTexts::FraudReason(int reason) const {
  return reason >= 0 && reason < static_cast<int>(fraud_reasons_.size()) ? fraud_reasons_[reason] : u"";
}

std::u16string THelpTexts::OptionHelpValue(const std::u16string& key) const {
  std::u16string folded = Folded(key) + u"=";
  for (const std::u16string& line : option_help_)
    if (line.size() >= folded.size() && Folded(line.substr(0, folded.size())) == folded)
      return line.substr(folded.size());
  return {};
}

std::u16string SpanText(const std::u16string& page, const std::u16string& name) { return SpanIn(TPage(page), name); }

std::u16string AnchorAddress(const std::u16string& page, const std::u16string& name) {
  return AnchorIn(TPage(page), name);
}

std::vector<std::u16string> OptionHelpLines(const std::u16string& page,
                                            const std::function<std::u16string(const std::u16string&)>& tidy) {
  TPage lookup(page);
  const std::u16string tag = u"<ul id=\"options\">";
  size_t at = lookup.lower.find(tag);
  if (at == std::u16string::npos) return {};
  size_t start = page.find(u'\n', at + tag.size());
  size_t close = lookup.lower.find(u"</ul>", at + tag.size());
  if (start == std::u16string::npos || close == std::u16string::npos || start > close) return {};
  ++start;
  size_t end = page.rfind(u'\n', close);
  if (end == std::u16string::npos || end < start) return {};
  if (end > start && page[end - 1] == u'\r') --end;  // the whole CR LF
  std::u16string block = page.substr(start, end - start);
  if (tidy) block = tidy(block);
  comp::TStringList list;
  list.SetText(StrTools::TrimChars(block, StrTools::ControlAndBlank()));
  std::vector<std::u16string> lines;
  for (int i = 0; i < list.Count(); ++i) lines.push_back(list[i]);
  if (lines.size() <= 2) return lines;
  comp::TStringList sorted;
  sorted.SetSorted(true);
  sorted.SetDuplicates(comp::TDuplicates::dupAccept);
  sorted.AddStrings(list);
  lines.clear();
  for (int i = 1; i + 1 < sorted.Count(); ++i) {
    std::u16string line = sorted[i];
    std::u16string folded = Folded(line);
    size_t open = folded.find(u"<tt>");
    size_t shut = open == std::u16string::npos ? open : folded.find(u"</tt>", open);
    if (open != std::u16string::npos && open >= 4 && shut != std::u16string::npos) {
      std::u16string rest = line.substr(shut + 5);
      rest.resize(rest.size() >= 5 ? rest.size() - 5 : 0);
      line = line.substr(open + 4, shut - open - 4) + rest;
    }
    lines.push_back(line);
  }
  return lines;
}

THelpTexts ExtractHelpTexts(const std::u16string& page, const THelpPageHooks& hooks) {
  THelpTexts result;
  TPage lookup(page);
  auto read = [&] {
    struct TList {
      const char16_t* name;
      const std::vector<const char16_t*>& names;
    } lists[] = {{u"EditOptionsDialog", kEditOptionsDialogNames},
                 {u"DialogItems", kDialogItemsNames},
                 {u"SecurityWarning", kSecurityWarningNames}};
    for (const TList& list : lists) {
      std::vector<std::u16string> items = CommaItems(SpanIn(lookup, list.name));
      for (size_t i = 0; i < list.names.size(); ++i) {
        if (i >= items.size()) return;  // a short list ends the reading
        result.texts[list.names[i]] = items[i];
      }
    }
    for (const char16_t* name : kSingleNames) {
      std::u16string text = SpanIn(lookup, name);
      if (std::u16string(name) == u"FraudReasons") result.fraud_reasons_ = CommaItems(text);
      else if (std::u16string(name) == u"MenuItems") result.menu_lines_ = CommaItems(text);
      else result.texts[name] = text;
    }
    for (const char16_t* name : {u"UrlAddress", u"UrlUpdate"}) result.texts[name] = AnchorIn(lookup, name);
  };
  read();
  if (hooks.HtmlToRtf)
    for (const char16_t* name : kRichTextNames) {
      auto found = result.texts.find(name);
      if (found != result.texts.end() && !found->second.empty()) found->second = hooks.HtmlToRtf(found->second);
    }
  result.option_help_ = OptionHelpLines(page, hooks.Tidy);
  return result;
}

std::u16string HintHtml(const std::u16string& caption, const std::u16string& help_value) {
  std::u16string value = help_value;
  size_t paren = value.find(u')');
  size_t colon = paren == std::u16string::npos ? std::u16string::npos : value.find(u':', paren + 1);
  size_t insert = paren == std::u16string::npos   ? std::u16string::npos
                  : colon == std::u16string::npos ? value.size()
                                                  : colon + 1;
  if (insert != std::u16string::npos) value.insert(insert, u"<p><br></p>");
  return u"<b>" + StrTools::StripAccelerator(caption) + u"</b>" + value;
}

std::u16string DialogFontHtml(const std::u16string& html, bool bold) {
  std::u16string inner = bold ? u"<b>" + html + u"</b>" : html;
  return u"<font style=\"font-family: Tahoma; font-size: 8pt\">" + inner + u"</font>";
}

std::u16string HtmlEncode(const std::u16string& text) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    switch (c) {
      case u'<': out += u"&lt;"; break;
      case u'>': out += u"&gt;"; break;
      case u'&': out += u"&amp;"; break;
      case u'"': out += u"&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::u16string TButtonMenuList::Line(int id) const {
  int index = id - kFirstId;
  return index >= 0 && index < Count() ? lines_[index] : u"";
}

std::u16string TButtonMenuList::Format(const std::u16string& text) const {
  return comp::safe_format(text, {comp::TFormatArg(FInsertStr)});
}

std::u16string TButtonMenuList::GetItemCaption(int id) const {
  std::u16string line = Line(id);
  std::u16string caption = Format(line.substr(0, line.find(u'=')));
  size_t bar = caption.find(u'|');
  if (bar != std::u16string::npos) caption[bar] = u'\t';
  return caption;
}

std::u16string TButtonMenuList::GetItemHint(int id) const {
  std::u16string line = Line(id);
  size_t equals = line.find(u'=');
  if (equals != std::u16string::npos) return Format(line.substr(equals + 1));
  std::u16string caption = Format(StrTools::StripAccelerator(line));
  return caption.substr(0, caption.find(u'|'));
}

std::u16string TButtonMenuList::GetItemText(int id) const { return Format(Line(id)); }

}  // namespace Ombrel
