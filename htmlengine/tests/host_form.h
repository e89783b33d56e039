// The one top-level form the window tests of the layout put their paint
// panels on: hiding or destroying a shown top-level window costs Wine
// seconds, so it lives as long as the test program.
#pragma once

#include <windows.h>

#include "platform/components/edits.h"
#include "platform/components/forms.h"

namespace htmlengine::testing {

struct THostForm {
  comp::TForm* form;
  comp::TEdit* edit;  // takes the focus before a control of the page
};

inline THostForm& HostForm() {
  static THostForm host = [] {
    auto* f = new comp::TForm(nullptr);
    f->SetClientSize(600, 400);
    auto* e = new comp::TEdit(f);
    e->SetParent(f);
    e->SetBounds(0, 0, 100, 22);
    f->Show();
    return THostForm{f, e};
  }();
  return host;
}

}  // namespace htmlengine::testing
