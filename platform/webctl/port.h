// The narrow port between the browser host and a web-browser control:
// documents, nodes and elements, text ranges, style sheets, the window
// event and the document event sink, and the browser objects (the control
// and its frames). Both back-ends offer it: the adapter to the system
// control and the stand-in. Nothing here throws; a missing object or a
// failed call gives an empty text, false, nullopt or a null pointer.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace webctl {

using Text = std::u16string;

class Node;
class Element;
class Document;
class TextRange;
class StyleSheet;
class Event;
class Collection;
class BrowserObject;
class EventSink;
using NodePtr = std::shared_ptr<Node>;
using ElementPtr = std::shared_ptr<Element>;
using DocumentPtr = std::shared_ptr<Document>;
using TextRangePtr = std::shared_ptr<TextRange>;
using StyleSheetPtr = std::shared_ptr<StyleSheet>;
using EventPtr = std::shared_ptr<Event>;
using CollectionPtr = std::shared_ptr<Collection>;
using BrowserPtr = std::shared_ptr<BrowserObject>;
using SinkPtr = std::shared_ptr<EventSink>;

// An automation value as far as the port passes one: empty, boolean,
// 32-bit integer or text.
using Variant = std::variant<std::monostate, bool, int32_t, Text>;

enum class NodeKind { Element = 1, Text = 3, Comment = 8, Document = 9 };

// The four places of insertAdjacentHTML and insertAdjacentElement.
enum class Where { BeforeBegin, AfterBegin, BeforeEnd, AfterEnd };
// "beforeBegin" ... "afterEnd", in any letter case.
std::optional<Where> ParseWhere(std::u16string_view text);

// The style properties the host reads and writes, by their script names.
enum class StyleProp {
  BackgroundColor,
  BackgroundImage,
  BorderStyle,
  BorderWidth,
  Cursor,
  Display,
  FontFamily,
  FontSize,
  LineHeight,
  Overflow,
  TextAlign,
  Visibility,
  WhiteSpace,
  WordWrap,
};
// "backgroundColor" ... as scripts spell them.
const char16_t* StylePropName(StyleProp prop);

// The typed properties of the element kinds the host looks at: A and AREA
// (Href expanded to an absolute address, Target, Name), LINK (Href,
// Target), IMG (Href and Src the full address, Alt), FRAME and IFRAME (Src,
// Name), FORM (Action), BGSOUND, INPUT and SCRIPT (Src), BODY (Background),
// BASE (Target), META (HttpEquiv, Content). An element of another kind has
// none of them (nullopt).
enum class Prop { Href, Target, Name, Src, Alt, Action, Background, HttpEquiv, Content };

// getAttribute's flag for the value as written in the source.
constexpr int32_t kAttributeAsWritten = 2;

// Text-range units as the move operations name them.
enum class Unit { Character, Word, TextEdit };
std::optional<Unit> ParseUnit(std::u16string_view text);

// findText flags.
constexpr int32_t kFindWholeWord = 2;
constexpr int32_t kFindMatchCase = 4;

enum class SelectionKind { None, Text, Control };

struct Point {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const Point&) const = default;
};

// Dispatch identifiers with which the document events reach a sink.
namespace dispid {
constexpr int32_t kSubmit = 0;  // a form's onsubmit handler
constexpr int32_t kClick = -600;
constexpr int32_t kDblClick = -601;
constexpr int32_t kKeyDown = -602;
constexpr int32_t kKeyPress = -603;
constexpr int32_t kKeyUp = -604;
constexpr int32_t kMouseDown = -605;
constexpr int32_t kMouseMove = -606;
constexpr int32_t kMouseUp = -607;
constexpr int32_t kMouseOver = static_cast<int32_t>(0x80010008u);
constexpr int32_t kMouseOut = static_cast<int32_t>(0x80010009u);
constexpr int32_t kContextMenu = 1023;
constexpr int32_t kSelectionChange = 1037;
}  // namespace dispid

// What the host connects to a document (HTMLDocumentEvents) and makes a
// form's submit handler. Invoke runs on the user-interface thread while the
// document's window event is set.
class EventSink {
 public:
  virtual ~EventSink() = default;
  virtual void Invoke(int32_t dispid) = 0;
};

class Node {
 public:
  virtual ~Node() = default;
  virtual NodeKind Kind() const = 0;
  // Upper-case tag for elements, "#text", "#comment", "#document".
  virtual Text NodeName() const = 0;
  // The text of a text or comment node (a DOCTYPE shows as a comment whose
  // text begins "<!DOCTYPE"); empty for elements.
  virtual Text NodeValue() const = 0;
  virtual NodePtr ParentNode() const = 0;
  virtual NodePtr PreviousSibling() const = 0;
  virtual NodePtr NextSibling() const = 0;
  virtual NodePtr FirstChild() const = 0;
  virtual NodePtr LastChild() const = 0;
  virtual std::vector<NodePtr> ChildNodes() const = 0;
  // Takes the node out of its parent; deep keeps its children with it,
  // otherwise they take its place. False when it had no parent.
  virtual bool RemoveNode(bool deep) = 0;
  virtual ElementPtr AsElement() = 0;
};

class Element : public Node {
 public:
  virtual Text TagName() const = 0;
  virtual Text Id() const = 0;
  virtual bool SetId(const Text& id) = 0;
  virtual Text Title() const = 0;
  virtual bool SetTitle(const Text& title) = 0;
  virtual Text InnerHtml() const = 0;
  virtual bool SetInnerHtml(const Text& html) = 0;
  virtual Text InnerText() const = 0;
  virtual bool SetInnerText(const Text& text) = 0;
  virtual Text OuterHtml() const = 0;
  virtual ElementPtr ParentElement() const = 0;
  // Element children, and every element below this one, in document order.
  virtual CollectionPtr Children() = 0;
  virtual CollectionPtr All() = 0;
  // flags 2 (kAttributeAsWritten): the value as the source wrote it.
  virtual std::optional<Text> GetAttribute(const Text& name, int32_t flags) const = 0;
  virtual bool SetAttribute(const Text& name, const Text& value) = 0;
  virtual bool RemoveAttribute(const Text& name) = 0;
  virtual bool InsertAdjacentHtml(Where where, const Text& html) = 0;
  // Returns the inserted element, null when nothing was inserted.
  virtual ElementPtr InsertAdjacentElement(Where where, const ElementPtr& element) = 0;
  virtual bool Focus() = 0;
  virtual bool Blur() = 0;
  // Inline style (the style attribute), the computed style and the
  // run-time style layer above both.
  virtual Text Style(StyleProp prop) const = 0;
  virtual bool SetStyle(StyleProp prop, const Text& value) = 0;
  virtual Text CurrentStyle(StyleProp prop) const = 0;
  virtual Text RuntimeStyle(StyleProp prop) const = 0;
  virtual bool SetRuntimeStyle(StyleProp prop, const Text& value) = 0;
  virtual std::optional<Text> Property(Prop prop) const = 0;
  virtual bool SetProperty(Prop prop, const Text& value) = 0;
  // FORM: the handler its submission calls with dispid::kSubmit; null
  // removes it. False for other elements.
  virtual bool SetOnSubmit(SinkPtr handler) = 0;
  virtual DocumentPtr OwnerDocument() const = 0;
};

// A live collection: every call reads the document as it is now.
class Collection {
 public:
  virtual ~Collection() = default;
  virtual int32_t Length() = 0;
  virtual ElementPtr Item(int32_t index) = 0;
};

class TextRange {
 public:
  virtual ~TextRange() = default;
  virtual Text GetText() const = 0;
  virtual bool SetText(const Text& text) = 0;
  virtual Text HtmlText() const = 0;
  // Each returns the number of units actually moved (negative backwards).
  virtual int32_t Move(Unit unit, int32_t count) = 0;
  virtual int32_t MoveStart(Unit unit, int32_t count) = 0;
  virtual int32_t MoveEnd(Unit unit, int32_t count) = 0;
  virtual void Collapse(bool toStart) = 0;
  // Positive count: forward from the range's start over count characters;
  // negative: backward from its end. On a match the range covers it.
  virtual bool FindText(const Text& text, int32_t count, int32_t flags) = 0;
  virtual ElementPtr ParentElement() const = 0;
  virtual bool Select() = 0;
  virtual TextRangePtr Duplicate() const = 0;
};

class StyleSheet {
 public:
  virtual ~StyleSheet() = default;
  virtual int32_t RuleCount() = 0;
  virtual Text RuleSelector(int32_t index) = 0;
  virtual Text RuleStyle(int32_t index, StyleProp prop) = 0;
  virtual Text RuleCssText(int32_t index) = 0;
  virtual bool RemoveRule(int32_t index) = 0;
  // index -1 appends; returns the index the rule got.
  virtual std::optional<int32_t> AddRule(const Text& selector, const Text& style, int32_t index) = 0;
};

// The window event of a document while an event is being delivered.
class Event {
 public:
  virtual ~Event() = default;
  virtual ElementPtr SrcElement() const = 0;
  virtual Text Type() const = 0;
  virtual int32_t Button() const = 0;  // 1 left, 2 right, 4 middle
  virtual bool ShiftKey() const = 0;
  virtual bool CtrlKey() const = 0;
  virtual bool AltKey() const = 0;
  virtual int32_t KeyCode() const = 0;
  virtual Point Screen() const = 0;
  virtual bool CancelBubble() const = 0;
  virtual void SetCancelBubble(bool cancel) = 0;
  virtual Variant ReturnValue() const = 0;
  virtual void SetReturnValue(const Variant& value) = 0;
};

class Document {
 public:
  virtual ~Document() = default;
  virtual CollectionPtr All() = 0;
  virtual CollectionPtr ElementsByTagName(const Text& tag) = 0;
  virtual ElementPtr Body() = 0;
  virtual ElementPtr DocumentElement() = 0;
  virtual std::vector<NodePtr> ChildNodes() = 0;
  virtual Text Title() = 0;
  virtual bool SetTitle(const Text& title) = 0;
  virtual Text Url() = 0;
  // Writing the address navigates the document's window.
  virtual bool SetUrl(const Text& url) = 0;
  virtual Text CompatMode() = 0;  // "BackCompat" or "CSS1Compat"
  virtual ElementPtr ActiveElement() = 0;
  virtual ElementPtr ElementFromPoint(Point client) = 0;
  virtual ElementPtr CreateElement(const Text& tag) = 0;
  // frames.length, and the frames as embedded browser objects.
  virtual int32_t FramesLength() = 0;
  virtual std::vector<BrowserPtr> Frames() = 0;
  // The document's window: its event, name, history and place.
  virtual EventPtr WindowEvent() = 0;
  virtual Text WindowName() = 0;
  virtual bool HistoryGo(const Text& entry) = 0;
  virtual bool IsTopWindow() = 0;
  virtual std::vector<StyleSheetPtr> StyleSheets() = 0;
  virtual SelectionKind Selection() = 0;
  // createRange of the selection: a text range unless it is a control
  // selection.
  virtual TextRangePtr SelectionRange() = 0;
  virtual bool EmptySelection() = 0;
  virtual bool ExecCommand(const Text& command, bool showUi, const Variant& value) = 0;
  virtual bool QueryCommandEnabled(const Text& command) = 0;
  virtual Variant QueryCommandValue(const Text& command) = 0;
  // Display services: the caret in client coordinates of the document
  // window (nullopt without a caret), moving it to a point, and the
  // element at it.
  virtual std::optional<Point> CaretPos() = 0;
  virtual bool SetCaretPos(Point client) = 0;
  virtual ElementPtr ElementAtCaret() = 0;
  // The HTMLDocumentEvents connection point. Connections() lists the
  // cookies in the order the point enumerates them.
  virtual std::optional<uint32_t> Advise(SinkPtr sink) = 0;
  virtual bool Unadvise(uint32_t cookie) = 0;
  virtual std::vector<uint32_t> Connections() = 0;
};

// The control or one of its frames.
class BrowserObject {
 public:
  virtual ~BrowserObject() = default;
  // 0 uninitialised, 1 loading, 2 loaded, 3 interactive, 4 complete.
  virtual int32_t ReadyState() = 0;
  virtual Text LocationUrl() = 0;
  virtual DocumentPtr GetDocument() = 0;
  virtual bool IsTop() = 0;
};

// The control's navigation events, in the order the control raises them.
// By-reference results arrive false. The sender is the browser object that
// navigated: the control's own answers IsTop(), a frame's does not.
class ControlEvents {
 public:
  virtual ~ControlEvents() = default;
  virtual void BeforeNavigate2(const BrowserPtr& sender, const Text& url, int32_t flags, const Text& targetFrame,
                               bool& cancel) {}
  virtual void NavigateComplete2(const BrowserPtr& sender, const Text& url) {}
  virtual void DocumentComplete(const BrowserPtr& sender, const Text& url) {}
  virtual void NavigateError(const BrowserPtr& sender, const Text& url, const Text& targetFrame, int32_t status,
                             bool& cancel) {}
  virtual void NewWindow2(bool& cancel) {}
  virtual void FileDownload(bool activeDocument, bool& cancel) {}
  // command 1: forward, 2: back.
  virtual void CommandStateChange(int32_t command, bool enable) {}
};

// Navigate2 flags the host passes, and the command-state commands.
namespace nav {
constexpr int32_t kOpenInNewWindow = 1;
constexpr int32_t kNoHistory = 2;
constexpr int32_t kNoWriteToCache = 8;
constexpr int32_t kNewWindowsManaged = 0x100;
constexpr int32_t kUntrustedForDownload = 0x200;
constexpr int32_t kCommandForward = 1;
constexpr int32_t kCommandBack = 2;
}  // namespace nav

// The download-control answer's bits (DISPID_AMBIENT_DLCONTROL).
namespace dlctl {
constexpr int32_t kDlImages = 0x10;
constexpr int32_t kVideos = 0x20;
constexpr int32_t kBgSounds = 0x40;
constexpr int32_t kNoScripts = 0x80;
constexpr int32_t kNoJava = 0x100;
constexpr int32_t kNoRunActiveX = 0x200;
constexpr int32_t kNoDlActiveX = 0x400;
constexpr int32_t kDownloadOnly = 0x800;
constexpr int32_t kNoFrameDownload = 0x1000;
constexpr int32_t kNoFrames = 0x80000;
constexpr int32_t kForceOffline = 0x10000000;
constexpr int32_t kSilent = 0x40000000;
constexpr int32_t kAmbientDispid = -5512;
// What a control assumes when its container does not answer.
constexpr int32_t kDefault = kDlImages | kVideos | kBgSounds;
}  // namespace dlctl

// ExecWB command identifiers and options the host uses.
namespace olecmd {
constexpr int32_t kPrint = 6;
constexpr int32_t kPageSetup = 7;
constexpr int32_t kZoom = 19;
constexpr int32_t kOpticalZoom = 63;
constexpr int32_t kDoDefault = 0;
constexpr int32_t kPromptUser = 1;
constexpr int32_t kDontPromptUser = 2;
constexpr uint32_t kSupported = 1;
constexpr uint32_t kEnabled = 2;
}  // namespace olecmd

}  // namespace webctl
