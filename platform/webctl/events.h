// Events inside a stand-in document: the window event while one is
// delivered, the sinks it reaches with their dispatch identifiers, and the
// default actions that follow unless a sink set returnValue to false.
#pragma once

#include <string>

#include "platform/webctl/document.h"

namespace webctl::standin {

struct EventInit {
  Text type;           // "click", "mousedown", "keypress", "contextmenu", "submit" ...
  int32_t button = 0;  // 1 left, 2 right, 4 middle
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  int32_t keyCode = 0;
  Point screen{};
};

class DomEvent : public Event {
 public:
  DomEvent(EventInit init, ElementPtr source) : init_(std::move(init)), source_(std::move(source)) {}
  ElementPtr SrcElement() const override { return source_; }
  Text Type() const override { return init_.type; }
  int32_t Button() const override { return init_.button; }
  bool ShiftKey() const override { return init_.shift; }
  bool CtrlKey() const override { return init_.ctrl; }
  bool AltKey() const override { return init_.alt; }
  int32_t KeyCode() const override { return init_.keyCode; }
  Point Screen() const override { return init_.screen; }
  bool CancelBubble() const override { return cancelBubble_; }
  void SetCancelBubble(bool cancel) override { cancelBubble_ = cancel; }
  Variant ReturnValue() const override { return returnValue_; }
  void SetReturnValue(const Variant& value) override { returnValue_ = value; }

 private:
  EventInit init_;
  ElementPtr source_;
  bool cancelBubble_ = false;
  Variant returnValue_;
};

// The dispatch identifier of an event type; nullopt for a type no sink
// hears.
std::optional<int32_t> DispidOf(std::u16string_view type);

struct RaiseResult {
  int sinksCalled = 0;
  bool defaultAction = false;  // ran (it was not cancelled)
};

// Raises the event on target (an element of doc): sets the window event,
// calls the form's submit handler (submit) or every advised sink in turn
// until one sets cancelBubble, then runs the default action unless
// returnValue is false: links are followed, forms submitted, the context
// menu shown, a submit button's click submits its form.
RaiseResult RaiseEvent(DomDocument& doc, const DomPtr& target, const EventInit& init);

}  // namespace webctl::standin
