#include "htmlengine/tokenizer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>

namespace htmlengine {
namespace {

bool IsLetter(char u) { return u >= 'A' && u <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsWhite(char c) { return c == ' ' || c == '\r'; }  // tabs are spaces by now

// The number at the start of the text, rounded half to even; 0 when there
// is none or it lies outside the 32-bit range.
int32_t LeadingNumber(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i + 1 < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    if (j < s.size() && IsDigit(s[j])) {
      i = j;
      while (i < s.size() && IsDigit(s[i])) ++i;
    }
  }
  std::size_t from = (s[0] == '+' || s[0] == '-') ? 1 : 0;
  double v = 0;
  std::from_chars(s.data() + from, s.data() + i, v);  // out of range leaves 0
  if (s[0] == '-') v = -v;
  if (!std::isfinite(v)) return 0;
  v = std::nearbyint(v);
  if (v < -2147483648.0 || v > 2147483647.0) return 0;
  return static_cast<int32_t>(v);
}

}  // namespace

void THtmlTokenizer::EndInclude() {
  include_.clear();
  includePos_ = 0;
  kind_ = savedKind_;
}

char THtmlTokenizer::Peek() {
  if (kind_ == 2) {
    if (includePos_ < include_.size()) return include_[includePos_];
    EndInclude();
  }
  return pos_ < doc_.size() ? doc_[pos_] : 0;
}

void THtmlTokenizer::ReportProgress(std::size_t offset) {
  if (doc_.empty()) return;
  int start = host_.ProgressStart();
  if (start < 0) return;
  host_.OnProgress(1, static_cast<int>(static_cast<int64_t>(start) * static_cast<int64_t>(offset) /
                                       static_cast<int64_t>(doc_.size())));
}

void THtmlTokenizer::OpenCommentError() { throw EParseError(kOpenCommentMessage); }

void THtmlTokenizer::TakeRun(std::size_t end) {
  std::size_t from = pos_;
  if (end <= from) return;
  SourcePos += static_cast<int32_t>(end - from);
  pos_ = end;
  lastLineEnd_ = 0;
  for (std::size_t b = (from / 4096 + 1) * 4096; b <= end; b += 4096) ReportProgress(b);
}

void THtmlTokenizer::Rewind(const TTokenizerMark& m) {
  include_.clear();
  includePos_ = 0;
  kind_ = 1;
  pos_ = m.offset <= doc_.size() ? m.offset : doc_.size();
  SourcePos = m.sourcePos;
  lastLineEnd_ = m.lastLineEnd;
  SetCh(m.ch);
}

void THtmlTokenizer::GetChSkipComments() {
  for (;;) {
    GetCh();
    if (ch_ != '<' || InScript) return;
    char next = Peek();
    if (next == '!') {
      GetCh();
      InComment = true;
      GetCh();
      if (ch_ == '-' && Peek() == '-') {
        GetCh();
        GetCh();
        if (ch_ == '#' && host_.HasInclude()) {
          DoInclude();
        } else {
          SkipComment();
        }
      } else {
        // A declaration such as DOCTYPE: up to the next ">".
        while (ch_ != '>') GetCh();
        InComment = false;
      }
    } else if (next == '%') {
      GetCh();
      do {
        GetCh();
      } while (ch_ != 0 && !(ch_ == '%' && Peek() == '>'));
      if (ch_ != 0) GetCh();  // the ">"
    } else {
      return;
    }
  }
}

void THtmlTokenizer::SkipComment() {
  for (;;) {
    while (ch_ != '-') {
      TakeRun(RunEnd([](unsigned char c) { return c >= 0x20 && c != '-'; }));
      GetCh();
    }
    GetCh();
    if (ch_ != '-') continue;
    while (ch_ == '-') GetCh();
    while (IsWhite(ch_)) GetCh();
    if (ch_ == '!') GetCh();
    if (ch_ == '>') break;
  }
  InComment = false;
}

void THtmlTokenizer::SkipWhiteSpace() {
  while (IsWhite(ch_)) GetChSkipComments();
}

void THtmlTokenizer::DoInclude() {
  GetCh();  // past the "#"
  std::string command;
  while (IsLetter(up_) || IsDigit(up_) || up_ == '_') {
    command += ch_;
    GetCh();
  }
  std::vector<std::string> params;
  for (;;) {
    while (IsWhite(ch_)) GetCh();
    if (!IsLetter(up_)) break;
    std::string pair;
    while (IsLetter(up_) || IsDigit(up_) || up_ == '_') {
      pair += ch_;
      GetCh();
    }
    while (IsWhite(ch_)) GetCh();
    pair += '=';
    if (ch_ == '=') {
      GetCh();
      while (IsWhite(ch_)) GetCh();
      if (ch_ == '"' || ch_ == '\'') {
        char quote = ch_;
        GetCh();
        while (ch_ != quote && ch_ != 0) {
          if (ch_ == '&') {
            ByteReference(pair, 0);
          } else {
            pair += ch_ == '\r' ? ' ' : ch_;
            GetCh();
          }
        }
        if (ch_ == quote) GetCh();
      } else {
        std::string value;
        ReadUnquotedValue(value, true);
        pair += value;
      }
    }
    params.push_back(std::move(pair));
  }
  SkipComment();
  std::string rest;
  if (kind_ == 2) rest = include_.substr(includePos_);
  std::string text = host_.Include(command, std::move(params));
  if (text.empty()) return;
  include_ = std::move(text);
  include_ += rest;
  includePos_ = 0;
  if (kind_ != 2) {
    savedKind_ = kind_;
    kind_ = 2;
  }
}

void THtmlTokenizer::Next() {
  BeginToken();
  if (pendingError_) {
    pendingError_ = false;
    throw EParseError(kOpenCommentMessage);
  }
  for (;;) {
    if (ch_ == 0) {
      Sy = EofSy;
      return;
    }
    if (GetTag() || GetText()) return;
    // A control character where a token starts is read as text.
    SetCh('?');
  }
}

bool THtmlTokenizer::GetTag() {
  if (up_ != '<') return false;
  TagStart = SourcePos;
  GetCh();
  bool endTag = false;
  if (ch_ == '/') {
    endTag = true;
    GetCh();
  }
  if (up_ != '?' && !IsLetter(up_)) {
    Sy = TextSy;
    Token.AddUnicodeChar(u'<', TagStart);
    return true;
  }
  Sy = OtherSy;
  name_.clear();
  for (;;) {
    char u = up_;
    if (!(u == '/' || IsDigit(u) || IsLetter(u) || u == '_')) break;
    if (u == '/' && !name_.empty()) break;  // <BR/>
    if (name_.size() < 255) name_ += u;
    GetCh();
    if (name_.size() == 1 && name_[0] == 'H' && ch_ >= '1' && ch_ <= '6') break;
  }
  Sy = endTag ? ReadHTML::EndTagSymbol(name_) : ReadHTML::TagSymbol(name_);
  SkipWhiteSpace();
  HeadingLevel = 0;
  if ((Sy == HeadingSy || Sy == HeadingEndSy) && ch_ >= '1' && ch_ <= '6') {
    HeadingLevel = ch_ - '0';
    GetCh();
  }
  Attributes.Clear();
  while (GetAttribute()) {
  }
  while (ch_ != '>' && ch_ != 0) GetCh();
  if (Sy == ASy && Attributes.Find(HrefSy)) ++LinkTags;
  // The content readers of SCRIPT and STYLE start on the ">".
  if (ch_ == '>' && !(Sy == ScriptSy || Sy == StyleSy)) {
    // An unterminated comment right after the tag ends the parse at the
    // next token: the tag itself still counts (an image before it shows).
    try {
      GetChSkipComments();
    } catch (const EParseError&) {
      pendingError_ = true;
    }
  }
  return true;
}

bool THtmlTokenizer::GetAttribute() {
  SkipWhiteSpace();
  if (!IsLetter(up_)) return false;
  name_.clear();
  std::string written;
  while (IsLetter(up_) || IsDigit(up_) || up_ == '-') {
    name_ += up_;
    written += ch_;
    GetCh();
  }
  Symbol sy = ReadHTML::AttributeSymbol(name_);
  SkipWhiteSpace();
  int32_t number = sy == BorderSy ? 1 : 0;  // a bare BORDER means 1
  std::string value;
  if (ch_ == '=') {
    GetChSkipComments();
    SkipWhiteSpace();
    if (ch_ == '"' || ch_ == '\'') {
      ReadQuotedValue(sy, value, number);
    } else if (ch_ == '+' || ch_ == '-' || IsDigit(ch_)) {
      ReadNumberValue(value, number);
    } else {
      ReadUnquotedValue(value, false);
    }
  }
  // A tag of a million attributes is read to its end; the first ones are
  // all any element looks at.
  if (Attributes.Count() >= kMaxAttributes) return true;
  if (sy == IDSy && !value.empty()) host_.AddID(value, SourcePos);
  Attributes.Add(TAttribute{sy, std::move(written), number, std::move(value), host_.InnermostCodePage()});
  return true;
}

void THtmlTokenizer::ReadQuotedValue(Symbol sy, std::string& value, int32_t& number) {
  char quote = ch_;
  bool keepLineEnds = sy == TitleSy || sy == AltSy;
  auto plain = [quote](unsigned char c) { return c >= 0x20 && c != static_cast<unsigned char>(quote) && c != '&'; };
  GetCh();
  while (ch_ != quote && ch_ != 0) {
    if (ch_ == '&') {
      ByteReference(value, 0);
      continue;
    }
    if (ch_ == '\r') {
      if (keepLineEnds) value += "\r\n";
    } else {
      value += ch_;
      std::size_t end = std::min(RunEnd(plain), pos_ + kMaxTextToken);
      value.append(doc_, pos_, end - pos_);
      TakeRun(end);
    }
    GetCh();
  }
  if (ch_ == quote) GetCh();
  std::string_view copy = TrimmedView(value);
  if (!copy.empty() && copy.find('%') == copy.size() - 1) copy.remove_suffix(1);
  number = 0;
  if (!copy.empty() && (copy[0] == '+' || copy[0] == '-' || copy[0] == '.' || IsDigit(copy[0])))
    number = LeadingNumber(copy);
}

void THtmlTokenizer::ReadNumberValue(std::string& value, int32_t& number) {
  int cp = host_.InnermostCodePage();
  while (ch_ != 0 && !IsWhite(ch_) && ch_ != '%' && ch_ != '>') {
    if (ch_ == '&') {
      ByteReference(value, cp);
    } else {
      value += ch_;
      GetCh();
    }
  }
  SkipWhiteSpace();
  number = LeadingNumber(value);
  if (ch_ == '%') {
    value += '%';
    GetCh();
  }
}

void THtmlTokenizer::ReadUnquotedValue(std::string& value, bool stopAtDash) {
  int cp = host_.InnermostCodePage();
  while (ch_ != 0 && !IsWhite(ch_) && ch_ != '>' && !(stopAtDash && ch_ == '-')) {
    if (ch_ == '&') {
      ByteReference(value, cp);
    } else {
      value += ch_;
      GetCh();
    }
  }
}

bool THtmlTokenizer::GetText() {
  if (static_cast<unsigned char>(ch_) < 9) return false;
  Sy = TextSy;
  try {
    while (ch_ != '<' && static_cast<unsigned char>(ch_) >= 9 && !TokenFull()) {
      if (ch_ == '&') {
        TextReference();
      } else if (IsWhite(ch_)) {
        CollectByte(' ', SourcePos);
        do {
          GetChSkipComments();
        } while (IsWhite(ch_));
      } else {
        CollectByte(ch_, SourcePos);
        CollectRun();
        GetChSkipComments();
      }
    }
  } catch (const EParseError&) {
    // The text before an unterminated comment is still shown; the error
    // ends the parse at the next token.
    if (bytes_.empty() && Token.Count() == 0) throw;
    pendingError_ = true;
  }
  FlushBytes(host_.InnermostCodePage());
  return true;
}

void THtmlTokenizer::NextPreText() {
  BeginToken();
  Sy = TextSy;
  auto plain = [](unsigned char c) { return c >= ' ' && c != '<' && c != '&'; };
  try {
    while (ch_ != '<' && ch_ != '\r' && static_cast<unsigned char>(ch_) >= 9 && !TokenFull()) {
      if (ch_ == '&') {
        TextReference();
        continue;
      }
      CollectByte(ch_, SourcePos);
      std::size_t end = std::min(RunEnd(plain), pos_ + kMaxTextToken);
      if (end > pos_) {
        bytes_.append(doc_, pos_, end - pos_);
        std::size_t at = byteIndices_.size();
        byteIndices_.resize(at + (end - pos_));
        std::iota(byteIndices_.begin() + static_cast<std::ptrdiff_t>(at), byteIndices_.end(), SourcePos + 1);
        TakeRun(end);
      }
      GetChSkipComments();
    }
  } catch (const EParseError&) {
    if (bytes_.empty() && Token.Count() == 0) throw;
    pendingError_ = true;
  }
  FlushBytes(host_.InnermostCodePage());
}

// Text characters that need no look at: words, and single spaces between
// them (a longer run of white space is one space anyway).
void THtmlTokenizer::CollectRun() {
  if (kind_ != 1) return;
  auto plain = [](unsigned char c) { return c > ' ' && c != '<' && c != '&'; };
  std::size_t end = pos_, n = std::min(doc_.size(), pos_ + kMaxTextToken);
  for (;;) {
    while (end < n && plain(static_cast<unsigned char>(doc_[end]))) ++end;
    if (end + 1 < n && doc_[end] == ' ' && plain(static_cast<unsigned char>(doc_[end + 1]))) {
      end += 2;
      continue;
    }
    break;
  }
  if (end == pos_) return;
  bytes_.append(doc_, pos_, end - pos_);
  std::size_t at = byteIndices_.size();
  byteIndices_.resize(at + (end - pos_));
  std::iota(byteIndices_.begin() + static_cast<std::ptrdiff_t>(at), byteIndices_.end(), SourcePos + 1);
  TakeRun(end);
}

void THtmlTokenizer::FlushBytes(int codePage) {
  if (bytes_.empty()) return;
  Token.AddBytes(bytes_, byteIndices_.data(), codePage);
  bytes_.clear();
  byteIndices_.clear();
}

}  // namespace htmlengine
