/*
 * Gives the window tests a shared host form, a fake theme that records and paints, and a beep hook
 * that counts. The form is built on first use and isn't deleted here. The count is a single
 * variable for all BeepCounter objects, so a second one alive at the same time would zero the
 * first one's count and, when destroyed, unhook it.
 */
#include "ombrel/controls/tests/controls_fixture.h"

#include "ombrel/controls/beep.h"

namespace controls_test {

comp::TForm& Host() {
  static comp::TForm* form = [] {
    auto* f = new comp::TForm(nullptr);
    f->SetBorderStyle(comp::TFormBorderStyle::bsNone);
    f->SetBounds(0, 0, 640, 480);
    f->Show();
    return f;
  }();
  return *form;
}

bool TFakeTheme::SetWindowThemed(HWND window, bool enable) {
  themed[window] = enable;
  return enable;
}

HTHEME TFakeTheme::Open(HWND, const wchar_t* class_list) {
  opened.push_back(class_list);
  // The push comes first, so handles start at 1 and none is null, which a caller could take for a
  // failed open.
  return reinterpret_cast<HTHEME>(static_cast<INT_PTR>(opened.size()));
}

bool TFakeTheme::DrawBackground(HTHEME, HDC dc, int part, int state, const RECT& r) {
  draws.push_back(Draw{part, state, r});
  HBRUSH fill = CreateSolidBrush(kThemeFill);
  FillRect(dc, &r, fill);
  DeleteObject(fill);
  return true;
}

bool TFakeTheme::PartSize(HTHEME, HDC, int, int, SIZE& size) {
  size = SIZE{16, 16};
  return true;
}

bool TFakeTheme::ContentRect(HTHEME, HDC, int, int, const RECT& bounds, RECT& content) {
  content = bounds;
  InflateRect(&content, -3, -3);
  return true;
}

namespace {
int beeps = 0;
void CountBeep(UINT) { ++beeps; }
}  // namespace

BeepCounter::BeepCounter() {
  beeps = 0;
  OmbrelControls::SetBeep(&CountBeep);
}
BeepCounter::~BeepCounter() { OmbrelControls::SetBeep(nullptr); }
int BeepCounter::count() const { return beeps; }
void BeepCounter::reset() { beeps = 0; }

}  // namespace controls_test
