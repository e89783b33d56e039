// The document builder: HTML or plain text in, the document model out.
// The viewer clears the document (and sets its fonts) before each parse;
// the builder drives the tokenizer and fills the document's cells with
// blocks, text sections, tables, pictures and controls. One parse at a
// time.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace htmlengine {

class TAttributeList;
class TPanelObj;
class TSectionList;

// What the builder asks of the viewer it builds for. Every answer has a
// default, so a parse without a viewer (tests, tools) needs none.
class THtmlParseHost {
 public:
  virtual ~THtmlParseHost() = default;
  // The viewer's margins, which BODY attributes replace.
  virtual int32_t MarginWidth() { return 10; }
  virtual int32_t MarginHeight() { return 10; }
  // The document's code page, once the input is prepared or a META
  // names a character set.
  virtual void SetCodePage(int32_t codePage) {}
  virtual void OnProgress(int stage, int percent) {}
  // An OBJECT tag: true when the handler takes the panel (its fallback
  // content is then dropped). Without a handler the tag is skipped.
  virtual bool HasObjectTag() { return false; }
  virtual bool ObjectTag(TPanelObj& panel, const TAttributeList& attributes, const std::vector<std::string>& params) {
    return false;
  }
  // Scripts: without a handler their content is dropped.
  virtual bool HasScript() { return false; }
  virtual void Script(const std::string& name, const std::string& language, const std::string& text) {}
  // A linked style sheet's text by its HREF; false when none can be had.
  // Nothing is fetched unless the viewer supplies it here.
  virtual bool StyleSheet(const std::string& href, std::string& text, std::string& base) { return false; }
};

// The events a parse is given (each may be empty); all are silent during
// the pre-scan.
struct TParseEvents {
  // An include comment: command and name=value parameters give the text
  // to insert.
  std::function<std::string(const std::string& command, const std::vector<std::string>& params)> Include;
  std::function<void(const std::string& src, int32_t loop, bool terminate)> Sound;
  std::function<void(const std::string& httpEquiv, const std::string& name, const std::string& content)> Meta;
  std::function<void(const std::string& rel, const std::string& rev, const std::string& href)> Link;
};

// What the viewer takes from the parse besides the document.
struct TParseResult {
  std::string Title, Base, BaseTarget;
  // The parse ended early (a failure inside it); the document keeps what
  // was built before.
  bool Ended = false;
};

namespace ReadHTML {

// The text is read in place; it must not change during the parse.
TParseResult ParseHtmlDocument(std::string_view text, TSectionList& document, THtmlParseHost* viewer = nullptr,
                               const TParseEvents& events = {});
// A text document: one preformatted block, a line section a line.
TParseResult ParseTextDocument(std::string_view text, TSectionList& document, THtmlParseHost* viewer = nullptr);

// The font sizes in points of the HTML sizes 1 to 7 for the default
// size (proportional and fixed-pitch).
double FontSizeOf(int htmlSize, bool fixedPitch, double defaultPoints);

}  // namespace ReadHTML
}  // namespace htmlengine
