// Preparing the document before reading.
#include "htmlengine/japanese.h"
#include "htmlengine/tokenizer.h"

namespace htmlengine {
namespace {

constexpr int kNulsReplaced = 100;

// The first NULs become spaces; the document ends before the next one.
void ReplaceNuls(std::string& text) {
  int replaced = 0;
  for (std::size_t i = text.find('\0'); i != text.npos; i = text.find('\0', i + 1)) {
    if (replaced == kNulsReplaced) {
      text.resize(i);
      return;
    }
    text[i] = ' ';
    ++replaced;
  }
}

}  // namespace

void THtmlTokenizer::SetDocument(std::string text) {
  own_ = std::move(text);
  doc_ = own_;
  Prepare();
}

void THtmlTokenizer::SetDocumentView(std::string_view text) {
  std::string().swap(own_);
  doc_ = text;
  Prepare();
}

std::string& THtmlTokenizer::OwnText() {
  if (doc_.data() != own_.data() || doc_.size() != own_.size()) {
    own_ = std::string(doc_);
    doc_ = own_;
  }
  return own_;
}

void THtmlTokenizer::Prepare() {
  pos_ = 0;
  include_.clear();
  includePos_ = 0;
  kind_ = savedKind_ = 1;
  pendingError_ = false;
  ch_ = up_ = 0;
  lastLineEnd_ = 0;
  SourcePos = -1;
  TagStart = 0;
  InComment = InScript = false;
  LinkTags = 0;
  BOMFound = JapaneseConverted = false;
  Sy = EofSy;
  HeadingLevel = 0;
  Attributes.Clear();
  Token.Clear();
  bytes_.clear();
  byteIndices_.clear();

  // The text is read in place unless one of these changes it.
  if (doc_.find('\0') != std::string_view::npos) {
    ReplaceNuls(OwnText());
    doc_ = own_;
  }
  if (doc_.size() > 3 && doc_.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    doc_.remove_prefix(3);
    SourcePos = 2;  // positions still count from the first byte of the file
    BOMFound = true;
  } else if (ReadHTML::HasIso2022JpEscapes(doc_)) {
    own_ = ReadHTML::Iso2022JpToShiftJis(doc_);
    doc_ = own_;
    JapaneseConverted = true;
  }
}

void THtmlTokenizer::ReleaseDocument() {
  std::string().swap(own_);
  doc_ = {};
  pos_ = 0;
  include_.clear();
  kind_ = 1;
}

void THtmlTokenizer::ConvertEucJp() {
  if (JapaneseConverted) return;
  ReadHTML::EucJpToShiftJis(OwnText());
  doc_ = own_;
  JapaneseConverted = true;
  // A byte already read from the document changed with it.
  if (kind_ == 1 && pos_ > 0 && static_cast<unsigned char>(ch_) >= 0x80) SetCh(doc_[pos_ - 1]);
}

}  // namespace htmlengine
