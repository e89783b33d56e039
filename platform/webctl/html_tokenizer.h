// Tokens of HTML markup for the stand-in's tree builder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/webctl/dom.h"

namespace webctl::standin {

struct Token {
  enum Kind { StartTag, EndTag, Characters, Comment, Doctype, End } kind = End;
  std::u16string name;  // tags: upper case; a DOCTYPE: its whole text "<!DOCTYPE ...>"
  std::vector<Attribute> attrs;
  std::u16string text;  // characters and comments
  bool quirks = false;  // a DOCTYPE that keeps the document in quirks mode
};

class Tokenizer {
 public:
  explicit Tokenizer(std::u16string_view input) : in_(input) {}
  Token Next();
  // Reads the rest as text of the element just opened (SCRIPT, STYLE,
  // TEXTAREA ...) up to its end tag; entities are decoded in RCDATA.
  void EnterRawText(std::u16string_view tag);

 private:
  Token Tag(bool end);
  Token MarkupDeclaration();
  Token BogusComment(std::size_t from);
  Token RawText();
  std::u16string Entity(std::size_t& i, bool inAttribute);

  std::u16string_view in_;
  std::size_t pos_ = 0;
  std::u16string rawTag_;  // while inside a raw text element
  bool rcdata_ = false;
  bool plaintext_ = false;
};

}  // namespace webctl::standin
