// Form controls and panels made from any tag with any style, sized with
// the fake measurer and stand-in windows: no overflow, no window side
// beyond what a window may have.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "htmlengine/panel_obj.h"
#include "htmlengine/portable_fonts.h"
#include "htmlengine/recording_canvas.h"
#include "htmlengine/tests/control_fakes.h"
#include "htmlengine/tests/form_tags.h"

using namespace htmlengine;
using namespace htmlengine::testing;

namespace {

// A control without a window passes. The 100 pixels on top of kMaxControlSide leave room for what
// is added after the limit is applied, such as the frame of 4 and scroll bar of 17 on the largest
// text area in the box cases.
void Check(IControlWindow* w) {
  if (!w) return;
  if (w->Width() < 0 || w->Height() < 0 || w->Width() > kMaxControlSide + 100 || w->Height() > kMaxControlSide + 100)
    std::abort();
}

}  // namespace

// Input: a kind byte, then the tag, a line end, and the style.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The kind byte must exist before data[0] is read. The tag and the style may both be empty.
  if (size < 1) return 0;
  std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::size_t eol = text.find('\n');
  // Without a line end the whole text is the tag, since substr takes npos as "to the end", and the
  // style is empty.
  std::string tag = text.substr(0, eol), style = eol == std::string::npos ? "" : text.substr(eol + 1);
  FakeControlFactory factory;
  FakeLayoutDocument doc;
  doc.factory = &factory;
  TProperties p;
  ApplyStyle(p, style);
  // The input stands after an element name, so it is read as attributes whatever it holds. The
  // kind byte alone picks the control.
  TAttributeList a = TagAttributes("<x " + tag + ">");
  PortableTextCanvas canvas;
  TFormControlObj* c = nullptr;
  // Remainders 0 to 10 each make a control, and 11 goes to the panel in the default case.
  switch (data[0] % 12) {
    case 0: c = NewFormControl<TEditFormControlObj>(&doc, p, "text", a, 0); break;
    case 1: c = NewFormControl<TEditFormControlObj>(&doc, p, "password", a, 0); break;
    case 2: c = NewFormControl<TButtonFormControlObj>(&doc, p, "submit", a, 0); break;
    case 3: c = NewFormControl<TButtonFormControlObj>(&doc, p, "file", a, 0); break;
    case 4: c = NewFormControl<TCheckBoxFormControlObj>(&doc, p, a, 0); break;
    case 5: c = NewFormControl<TRadioButtonFormControlObj>(&doc, p, a, 0, nullptr); break;
    case 6: c = NewFormControl<THiddenFormControlObj>(&doc, p, a, 0); break;
    case 7: c = NewFormControl<TImageFormControlObj>(&doc, p, a, 0); break;
    case 8:
    case 9: {
      TListBoxFormControlObj* l = data[0] % 12 == 8 ? NewFormControl<TListBoxFormControlObj>(&doc, p, a, 0)
                                                    : NewFormControl<TComboFormControlObj>(&doc, p, a, 0);
      // Every four characters of the tag make an option, at most ten. The loop condition keeps
      // each piece non-empty, so piece[0] can be read, and its lowest bit says whether the option
      // is selected.
      for (std::size_t i = 0; i < tag.size() && i < 40; i += 4) {
        std::string piece = tag.substr(i, 4);
        l->AddOption(std::u16string(piece.begin(), piece.end()), piece[0] & 1, 1252, nullptr);
      }
      c = l;
      break;
    }
    case 10: c = NewFormControl<TTextAreaFormControlObj>(&doc, p, a, 0); break;
    default: {
      TPanelObj panel(&doc, false, a, 0);
      TRecordingCanvas paint;
      // The space offered grows with the input, so its length varies the panel's size too: 100
      // bytes give 3700 by 1100.
      int32_t w = static_cast<int32_t>(size * 37), h = static_cast<int32_t>(size * 11);
      panel.ComputeSize(paint, nullptr, w, h);
      Check(panel.Window());
      panel.Print(paint, 10, 10);
      // The panel is no form control and c is still null here, so the steps after the switch must
      // not be reached.
      return 0;
    }
  }
  // The same order as in MakeControl: properties first, then the initial value, and only then the
  // sizes, which can depend on both.
  c->ProcessProperties(p);
  c->ResetToValue();
  doc.forms[0]->SetSizes(canvas);
  Check(c->GetControl());
  TRecordingCanvas paint;
  // A negative left position covers drawing that starts outside the canvas.
  c->Draw(paint, -5, 7);
  std::string s;
  // Asks for one submission after another until the control has no more. The cap of 100 ends the
  // run even if a control never returns false.
  for (int i = 0; i < 100 && c->GetSubmission(i, s); ++i) {
  }
  return 0;
}
