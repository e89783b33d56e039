// A module built with the component layer, for the tests that load two
// such modules into one process.
#include <windows.h>

#include "platform/components/ext_controls.h"
#include "platform/components/guard.h"
#include "platform/components/panels.h"

namespace {

class TProbePanel : public comp::TPanel {
 public:
  using TPanel::TPanel;
  const wchar_t* ClassName() const override { return L"TProbePanel"; }
};

int clicks = 0;

}  // namespace

extern "C" {

// A probe panel as a child of parent; 0 on failure.
HWND WINAPI probe_create(HWND parent) {
  return comp::Guard("probe_create", static_cast<HWND>(nullptr), [parent] {
    auto* panel = new TProbePanel(nullptr);
    panel->SetCaption(PROBE_NAME);
    panel->SetBounds(0, 0, 50, 20);
    panel->SetParentWindow(parent);
    panel->OnClick = [](comp::TObject*) { ++clicks; };
    return panel->Handle();
  });
}

void WINAPI probe_destroy(HWND window) {
  comp::GuardVoid("probe_destroy", [window] { delete comp::TWinControl::FindControl(window); });
}

// Opens a find dialog over owner and closes it again; 1 when it opened.
int WINAPI probe_find(HWND owner) {
  return comp::Guard("probe_find", 0, [owner] {
    comp::TFindDialog dialog(nullptr);
    return dialog.Execute(owner) ? 1 : 0;
  });
}

int WINAPI probe_clicks() { return clicks; }

}  // extern "C"
