// Document events: the sink every prepared document is connected to, and
// the host's answers to its element-level events (the link rule, keyboard
// shortcuts, URL tooltips, the context menu and form submission).
#include <windows.h>

#include <shellapi.h>

#include "base/ascii_case.h"
#include "boundary/guard.h"
#include "ombrel/browser_host.h"
#include "ombrel/dom_text.h"
#include "ombrel/services/url_routines.h"

namespace OmbrelHost {

namespace {

// The button argument is 0, so the result holds only Shift, Alt and Ctrl.
TShiftState KeysOf(const webctl::EventPtr& event) {
  return ShiftStateOf(event->ShiftKey(), event->AltKey(), event->CtrlKey(), 0);
}

// The counterpart of KeysOf, with buttons only. This lets Invoke compare the result with kLeft
// directly, whatever modifier keys are held.
TShiftState ButtonsOf(const webctl::EventPtr& event) { return ShiftStateOf(false, false, false, event->Button()); }

}  // namespace

// Gives the title to the element and everything inside it, because a browser shows the title of
// the innermost element under the mouse. Only the element's own former title is returned, and an
// empty text for a null element.
Text SetElementTitles(const webctl::ElementPtr& element, const Text& title) {
  if (!element) return {};
  Text old = element->Title();
  element->SetTitle(title);
  if (auto all = element->All())
    for (int32_t i = 0; i < all->Length(); ++i)
      if (auto e = all->Item(i)) e->SetTitle(title);
  return old;
}

// True lets the event bubble on and the browser take its default action; false stops both. Callers
// therefore pass the negated cancel flag.
void TDocEventHandler::SetEventResult(const webctl::EventPtr& event, bool value) {
  if (!event) return;
  event->SetCancelBubble(!value);
  event->SetReturnValue(value);
}

void TDocEventHandler::BlurActiveElement(const TElement& source) {
  auto doc = source ? source->OwnerDocument() : nullptr;
  auto active = doc ? doc->ActiveElement() : nullptr;
  // The body is the active element when nothing in the page has the focus, so there is nothing to
  // take away from it.
  if (active && active->TagName() != u"BODY") active->Blur();
}

// Entry point for the document events. Nothing is handled until Ready says so, and an event whose
// handler is not set is left untouched, so the browser treats it as usual.
void TDocEventHandler::Invoke(int32_t dispid) {
  boundary::GuardVoid("TDocEventHandler::Invoke", [&] {
    if (!Ready || !Ready()) return;
    webctl::EventPtr event = CurrentEvent ? CurrentEvent() : nullptr;
    TElement source = event ? event->SrcElement() : nullptr;
    // The one event that may come without a source element. The body of the top document then
    // takes its place, and no result is set.
    if (dispid == webctl::dispid::kSelectionChange) {
      if (!OnSelChange) return;
      if (!source && TopBody) source = TopBody();
      if (source) OnSelChange(source);
      return;
    }
    // A source can only have come from an event, so the cases below may use event without checking
    // it.
    if (!source) return;
    bool cancel = false;
    switch (dispid) {
      case webctl::dispid::kSubmit:
        // The event's type is compared as well, ignoring case, so only a real submit reaches the
        // handler.
        if (!OnFormSubmit || !ascii_equal_nocase(event->Type(), u"submit")) return;
        OnFormSubmit(source, cancel);
        SetEventResult(event, !cancel);
        if (cancel) BlurActiveElement(source);
        return;
      case webctl::dispid::kContextMenu: {
        if (!OnContextMenu) return;
        webctl::Point screen = event->Screen();
        OnContextMenu(source, POINT{screen.x, screen.y}, cancel);
        SetEventResult(event, !cancel);
        if (cancel) BlurActiveElement(source);
        return;
      }
      case webctl::dispid::kMouseOver:
        if (!OnMouseOver) return;
        // The title is set before the button check. During a drag the tooltip is still kept up to
        // date, but the handler is not asked.
        if (ShowUrlToolTip) ShowUrlToolTip(source);
        if (event->Button() != 0) return;
        OnMouseOver(source, cancel);
        SetEventResult(event, !cancel);
        return;
      case webctl::dispid::kMouseOut:
        if (!OnMouseOut) return;
        if (HideUrlToolTip) HideUrlToolTip(source);
        if (event->Button() != 0) return;
        OnMouseOut(source);
        // Leaving an element cannot be cancelled: the handler has no cancel flag, and the event
        // goes on.
        SetEventResult(event, true);
        return;
      case webctl::dispid::kMouseUp:
      case webctl::dispid::kMouseDown: {
        auto& handler = dispid == webctl::dispid::kMouseUp ? OnMouseUp : OnMouseDown;
        if (!handler) return;
        // Right and middle presses are cancelled without asking anybody.
        cancel = true;
        // cancel is already true here, so the handler has to clear it to let a left press through.
        // The comparison is exact: left and right held together count as cancelled.
        if (ButtonsOf(event) == shift::kLeft) handler(source, ButtonsOf(event), KeysOf(event), cancel);
        SetEventResult(event, !cancel);
        return;
      }
      case webctl::dispid::kKeyUp:
      case webctl::dispid::kKeyPress:
      case webctl::dispid::kKeyDown: {
        auto& handler = dispid == webctl::dispid::kKeyUp      ? OnKeyUp
                        : dispid == webctl::dispid::kKeyPress ? OnKeyPress
                                                              : OnKeyDown;
        if (!handler) return;
        handler(source, event->KeyCode(), KeysOf(event), cancel);
        SetEventResult(event, !cancel);
        return;
      }
      case webctl::dispid::kClick:
        if (!OnClick) return;
        // A click starts out cancelled as well. It passes only if the handler clears the flag, as
        // DocClick does first.
        cancel = true;
        OnClick(source, ButtonsOf(event), KeysOf(event), cancel);
        SetEventResult(event, !cancel);
        if (cancel) BlurActiveElement(source);
        return;
      default: return;
    }
  });
}

// Connects the sink to this host. The functions hold a bare this, so the sink must not call them
// once the host is gone.
void TBrowserHost::BindDocumentEvents() {
  TDocEventHandler& sink = *sink_;
  sink.Ready = [this] { return control_ && control_->ReadyState() == 4; };
  // The event belongs to the window of whichever document raised it, so the documents are asked in
  // turn. The inner function returns true to go on and false as soon as one has an event.
  sink.CurrentEvent = [this] {
    webctl::EventPtr found;
    ForEachDocument(nullptr, [&](const webctl::DocumentPtr& doc) {
      found = doc->WindowEvent();
      return !found;
    });
    return found;
  };
  sink.TopBody = [this]() -> webctl::ElementPtr {
    auto doc = GetDocument();
    return doc ? doc->Body() : nullptr;
  };
  sink.ShowUrlToolTip = [this](const webctl::ElementPtr& e) { ShowUrlToolTip(e); };
  sink.HideUrlToolTip = [this](const webctl::ElementPtr& e) { HideUrlToolTip(e); };
  sink.OnClick = [this](const webctl::ElementPtr& e, TShiftState b, TShiftState s, bool& c) { DocClick(e, b, s, c); };
  sink.OnMouseDown = [this](const webctl::ElementPtr& e, TShiftState b, TShiftState s, bool& c) {
    DocMouseButton(e, b, s, true, c);
  };
  sink.OnMouseUp = [this](const webctl::ElementPtr& e, TShiftState b, TShiftState s, bool& c) {
    DocMouseButton(e, b, s, false, c);
  };
  sink.OnKeyDown = [this](const webctl::ElementPtr&, int32_t key, TShiftState s, bool& c) {
    // Cleared first, so without a handler the key goes through.
    c = false;
    if (OnKeyDown) OnKeyDown(key, s, c);
  };
  sink.OnKeyUp = [this](const webctl::ElementPtr&, int32_t key, TShiftState s, bool& c) {
    c = false;
    if (OnKeyUp) OnKeyUp(key, s, c);
  };
  sink.OnKeyPress = [this](const webctl::ElementPtr&, int32_t key, TShiftState s, bool& c) {
    c = KeyPressPath(key, s);
  };
  sink.OnMouseOver = [this](const webctl::ElementPtr& e, bool& c) { DocMouseOver(e, c); };
  sink.OnMouseOut = [this](const webctl::ElementPtr& e) { DocMouseOut(e); };
  sink.OnSelChange = [this](const webctl::ElementPtr& e) { DocSelChange(e); };
  sink.OnContextMenu = [this](const webctl::ElementPtr& e, POINT origin, bool& c) { DocContextMenu(e, origin, c); };
  sink.OnFormSubmit = [this](const webctl::ElementPtr& e, bool& c) { DocFormSubmit(e, c); };
}

// The host's handler sees the key first and can cancel it. Only then, with Ctrl held but neither
// Shift nor Alt, is the key looked up as a command. A key without a command is left to the
// browser.
bool TBrowserHost::KeyPressPath(int32_t key, TShiftState shift) {
  bool cancel = false;
  key = KeyPressCode(key, shift & shift::kCtrl);
  if (OnKeyPress) OnKeyPress(key, shift, cancel);
  if (cancel || (shift & (shift::kShift | shift::kAlt | shift::kCtrl)) != shift::kCtrl) return cancel;
  const Text command = CtrlShortcutCommand(key);
  if (command.empty()) return cancel;
  if (command == u"Print") Print();
  else ExecCommand(nullptr, command);
  // The command has been carried out here, so the browser must not act on the same key again.
  return true;
}

// Decides whether a mouse event on a link may go on. Without a link, cancel keeps the caller's
// value.
void TBrowserHost::LinkRule(const webctl::ElementPtr& source, TShiftState shift, TMouseEvent event, bool& cancel) {
  THRefElement link;
  FindHRefElement(source, false, true, link);
  if (link.HRefType == THRefType::htNoHRef) return;
  // A resource address is refused in any case, a script address only while scripts are off.
  // OnLinkClick is not asked about a refused link.
  const bool blocked = (!enable_scripts_ && ReadWebData::IsScriptUrl(link.Url)) || ReadWebData::IsResUrl(link.Url);
  cancel = blocked;
  if (blocked) return;
  if (OnLinkClick) {
    // The text is that of source, the element the event came from, which need not be the link
    // element itself. The handler starts with cancel at false.
    OnLinkClick(link.Url, source->InnerText(), IsFileAddress(link.Url), event, cancel);
    if (cancel || !AllowOutgoingLinks) return;
  }
  // Followed in this view, never in a window of its own.
  link.Element->SetProperty(webctl::Prop::Target, u"");
  if (AllowOutgoingLinks && (shift & shift::kShift)) {
    if (seams_.ShellOpen) seams_.ShellOpen(GetActiveWindow(), link.Url);
    else
      ShellExecuteW(GetActiveWindow(), nullptr, reinterpret_cast<const wchar_t*>(link.Url.c_str()), nullptr, nullptr,
                    SW_SHOW);
    // The address has been handed to the system, so this view must not follow it too.
    cancel = true;
  }
}

void TBrowserHost::DocClick(const webctl::ElementPtr& source, TShiftState, TShiftState shift, bool& cancel) {
  // Replaces the true that Invoke starts a click with, so a click away from any link goes through.
  cancel = false;
  LinkRule(source, shift, TMouseEvent::meClick, cancel);
}

void TBrowserHost::DocMouseButton(const webctl::ElementPtr& source, TShiftState buttons, TShiftState shift, bool down,
                                  bool& cancel) {
  bool handled = false;
  auto& handler = down ? OnMouseDown : OnMouseUp;
  // handled starts as false, so without a handler the press is not cancelled on the host's
  // account.
  if (handler) handler(buttons, shift, handled);
  cancel = handled;
  LinkRule(source, shift, down ? TMouseEvent::meDown : TMouseEvent::meUp, cancel);
}

void TBrowserHost::DocMouseOver(const webctl::ElementPtr& source, bool& cancel) {
  cancel = false;
  if (!OnLinkOver) return;
  THRefElement link;
  FindHRefElement(source, false, true, link);
  if (link.HRefType == THRefType::htNoHRef) return;
  OnLinkOver(link.Url, source->InnerText(), IsFileAddress(link.Url), cancel);
  // Shows the user that the host refuses this link. The cursor is set on the element under the
  // mouse.
  if (cancel) source->SetStyle(webctl::StyleProp::Cursor, u"not-allowed");
}

void TBrowserHost::DocMouseOut(const webctl::ElementPtr& source) {
  if (!OnLinkOut) return;
  THRefElement link;
  FindHRefElement(source, false, true, link);
  if (link.HRefType != THRefType::htNoHRef) OnLinkOut(link.Url, source->InnerText(), IsFileAddress(link.Url));
}

void TBrowserHost::DocSelChange(const webctl::ElementPtr& source) {
  if (!OnSelectionChange) return;
  // The address is that of the document the source lies in, which may be a frame, while the text
  // comes from the host's own SelectedText.
  auto doc = source->OwnerDocument();
  OnSelectionChange(doc ? doc->Url() : Text(), SelectedText());
}

// Collects what a menu needs: the link, its text and the address of one image. The link and its
// text are empty away from a link, and the image is empty when none can be told.
void TBrowserHost::DocContextMenu(const webctl::ElementPtr& source, POINT origin, bool& cancel) {
  cancel = false;
  if (!OnContextMenuClick) return;
  THRefElement link;
  FindHRefElement(source, false, true, link);
  const bool is_link = link.HRefType != THRefType::htNoHRef;
  auto image_of = [](const webctl::ElementPtr& e) {
    auto href = e->Property(webctl::Prop::Href);
    return href ? ReadWebData::CanonicalizeUrl(*href, true) : Text();
  };
  Text image;
  const bool is_image = source->TagName() == u"IMG";
  if (is_image) image = image_of(source);
  // If the source is no image, or one whose address is not a file address, a link around it is
  // searched for an image. One is taken only if it is the only one: with two the choice would be
  // open, so the count stops there and the address stays as it was.
  if ((!is_image || !IsFileAddress(image)) && is_link) {
    webctl::ElementPtr single;
    int count = 0;
    if (auto all = source->All())
      for (int32_t i = 0; i < all->Length() && count < 2; ++i)
        if (auto e = all->Item(i); e && e->TagName() == u"IMG") single = e, ++count;
    if (count == 1) image = image_of(single);
  }
  OnContextMenuClick(is_link ? link.Url : Text(), is_link ? source->InnerText() : Text(), image,
                     control_ ? control_->LocationUrl() : Text(), origin, cancel);
}

// Only a submit whose source is the form itself is passed on. The handler gets the document's
// address and just the host name of the action; a missing action is treated as an empty text.
void TBrowserHost::DocFormSubmit(const webctl::ElementPtr& source, bool& cancel) {
  cancel = false;
  if (!OnFormSubmit || source->TagName() != u"FORM") return;
  auto doc = source->OwnerDocument();
  auto action = source->Property(webctl::Prop::Action);
  OnFormSubmit(doc ? doc->Url() : Text(),
               ReadWebData::UrlHostName(ReadWebData::CanonicalizeUrl(action ? *action : Text(), true)), cancel);
}

// Puts the link's address into the title of the source and everything in it. The handler may
// change the address, ask for only the domain or the hash, or skip the tip. A link marked with
// Error is shown in brackets.
void TBrowserHost::ShowUrlToolTip(const webctl::ElementPtr& source) {
  THRefElement link;
  FindHRefElement(source, true, true, link);
  if (link.HRefType == THRefType::htNoHRef) return;
  Text url = link.Url;
  bool domain_only = false, hash_only = false, skip = false;
  if (OnSetUrlToolTip) OnSetUrlToolTip(url, domain_only, hash_only, skip);
  if (skip) return;
  Text tip;
  if (IsFileAddress(url)) {
    if (hash_only) tip = UrlHashPart(url);
    // Also the way out when only the hash was wanted and the address has none. With #top, the last
    // four characters are cut off before the path is converted and added again after it.
    if (tip.empty()) {
      // File addresses keep "#" in their path: the path is taken without it.
      const Text hash = UrlHashPart(url);
      tip = ReadWebData::UrlToLocalPath(url.substr(0, url.size() - hash.size())) + hash;
    }
  } else {
    if (domain_only) tip = ReadWebData::UrlHostName(url);
    // Falls back to the full address if no host name could be found, so the tip is not left empty.
    if (tip.empty()) tip = url;
  }
  if (link.Error) tip = u"(" + tip + u")";
  SetElementTitles(source, tip);
}

void TBrowserHost::HideUrlToolTip(const webctl::ElementPtr& source) {
  THRefElement link;
  FindHRefElement(source, false, true, link);
  if (link.HRefType == THRefType::htNoHRef) return;
  // The handler gets a copy of the address. Changes to it have no effect here, and only skip is
  // looked at.
  Text url = link.Url;
  bool skip = false;
  if (OnClearUrlToolTip) OnClearUrlToolTip(url, skip);
  if (!skip) SetElementTitles(source, u"");
}

}  // namespace OmbrelHost
