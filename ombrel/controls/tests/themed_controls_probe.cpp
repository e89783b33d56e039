// A program with a manifest (so the system's visual styles apply) that
// makes each control in the button face, paints it and reports whether it
// drew themed: the smoke test of the themed paths on the real library.
#include <windows.h>

#include <cstdio>
#include <memory>

#include "host/testing/test_dib.h"
#include "ombrel/controls/colored_grip.h"
#include "ombrel/controls/cust_btn_ctrl.h"
#include "ombrel/controls/edit_ex.h"
#include "ombrel/controls/flat_btn.h"
#include "ombrel/controls/hot_label.h"
#include "ombrel/controls/tooltip.h"
#include "platform/components/application.h"
#include "platform/components/forms.h"

using namespace OmbrelControls;

namespace {

// Pixels that differ from the button face: something was drawn.
int Drawn(const TestDib& dib) { return dib.width() * dib.height() - dib.count(GetSysColor(COLOR_BTNFACE)); }

void Print(HWND window, TestDib& dib) {
  dib.fill(GetSysColor(COLOR_BTNFACE));
  SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dib.dc()), PRF_CLIENT | PRF_ERASEBKGND);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  FILE* out = _wfopen(argv[1], L"wb");
  if (!out) return 3;
  comp::TForm form(nullptr);
  form.SetBounds(0, 0, 400, 300);
  form.Show();

  auto* grip = new TColoredGrip(&form);
  grip->SetParent(&form);
  auto* check = new TCustCheckBox(&form);
  check->SetParent(&form);
  check->SetCaption(L"Check");
  check->SetChecked(true);
  auto* radio = new TCustRadioButton(&form);
  radio->SetParent(&form);
  radio->SetTop(20);
  auto* button = new TFlatBtn(&form);
  button->SetParent(&form);
  button->SetTop(40);
  button->SetCaption(L"Button");
  auto* toolbar = new TFlatBtn(&form);
  toolbar->SetParent(&form);
  toolbar->SetBounds(100, 40, 75, 33);
  toolbar->SetToolbarStyle(TToolBarStyle::tbsPushButton);
  auto* group = new TGroupBoxEx(&form);
  group->SetParent(&form);
  group->SetBounds(200, 80, 185, 105);
  auto* edit = new TSpinEdEx(&form);
  edit->SetParent(&form);
  edit->SetTop(200);
  form.HandleNeeded();
  comp::Application().ProcessMessages();

  TestDib dib(400, 300);
  grip->PaintTo(dib.dc());
  std::fprintf(out, "grip themed=%d\n", grip->Themed());
  Print(check->Handle(), dib);
  std::fprintf(out, "check themed=%d drawn=%d\n", check->Themed(), Drawn(dib) > 0);
  Print(radio->Handle(), dib);
  std::fprintf(out, "radio themed=%d drawn=%d\n", radio->Themed(), Drawn(dib) > 0);
  for (TFlatBtn* b : {button, toolbar}) {
    dib.fill(GetSysColor(COLOR_BTNFACE));
    DRAWITEMSTRUCT item{ODT_BUTTON, 0, 0, ODA_DRAWENTIRE, ODS_FOCUS, b->Handle(), dib.dc(), {0, 0, 75, 33}, 0};
    b->Perform(comp::CN_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
    std::fprintf(out, "button themed=%d drawn=%d\n", b->Themed(), Drawn(dib) > 0);
  }
  std::fprintf(out, "group themed=%d\n", group->Themed());

  TToolTip tip(nullptr);
  tip.SetCenterToolTip(TCenterToolTip::cttSubMouse);
  tip.SetParent(&form);
  tip.SetWideText(L"Themed tip");
  tip.Show();
  DWORD start = GetTickCount();
  while (!tip.Showing() && GetTickCount() - start < 3000) comp::Application().ProcessMessages(), Sleep(5);
  std::fprintf(out, "tip showing=%d\n", tip.Showing());
  tip.Hide();
  std::fclose(out);
  return 0;
}
