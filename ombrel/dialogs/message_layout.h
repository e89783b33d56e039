// The arithmetic of Ombrel's message dialogs that needs no window: which
// buttons, icon and default a MessageBox-style flag word asks for, what a
// modal result means to each question, and the text measured for sizing.
#pragma once

#include <string>

namespace OmbrelDialogs {

// The component layer's modal results the dialogs give.
enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrClose = 5, mrYes = 6, mrNo = 7 };

enum class TButtonSet { bsOkOnly, bsYesNoCancel, bsYesNo, bsNone };
enum class TMessageIcon { miNone, miError, miQuestion, miWarning, miInformation };

struct TMessageSetup {
  TButtonSet Buttons;
  TMessageIcon Icon;
  int DefaultIndex;  // 0 first, 1 second, 2 third
};

// Bits 0-3 buttons, 4-7 icon, 8-11 default, as MessageBox has them.
TMessageSetup DecodeMessageFlags(unsigned flags);

// AskCustomDlg moves its two buttons towards each other by a quarter of
// the gap between them (truncating, as the layout always did).
void MoveCustomButtons(int& left_x, int left_width, int& right_x);

// A line of rich text with its HYPERLINK field instructions taken out, for
// measuring only.
std::u16string StripHyperlinkFields(std::u16string line);

}  // namespace OmbrelDialogs
