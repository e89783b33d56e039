// A page of form controls as real windows on a paint panel of the host
// form, with the messages the tests drive them by.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/components/panels.h"
#include "platform/components/tests/test_support.h"
#include "htmlengine/tests/form_tags.h"
#include "htmlengine/tests/host_form.h"
#include "htmlengine/win32/focus_control.h"
#include "htmlengine/win32/form_windows.h"
#include "htmlengine/win32/gdi_fonts.h"
#include "htmlengine/win32/win_platform.h"

namespace htmlengine::testing {

using test_support::Pump;

// A page's controls on a paint panel of the host form.
class Page {
 public:
  Page() {
    InstallWin32Platform();
    InstallWin32Fonts();
    panel_ = new comp::TPanel(HostForm().form);
    panel_->SetParent(HostForm().form);
    panel_->SetBounds(0, 30, 500, 300);
    factory_ = std::make_unique<PanelControlFactory>(panel_);
    doc.factory = factory_.get();
    doc.RecordSubmissions();
    HostForm().edit->SetFocus();
    Pump();
  }
  ~Page() {
    controls.clear();
    doc.forms.clear();
    delete panel_;
  }
  // A form of its own for the next controls.
  void OpenForm(const std::string& tag) {
    TAttributeList a = TagAttributes(tag);
    doc.current = &ThtmlForm::Create(doc, &a);
  }
  TFormControlObj* Add(const std::string& tag, const std::vector<std::u16string>& options = {}) {
    auto p = Properties("");
    TFormControlObj* c = MakeControl(doc, *p, tag, options);
    controls.push_back(c);
    return c;
  }
  HWND Window(int i) { return ControlOf(controls[static_cast<std::size_t>(i)]->GetControl())->Handle(); }
  void Click(int i) {
    SendMessageW(Window(i), BM_CLICK, 0, 0);
    Pump();
  }
  // The key as the keyboard gives it to the control with the focus.
  void Key(WORD key) {
    HWND target = HostForm().form->ActiveControl()->Handle();
    UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
    PostMessageW(target, WM_KEYDOWN, key, 1 | (scan << 16));
    PostMessageW(target, WM_KEYUP, key, 1 | (scan << 16) | 0xC0000000);
    Pump();
  }
  void Focus(int i) {
    controls[static_cast<std::size_t>(i)]->GetControl()->SetFocus();
    Pump();
  }
  comp::TWinControl* Active() { return HostForm().form->ActiveControl(); }
  comp::TWinControl* Control(int i) { return ControlOf(controls[static_cast<std::size_t>(i)]->GetControl()); }
  bool Checked(int i) { return SendMessageW(Window(i), BM_GETCHECK, 0, 0) == BST_CHECKED; }
  comp::TPanel* PaintPanel() const { return panel_; }

  FakeLayoutDocument doc;
  std::vector<TFormControlObj*> controls;

 private:
  comp::TPanel* panel_;
  std::unique_ptr<PanelControlFactory> factory_;
};

}  // namespace htmlengine::testing
