#include "ombrel/dialogs/options_rules.h"

namespace OmbrelDialogs {

std::u16string ProxyHost(const std::u16string& proxy) {
  size_t colon = proxy.rfind(u':');
  return colon == std::u16string::npos ? proxy : proxy.substr(0, colon);
}

TTriBox SecurityToState(int security) {
  switch (security) {
    case 1: return TTriBox::grey;
    case 2: return TTriBox::ticked;
    default: return TTriBox::unticked;
  }
}

int StateToSecurity(TTriBox state) {
  switch (state) {
    case TTriBox::grey: return 1;
    case TTriBox::ticked: return 2;
    default: return 0;
  }
}

namespace {

bool IsBlank(char16_t c) { return c >= 1 && c <= 32; }
char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }
// ASCII and Latin-1 letters: what the help pages' first letters are.
char16_t Upper(char16_t c) {
  bool latin1 = c >= 0xE0 && c <= 0xFE && c != 0xF7;
  return (c >= u'a' && c <= u'z') || latin1 ? static_cast<char16_t>(c - 32) : c;
}

std::u16string Trimmed(const std::u16string& s) {
  size_t from = 0, to = s.size();
  while (from < to && (IsBlank(s[from]) || s[from] == 0)) ++from;
  while (to > from && (IsBlank(s[to - 1]) || s[to - 1] == 0)) --to;
  return s.substr(from, to - from);
}

size_t FindNoCase(const std::u16string& s, const std::u16string& what, size_t from) {
  if (what.size() > s.size()) return std::u16string::npos;
  for (size_t i = from; i + what.size() <= s.size(); ++i) {
    size_t k = 0;
    while (k < what.size() && Lower(s[i + k]) == what[k]) ++k;
    if (k == what.size()) return i;
  }
  return std::u16string::npos;
}

}  // namespace

std::u16string WinSockWarningHtml(const std::u16string& html, const std::u16string& title) {
  size_t color = FindNoCase(html, u"color=", 0);
  if (color == std::u16string::npos) return {};
  size_t open_end = html.find(u'>', color);
  if (open_end == std::u16string::npos) return {};
  size_t close = FindNoCase(html, u"</font>", open_end + 1);
  if (close == std::u16string::npos) return {};
  std::u16string text = Trimmed(html.substr(open_end + 1, close - open_end - 1));
  // Past leading tags, and the blanks after each, to the first letter.
  size_t at = 0;
  while (at < text.size() && text[at] == u'<') {
    size_t end = text.find(u'>', at);
    if (end == std::u16string::npos) return {};
    at = end + 1;
    while (at < text.size() && IsBlank(text[at])) ++at;
  }
  if (at >= text.size()) return {};
  for (size_t i = 0; i <= at; ++i) text[i] = Upper(text[i]);
  text.insert(at, u"<font color=\"red\">" + title + u"</font> ");
  return text;
}

}  // namespace OmbrelDialogs
