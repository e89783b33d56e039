/*
 * Cuts markup into tokens, one for each call of Next, which the tree builder's Run repeats until
 * it gets an End token. Next looks at the characters at pos_ and hands over to the reader for a
 * tag, declaration, comment or text, which leaves pos_ just past what it took. A start tag can
 * change how the following input is read: Tag calls EnterRawText, and the next call then goes to
 * RawText or takes the whole rest as plain text. The input is held as a view, so its characters
 * must outlive the tokenizer.
 */
#include "platform/webctl/html_tokenizer.h"

#include "platform/webctl/entities.h"
#include "platform/webctl/text_tools.h"

namespace webctl::standin {
namespace {

bool IsAlpha(char16_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Numeric references 0x80-0x9F name the Windows-1252 characters.
constexpr char16_t kWindows1252[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                       0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

bool QuirksDoctype(std::u16string_view text) {
  const std::u16string t = Upper(text);
  if (t.find(u"DOCTYPE HTML") == std::u16string::npos) return true;
  const bool hasSystem = t.find(u"HTTP://") != std::u16string::npos || t.find(u"HTTPS://") != std::u16string::npos;
  if (t.find(u"PUBLIC") == std::u16string::npos) return false;  // <!DOCTYPE html>, html SYSTEM ...
  if (t.find(u"HTML 2") != std::u16string::npos || t.find(u"HTML 3") != std::u16string::npos ||
      t.find(u"-//IETF//") != std::u16string::npos)
    return true;
  const bool html4 = t.find(u"HTML 4.0") != std::u16string::npos;
  const bool loose = t.find(u"TRANSITIONAL") != std::u16string::npos || t.find(u"FRAMESET") != std::u16string::npos;
  // "HTML 4.0" also matches 4.01. So 4.01 Transitional is quirks only without a system address,
  // while 4.0 Transitional is quirks with or without one.
  return html4 && loose && (!hasSystem || t.find(u"HTML 4.0 TRANSITIONAL") != std::u16string::npos);
}

}  // namespace

// Callers step on from i themselves. When nothing is recognised the result is "&" with i unmoved,
// so the characters after it are read as ordinary text.
std::u16string Tokenizer::Entity(std::size_t& i, bool inAttribute) {
  // in_[i] is '&'; i is left on the last character taken.
  std::u16string out;
  const std::size_t start = i + 1;
  if (start < in_.size() && in_[start] == '#') {
    std::size_t k = start + 1;
    const bool hex = k < in_.size() && (in_[k] == 'x' || in_[k] == 'X');
    if (hex) ++k;
    const std::size_t digits = k;
    uint32_t value = 0;
    bool overflow = false;
    while (k < in_.size()) {
      const char16_t c = in_[k];
      int d = -1;
      if (c >= '0' && c <= '9') d = c - '0';
      else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
      else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
      if (d < 0) break;
      // Testing before multiplying keeps value within 32 bits: the largest result is 0x10FFFF * 16
      // + 15 = 0x10FFFFF. Later digits are still consumed, so they do not turn up as text.
      if (value > 0x10FFFF) overflow = true;
      else value = value * (hex ? 16 : 10) + d;
      ++k;
    }
    // "&#;" and "&#x;" have no digits and stay as written.
    if (k == digits) return u"&";
    if (k < in_.size() && in_[k] == ';') ++k;
    i = k - 1;
    if (overflow || value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) value = 0xFFFD;
    // For example "&#150;" is 0x96, entry 22 of the table, and gives 0x2013.
    if (value >= 0x80 && value <= 0x9F) value = kWindows1252[value - 0x80];
    AppendCodePoint(out, value);
    return out;
  }
  const auto match = MatchEntity(in_.substr(start));
  if (!match) return u"&";
  std::size_t k = start + match->length;
  const bool semicolon = k < in_.size() && in_[k] == ';';
  // "&copy=1" in an address stays as it is.
  if (!semicolon && inAttribute && k < in_.size() && (IsAsciiAlnum(in_[k]) || in_[k] == '=')) return u"&";
  if (semicolon) ++k;
  i = k - 1;
  AppendCodePoint(out, match->code);
  return out;
}

// plaintext_ is never reset, so no end tag is recognised after it; rawTag_ lasts only until
// RawText has run.
void Tokenizer::EnterRawText(std::u16string_view tag) {
  if (tag == u"PLAINTEXT") {
    plaintext_ = true;
    return;
  }
  rawTag_ = std::u16string(tag);
  rcdata_ = tag == u"TEXTAREA" || tag == u"TITLE";
}

Token Tokenizer::RawText() {
  Token t;
  t.kind = Token::Characters;
  std::size_t i = pos_;
  std::size_t end = in_.size();
  while (i < in_.size()) {
    const std::size_t lt = in_.find(u"</", i);
    if (lt == std::u16string_view::npos) break;
    const std::size_t n = lt + 2;
    if (n + rawTag_.size() <= in_.size() && EqualNoCase(in_.substr(n, rawTag_.size()), rawTag_)) {
      const std::size_t after = n + rawTag_.size();
      // The name must end here too: inside TITLE, "</titles>" is still text. Without a matching
      // end tag, end stays at the end of the input.
      if (after == in_.size() || IsHtmlSpace(in_[after]) || in_[after] == '/' || in_[after] == '>') {
        end = lt;
        break;
      }
    }
    i = lt + 1;
  }
  if (rcdata_) {
    for (std::size_t k = pos_; k < end; ++k) {
      if (in_[k] == '&') {
        std::size_t j = k;
        t.text += Entity(j, false);
        if (j >= end) j = end - 1;  // a reference never reaches past the end tag
        k = j;
      } else {
        t.text += in_[k] == 0 ? u'\xFFFD' : in_[k];
      }
    }
  } else {
    t.text = std::u16string(in_.substr(pos_, end - pos_));
    for (char16_t& c : t.text)
      if (c == 0) c = 0xFFFD;
  }
  pos_ = end;
  // Must be cleared before the call of Next below, which would otherwise come straight back here
  // for an empty element such as "<title></title>". pos_ is now on the end tag, which Next reads
  // as a normal tag.
  rawTag_.clear();
  if (t.text.empty()) return Next();
  return t;
}

// from is the first character kept as text, so "<?xml?>" gives the comment "?xml?". Without a '>'
// the rest of the input is taken.
Token Tokenizer::BogusComment(std::size_t from) {
  Token t;
  t.kind = Token::Comment;
  const std::size_t gt = in_.find(u'>', from);
  const std::size_t end = gt == std::u16string_view::npos ? in_.size() : gt;
  t.text = std::u16string(in_.substr(from, end - from));
  pos_ = gt == std::u16string_view::npos ? in_.size() : gt + 1;
  return t;
}

Token Tokenizer::MarkupDeclaration() {
  // in_[pos_] is '<', in_[pos_ + 1] is '!'.
  const std::size_t from = pos_ + 2;
  // from is at most in_.size(), because Next has seen the '!'; compare shortens its count at the
  // end of the input but throws for a start beyond it.
  if (in_.compare(from, 2, u"--") == 0) {
    Token t;
    t.kind = Token::Comment;
    std::size_t body = from + 2;
    // "<!-->" and "<!--->" are empty comments.
    if (in_.compare(body, 1, u">") == 0 || in_.compare(body, 2, u"->") == 0) {
      pos_ = in_.find(u'>', body) + 1;
      return t;
    }
    std::size_t end = in_.find(u"--", body);
    while (end != std::u16string_view::npos) {
      if (in_.compare(end + 2, 1, u">") == 0) {
        t.text = std::u16string(in_.substr(body, end - body));
        pos_ = end + 3;
        return t;
      }
      if (in_.compare(end + 2, 2, u"!>") == 0) {
        t.text = std::u16string(in_.substr(body, end - body));
        pos_ = end + 4;
        return t;
      }
      // Moves one character only, since dashes can overlap: in "<!--a--->" the second "--" is the
      // one before '>', and the text is "a-".
      end = in_.find(u"--", end + 1);
    }
    t.text = std::u16string(in_.substr(body));
    pos_ = in_.size();
    return t;
  }
  if (from + 7 <= in_.size() && EqualNoCase(in_.substr(from, 7), u"DOCTYPE")) {
    Token t;
    t.kind = Token::Doctype;
    const std::size_t gt = in_.find(u'>', from);
    const std::size_t end = gt == std::u16string_view::npos ? in_.size() : gt;
    t.name = u"<!" + std::u16string(in_.substr(from, end - from)) + u">";
    t.quirks = QuirksDoctype(t.name);
    pos_ = gt == std::u16string_view::npos ? in_.size() : gt + 1;
    return t;
  }
  return BogusComment(from);
}

Token Tokenizer::Tag(bool end) {
  // pos_ is on the first letter of the name.
  Token t;
  t.kind = end ? Token::EndTag : Token::StartTag;
  std::size_t i = pos_;
  while (i < in_.size() && !IsHtmlSpace(in_[i]) && in_[i] != '/' && in_[i] != '>') {
    // Upper case is what the comparisons with tag names here and in the tree builder rely on.
    t.name += upper16(in_[i] == 0 ? u'\xFFFD' : in_[i]);
    ++i;
  }
  for (;;) {
    while (i < in_.size() && (IsHtmlSpace(in_[i]) || in_[i] == '/')) ++i;
    if (i >= in_.size()) {
      // A tag cut off by the end of the input is dropped.
      pos_ = in_.size();
      // An empty Token has kind End, which stops the tree builder's loop.
      return Token{};
    }
    if (in_[i] == '>') {
      pos_ = i + 1;
      break;
    }
    Attribute a;
    // Taking one character unconditionally makes each pass advance, even at a stray '='.
    a.name += in_[i++];  // may be '='
    while (i < in_.size() && !IsHtmlSpace(in_[i]) && in_[i] != '/' && in_[i] != '>' && in_[i] != '=')
      a.name += in_[i++];
    // k looks past blanks for '=' while i stays put, so "checked disabled" gives two attributes
    // with empty values.
    std::size_t k = i;
    while (k < in_.size() && IsHtmlSpace(in_[k])) ++k;
    if (k < in_.size() && in_[k] == '=') {
      i = k + 1;
      while (i < in_.size() && IsHtmlSpace(in_[i])) ++i;
      // A value ends at its quote, or unquoted at a blank or '>'.
      const char16_t quote = i < in_.size() && (in_[i] == '"' || in_[i] == '\'') ? in_[i++] : 0;
      // A '/' does not end an unquoted value: "<a href=/x/>" gives "/x/".
      while (i < in_.size() && (quote ? in_[i] != quote : !IsHtmlSpace(in_[i]) && in_[i] != '>')) {
        if (in_[i] == '&') {
          std::size_t j = i;
          a.value += Entity(j, true);
          i = j + 1;
        } else {
          a.value += in_[i] == 0 ? u'\xFFFD' : in_[i];
          ++i;
        }
      }
      if (quote && i < in_.size()) ++i;
    }
    // They are parsed all the same, so that a '>' inside a quoted value does not end the tag
    // early.
    if (end) continue;  // end tags carry no attributes
    bool seen = false;
    for (const Attribute& b : t.attrs)
      if (EqualNoCase(b.name, a.name)) seen = true;
    // The first of several attributes with the same name wins, whatever the case: "ID=1 id=2"
    // keeps 1.
    if (!seen) t.attrs.push_back(std::move(a));
  }
  if (!end && (IsRawTextElement(t.name) || t.name == u"TEXTAREA" || t.name == u"TITLE")) EnterRawText(t.name);
  return t;
}

Token Tokenizer::Next() {
  if (pos_ >= in_.size()) return Token{};
  if (plaintext_) {
    Token t;
    t.kind = Token::Characters;
    t.text = std::u16string(in_.substr(pos_));
    pos_ = in_.size();
    return t;
  }
  // Comes before the tests for '<', as markup inside a raw text element is text.
  if (!rawTag_.empty()) return RawText();
  if (in_[pos_] == '<' && pos_ + 1 < in_.size()) {
    const char16_t c = in_[pos_ + 1];
    if (IsAlpha(c)) {
      pos_ += 1;
      return Tag(false);
    }
    if (c == '/' && pos_ + 2 < in_.size()) {
      const char16_t d = in_[pos_ + 2];
      if (IsAlpha(d)) {
        pos_ += 2;
        return Tag(true);
      }
      // "</>" yields no token at all.
      if (d == '>') {
        pos_ += 3;
        return Next();
      }
      return BogusComment(pos_ + 2);
    }
    if (c == '!') return MarkupDeclaration();
    if (c == '?') return BogusComment(pos_ + 1);
  }
  // Characters up to the next tag-like '<'.
  Token t;
  t.kind = Token::Characters;
  std::size_t i = pos_;
  // The first character is taken untested, since it may be a '<' that opens no tag. "a < b"
  // becomes "a " and "< b", which the tree builder's Text joins again.
  do {
    const char16_t c = in_[i];
    if (c == '&') {
      t.text += Entity(i, false);
    } else {
      t.text += c == 0 ? u'\xFFFD' : c;
    }
    ++i;
  } while (i < in_.size() && in_[i] != '<');
  pos_ = i;
  return t;
}

}  // namespace webctl::standin
