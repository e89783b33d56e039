// The port over the system control's document object model: properties
// and methods by name through each object's dispatch interface, the text
// range, event and display services through their own interfaces.
// Nothing raises; a failed call gives an empty result.
#include <mshtml.h>
#include <ocidl.h>

#include <algorithm>
#include <cwchar>
#include <vector>

#include "boundary/guard.h"
#include "platform/webctl/dom.h"
#include "platform/webctl/system_dom_internal.h"

namespace webctl::system {
namespace {

using com::Bstr;
using com::Ptr;
using com::Var;

// Looks the name up at run time, so a null object, or one that lacks the name, gives nullopt
// instead of an error. Callers can therefore chain lookups and let the first missing link end the
// chain.
std::optional<DISPID> IdOf(IDispatch* d, const wchar_t* name) {
  if (!d) return std::nullopt;
  DISPID id = 0;
  LPOLESTR n = const_cast<LPOLESTR>(name);
  if (FAILED(d->GetIDsOfNames(IID_NULL, &n, 1, LOCALE_USER_DEFAULT, &id))) return std::nullopt;
  return id;
}

// args in the order of the call; the dispatch call takes them reversed.
bool Invoke(IDispatch* d, const wchar_t* name, WORD flags, std::vector<VARIANT> args, VARIANT* out) {
  // The id is looked up anew on each call, because dispatch ids belong to the object's own type
  // and may differ between objects that share a name.
  const auto id = IdOf(d, name);
  if (!id) return false;
  // For setAttribute the callers list name, value, 0; after the reversal slot 0 holds the 0, slot
  // 1 the value and slot 2 the name, as DISPPARAMS expects.
  std::reverse(args.begin(), args.end());
  DISPPARAMS params{args.data(), nullptr, static_cast<UINT>(args.size()), 0};
  // Automation requires the new value of a property put to be passed as a named argument with this
  // reserved id. The variable is a local of the whole function because params keeps its address
  // until the dispatch call returns.
  DISPID put = DISPID_PROPERTYPUT;
  if (flags & DISPATCH_PROPERTYPUT) {
    params.rgdispidNamedArgs = &put;
    params.cNamedArgs = 1;
  }
  // No EXCEPINFO is passed, so an error inside the object comes back just as a failed HRESULT. out
  // may be null when the caller has no use for a result.
  const HRESULT hr = d->Invoke(*id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, out, nullptr, nullptr);
  // The vector holds bitwise copies of the callers' VARIANTs, so this clearing frees the strings
  // and drops the references that Str and Object made. It runs whether or not the dispatch call
  // succeeded; a caller that cleared its own copy afterwards would free the same value twice.
  for (VARIANT& a : args) VariantClear(&a);
  return SUCCEEDED(hr);
}

// Also takes the char16_t names of StylePropName, which convert to Text on the way in. The result
// is a raw VARIANT with no owner of its own, meant to go straight into the args of Invoke.
VARIANT Str(const Text& t) {
  VARIANT v;
  com::ToVariant(t, v);
  return v;
}

VARIANT Str(const wchar_t* t) { return Str(Text(t, t + wcslen(t))); }

VARIANT Int(int32_t i) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = i;
  return v;
}

VARIANT Bool(bool b) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BOOL;
  v.boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
  return v;
}

// The added reference balances the VariantClear in Invoke, so the caller keeps its own reference.
// Null turns into VT_NULL and not into an empty VARIANT, which is how SetOnSubmit takes a handler
// away.
VARIANT Object(IDispatch* d) {
  VARIANT v;
  VariantInit(&v);
  if (d) {
    v.vt = VT_DISPATCH;
    v.pdispVal = d;
    d->AddRef();
  } else {
    v.vt = VT_NULL;
  }
  return v;
}

bool Get(IDispatch* d, const wchar_t* name, Var& out) { return Invoke(d, name, DISPATCH_PROPERTYGET, {}, out.out()); }

// A failed read and a property that holds no text both give an empty Text; a caller that must tell
// them apart needs Get or Invoke, as GetAttribute does.
Text GetText(IDispatch* d, const wchar_t* name) {
  Var v;
  return Get(d, name, v) ? com::VariantText(v.ref()) : Text();
}

// Gives 0 both for a failed read and for a value that does not convert to an int32_t. Loops over a
// length depend on this: an unreadable length behaves like an empty list.
int32_t GetInt(IDispatch* d, const wchar_t* name) {
  Var v;
  if (!Get(d, name, v)) return 0;
  const Variant x = com::FromVariant(v.ref());
  const int32_t* i = std::get_if<int32_t>(&x);
  return i ? *i : 0;
}

// Accepts VT_DISPATCH with a pointer in it and nothing else, so VT_NULL, VT_EMPTY or a plain value
// gives an empty Ptr.
Ptr<IDispatch> DispatchOf(const VARIANT& v) {
  if (v.vt == VT_DISPATCH && v.pdispVal) return Ptr<IDispatch>(v.pdispVal);
  return {};
}

Ptr<IDispatch> GetObject(IDispatch* d, const wchar_t* name) {
  Var v;
  return Get(d, name, v) ? DispatchOf(v.ref()) : Ptr<IDispatch>();
}

// True means that the object accepted the put, not that the property now reads back as the same
// value; the object may normalize what it is given.
bool Put(IDispatch* d, const wchar_t* name, VARIANT value) {
  Var ignored;
  return Invoke(d, name, DISPATCH_PROPERTYPUT, {value}, nullptr);
}

// An empty result covers two cases that look alike here: the call failed, or it succeeded without
// returning an object, as item may do for an index past the end.
Ptr<IDispatch> CallObject(IDispatch* d, const wchar_t* name, std::vector<VARIANT> args) {
  Var v;
  return Invoke(d, name, DISPATCH_METHOD, std::move(args), v.out()) ? DispatchOf(v.ref()) : Ptr<IDispatch>();
}

// A failed call is false whatever whenNoResult says. That argument decides the case where the call
// succeeded but returned nothing, or something that is no boolean: RemoveAttribute keeps the
// default and reports true, while the command methods of MsDocument pass false.
bool CallBool(IDispatch* d, const wchar_t* name, std::vector<VARIANT> args, bool whenNoResult = true) {
  Var v;
  if (!Invoke(d, name, DISPATCH_METHOD, std::move(args), v.out())) return false;
  if (v.ref().vt == VT_EMPTY) return whenNoResult;
  const Variant x = com::FromVariant(v.ref());
  if (const bool* b = std::get_if<bool>(&x)) return *b;
  return whenNoResult;
}

const wchar_t* WhereText(Where w) {
  switch (w) {
    case Where::BeforeBegin: return L"beforeBegin";
    case Where::AfterBegin: return L"afterBegin";
    case Where::BeforeEnd: return L"beforeEnd";
    case Where::AfterEnd: return L"afterEnd";
  }
  // Reached for a value outside the enumerators; it then inserts as the last child.
  return L"beforeEnd";
}

const wchar_t* UnitText(Unit u) {
  switch (u) {
    case Unit::Character: return L"character";
    case Unit::Word: return L"word";
    case Unit::TextEdit: return L"textedit";
  }
  return L"character";
}

// These are the names of the object model's properties, not of the markup's attributes, hence
// httpEquiv and not http-equiv.
const wchar_t* PropName(Prop p) {
  switch (p) {
    case Prop::Href: return L"href";
    case Prop::Target: return L"target";
    case Prop::Name: return L"name";
    case Prop::Src: return L"src";
    case Prop::Alt: return L"alt";
    case Prop::Action: return L"action";
    case Prop::Background: return L"background";
    case Prop::HttpEquiv: return L"httpEquiv";
    case Prop::Content: return L"content";
  }
  return L"";
}

// Put wants a wchar_t name while the port's table holds char16_t; both are 16 bits wide on
// Windows, so the units are copied one by one.
std::wstring StyleName(StyleProp p) {
  const char16_t* n = StylePropName(p);
  return std::wstring(n, n + std::char_traits<char16_t>::length(n));
}

// COM promises a stable pointer just for IUnknown: two other interface pointers may differ and
// still belong to one object. Both sides are therefore asked for IUnknown before comparing. Two
// nulls do not count as the same object.
bool SameObject(IUnknown* a, IUnknown* b) {
  if (!a || !b) return false;
  Ptr<IUnknown> x, y;
  a->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(x.out()));
  b->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(y.out()));
  return x && x.get() == y.get();
}

// A sink of the port as the dispatch interface a connection point or a
// form's onsubmit wants.
class SinkDispatch : public com::Dispatch {
 public:
  explicit SinkDispatch(SinkPtr sink) : sink_(std::move(sink)) {}
  // Passes on the dispid alone; the arguments are dropped and no result is written. A handler that
  // needs details of the event reads them through the document's WindowEvent, and answers through
  // SetReturnValue there. The caller gets S_OK in each case, so a sink can't report failure this
  // way.
  HRESULT STDMETHODCALLTYPE Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    boundary::GuardVoid("webctl document event", [&] { sink_->Invoke(dispid); });
    return S_OK;
  }

 private:
  SinkPtr sink_;
};

// Declared ahead of MsNode because the collection and NodesOf below already produce nodes. Both
// pass an empty Ptr on as a null result, so lookups can be nested in them without a check.
NodePtr WrapNode(Ptr<IDispatch> d, IUnknown* top);
ElementPtr WrapElement(Ptr<IDispatch> d, IUnknown* top);

// Holds no copy of the elements: Length and Item ask the object each time. A length kept by the
// caller may be out of date once the document changes, and Item then gives null for an index that
// is gone.
class MsCollection : public Collection {
 public:
  MsCollection(Ptr<IDispatch> d, IUnknown* top) : d_(std::move(d)), top_(top) {}
  int32_t Length() override { return GetInt(d_.get(), L"length"); }
  ElementPtr Item(int32_t index) override { return WrapElement(CallObject(d_.get(), L"item", {Int(index)}), top_); }

 private:
  Ptr<IDispatch> d_;
  // Held without a reference and handed on to each wrapper made from this one, until
  // MsBrowser::IsTop compares it. It must not be dereferenced, since nothing here keeps the
  // control alive.
  IUnknown* top_;
};

CollectionPtr WrapCollection(Ptr<IDispatch> d, IUnknown* top) {
  return d ? std::make_shared<MsCollection>(std::move(d), top) : nullptr;
}

// Takes a snapshot, so the caller may remove or insert nodes while walking the result. The length
// is read once up front; an item that gives no object is skipped, so the vector can be shorter
// than that length.
std::vector<NodePtr> NodesOf(IDispatch* list, IUnknown* top) {
  std::vector<NodePtr> out;
  const int32_t n = GetInt(list, L"length");
  for (int32_t i = 0; i < n; ++i)
    if (NodePtr node = WrapNode(CallObject(list, L"item", {Int(i)}), top)) out.push_back(node);
  return out;
}

// One class serves elements, text nodes and comments alike, since each call goes by name: a name
// that the node's object lacks gives an empty result. Callers holding a NodePtr should go through
// AsElement, which checks the kind, before using element methods.
class MsNode : public Element {
 public:
  MsNode(Ptr<IDispatch> d, IUnknown* top) : d_(std::move(d)), top_(top) {}
  IDispatch* dispatch() const { return d_.get(); }

  // The cast relies on NodeKind using the object model's own nodeType numbers. A failed read gives
  // 0, which is no node type there.
  NodeKind Kind() const override { return static_cast<NodeKind>(GetInt(d_.get(), L"nodeType")); }
  Text NodeName() const override { return GetText(d_.get(), L"nodeName"); }
  Text NodeValue() const override {
    return Kind() == NodeKind::Comment ? GetText(d_.get(), L"text") : GetText(d_.get(), L"nodeValue");
  }
  NodePtr ParentNode() const override { return WrapNode(GetObject(d_.get(), L"parentNode"), top_); }
  NodePtr PreviousSibling() const override { return WrapNode(GetObject(d_.get(), L"previousSibling"), top_); }
  NodePtr NextSibling() const override { return WrapNode(GetObject(d_.get(), L"nextSibling"), top_); }
  NodePtr FirstChild() const override { return WrapNode(GetObject(d_.get(), L"firstChild"), top_); }
  NodePtr LastChild() const override { return WrapNode(GetObject(d_.get(), L"lastChild"), top_); }
  std::vector<NodePtr> ChildNodes() const override {
    const auto list = GetObject(d_.get(), L"childNodes");
    return list ? NodesOf(list.get(), top_) : std::vector<NodePtr>{};
  }
  // removeNode returns the node it removed, so success is judged by getting an object back. With
  // deep false the node's children stay in the document and move up to its parent.
  bool RemoveNode(bool deep) override { return static_cast<bool>(CallObject(d_.get(), L"removeNode", {Bool(deep)})); }
  // Gives a second wrapper around the same underlying object. Comparing wrapper pointers therefore
  // says nothing about whether two nodes are the same.
  ElementPtr AsElement() override { return Kind() == NodeKind::Element ? WrapElement(d_, top_) : nullptr; }

  Text TagName() const override { return GetText(d_.get(), L"tagName"); }
  Text Id() const override { return GetText(d_.get(), L"id"); }
  bool SetId(const Text& id) override { return Put(d_.get(), L"id", Str(id)); }
  Text Title() const override { return GetText(d_.get(), L"title"); }
  bool SetTitle(const Text& title) override { return Put(d_.get(), L"title", Str(title)); }
  Text InnerHtml() const override { return GetText(d_.get(), L"innerHTML"); }
  bool SetInnerHtml(const Text& html) override { return Put(d_.get(), L"innerHTML", Str(html)); }
  Text InnerText() const override { return GetText(d_.get(), L"innerText"); }
  bool SetInnerText(const Text& text) override { return Put(d_.get(), L"innerText", Str(text)); }
  Text OuterHtml() const override { return GetText(d_.get(), L"outerHTML"); }
  ElementPtr ParentElement() const override { return WrapElement(GetObject(d_.get(), L"parentElement"), top_); }
  CollectionPtr Children() override { return WrapCollection(GetObject(d_.get(), L"children"), top_); }
  CollectionPtr All() override { return WrapCollection(GetObject(d_.get(), L"all"), top_); }
  std::optional<Text> GetAttribute(const Text& name, int32_t flags) const override {
    Var v;
    if (!Invoke(d_.get(), L"getAttribute", DISPATCH_METHOD, {Str(name), Int(flags)}, v.out())) return std::nullopt;
    // An absent attribute comes back as null or empty and becomes nullopt, so that it differs from
    // an attribute that is present with an empty string as its value.
    if (v.ref().vt == VT_NULL || v.ref().vt == VT_EMPTY) return std::nullopt;
    return com::VariantText(v.ref());
  }
  bool SetAttribute(const Text& name, const Text& value) override {
    return Invoke(d_.get(), L"setAttribute", DISPATCH_METHOD, {Str(name), Str(value), Int(0)}, nullptr);
  }
  bool RemoveAttribute(const Text& name) override {
    return CallBool(d_.get(), L"removeAttribute", {Str(name), Int(0)});
  }
  bool InsertAdjacentHtml(Where where, const Text& html) override {
    return Invoke(d_.get(), L"insertAdjacentHTML", DISPATCH_METHOD, {Str(WhereText(where)), Str(html)}, nullptr);
  }
  ElementPtr InsertAdjacentElement(Where where, const ElementPtr& element) override {
    // The call needs the underlying dispatch object, which an element of this port can supply. A
    // null element, or one from another implementation of Element, gives null before anything is
    // called.
    const auto* other = dynamic_cast<const MsNode*>(element.get());
    if (!other) return nullptr;
    return WrapElement(
        CallObject(d_.get(), L"insertAdjacentElement", {Str(WhereText(where)), Object(other->dispatch())}), top_);
  }
  bool Focus() override { return Invoke(d_.get(), L"focus", DISPATCH_METHOD, {}, nullptr); }
  bool Blur() override { return Invoke(d_.get(), L"blur", DISPATCH_METHOD, {}, nullptr); }
  Text Style(StyleProp prop) const override { return StyleOf(L"style", prop); }
  bool SetStyle(StyleProp prop, const Text& value) override { return SetStyleOf(L"style", prop, value); }
  // The three style objects differ: style is the element's inline style, currentStyle the outcome
  // of the cascade, which can't be written and so has no setter, and runtimeStyle an override that
  // leaves the inline style and the markup as they were.
  Text CurrentStyle(StyleProp prop) const override { return StyleOf(L"currentStyle", prop); }
  Text RuntimeStyle(StyleProp prop) const override { return StyleOf(L"runtimeStyle", prop); }
  bool SetRuntimeStyle(StyleProp prop, const Text& value) override { return SetStyleOf(L"runtimeStyle", prop, value); }
  std::optional<Text> Property(Prop prop) const override {
    // Nullopt says that the rule table has no entry for this tag and property; once past the
    // check, a failed read shows up as empty text. SetProperty uses the same check, so what can't
    // be read here can't be written there.
    if (!standin::PropertyRuleOf(TagName(), prop)) return std::nullopt;
    return GetText(d_.get(), PropName(prop));
  }
  bool SetProperty(Prop prop, const Text& value) override {
    return standin::PropertyRuleOf(TagName(), prop) && Put(d_.get(), PropName(prop), Str(value));
  }
  bool SetOnSubmit(SinkPtr handler) override {
    // The comparison is exact, and relies on the tag names of HTML elements being reported in
    // capitals.
    if (TagName() != u"FORM") return false;
    if (!handler) return Put(d_.get(), L"onsubmit", Object(nullptr));
    Ptr<IDispatch> sink(new SinkDispatch(std::move(handler)), false);
    // The property holds a single handler, so this replaces an earlier one. The form takes its own
    // reference, which keeps the SinkDispatch and the port's sink alive after the local Ptr is
    // gone.
    return Put(d_.get(), L"onsubmit", Object(sink.get()));
  }
  DocumentPtr OwnerDocument() const override {
    const auto doc = GetObject(d_.get(), L"document");
    return doc ? WrapDocument(doc.get(), top_) : nullptr;
  }

 private:
  // Reads through the style object's getAttribute, whereas SetStyleOf puts the property by name. A
  // missing style object and a failed call both give empty text.
  Text StyleOf(const wchar_t* which, StyleProp prop) const {
    const auto style = GetObject(d_.get(), which);
    Var v;
    if (!style || !Invoke(style.get(), L"getAttribute", DISPATCH_METHOD, {Str(StylePropName(prop)), Int(0)}, v.out()))
      return {};
    return com::VariantText(v.ref());
  }
  bool SetStyleOf(const wchar_t* which, StyleProp prop, const Text& value) {
    const auto style = GetObject(d_.get(), which);
    // The temporary string behind c_str lives until the end of this full expression, which covers
    // the whole Put.
    return style && Put(style.get(), StyleName(prop).c_str(), Str(value));
  }

  Ptr<IDispatch> d_;
  IUnknown* top_;
};

NodePtr WrapNode(Ptr<IDispatch> d, IUnknown* top) { return d ? std::make_shared<MsNode>(std::move(d), top) : nullptr; }
// Makes the same class as WrapNode and does not check the node's kind, so it should be given
// objects known to be elements.
ElementPtr WrapElement(Ptr<IDispatch> d, IUnknown* top) {
  return d ? std::make_shared<MsNode>(std::move(d), top) : nullptr;
}

// Works on the typed interface and not by name. The moves change this range in place; to keep a
// position, take a Duplicate first, which moves independently.
class MsRange : public TextRange {
 public:
  MsRange(Ptr<IHTMLTxtRange> r, IUnknown* top) : r_(std::move(r)), top_(top) {}
  Text GetText() const override {
    Bstr b;
    return SUCCEEDED(r_->get_text(b.out())) ? b.text() : Text();
  }
  bool SetText(const Text& text) override { return SUCCEEDED(r_->put_text(Bstr(text).get())); }
  Text HtmlText() const override {
    Bstr b;
    return SUCCEEDED(r_->get_htmlText(b.out())) ? b.text() : Text();
  }
  int32_t Move(Unit unit, int32_t count) override { return Moved(&IHTMLTxtRange::move, unit, count); }
  int32_t MoveStart(Unit unit, int32_t count) override { return Moved(&IHTMLTxtRange::moveStart, unit, count); }
  int32_t MoveEnd(Unit unit, int32_t count) override { return Moved(&IHTMLTxtRange::moveEnd, unit, count); }
  void Collapse(bool toStart) override { r_->collapse(toStart ? VARIANT_TRUE : VARIANT_FALSE); }
  // On a match the range itself moves to enclose the found text, so a caller that searches on must
  // first move its start past the match. A failed call and no match both give false.
  bool FindText(const Text& text, int32_t count, int32_t flags) override {
    VARIANT_BOOL found = VARIANT_FALSE;
    return SUCCEEDED(r_->findText(Bstr(text).get(), count, flags, &found)) && found != VARIANT_FALSE;
  }
  ElementPtr ParentElement() const override {
    Ptr<IHTMLElement> el;
    if (FAILED(r_->parentElement(el.out())) || !el) return nullptr;
    // The range returns a typed element, but MsNode talks through IDispatch, hence the change of
    // interface.
    return WrapElement(el.As<IDispatch>(IID_IDispatch), top_);
  }
  bool Select() override { return SUCCEEDED(r_->select()); }
  TextRangePtr Duplicate() const override {
    Ptr<IHTMLTxtRange> copy;
    if (FAILED(r_->duplicate(copy.out())) || !copy) return nullptr;
    return std::make_shared<MsRange>(copy, top_);
  }

 private:
  // Shared by the three moves, which differ in the member function alone. The result is the number
  // of units really moved, with its sign: asking for 10 characters with 4 left gives 4. A failure
  // gives 0, just like a range that could not move, so loops that run until 0 come to an end.
  int32_t Moved(HRESULT (STDMETHODCALLTYPE IHTMLTxtRange::*move)(BSTR, LONG, LONG*), Unit unit, int32_t count) {
    LONG actual = 0;
    Bstr u(Text(UnitText(unit), UnitText(unit) + wcslen(UnitText(unit))));
    return SUCCEEDED((r_.get()->*move)(u.get(), count, &actual)) ? actual : 0;
  }

  Ptr<IHTMLTxtRange> r_;
  IUnknown* top_;
};

// Needs no top pointer, as it hands out texts and numbers, never nodes. Rules are looked up by
// position on each call, so indexes shift with each change: after RemoveRule(1) the former rule 2
// answers to 1. To remove several, go from the last to the first.
class MsSheet : public StyleSheet {
 public:
  explicit MsSheet(Ptr<IDispatch> d) : d_(std::move(d)) {}
  int32_t RuleCount() override {
    const auto rules = GetObject(d_.get(), L"rules");
    return rules ? GetInt(rules.get(), L"length") : 0;
  }
  Text RuleSelector(int32_t index) override {
    const auto rule = Rule(index);
    return rule ? GetText(rule.get(), L"selectorText") : Text();
  }
  Text RuleStyle(int32_t index, StyleProp prop) override {
    const auto rule = Rule(index);
    const auto style = rule ? GetObject(rule.get(), L"style") : Ptr<IDispatch>();
    Var v;
    if (!style || !Invoke(style.get(), L"getAttribute", DISPATCH_METHOD, {Str(StylePropName(prop)), Int(0)}, v.out()))
      return {};
    return com::VariantText(v.ref());
  }
  Text RuleCssText(int32_t index) override {
    const auto rule = Rule(index);
    const auto style = rule ? GetObject(rule.get(), L"style") : Ptr<IDispatch>();
    return style ? GetText(style.get(), L"cssText") : Text();
  }
  bool RemoveRule(int32_t index) override {
    return Invoke(d_.get(), L"removeRule", DISPATCH_METHOD, {Int(index)}, nullptr);
  }
  std::optional<int32_t> AddRule(const Text& selector, const Text& style, int32_t index) override {
    Var v;
    if (!Invoke(d_.get(), L"addRule", DISPATCH_METHOD, {Str(selector), Str(style), Int(index)}, v.out()))
      return std::nullopt;
    const Variant x = com::FromVariant(v.ref());
    const int32_t* i = std::get_if<int32_t>(&x);
    // When the call succeeded without an integer result, the index asked for stands in: 3 gives 3.
    // Nullopt is kept for a failed call.
    return i ? *i : index;
  }

 private:
  // Empty when the sheet gives no rules collection or no object at that index; the accessors above
  // turn either into empty text.
  Ptr<IDispatch> Rule(int32_t index) {
    const auto rules = GetObject(d_.get(), L"rules");
    return rules ? CallObject(rules.get(), L"item", {Int(index)}) : Ptr<IDispatch>();
  }
  Ptr<IDispatch> d_;
};

// Wraps the window's current event, so it should be used while that event is being handled and not
// stored for later.
class MsEvent : public Event {
 public:
  MsEvent(Ptr<IHTMLEventObj> e, IUnknown* top) : e_(std::move(e)), top_(top) {}
  ElementPtr SrcElement() const override {
    Ptr<IHTMLElement> el;
    if (FAILED(e_->get_srcElement(el.out())) || !el) return nullptr;
    return WrapElement(el.As<IDispatch>(IID_IDispatch), top_);
  }
  Text Type() const override {
    Bstr b;
    return SUCCEEDED(e_->get_type(b.out())) ? b.text() : Text();
  }
  int32_t Button() const override {
    LONG b = 0;
    return SUCCEEDED(e_->get_button(&b)) ? b : 0;
  }
  bool ShiftKey() const override { return Flag(&IHTMLEventObj::get_shiftKey); }
  bool CtrlKey() const override { return Flag(&IHTMLEventObj::get_ctrlKey); }
  bool AltKey() const override { return Flag(&IHTMLEventObj::get_altKey); }
  int32_t KeyCode() const override {
    LONG k = 0;
    return SUCCEEDED(e_->get_keyCode(&k)) ? k : 0;
  }
  // Each coordinate is read on its own, and one that fails stays 0 while the other keeps its
  // value.
  Point Screen() const override {
    LONG x = 0, y = 0;
    e_->get_screenX(&x);
    e_->get_screenY(&y);
    return {x, y};
  }
  bool CancelBubble() const override { return Flag(&IHTMLEventObj::get_cancelBubble); }
  void SetCancelBubble(bool cancel) override { e_->put_cancelBubble(cancel ? VARIANT_TRUE : VARIANT_FALSE); }
  Variant ReturnValue() const override {
    Var v;
    return SUCCEEDED(e_->get_returnValue(v.out())) ? com::FromVariant(v.ref()) : Variant();
  }
  // A value of false cancels the default action of the event, such as the sending of a form.
  void SetReturnValue(const Variant& value) override {
    Var v;
    com::ToVariant(value, *v.get());
    e_->put_returnValue(v.ref());
  }

 private:
  // A failed read counts as false. The test is against VARIANT_FALSE because VARIANT_TRUE is -1,
  // so comparing with 1 would miss it.
  bool Flag(HRESULT (STDMETHODCALLTYPE IHTMLEventObj::*get)(VARIANT_BOOL*)) const {
    VARIANT_BOOL b = VARIANT_FALSE;
    return SUCCEEDED((e_.get()->*get)(&b)) && b != VARIANT_FALSE;
  }
  Ptr<IHTMLEventObj> e_;
  IUnknown* top_;
};

// Most of the document is reached by name through IDispatch; frames, caret and event connections
// have no such names and are asked for as separate interfaces of the same object, on each call.
class MsDocument : public Document {
 public:
  MsDocument(Ptr<IDispatch> d, IUnknown* top) : d_(std::move(d)), top_(top) {}

  CollectionPtr All() override { return WrapCollection(GetObject(d_.get(), L"all"), top_); }
  CollectionPtr ElementsByTagName(const Text& tag) override {
    return WrapCollection(CallObject(d_.get(), L"getElementsByTagName", {Str(tag)}), top_);
  }
  ElementPtr Body() override { return WrapElement(GetObject(d_.get(), L"body"), top_); }
  ElementPtr DocumentElement() override { return WrapElement(GetObject(d_.get(), L"documentElement"), top_); }
  std::vector<NodePtr> ChildNodes() override {
    const auto list = GetObject(d_.get(), L"childNodes");
    return list ? NodesOf(list.get(), top_) : std::vector<NodePtr>{};
  }
  Text Title() override { return GetText(d_.get(), L"title"); }
  bool SetTitle(const Text& title) override { return Put(d_.get(), L"title", Str(title)); }
  Text Url() override { return GetText(d_.get(), L"URL"); }
  // Putting this property starts a navigation, so true means that the request was taken, not that
  // the new page is loaded.
  bool SetUrl(const Text& url) override { return Put(d_.get(), L"URL", Str(url)); }
  Text CompatMode() override { return GetText(d_.get(), L"compatMode"); }
  ElementPtr ActiveElement() override { return WrapElement(GetObject(d_.get(), L"activeElement"), top_); }
  ElementPtr ElementFromPoint(Point p) override {
    return WrapElement(CallObject(d_.get(), L"elementFromPoint", {Int(p.x), Int(p.y)}), top_);
  }
  // The new element belongs to the document but is not in its tree until it is inserted, for
  // example with InsertAdjacentElement.
  ElementPtr CreateElement(const Text& tag) override {
    return WrapElement(CallObject(d_.get(), L"createElement", {Str(tag)}), top_);
  }
  int32_t FramesLength() override {
    const auto frames = GetObject(d_.get(), L"frames");
    return frames ? GetInt(frames.get(), L"length") : 0;
  }
  std::vector<BrowserPtr> Frames() override {
    // The embedded browser objects, through the document's container.
    std::vector<BrowserPtr> out;
    const auto container = d_.As<IOleContainer>(IID_IOleContainer);
    Ptr<IEnumUnknown> items;
    if (!container || FAILED(container->EnumObjects(OLECONTF_EMBEDDINGS, items.out())) || !items) return out;
    for (;;) {
      // Declared inside the loop so that each round starts with an empty Ptr and drops the
      // previous item's reference.
      Ptr<IUnknown> item;
      ULONG fetched = 0;
      if (items->Next(1, item.out(), &fetched) != S_OK || !fetched) break;
      // Embeddings include other controls on the page; those without IWebBrowser2 are passed over.
      // The length of this list can therefore differ from FramesLength.
      if (const auto browser = item.As<IWebBrowser2>(__uuidof(IWebBrowser2)))
        out.push_back(WrapBrowser(browser.get(), top_));
    }
    return out;
  }
  // Null when the window has no current event, which is the normal state outside an event handler.
  EventPtr WindowEvent() override {
    const auto window = GetObject(d_.get(), L"parentWindow");
    const auto event = window ? GetObject(window.get(), L"event") : Ptr<IDispatch>();
    const auto typed = event.As<IHTMLEventObj>(__uuidof(IHTMLEventObj));
    return typed ? std::make_shared<MsEvent>(typed, top_) : nullptr;
  }
  Text WindowName() override {
    const auto window = GetObject(d_.get(), L"parentWindow");
    return window ? GetText(window.get(), L"name") : Text();
  }
  bool HistoryGo(const Text& entry) override {
    const auto window = GetObject(d_.get(), L"parentWindow");
    const auto history = window ? GetObject(window.get(), L"history") : Ptr<IDispatch>();
    return history && Invoke(history.get(), L"go", DISPATCH_METHOD, {Str(entry)}, nullptr);
  }
  // A window is the top one when its top property leads back to itself. This asks the page's
  // windows, whereas MsBrowser::IsTop compares browser objects with the control.
  bool IsTopWindow() override {
    const auto window = GetObject(d_.get(), L"parentWindow");
    const auto top = window ? GetObject(window.get(), L"top") : Ptr<IDispatch>();
    return window && top && SameObject(window.get(), top.get());
  }
  std::vector<StyleSheetPtr> StyleSheets() override {
    std::vector<StyleSheetPtr> out;
    const auto sheets = GetObject(d_.get(), L"styleSheets");
    const int32_t n = sheets ? GetInt(sheets.get(), L"length") : 0;
    for (int32_t i = 0; i < n; ++i)
      if (auto sheet = CallObject(sheets.get(), L"item", {Int(i)})) out.push_back(std::make_shared<MsSheet>(sheet));
    return out;
  }
  SelectionKind Selection() override {
    const auto sel = GetObject(d_.get(), L"selection");
    const Text type = sel ? GetText(sel.get(), L"type") : Text();
    // The type is Text, Control or None. Text and None both have 4 letters, so the length alone
    // won't do: None fails the first-letter test, fails the length of 7 next, and ends as
    // SelectionKind::None, as does an unreadable type.
    if (type.size() == 4 && (type[0] == 'T' || type[0] == 't')) return SelectionKind::Text;
    if (type.size() == 7 && (type[0] == 'C' || type[0] == 'c')) return SelectionKind::Control;
    return SelectionKind::None;
  }
  TextRangePtr SelectionRange() override {
    const auto sel = GetObject(d_.get(), L"selection");
    const auto range = sel ? CallObject(sel.get(), L"createRange", {}) : Ptr<IDispatch>();
    // A selected control makes createRange return a control range, which has no IHTMLTxtRange; the
    // result is then null although something is selected.
    const auto typed = range.As<IHTMLTxtRange>(__uuidof(IHTMLTxtRange));
    return typed ? std::make_shared<MsRange>(typed, top_) : nullptr;
  }
  bool EmptySelection() override {
    const auto sel = GetObject(d_.get(), L"selection");
    return sel && Invoke(sel.get(), L"empty", DISPATCH_METHOD, {}, nullptr);
  }
  bool ExecCommand(const Text& command, bool showUi, const Variant& value) override {
    VARIANT v;
    com::ToVariant(value, v);
    // v is not cleared here because Invoke clears it along with the other arguments. Passing false
    // makes a command without a boolean answer count as not carried out.
    return CallBool(d_.get(), L"execCommand", {Str(command), Bool(showUi), v}, false);
  }
  bool QueryCommandEnabled(const Text& command) override {
    return CallBool(d_.get(), L"queryCommandEnabled", {Str(command)}, false);
  }
  Variant QueryCommandValue(const Text& command) override {
    Var v;
    // The failure value is a Variant holding false, not an empty one, so it looks the same as a
    // command whose value is false.
    if (!Invoke(d_.get(), L"queryCommandValue", DISPATCH_METHOD, {Str(command)}, v.out())) return false;
    return com::FromVariant(v.ref());
  }
  std::optional<Point> CaretPos() override {
    const auto caret = Caret();
    // The starting value never reaches the caller, because a failed GetLocation returns nullopt.
    POINT p{-1, -1};
    if (!caret || FAILED(caret->GetLocation(&p, TRUE))) return std::nullopt;
    return Point{p.x, p.y};
  }
  // The caret can't be sent to a point directly: a display pointer is first placed by a hit test
  // at the point, then the caret is moved to that pointer. If an earlier step fails, the caret has
  // not been moved.
  bool SetCaretPos(Point client) override {
    const auto services = d_.As<IDisplayServices>(__uuidof(IDisplayServices));
    const auto caret = Caret();
    Ptr<IDisplayPointer> pointer;
    if (!services || !caret || FAILED(services->CreateDisplayPointer(pointer.out())) || !pointer) return false;
    DWORD hit = 0;
    // The option lets a point beyond the end of a line land after its last character. hit receives
    // details of the hit test and is not looked at.
    if (FAILED(
            pointer->MoveToPoint(POINT{client.x, client.y}, COORD_SYSTEM_GLOBAL, nullptr, HT_OPT_AllowAfterEOL, &hit)))
      return false;
    return SUCCEEDED(caret->MoveCaretToPointer(pointer.get(), FALSE, CARET_DIRECTION_INDETERMINATE));
  }
  // Runs the other way from SetCaretPos: the display pointer goes to the caret, which stays put,
  // and is then asked for the element whose text flow it is in.
  ElementPtr ElementAtCaret() override {
    const auto services = d_.As<IDisplayServices>(__uuidof(IDisplayServices));
    const auto caret = Caret();
    Ptr<IDisplayPointer> pointer;
    if (!services || !caret || FAILED(services->CreateDisplayPointer(pointer.out())) || !pointer) return nullptr;
    Ptr<IHTMLElement> el;
    if (FAILED(caret->MoveDisplayPointerToCaret(pointer.get())) || FAILED(pointer->GetFlowElement(el.out())) || !el)
      return nullptr;
    return WrapElement(el.As<IDispatch>(IID_IDispatch), top_);
  }
  std::optional<uint32_t> Advise(SinkPtr sink) override {
    const auto point = EventsPoint();
    if (!point || !sink) return std::nullopt;
    // The connection point takes its own reference on Advise, so the sink lives on after this Ptr
    // is gone, until Unadvise is called with the cookie or the document lets go. A caller that
    // loses the cookie can't disconnect its sink by itself.
    Ptr<IDispatch> d(new SinkDispatch(std::move(sink)), false);
    DWORD cookie = 0;
    if (FAILED(point->Advise(d.get(), &cookie))) return std::nullopt;
    return cookie;
  }
  bool Unadvise(uint32_t cookie) override {
    const auto point = EventsPoint();
    return point && SUCCEEDED(point->Unadvise(cookie));
  }
  // Lists the cookies of the whole connection point, which can include sinks connected by others
  // besides those from Advise.
  std::vector<uint32_t> Connections() override {
    std::vector<uint32_t> out;
    const auto point = EventsPoint();
    Ptr<IEnumConnections> list;
    if (!point || FAILED(point->EnumConnections(list.out())) || !list) return out;
    CONNECTDATA data{};
    ULONG fetched = 0;
    while (list->Next(1, &data, &fetched) == S_OK && fetched) {
      out.push_back(data.dwCookie);
      // Next hands over each sink with a reference added for the caller. Just the cookie is
      // wanted, so the reference is dropped at once; otherwise each listing would keep the sinks
      // alive.
      if (data.pUnk) data.pUnk->Release();
    }
    return out;
  }

 private:
  Ptr<IHTMLCaret> Caret() {
    const auto services = d_.As<IDisplayServices>(__uuidof(IDisplayServices));
    Ptr<IHTMLCaret> caret;
    if (services) services->GetCaret(caret.out());
    return caret;
  }
  // Advise, Unadvise and Connections must share this one point, because a cookie has a meaning
  // only at the connection point that issued it.
  Ptr<IConnectionPoint> EventsPoint() {
    const auto container = d_.As<IConnectionPointContainer>(IID_IConnectionPointContainer);
    Ptr<IConnectionPoint> point;
    if (container) container->FindConnectionPoint(__uuidof(HTMLDocumentEvents), point.out());
    return point;
  }

  Ptr<IDispatch> d_;
  IUnknown* top_;
};

class MsBrowser : public BrowserObject {
 public:
  MsBrowser(Ptr<IWebBrowser2> b, IUnknown* top) : b_(std::move(b)), top_(top) {}
  int32_t ReadyState() override {
    READYSTATE state = READYSTATE_UNINITIALIZED;
    // 0 is also the value of READYSTATE_UNINITIALIZED, so a failed read looks like a browser that
    // has not started loading.
    return SUCCEEDED(b_->get_ReadyState(&state)) ? state : 0;
  }
  Text LocationUrl() override {
    Bstr url;
    return SUCCEEDED(b_->get_LocationURL(url.out())) ? url.text() : Text();
  }
  // Null while the browser has no document yet, and also when it shows something that is not HTML,
  // which WrapDocument turns away.
  DocumentPtr GetDocument() override {
    Ptr<IDispatch> doc;
    if (FAILED(b_->get_Document(doc.out())) || !doc) return nullptr;
    return WrapDocument(doc.get(), top_);
  }
  // The control's identity is compared, never called: it may be gone.
  bool IsTop() override {
    Ptr<IUnknown> me;
    // top_ is the control's IUnknown, so this object must be asked for its IUnknown too; comparing
    // b_ itself could fail for the very same object.
    b_->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(me.out()));
    return me && me.get() == top_;
  }

 private:
  Ptr<IWebBrowser2> b_;
  IUnknown* top_;
};

}  // namespace

BrowserPtr WrapBrowser(IWebBrowser2* browser, IUnknown* top) {
  return browser ? std::make_shared<MsBrowser>(Ptr<IWebBrowser2>(browser), top) : nullptr;
}

DocumentPtr WrapDocument(IDispatch* document, IUnknown* top) {
  Ptr<IDispatch> d(document);
  // Only HTML documents: the Document property may hold another kind.
  if (!d || !d.As<IHTMLDocument2>(__uuidof(IHTMLDocument2))) return nullptr;
  return std::make_shared<MsDocument>(d, top);
}

}  // namespace webctl::system
