// Windowed controls that the document puts on its paint panel, made
// through a factory the document holds: the Windows build makes controls
// of the component layer (win32/focus_control.h); natively tests record
// what was asked and fire the events themselves.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace htmlengine {

// Shift-state bits of key events.
constexpr uint32_t ssShift = 1, ssAlt = 2, ssCtrl = 4;

// An entry of the document's tab-order list: a control that takes its
// place in the tab order at layout. False when it has no window to order.
class ITabStop {
 public:
  virtual ~ITabStop() = default;
  virtual bool TakeTabOrder(int order) = 0;
};

struct TFocusEvents {
  std::function<void()> OnEnter, OnExit;
  std::function<void(uint16_t& key, uint32_t shift)> OnKeyDown;
};

// The hidden 1 x 1 tab stop that gives a link keyboard focus; destroying
// it destroys its window.
class IFocusControl : public ITabStop {
 public:
  virtual void SetEvents(TFocusEvents events) = 0;
};

class IControlFactory {
 public:
  virtual ~IControlFactory() = default;
  // On the paint panel at left -4000, 1 x 1, a tab stop.
  virtual std::unique_ptr<IFocusControl> CreateFocusControl() = 0;
};

}  // namespace htmlengine
