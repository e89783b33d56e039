/*
 * Delivers an event raised on an element to the handlers that listen, then carries out what the
 * control would do by default. RaiseEvent drives it: it publishes the event as the document's
 * current one, calls the sinks, puts the earlier event back and, unless the event was cancelled,
 * hands over to DefaultAction. That step reaches the outside through the document's site, and a
 * click on a submit button re-enters RaiseEvent with a submit event.
 */
#include "platform/webctl/events.h"

#include "platform/webctl/text_tools.h"
#include "platform/webctl/url_tools.h"

namespace webctl::standin {
namespace {

// Just a bool false cancels; a value held as another type leaves the default action on.
bool Cancelled(const Event& e) {
  const Variant v = e.ReturnValue();
  return std::holds_alternative<bool>(v) && !std::get<bool>(v);
}

// The search starts at n itself, so a node of the wanted tag is its own answer.
const DomNode* Enclosing(const DomNode* n, std::u16string_view tag) {
  for (; n; n = n->parent_)
    if (n->Is(tag)) return n;
  return nullptr;
}

// The link the element is in: an A or AREA with an address.
const DomNode* LinkOf(const DomNode* n) {
  for (; n; n = n->parent_)
    if ((n->Is(u"A") || n->Is(u"AREA")) && n->Attr(u"href")) return n;
  return nullptr;
}

// Without a type attribute a BUTTON submits but an INPUT does not.
bool SubmitsForm(const DomNode& n) {
  const std::u16string* type = n.Attr(u"type");
  if (n.Is(u"INPUT")) return type && (EqualNoCase(*type, u"submit") || EqualNoCase(*type, u"image"));
  if (n.Is(u"BUTTON")) return !type || EqualNoCase(*type, u"submit");
  return false;
}

Text DefaultTarget(DomDocument& doc) {
  const DomPtr base = doc.Find(u"BASE");
  const std::u16string* t = base ? base->Attr(u"target") : nullptr;
  return t ? *t : Text();
}

// For a click the link is tried first: a submit button inside a link follows the link and leaves
// its form alone.
void DefaultAction(DomDocument& doc, const DomPtr& target, const EventInit& init) {
  DocumentSite* site = doc.site_;
  if (!site) return;
  if (init.type == u"click") {
    if (const DomNode* link = LinkOf(target.get())) {
      const std::u16string* t = link->Attr(u"target");
      const Text frame = t && !t->empty() ? *t : DefaultTarget(doc);
      site->Navigate(doc, ResolveUrl(doc.BaseUrl(), *link->Attr(u"href")), frame);
      return;
    }
    if (SubmitsForm(*target)) {
      if (const DomNode* form = Enclosing(target.get(), u"FORM")) {
        EventInit submit;
        submit.type = u"submit";
        // Submission happens inside this nested call, so the form's handler can still cancel it.
        RaiseEvent(doc, const_cast<DomNode*>(form)->Self(), submit);
      }
    }
  } else if (init.type == u"submit") {
    const std::u16string* action = target->Attr(u"action");
    const std::u16string* t = target->Attr(u"target");
    const Text url = ResolveUrl(doc.BaseUrl(), action ? *action : Text());
    site->Effect("submit " + ToUtf8(url));
    site->Navigate(doc, url, t ? *t : DefaultTarget(doc));
  } else if (init.type == u"contextmenu") {
    site->Effect("context menu at " + std::to_string(init.screen.x) + "," + std::to_string(init.screen.y));
  }
}

}  // namespace

// Matching is exact, so "Click" yields nullopt and RaiseEvent then calls nothing.
std::optional<int32_t> DispidOf(std::u16string_view type) {
  struct Entry {
    const char16_t* type;
    int32_t dispid;
  };
  // clang-format off
  static const Entry kEntries[] = {
      {u"click", dispid::kClick},         {u"dblclick", dispid::kDblClick},   {u"keydown", dispid::kKeyDown},
      {u"keypress", dispid::kKeyPress},   {u"keyup", dispid::kKeyUp},         {u"mousedown", dispid::kMouseDown},
      {u"mousemove", dispid::kMouseMove}, {u"mouseup", dispid::kMouseUp},     {u"mouseover", dispid::kMouseOver},
      {u"mouseout", dispid::kMouseOut},   {u"contextmenu", dispid::kContextMenu},
      {u"selectionchange", dispid::kSelectionChange},
      {u"submit", dispid::kSubmit}};
  // clang-format on
  for (const Entry& e : kEntries)
    if (type == e.type) return e.dispid;
  return std::nullopt;
}

RaiseResult RaiseEvent(DomDocument& doc, const DomPtr& target, const EventInit& init) {
  RaiseResult result;
  const auto dispid = DispidOf(init.type);
  if (!target || !dispid) return result;
  // Keeps the document alive should a sink drop the last other reference; doc must already be
  // owned by a shared_ptr.
  const auto keep = doc.shared_from_this();
  const EventPtr previous = doc.event_;
  const auto event = std::make_shared<DomEvent>(init, target->AsElement());
  doc.event_ = event;
  if (*dispid == dispid::kSubmit) {
    if (SinkPtr handler = target->onSubmit_) {
      handler->Invoke(dispid::kSubmit);
      ++result.sinksCalled;
    }
  } else {
    // A copy: a sink may advise or unadvise while it runs.
    const auto sinks = doc.sinks_;
    for (const auto& [cookie, sink] : sinks) {
      // Tested before each call: if the second of three sinks sets it, sinksCalled ends at 2. The
      // default action does not depend on it.
      if (event->CancelBubble()) break;
      sink->Invoke(*dispid);
      ++result.sinksCalled;
    }
  }
  // Restoring, not clearing, lets a sink raise another event and still find its own afterwards.
  doc.event_ = previous;
  if (!Cancelled(*event)) {
    // Set even where DefaultAction has nothing to do, as for mousemove.
    result.defaultAction = true;
    DefaultAction(doc, target, init);
  }
  return result;
}

}  // namespace webctl::standin
