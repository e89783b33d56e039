#include "htmlengine/style_pars.h"

#include <algorithm>
#include <vector>

#include "htmlengine/colors.h"
#include "htmlengine/html_text.h"
#include "htmlengine/style_list.h"
#include "htmlengine/style_props.h"
#include "htmlengine/text_compare.h"
#include "htmlengine/url_subs.h"

namespace htmlengine::StylePars {
namespace {

// clang-format off
const char* const kShorthands[] = {"margin",        "padding",      "border-width", "border",
                                   "border-top",    "border-right", "border-bottom",
                                   "border-left",   "font",         "background",   "list-style",
                                   "border-color",  "border-style"};
enum Shorthand {
  MarginX, PaddingX, BorderWidthX, BorderX, BorderTX, BorderRX, BorderBX, BorderLX, FontX,
  BackgroundX, ListStyleX, BorderColorX, BorderStyleX, NoShorthand
};

const char* const kFontWords[] = {"italic",  "oblique", "normal",   "bolder",  "lighter",
                                  "bold",    "small-caps", "larger", "smaller", "xx-small",
                                  "x-small", "small",   "medium",   "large",   "x-large",
                                  "xx-large"};
const char* const kBorderStyles[] = {"none",   "solid", "dashed", "dotted", "double",
                                     "groove", "inset", "outset", "ridge"};
// clang-format on

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

Shorthand FindShorthand(const std::string& name) {
  for (int i = 0; i < NoShorthand; ++i)
    if (name == kShorthands[i]) return static_cast<Shorthand>(i);
  return NoShorthand;
}

int IndexIn(const char* const* table, int n, std::string_view word) {
  for (int i = 0; i < n; ++i)
    if (word == table[i]) return i;
  return -1;
}

std::string StripQuotes(std::string v) {
  if (v.size() > 1 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0]) v = v.substr(1, v.size() - 2);
  return v;
}

bool IsColor(const std::string& word) {
  uint32_t c;
  return StyleUn::ParseColor(word, true, c);
}

// Splits a value into at most n words (see the shorthands).
std::vector<std::string> ValueWords(std::string_view value, std::size_t n) {
  std::string t = Trim(value), s;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == ' ' && !s.empty() && (s.back() == ' ' || s.back() == ',')) continue;
    s += t[i];
  }
  std::vector<std::string> words;
  std::string w;
  char quote = 0;
  auto flush = [&] {
    if (w.empty()) return;
    std::size_t slash = w.find('/', 1);
    if (slash != std::string::npos && quote == 0) {
      words.push_back(w.substr(0, slash));
      words.push_back(w.substr(slash));
    } else {
      words.push_back(w);
    }
    w.clear();
  };
  for (char c : s) {
    if (quote) {
      w += c;
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
      w += c;
    } else if (c == ' ') {
      flush();
    } else {
      w += c;
    }
  }
  flush();
  if (words.size() > n) words.resize(n);
  return words;
}

// Takes up to 7 "url(" and "rgb(" parts out of value.
std::vector<std::string> TakeFunctions(std::string& value) {
  std::vector<std::string> parts;
  while (parts.size() < 7) {
    std::size_t u = value.find("url("), r = value.find("rgb(");
    std::size_t at = std::min(u, r);
    if (at == std::string::npos) break;
    std::size_t close = value.find(')', at);
    std::size_t end = close == std::string::npos ? value.size() : close + 1;
    parts.push_back(value.substr(at, end - at));
    value.replace(at, end - at, " ");
  }
  return parts;
}

class Parser {
 public:
  using Emit = std::function<void(const std::string&, const std::string&)>;

  Parser(const TGetChar* reader, std::string base) : reader_(reader), base_(std::move(base)) {}

  void Sheet(TStyleList& styles, char& ch, bool continueAtLessThan);
  void Declaration(const std::string& name, const std::string& raw, const Emit& emit);

 private:
  char Read() {
    char c;
    if (hasBack_) {
      hasBack_ = false;
      c = back_;
    } else {
      c = (*reader_)();
    }
    // Line ends and tabs separate like spaces (CRLF text must not end a selector).
    return (c == '\r' || c == '\n' || c == '\t') ? ' ' : c;
  }
  void Get();
  void SkipSpaces() {
    while (ch_ == ' ') Get();
  }
  void Rules(TStyleList& styles);
  void AtRule(TStyleList& styles);
  void Selectors(TStyleList& styles);
  void SkipSelectorRest();
  void Declarations(TStyleList& styles);
  void SkipBlock();
  std::string Absolute(const std::string& value) const;

  const TGetChar* reader_;
  std::string base_;
  bool hasBack_ = false;
  char back_ = 0;
  char ch_ = ' ';
  std::vector<std::string> selectors_;
};

void Parser::Get() {
  for (;;) {
    ch_ = Read();
    if (ch_ != '/') return;
    char next = Read();
    if (next != '*') {
      hasBack_ = true;
      back_ = next;
      return;
    }
    // A comment runs to "*/"; 0 or "<" also end it and are not given back.
    char c = Read();
    while (c != 0 && c != '<') {
      if (c == '*') {
        c = Read();
        if (c == '/') break;
        continue;
      }
      c = Read();
    }
    if (c == 0) {
      ch_ = 0;
      return;
    }
  }
}

std::string Parser::Absolute(const std::string& value) const {
  if (base_.empty() || value.find("url(") == std::string::npos) return value;
  std::string url = StyleUn::UrlFromValue(TStyleValue::Text(value));
  std::string result;
  if (base_.find("://") == std::string::npos) {
    result = HTMLUn2::UrlToDosPath(url);
    bool absolute = (result.size() > 1 && result[1] == ':') || result.compare(0, 2, "\\\\") == 0;
    if (!absolute) result = base_ + result;
  } else {
    result = URLSubs::UrlHasScheme(url) ? url : URLSubs::UrlJoin(base_, url);
  }
  return "url(" + result + ")";
}

void Parser::Sheet(TStyleList& styles, char& ch, bool continueAtLessThan) {
  hasBack_ = true;
  back_ = (ch == '\r' || ch == '\n' || ch == '\t') ? ' ' : ch;
  ch_ = ' ';
  while (ch_ == ' ' || ch_ == '!' || ch_ == '-' || ch_ == '<' || ch_ == '>') Get();
  while (ch_ != 0 && (continueAtLessThan || ch_ != '<')) {
    if (ch_ == '@') {
      AtRule(styles);
    } else if (ch_ == '<') {
      while (ch_ != ' ' && ch_ != 0) Get();
      SkipSpaces();
    } else {
      selectors_.clear();
      Selectors(styles);
      Declarations(styles);
    }
    while (ch_ == ' ' || ch_ == '-' || ch_ == '>') Get();
  }
  ch = AsciiUpper(ch_);
}

void Parser::Rules(TStyleList& styles) {
  while (ch_ != 0 && ch_ != '<' && ch_ != '}') {
    selectors_.clear();
    Selectors(styles);
    Declarations(styles);
    SkipSpaces();
  }
}

void Parser::SkipBlock() {
  // Up to 0, "<" or the "}" that closes this block, nested blocks skipped.
  int depth = 0;
  while (ch_ != 0 && ch_ != '<') {
    if (ch_ == '{') ++depth;
    else if (ch_ == '}' && depth-- == 0) return;
    Get();
  }
}

void Parser::AtRule(TStyleList& styles) {
  std::string text;
  for (;;) {
    text += ch_;
    if (ch_ == 0 || ch_ == ';' || ch_ == '<' || ch_ == '{') break;
    Get();
  }
  if (ch_ == ';') {
    Get();
    return;
  }
  if (ch_ != '{') return;
  Get();
  if (LowerCase(text).find("screen") != std::string::npos) Rules(styles);
  else SkipBlock();
  if (ch_ == '}') Get();
}

void Parser::Selectors(TStyleList& styles) {
  do {
    if (ch_ == ',') Get();
    SkipSpaces();
    std::string text;
    bool sort = false;
    int marks = 0;
    for (;;) {
      char c = ch_;
      bool take = c == ' ' || c == '#' || c == '*' || c == '-' || c == '.' || IsDigit(c) || c == ':' || c == '>' ||
                  IsLetter(c) || c == '_';
      if (!take) break;
      if (c == ' ') marks = 0;
      if (c == '#' || c == '.' || c == ':') {
        if (++marks >= 2) sort = true;
      }
      text += c == '*' ? ' ' : c;
      Get();
    }
    if (ch_ == '[' || ch_ == '+' || ch_ == '~') {
      // Attribute tests and sibling combinators cannot be matched: keeping
      // the part read so far would apply the rule to far more elements.
      SkipSelectorRest();
      continue;
    }
    std::string selector = LowerCase(Trim(text));
    if (!selector.empty()) {
      std::string key = SelectorKey(selector, sort, styles);
      if (!key.empty()) selectors_.push_back(key);
    }
  } while (ch_ == ',');
  while (ch_ != 0 && ch_ != '<' && ch_ != '{') Get();
}

void Parser::SkipSelectorRest() {
  // Up to the "," or "{" after this selector; those inside an attribute
  // test or a quoted value belong to it.
  int depth = 0;
  char quote = 0;
  while (ch_ != 0 && ch_ != '<') {
    if (quote) {
      if (ch_ == quote) quote = 0;
    } else if (ch_ == '"' || ch_ == '\'') {
      quote = ch_;
    } else if (ch_ == '[') {
      ++depth;
    } else if (ch_ == ']') {
      if (depth > 0) --depth;
    } else if (depth == 0 && (ch_ == ',' || ch_ == '{')) {
      return;
    }
    Get();
  }
}

void Parser::Declarations(TStyleList& styles) {
  if (ch_ != '{') return;
  Get();
  Emit toSheet = [&](const std::string& name, const std::string& value) {
    for (const std::string& key : selectors_) styles.AddRuleValue(key, name, value);
  };
  for (;;) {
    SkipSpaces();
    std::string name;
    while (ch_ == '-' || IsDigit(ch_) || IsLetter(ch_)) {
      name += ch_;
      Get();
    }
    name = LowerCase(Trim(name));
    SkipSpaces();
    if (ch_ == ':' || ch_ == '=') {
      Get();
      std::string value;
      while (ch_ != 0 && ch_ != ';' && ch_ != '<' && ch_ != '}') {
        value += ch_;
        Get();
      }
      Declaration(name, LowerCase(Trim(value)), toSheet);
    }
    SkipSpaces();
    if (ch_ == ';') Get();
    while (ch_ != 0 && ch_ != '-' && !IsDigit(ch_) && ch_ != '<' && !IsLetter(ch_) && ch_ != '}') Get();
    if (ch_ == 0 || ch_ == '<' || ch_ == '}') break;
  }
  if (ch_ == '}') Get();
}

void Parser::Declaration(const std::string& name, const std::string& raw, const Emit& emit) {
  std::string value = StripQuotes(raw);
  Shorthand sh = FindShorthand(name);
  auto prop = [](int index) { return std::string(StyleUn::PropertyName(index)); };
  switch (sh) {
    case NoShorthand: emit(name, Absolute(value)); return;
    case MarginX:
    case PaddingX:
    case BorderWidthX:
    case BorderColorX:
    case BorderStyleX: {
      int base = sh == MarginX        ? MarginTop
                 : sh == PaddingX     ? PaddingTop
                 : sh == BorderWidthX ? BorderTopWidth
                 : sh == BorderColorX ? BorderTopColor
                                      : BorderTopStyle;
      std::vector<std::string> w = ValueWords(value, 4);
      if (w.empty()) return;
      // top, right, bottom, left
      std::string side[4];
      switch (w.size()) {
        case 1: side[0] = side[1] = side[2] = side[3] = w[0]; break;
        case 2:
          side[0] = side[2] = w[0];
          side[1] = side[3] = w[1];
          break;
        case 3:
          side[0] = w[0];
          side[1] = side[3] = w[1];
          side[2] = w[2];
          break;
        default:
          side[0] = w[0];
          side[1] = w[1];
          side[2] = w[2];
          side[3] = w[3];
          break;
      }
      for (int i = 0; i < 4; ++i) emit(prop(base + i), side[i]);
      return;
    }
    case BorderX:
    case BorderTX:
    case BorderRX:
    case BorderBX:
    case BorderLX: {
      std::string rest = value;
      for (const std::string& f : TakeFunctions(rest))
        if (IsColor(f)) emit(name + "-color", f);
      for (const std::string& w : ValueWords(rest, 7)) {
        if (IsColor(w)) {
          emit(name + "-color", w);
        } else if (IndexIn(kBorderStyles, 9, w) >= 0) {
          emit(name + "-style", w);
        } else if (sh == BorderX) {
          for (int i = 0; i < 4; ++i) emit(prop(BorderTopWidth + i), w);
        } else {
          emit(name + "-width", w);
        }
      }
      return;
    }
    case FontX:
      for (const std::string& w : ValueWords(raw, 7)) {
        int k = IndexIn(kFontWords, 16, w);
        if (w[0] == '/') {
          emit("line-height", w.substr(1));
        } else if (k >= 0) {
          emit(k <= 1 ? "font-style" : k <= 5 ? "font-weight" : k == 6 ? "font-variant" : "font-size", w);
        } else if (!IsDigit(w[0])) {
          emit("font-family", w);
        } else {
          bool integer = w.find_first_not_of("0123456789") == std::string::npos;
          if (!(integer && (w.size() > 3 || std::stoi(w) >= 100))) emit("font-size", w);
        }
      }
      return;
    case BackgroundX: {
      std::string rest = value;
      for (const std::string& f : TakeFunctions(rest)) {
        if (f.compare(0, 4, "rgb(") == 0) emit("background-color", f);
        else emit("background-image", Absolute(f));
      }
      std::vector<std::string> remaining;
      for (const std::string& w : ValueWords(rest, 7)) {
        if (IsColor(w)) {
          emit("background-color", w);
        } else if (w == "none") {
          emit("background-image", "none");
          emit("background-color", "transparent");
        } else if (w.find("repeat") != std::string::npos) {
          emit("background-repeat", w);
        } else if (w == "fixed" || w == "scroll") {
          emit("background-attachment", w);
        } else {
          remaining.push_back(w);
        }
      }
      if (!remaining.empty()) {
        std::string pos;
        for (std::size_t i = remaining.size() >= 2 ? remaining.size() - 2 : 0; i < remaining.size(); ++i)
          pos += remaining[i] + " ";
        emit("background-position", pos);
      }
      return;
    }
    case ListStyleX:
      for (const std::string& w : ValueWords(value, 7)) {
        if (w.find("url(") != std::string::npos) emit("list-style-image", Absolute(w));
        else emit("list-style-type", w);
      }
      return;
  }
}

}  // namespace

std::string SortSimpleSelector(std::string_view selector) {
  struct Part {
    int order;
    std::string text;
  };
  std::vector<Part> parts;
  std::string cur;
  int order = 0;
  auto flush = [&] {
    if (order == 0 || cur.size() > 1) parts.push_back({order, cur});
    cur.clear();
  };
  for (char c : selector) {
    if (c == '.' || c == ':' || c == '#') {
      flush();
      order = c == '.' ? 1 : c == ':' ? 2 : 3;
    }
    cur += c;
  }
  flush();
  std::sort(parts.begin(), parts.end(),
            [](const Part& a, const Part& b) { return a.order != b.order ? a.order < b.order : a.text < b.text; });
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (i == 0 || parts[i].order != parts[i - 1].order || parts[i].text != parts[i - 1].text) out += parts[i].text;
  return out;
}

std::string SelectorKey(std::string s, bool sort, TStyleList& styles) {
  // Child combinators: none at either end, "a> b" inside.
  s = Trim(s);
  while (!s.empty() && s.front() == '>') s = Trim(s.substr(1));
  while (!s.empty() && s.back() == '>') s = Trim(s.substr(0, s.size() - 1));
  std::string t;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '>') {
      while (!t.empty() && t.back() == ' ') t.pop_back();
      t += "> ";
      while (i + 1 < s.size() && s[i + 1] == ' ') ++i;
    } else {
      t += s[i];
    }
  }
  std::vector<std::string> parts;
  for (std::size_t i = 0; i < t.size();) {
    std::size_t e = t.find(' ', i);
    if (e == std::string::npos) e = t.size();
    if (e > i) parts.push_back(t.substr(i, e - i));
    i = e + 1;
  }
  if (parts.empty()) return {};
  if (sort)
    for (std::string& p : parts) {
      bool child = p.back() == '>';
      if (child) p.pop_back();
      p = SortSimpleSelector(p);
      if (child) p += '>';
    }
  if (parts.size() == 1) return parts[0];
  std::size_t others = parts.size() - 1;
  std::string key = parts.back() + " " + std::to_string(others > 9 ? 9 : others) + styles.NextSequence();
  for (std::size_t i = parts.size() - 1; i-- > 0;) key += parts[i] + " ";
  return key;
}

void ParseStyleText(TStyleList& styles, char& ch, const TGetChar& reader, bool continueAtLessThan,
                    const std::string& base) {
  Parser p(&reader, base);
  p.Sheet(styles, ch, continueAtLessThan);
}

void ParseStyleAttribute(std::string_view text, TProperties& target) {
  std::string s = LowerCase(text);
  Parser p(nullptr, std::string());  // no base: attribute URLs stay as written
  Parser::Emit toProps = [&](const std::string& name, const std::string& value) {
    target.StoreValueByName(name, value);
  };
  std::size_t i = 0;
  auto at = [&](std::size_t k) { return k < s.size() ? s[k] : '\0'; };
  while (i < s.size()) {
    while (at(i) == ' ' || at(i) == '\t' || at(i) == '\n' || at(i) == '\r') ++i;
    std::string name;
    while (at(i) == '-' || IsDigit(at(i)) || IsLetter(at(i))) name += s[i++];
    name = Trim(name);
    while (at(i) == ' ' || at(i) == '\t' || at(i) == '\n' || at(i) == '\r') ++i;
    if (at(i) == ':' || at(i) == '=') {
      ++i;
      std::size_t end = s.find(';', i);
      if (end == std::string::npos) end = s.size();
      std::string value = Trim(std::string_view(s).substr(i, end - i));
      i = end;
      p.Declaration(name, value, toProps);
    }
    while (at(i) == ' ' || at(i) == '\t' || at(i) == '\n' || at(i) == '\r') ++i;
    if (at(i) == ';') ++i;
    while (i < s.size() && at(i) != '-' && !IsDigit(at(i)) && !IsLetter(at(i))) ++i;
  }
}

}  // namespace htmlengine::StylePars
