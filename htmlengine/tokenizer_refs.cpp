// Character references in text, attribute values and text-area content.
#include "htmlengine/entities.h"
#include "htmlengine/html_text.h"
#include "htmlengine/tokenizer.h"

namespace htmlengine {
namespace {

constexpr uint32_t kReplacement = 0xFFFD;
constexpr uint32_t kCodeCap = 0x110000;  // accumulation stops here: already invalid

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// UTF-16 units of a code; codes past Unicode and lone surrogates give U+FFFD.
int ToUnits(uint32_t code, char16_t units[2]) {
  if (code >= kCodeCap || (code >= 0xD800 && code <= 0xDFFF)) code = kReplacement;
  if (code < 0x10000) {
    units[0] = static_cast<char16_t>(code);
    return 1;
  }
  code -= 0x10000;
  units[0] = static_cast<char16_t>(0xD800 + (code >> 10));
  units[1] = static_cast<char16_t>(0xDC00 + (code & 0x3FF));
  return 2;
}

}  // namespace

// At the "#": reads "#" then decimal digits, or "#", X and hex digits, with
// a following ";". False (nothing but the "#" read) when no digit follows;
// for the X form the X is then current.
bool THtmlTokenizer::ReadNumericCode(uint32_t& code) {
  GetCh();  // past the "#"
  int base = 10;
  if (up_ == 'X') {
    if (HexDigit(Peek()) < 0) return false;
    base = 16;
    GetCh();
  } else if (!(ch_ >= '0' && ch_ <= '9')) {
    return false;
  }
  code = 0;
  for (;;) {
    int d = HexDigit(ch_);
    if (d < 0 || d >= base) break;
    // Saturate: a long digit string must not wrap into a valid code.
    code = code * static_cast<uint32_t>(base) + static_cast<uint32_t>(d);
    if (code > kCodeCap) code = kCodeCap;
    GetCh();
  }
  if (ch_ == ';') GetCh();
  return true;
}

// Up to 11 letters and digits from the current character.
void THtmlTokenizer::ReadEntityName() {
  entity_.clear();
  while (entity_.size() < 11 && IsAlnum(ch_)) {
    entity_ += ch_;
    GetCh();
  }
}

void THtmlTokenizer::AddCodeToToken(uint32_t code, bool numeric, int32_t pos) {
  if (code == 9) {
    CollectByte(' ', pos);
    return;
  }
  if (code < 32) {
    CollectByte('?', pos);
    return;
  }
  FlushBytes(host_.InnermostCodePage());
  if (numeric && code >= 127 && code <= 159) {
    char b = static_cast<char>(code);
    for (char16_t w : HTMLUn2::MultibyteToWide(host_.DocumentCodePage(), std::string_view(&b, 1)))
      Token.AddUnicodeChar(w, pos);
    return;
  }
  char16_t units[2];
  int n = ToUnits(code, units);
  for (int i = 0; i < n; ++i) Token.AddUnicodeChar(units[i], pos);
}

void THtmlTokenizer::TextReference() {
  int32_t pos = SourcePos;  // the decoded character stands at the "&"
  GetCh();
  if (ch_ == '#') {
    uint32_t code;
    if (ReadNumericCode(code)) {
      AddCodeToToken(code, true, pos);
    } else {
      // "&#" without digits: the "#" goes, what follows is text ("&x", "&Q").
      CollectByte('&', pos);
    }
    return;
  }
  int32_t nameStart = SourcePos;
  ReadEntityName();
  uint16_t code;
  if (!entity_.empty() && FindEntity(entity_, code)) {
    if (ch_ == ';') GetCh();
    AddCodeToToken(code, false, pos);
    return;
  }
  CollectByte('&', pos);
  // The name's characters were read one by one from the document.
  for (std::size_t i = 0; i < entity_.size(); ++i)
    CollectByte(entity_[i], kind_ == 2 ? SourcePos : nameStart + static_cast<int32_t>(i));
}

void THtmlTokenizer::ByteReference(std::string& out, int codePage) {
  GetCh();  // past the "&"
  uint32_t code = 0;
  bool numeric = false;
  if (ch_ == '#') {
    if (!ReadNumericCode(code)) {
      out += "&#";
      return;  // an X stays current and is read as it stands
    }
    numeric = true;
  } else {
    ReadEntityName();
    uint16_t named;
    // A name above Latin-1 needs its ";" here.
    if (entity_.empty() || !FindEntity(entity_, named) || (named > 255 && ch_ != ';')) {
      out += '&';
      out += entity_;
      return;
    }
    if (ch_ == ';') GetCh();
    code = named;
  }
  if (code == 9) {
    out += ' ';
  } else if (code < 32) {
    out += '?';
  } else if (code < 128 || (numeric && code <= 159)) {
    out += static_cast<char>(code);
  } else {
    char16_t units[2];
    int n = ToUnits(code, units);
    out += HTMLUn2::WideToMultibyte(codePage, std::u16string_view(units, static_cast<std::size_t>(n)));
  }
}

}  // namespace htmlengine
