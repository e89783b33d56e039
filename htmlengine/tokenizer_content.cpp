// The raw content of SCRIPT and TEXTAREA elements, one token at a time.
#include "htmlengine/tokenizer.h"

namespace htmlengine {
namespace {

constexpr std::size_t kTextAreaRun = 100;

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsControl(char c) { return static_cast<unsigned char>(c) < 9; }

}  // namespace

// End of file and line ends, the same in both readers.
bool THtmlTokenizer::ContentEndOrLine() {
  BeginToken();
  if (ch_ == 0) {
    Sy = EofSy;
    return true;
  }
  if (ch_ != '\r') return false;
  Sy = EolSy;
  GetChSkipComments();
  return true;
}

void THtmlTokenizer::NextScriptToken() {
  if (ContentEndOrLine()) return;
  int cp = host_.InnermostCodePage();
  if (ch_ == '<') {
    CollectByte('<', SourcePos);
    GetChSkipComments();
    if (ch_ != '/' && !IsLetter(ch_)) {
      Sy = TextSy;
      FlushBytes(cp);
      return;
    }
    while (ch_ == '/' || IsLetter(ch_)) {
      CollectByte(ch_, SourcePos);
      GetChSkipComments();
    }
    Sy = SameTextAscii(bytes_, "</script") ? ScriptEndSy : OtherSy;
    if (Sy != ScriptEndSy) {
      // Tag-like script text ("a<b"): what follows is script text read as
      // such, its line ends kept.
      FlushBytes(cp);
      return;
    }
    // The end tag takes up to six more characters up to its ">"; a "<"
    // ends the look.
    for (int i = 0; i < 6 && ch_ != '>' && ch_ != '<' && ch_ != 0; ++i) {
      CollectByte(ch_ == '\r' ? ' ' : IsControl(ch_) ? '?' : ch_, SourcePos);
      GetChSkipComments();
    }
    InScript = false;
    if (ch_ == '>') {
      CollectByte('>', SourcePos);
      GetChSkipComments();
    }
    FlushBytes(cp);
    return;
  }
  Sy = TextSy;
  while (ch_ != 0 && ch_ != '\r' && ch_ != '<') {
    CollectByte(IsControl(ch_) ? '?' : ch_, SourcePos);
    GetChSkipComments();
  }
  FlushBytes(cp);
}

void THtmlTokenizer::NextTextAreaToken() {
  if (ContentEndOrLine()) return;
  int cp = host_.InnermostCodePage();
  if (ch_ == '<') {
    do {
      CollectByte(IsControl(ch_) ? '?' : ch_, SourcePos);
      GetChSkipComments();
    } while (ch_ != 0 && ch_ != ' ' && ch_ != '\r' && ch_ != '>');
    Sy = SameTextAscii(bytes_, "</textarea") ? TextAreaEndSy : OtherSy;
    FlushBytes(cp);
    return;
  }
  if (ch_ == '&') {
    int32_t pos = SourcePos;
    std::string decoded;
    ByteReference(decoded, 0);
    for (char c : decoded) CollectByte(c, pos);
    Sy = OtherSy;
    FlushBytes(0);
    return;
  }
  // A control character stands alone, as a stray "?".
  Sy = OtherChar;
  while (bytes_.size() < kTextAreaRun && ch_ != 0 && ch_ != '\r' && ch_ != '&' && ch_ != '<' && !IsControl(ch_)) {
    CollectByte(ch_, SourcePos);
    GetChSkipComments();
    Sy = TextSy;
  }
  if (Sy == OtherChar) {
    CollectByte('?', SourcePos);
    GetChSkipComments();
  }
  FlushBytes(cp);
}

}  // namespace htmlengine
