// Text documents: one preformatted block of line sections, every byte the
// character of the same number (ISO 8859-1), no markup read.
#include <exception>

#include "htmlengine/block_kinds.h"
#include "htmlengine/builder_internal.h"
#include "htmlengine/cells.h"
#include "htmlengine/section_list.h"

namespace htmlengine {
namespace {

// A token goes to its section in pieces of this many characters.
constexpr int kTextPiece = 200;

}  // namespace

TParseResult THtmlBuilder::ParseText(std::string_view text) {
  Initialize(text);
  tok_.InScript = true;  // "<!" is text
  try {
    tok_.GetCh();
    DoTextBlock();
  } catch (const std::exception&) {
    result_.Ended = true;
  }
  Cleanup();
  return result_;
}

void THtmlBuilder::DoTextBlock() {
  TokenObj token;
  AddSection();
  Push("pre", PushWith::None);
  TBlock* block = OpenBlock();
  NewPreSection(false);
  auto flush = [&] {
    section_->AddTokenObj(token);
    token.Clear();
  };
  while (tok_.Ch() != 0) {
    unsigned char c = static_cast<unsigned char>(tok_.Ch());
    if (c == '\r') {
      flush();
      AddSection();
      NewPreSection(false);
    } else {
      // Codes 1 to 8 are the sections' own marks: never from the text.
      token.AddUnicodeChar(c < 9 ? u'?' : static_cast<char16_t>(c), tok_.SourcePos);
      if (token.Count() > kTextPiece) flush();
    }
    tok_.GetCh();
  }
  flush();
  AddSection();
  PopNamed("pre");
  CloseBlock(block);
}

}  // namespace htmlengine
