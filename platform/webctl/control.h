// The web-browser control as the browser host holds it: the system control
// through a thin adapter where it can start, the stand-in otherwise.
#pragma once

#include <oaidl.h>
#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/webctl/port.h"

namespace webctl {

enum class Backend { Auto, System, StandIn };

// What the browser host gives the control: the receiver of its events and
// the container's ambient properties.
class ControlHost : public ControlEvents {
 public:
  // The host's ambient-property dispatch, which the control asks for
  // DISPID_AMBIENT_DLCONTROL (-5512) before every navigation; it falls
  // back on the control's BaseAmbient for the rest. Null: the container's
  // own answers only.
  virtual IDispatch* AmbientDispatch() { return nullptr; }
};

class Control : public BrowserObject {
 public:
  // The control's window, a child of the parent it was made in; its first
  // children lead down to the document window.
  virtual HWND Window() = 0;
  virtual bool SetBounds(const RECT& bounds, bool repaint) = 0;
  virtual bool Navigate2(const Text& url, int32_t flags, const Text& targetFrame) = 0;
  virtual void Stop() = 0;
  virtual bool GoBack() = 0;
  virtual bool GoForward() = 0;
  // OLECMDF bits (1 supported, 2 enabled).
  virtual uint32_t QueryStatusWB(int32_t command) = 0;
  // The command's output, or nullopt when it failed.
  virtual std::optional<Variant> ExecWB(int32_t command, int32_t option, const Variant& in) = 0;
  virtual void SetRegisterAsDropTarget(bool on) = 0;
  // The container's own ambient answers, for the host's dispatch to fall
  // back on (not counted for the caller).
  virtual IDispatch* BaseAmbient() = 0;
  virtual Backend Kind() const = 0;
};

// The control as a child of parent at bounds; null with no parent. Auto
// decides once per process, at the first call: the system control when its
// blank page arrives with a document within the time box, else the
// stand-in (under Wine, which has no browser engine here, always the
// stand-in).
std::unique_ptr<Control> CreateControl(HWND parent, const RECT& bounds, ControlHost& host,
                                       Backend backend = Backend::Auto);
// What Auto chose; Auto until it chose.
Backend ChosenBackend();
// How long the system control may take to show its blank document.
void SetSystemTimeBox(DWORD milliseconds);

// What trying the system control found (the adapter's creation check).
struct SystemProbe {
  bool created = false;    // the control was made and in place
  bool navigated = false;  // Navigate2 of the blank page returned success
  int32_t readyState = 0;  // when the time box ended
  bool document = false;   // a document arrived
  DWORD elapsed = 0;       // milliseconds
};
// Tries the system control in parent for at most timeBox milliseconds,
// then lets it go.
SystemProbe ProbeSystemControl(HWND parent, DWORD timeBox);

}  // namespace webctl
