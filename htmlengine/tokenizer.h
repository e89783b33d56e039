// The HTML tokenizer: document text to symbols, attribute lists and text
// tokens with the source position of every character. One pass over the
// bytes; the buffers are reused from token to token.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "htmlengine/attributes.h"
#include "htmlengine/char_buffers.h"
#include "htmlengine/symbols.h"
#include "htmlengine/text_compare.h"

namespace htmlengine {

class EParseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
inline constexpr const char* kOpenCommentMessage = "Open Comment at End of HTML File";

// What the tokenizer asks of the parser, the document and the viewer.
class TTokenizerHost {
 public:
  virtual ~TTokenizerHost() = default;
  // The code page of the innermost properties (the property stack's top).
  virtual int32_t InnermostCodePage() = 0;
  // The document's code page: numeric references 127..159 are its bytes.
  virtual int32_t DocumentCodePage() = 0;
  // An element ID at a source position (the document's ID list).
  virtual void AddID(const std::string& id, int32_t sourcePos) {}
  // The document's progress start, or -1 when there is no section list to
  // report progress for.
  virtual int ProgressStart() { return -1; }
  virtual void OnProgress(int stage, int percent) {}
  // The viewer's include event; Include gets the command and the
  // name=value parameters and gives the text to insert.
  virtual bool HasInclude() { return false; }
  virtual std::string Include(const std::string& command, std::vector<std::string> params) { return {}; }
};

// A reading position in the document, for readers that go back.
struct TTokenizerMark {
  char ch;
  std::size_t offset;
  int32_t sourcePos;
  int lastLineEnd;
};

class THtmlTokenizer {
 public:
  // Attributes kept of one tag; further ones are read and dropped.
  static constexpr int kMaxAttributes = 1000;
  // A text run longer than this comes as several text tokens, cut after an
  // ASCII byte (so never inside a multibyte character): a 100 MB run is
  // never held twice over in token buffers.
  static constexpr std::size_t kMaxTextToken = std::size_t{1} << 16;

  explicit THtmlTokenizer(TTokenizerHost& host) : host_(host) {}

  // Takes the document and prepares it (NULs, UTF-8 byte-order mark,
  // ISO-2022-JP); every reading state starts afresh. Reading starts with
  // Start.
  void SetDocument(std::string text);
  // The same for a text the caller keeps unchanged until ReleaseDocument:
  // it is read in place, copied only when preparing or a conversion
  // changes it.
  void SetDocumentView(std::string_view text);
  void ReleaseDocument();
  // Reads the first character (skipping comments).
  void Start() { GetChSkipComments(); }
  // Converts the document from EUC-JP to Shift-JIS, once per document; the
  // read offset stays (the conversion keeps the length).
  void ConvertEucJp();

  // Characters. Ch is the current character after line-end and tab
  // conversion; UpCh its upper-case form.
  char Ch() const { return ch_; }
  char UpCh() const { return up_; }
  // Makes c the current character again (a reader that stopped on it).
  void SetCh(char c) {
    ch_ = c;
    up_ = AsciiUpper(c);
  }
  void GetCh();
  void GetChSkipComments();
  void SkipWhiteSpace();
  TTokenizerMark Mark() const { return {ch_, pos_, SourcePos, lastLineEnd_}; }
  void Rewind(const TTokenizerMark& m);

  // Tokens. Next reads HTML; the content readers read the raw content of
  // SCRIPT (with InScript set) and TEXTAREA elements.
  void Next();
  void NextScriptToken();
  // Preformatted text: the characters up to "<", a line end, the end or a
  // control character (1 to 8) into Token, spaces kept and references
  // decoded; the symbol is TextSy.
  void NextPreText();
  void NextTextAreaToken();

  Symbol Sy = EofSy;
  int HeadingLevel = 0;
  TAttributeList Attributes;
  TokenObj Token;
  int32_t SourcePos = -1;
  int32_t TagStart = 0;  // source position of the latest tag's "<"
  bool InComment = false;
  bool InScript = false;  // comments are not skipped
  int LinkTags = 0;       // A tags with an HREF read so far
  bool BOMFound = false;  // character sets named later are ignored
  bool JapaneseConverted = false;

 private:
  void Prepare();
  std::string& OwnText();
  char ReadRaw();
  char Peek();
  void EndInclude();
  void ReportProgress(std::size_t offset);
  [[noreturn]] static void OpenCommentError();
  // Runs of plain bytes are taken from the document in one step: the end
  // of the run after the current character that plain accepts (none while
  // include text is read), and taking the bytes up to it as read. Plain
  // bytes are never line ends, tabs or NULs.
  template <class Plain>
  std::size_t RunEnd(Plain plain) const {
    if (kind_ != 1) return pos_;
    std::size_t i = pos_;
    while (i < doc_.size() && plain(static_cast<unsigned char>(doc_[i]))) ++i;
    return i;
  }
  void TakeRun(std::size_t end);
  // The token holds enough: a text reader may stop here.
  bool TokenFull() const {
    return static_cast<std::size_t>(Token.Count()) + bytes_.size() >= kMaxTextToken &&
           (bytes_.empty() || static_cast<unsigned char>(bytes_.back()) < 0x80);
  }
  void SkipComment();
  void DoInclude();
  bool GetTag();
  bool ContentEndOrLine();
  bool GetText();
  bool GetAttribute();
  void ReadQuotedValue(Symbol sy, std::string& value, int32_t& number);
  void ReadNumberValue(std::string& value, int32_t& number);
  void ReadUnquotedValue(std::string& value, bool stopAtDash);
  // References, at the "&". In text they go into the token; elsewhere
  // they are appended as 8-bit text in the code page.
  void TextReference();
  void ByteReference(std::string& out, int codePage);
  bool ReadNumericCode(uint32_t& code);
  void ReadEntityName();
  void AddCodeToToken(uint32_t code, bool numeric, int32_t pos);
  void BeginToken() {
    Token.Clear();
    bytes_.clear();
    byteIndices_.clear();
  }
  void CollectByte(char c, int32_t pos) {
    bytes_.push_back(c);
    byteIndices_.push_back(pos);
  }
  void CollectRun();
  void FlushBytes(int codePage);

  TTokenizerHost& host_;
  std::string_view doc_;  // the text read: own_ or the caller's
  std::string own_;
  std::size_t pos_ = 0;
  std::string include_;
  std::size_t includePos_ = 0;
  int kind_ = 1, savedKind_ = 1;  // 1 document, 2 include text
  bool pendingError_ = false;     // raised by the next token
  char ch_ = 0, up_ = 0;
  int lastLineEnd_ = 0;               // 0 none, 1 after CR, 2 after LF
  std::string name_;                  // the tag or attribute name being read
  std::string entity_;                // the reference name being read
  std::string bytes_;                 // text bytes waiting for conversion ...
  std::vector<int32_t> byteIndices_;  // ... with their source positions
};

inline char THtmlTokenizer::ReadRaw() {
  if (kind_ == 2) {
    if (includePos_ < include_.size()) return include_[includePos_++];
    EndInclude();
  }
  if (pos_ >= doc_.size()) return 0;
  char c = doc_[pos_++];
  ++SourcePos;
  if ((pos_ & 4095) == 0) ReportProgress(pos_);
  return c;
}

inline void THtmlTokenizer::GetCh() {
  char c = ReadRaw();
  // CR LF and LF CR are one line end.
  if ((c == '\n' && lastLineEnd_ == 1) || (c == '\r' && lastLineEnd_ == 2)) c = ReadRaw();
  if (c == '\n') {
    c = '\r';
    lastLineEnd_ = 2;
  } else if (c == '\r') {
    lastLineEnd_ = 1;
  } else {
    lastLineEnd_ = 0;
    if (c == '\t') c = ' ';
  }
  ch_ = c;
  up_ = AsciiUpper(c);
  if (c == 0 && InComment) OpenCommentError();
}

}  // namespace htmlengine
