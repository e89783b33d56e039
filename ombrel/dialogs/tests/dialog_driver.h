// What the dialog tests share: running a step once a modal loop runs.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "host/testing/test_dib.h"
#include "platform/components/forms.h"

#include "platform/components/thread_timer.h"

namespace dialogs_test {

// The host's window every dialog of the tests is owned by, made once and
// kept (a shown top-level window costs Wine about 2 s to hide).
inline HWND TestOwner() {
  static HWND owner = [] {
    auto* f = new comp::TForm(nullptr);
    f->SetBorderStyle(comp::TFormBorderStyle::bsNone);
    f->SetBounds(40, 30, 700, 500);
    f->Show();
    return f->Handle();
  }();
  return owner;
}

// The step is taken out of the timer before the timer (and with it the
// closure holding the step) goes.
inline void AfterStart(std::function<void()> f) {
  auto id = std::make_shared<UINT_PTR>(0);
  auto step = std::make_shared<std::function<void()>>(std::move(f));
  *id = comp::StartThreadTimer(50, [id, step] {
    std::shared_ptr<std::function<void()>> keep = step;
    comp::StopThreadTimer(*id);
    (*keep)();
  });
}

// The dialog's client area for a person to look at (saved when the run
// names a folder); its structure checked here: the form's face colour at
// the corner and something drawn on the control that has the focus.
// face is a point of the form's own face (the top-left corner by default).
inline void ReviewShot(HWND dialog, const std::string& name, POINT face = {1, 1}) {
  RECT client;
  GetClientRect(dialog, &client);
  TestDib dib(client.right, client.bottom);
  dib.grab(dialog);
  dib.save_for_review("ombrel_" + name);
  EXPECT_EQ(dib.at(face.x, face.y), GetSysColor(COLOR_BTNFACE)) << name;
  HWND focus = GetFocus();
  RECT r;
  if (focus && IsChild(dialog, focus) && GetWindowRect(focus, &r)) {
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    COLORREF first = dib.at(r.left + 2, (r.top + r.bottom) / 2);
    bool drawn = false;
    for (int y = r.top + 2; y < r.bottom - 2 && !drawn; ++y)
      for (int x = r.left + 2; x < r.right - 2 && !drawn; ++x) drawn = dib.at(x, y) != first;
    EXPECT_TRUE(drawn) << name << ": the focused control shows nothing";
  }
}

}  // namespace dialogs_test
