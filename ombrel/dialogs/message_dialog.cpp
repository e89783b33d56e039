/*
 * Shows messages and questions with one dialog class whose button rows, title and check box are
 * shown or hidden per call. Each Show or Ask function ends in RunDialog, which creates a
 * TMessageDialog, lets a lambda set it up and run it modally, and releases it; the callers then
 * turn the modal result into a bool or pass it on. SetupButtons comes before SetButtonMenu, which
 * looks at the default button it picks. Texts and timeout must be set before ShowModal, because
 * showing the dialog measures the text and starts the timer.
 */
#include "ombrel/dialogs/message_dialog.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "ombrel/controls/beep.h"
#include "ombrel/controls/cust_btn_ctrl.h"
#include "ombrel/controls/flat_btn.h"
#include "ombrel/controls/hot_label.h"
#include "ombrel/controls/tooltip.h"
#include "ombrel/help_page.h"
#include "ombrel/rich_ed20.h"
#include "ombrel/services/clipboard_text.h"
#include "ombrel/services/sys_error_text.h"
#include "ombrel/services/url_routines.h"
#include "platform/components/application.h"
#include "platform/components/buttons.h"
#include "platform/components/menus.h"
#include "platform/components/panels.h"
#include "platform/components/rich_edit.h"
#include "platform/components/safe_format.h"

namespace OmbrelDialogs {

namespace {

// Timer ids belong to a window, so 1 can't clash with timers of other windows; WndProc compares it
// and leaves other timers to the base form.
constexpr UINT_PTR kPopupTimer = 1;

comp::TPanel* NewPanel(comp::TWinControl* parent, comp::TAlign align, int height) {
  comp::TPanel* p = NewPlainPanel(parent, align);
  p->SetHeight(height);
  return p;
}

// A template, so that plain and flat buttons share one setup; result is the modal result the
// button carries.
template <typename Button>
Button* NewButton(comp::TWinControl* parent, int left, int top, int width, int height, int result) {
  auto* b = new Button(parent);
  b->SetParent(parent);
  b->SetBounds(left, top, width, height);
  b->SetModalResult(result);
  b->SetTabStop(true);
  return b;
}

// The font of the character format at the selection: rich text brings its
// own face and size, which the control's font knows nothing of.
std::unique_ptr<comp::TFont> SelectionFont(HWND edit) {
  CHARFORMATW format{};
  // The control tells the versions of this structure apart by its size, so cbSize must be set
  // before the message is sent.
  format.cbSize = sizeof format;
  SendMessageW(edit, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
  return RichEd20::CharFormatToFont(format);
}

// GetActiveWindow sees windows of the calling thread only, so a message dialog run by another
// thread doesn't count.
bool IsMessageDialogActive() {
  HWND active = GetActiveWindow();
  return active && dynamic_cast<TMessageDialog*>(comp::TWinControl::FindControl(active));
}

// The dialog with its Release in every case.
template <typename Body>
int RunDialog(const TMessageContext& c, Body body) {
  // Release frees the dialog, so body must neither delete it nor keep the reference; what it needs
  // from the controls has to be read before it returns.
  auto* dialog = new TMessageDialog(c);
  int result = 0;
  try {
    result = body(*dialog);
  } catch (...) {
    dialog->Release();
    throw;
  }
  dialog->Release();
  return result;
}

}  // namespace

TMessageDialog::TMessageDialog(const TMessageContext& context) : TKVDialog(context.Config), FContext(context) {
  // The hook is registered under this, and the destructor removes it by the same key; left in
  // place it would call into a freed object.
  comp::Application().PushMessageHook(this, [this](MSG& msg, bool& handled) { AppMessage(msg, handled); });
  // No form icon: the message's kind brings its own.
  Icon().SetHandle(nullptr);
  SetBorderStyle(comp::TFormBorderStyle::bsSingle);
  SetBorderIcons(comp::biSystemMenu);
  // Starting size that FitToText corrects by differences. Of the 117 pixels in height the three
  // panels below take 36, 18 and 28, which leaves 35 for the text panel.
  SetClientSize(350, 117);
  // Gives an empty string when the context has no text source.
  auto text = [this](const char16_t* name) { return FContext.Text ? Wide(FContext.Text(name)) : std::wstring(); };

  pnBottom = NewPanel(this, comp::TAlign::alBottom, 36);
  pnInput = NewPanel(this, comp::TAlign::alBottom, 18);
  pnTop = NewPanel(this, comp::TAlign::alTop, 28);
  pnText = NewPanel(this, comp::TAlign::alClient, 0);
  pnText->SetBorderWidth(10);

  hlTop = new OmbrelControls::THotLabel(pnTop);
  hlTop->SetParent(pnTop);
  hlTop->SetHeight(18);
  hlTop->SetAlign(comp::TAlign::alBottom);
  hlTop->SetAlignment(comp::TAlignment::taCenter);
  hlTop->SetHorizontalMargin(8);
  hlTop->Font().SetColor(comp::clBlue);
  hlTop->Font().SetStyle(comp::fsBold);

  reText = new comp::TRichEdit(pnText);
  reText->SetParent(pnText);
  reText->SetAlign(comp::TAlign::alClient);
  reText->SetTabStop(false);
  reText->SetBorderStyle(comp::TBorderStyle::bsNone);
  reText->SetReadOnly(true);
  reText->SetColor(comp::clBtnFace);  // the parent's colour
  reText->SetPlainText(true);
  // Raises the control's text limit to the largest signed 32-bit value, so that long messages
  // aren't cut off.
  reText->SetRichMaxLength(2147483647);
  reText->Font().SetName(L"Tahoma");
  reText->Font().SetSize(8);
  reText->Font().SetStyle(comp::fsBold);
  reText->OnKeyDown = [this](comp::TObject*, WORD& key, comp::TShiftState shift) { KeyDown(key, shift); };
  // Windows also sends mouse moves when the pointer hasn't moved, for instance when a window
  // appears beneath it. Comparing with the recorded position keeps the link tip from vanishing as
  // soon as it shows.
  reText->OnMouseMove = [this](comp::TObject*, comp::TShiftState, int, int) {
    POINT at;
    GetCursorPos(&at);
    if (FLinkTip && FLinkTip->HasText() && (at.x != FLinkMouseMovePos.x || at.y != FLinkMouseMovePos.y))
      FLinkTip->Hide();
  };
  // Answers RequestResize in FitToText: the size the text wants is kept with its origin at 0, so
  // right and bottom serve as width and height.
  reText->OnResizeRequest = [this](comp::TObject*, RECT& r) {
    FRichEditRect = {0, 0, r.right - r.left, r.bottom - r.top};
  };

  pmMessage = new comp::TPopupMenu(this);
  miSelectAll = pmMessage->Items().Add(L"Select &all");
  miCopySelection = pmMessage->Items().Add(L"&Copy");
  // The lambda text is copied in, because the constructor's local is gone when the menu opens. The
  // captions are looked up at each opening.
  pmMessage->OnPopup = [this, text](comp::TObject*) {
    // A missing interface text keeps the caption it had.
    if (std::wstring t = text(u"MenuItemSelectAll"); !t.empty()) miSelectAll->Caption = t;
    if (std::wstring t = text(u"MenuItemCopySelection"); !t.empty()) miCopySelection->Caption = t;
  };
  miSelectAll->OnClick = [this](comp::TObject*) {
    reText->SetFocus();
    reText->SelectAll();
  };
  // The selection as text, as Ctrl+C copies the whole message.
  miCopySelection->OnClick = [this](comp::TObject*) {
    std::wstring selected = reText->SelText();
    // An empty selection leaves the clipboard as it is.
    if (!selected.empty()) StrTools::SetClipboardText(std::u16string(selected.begin(), selected.end()), Handle());
  };
  reText->SetPopupMenu(pmMessage);

  cbHideDialog = new OmbrelControls::TCustCheckBox(pnInput);
  cbHideDialog->SetParent(pnInput);
  cbHideDialog->SetBounds(10, 0, 330, 18);
  cbHideDialog->SetAlignment(OmbrelControls::TLeftRight::taRightJustify);  // the box before its caption
  cbHideDialog->SetTabStop(true);

  pnButtons = NewPlainPanel(pnBottom, comp::TAlign::alNone);
  // The 140 pixels stand centred in 350: (350 - 140) / 2 = 105. Inside, Yes and No take 62 each
  // with 16 between, and OK stands at (140 - 30) / 2 = 55.
  pnButtons->SetBounds(105, 0, 140, 36);
  pnYesNo = NewPlainPanel(pnButtons, comp::TAlign::alNone);
  pnYesNo->SetBounds(0, 0, 140, 36);
  pnYesNo->SetVisible(false);
  btnYes = NewButton<comp::TButton>(pnYesNo, 0, 4, 62, 26, mrYes);
  btnNo = NewButton<comp::TButton>(pnYesNo, 78, 4, 62, 26, mrNo);
  btnNo->SetCancel(true);
  fbOk = NewButton<OmbrelControls::TFlatBtn>(pnButtons, 55, 4, 30, 30, mrOk);
  fbOk->SetCaption(L"OK");
  fbOk->SetDefault(true);
  fbOk->SetCancel(true);

  pnCustom = NewPlainPanel(pnBottom, comp::TAlign::alNone);
  // Three buttons of 90 with gaps of 18 and margins of 22: 22, 130, 238, ending at 328 of 350.
  pnCustom->SetBounds(0, 0, 350, 36);
  pnCustom->SetVisible(false);
  fbLeft = NewButton<OmbrelControls::TFlatBtn>(pnCustom, 22, 4, 90, 26, mrYes);
  fbLeft->Font().SetColor(comp::clGreen);
  fbMiddle = NewButton<OmbrelControls::TFlatBtn>(pnCustom, 130, 4, 90, 26, mrCancel);
  fbMiddle->SetCancel(true);
  fbRight = NewButton<OmbrelControls::TFlatBtn>(pnCustom, 238, 4, 90, 26, mrNo);
  fbRight->Font().SetColor(comp::clMaroon);
  for (comp::TWinControl* b : {static_cast<comp::TWinControl*>(btnYes), static_cast<comp::TWinControl*>(btnNo),
                               static_cast<comp::TWinControl*>(fbLeft), static_cast<comp::TWinControl*>(fbMiddle),
                               static_cast<comp::TWinControl*>(fbRight)})
    b->Font().SetStyle(comp::fsBold);

  fbMiddle->SetCaption(text(u"ButtonCancelText"));
  btnYes->SetCaption(text(u"ButtonYesText"));
  btnNo->SetCaption(text(u"ButtonNoText"));
  // The custom row starts with the Yes and No captions; AskCustomDlg replaces them after
  // SetupButtons.
  fbLeft->SetCaption(btnYes->Caption());
  fbRight->SetCaption(btnNo->Caption());
  // State of a plain OK box, which also holds when AskCustomDlg gets flags it has no layout for
  // and SetupButtons isn't called.
  FDefaultButton = fbOk;
  FCancelButton = btnNo;
}

TMessageDialog::~TMessageDialog() {
  comp::Application().RemoveMessageHook(this);
  // A menu accepted by SetButtonMenu belongs to the dialog and ends here, so the caller must not
  // destroy it as well.
  if (FBtnMenuHandle) DestroyMenu(FBtnMenuHandle);
}

// Turns MB_ flags into icon, sound, visible button row, default button and cancel button. The
// default and cancel buttons set here steer KeyDown, DoShow and the first activation later.
void TMessageDialog::SetupButtons(unsigned flags) {
  TMessageSetup setup = DecodeMessageFlags(flags);
  FDefaultButton = fbOk;
  FCancelButton = btnNo;
  Font().SetStyle(comp::fsBold);
  OmbrelControls::Beep(flags);
  // Indexed by TMessageIcon, so the order has to follow that enum; the null entry stands for
  // miNone, which is never loaded.
  static const LPCWSTR kIcons[] = {nullptr, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK};
  // An icon the caller has set already wins; the constructor cleared the handle, so a null one
  // means none was given. LR_SHARED leaves the loaded icon to the system, and it must not be
  // destroyed.
  if (setup.Icon != TMessageIcon::miNone && !Icon().Handle()) {
    auto icon =
        static_cast<HICON>(LoadImageW(nullptr, kIcons[static_cast<int>(setup.Icon)], IMAGE_ICON, 49, 50, LR_SHARED));
    if (icon) {
      Icon().SetHandle(icon);
      IconChanged();
    }
  }
  if (setup.Icon == TMessageIcon::miQuestion) fbOk->SetVisible(false);
  if (setup.Buttons == TButtonSet::bsOkOnly) return;
  fbOk->SetVisible(false);
  if (setup.Buttons == TButtonSet::bsYesNoCancel) {
    // The OK panel sits over the middle of the custom row: it goes, or it
    // hides the middle button.
    pnButtons->SetVisible(false);
    pnCustom->SetVisible(true);
    OmbrelControls::TFlatBtn* defaults[] = {fbLeft, fbMiddle, fbRight};
    // DefaultIndex must lie between 0 and 2 here; the third button as default, index 2, is
    // fbRight.
    FDefaultButton = defaults[setup.DefaultIndex];
    FCancelButton = fbMiddle;
  } else if (setup.Buttons == TButtonSet::bsYesNo) {
    pnYesNo->SetVisible(true);
    // Index 1 makes No the default, other values Yes.
    FDefaultButton = setup.DefaultIndex == 1 ? static_cast<comp::TWinControl*>(btnNo) : btnYes;
    FCancelButton = btnNo;
  }
  // The OK layout has returned by now; its button was marked as default in the constructor.
  if (auto* b = dynamic_cast<comp::TButton*>(FDefaultButton)) b->SetDefault(true);
}

// Decides between rich and plain text by the content. The mode is switched before the text goes
// in, so that RTF isn't shown as its source; FitToText uses the same flag to choose how it
// measures.
void TMessageDialog::SetMessageText(const std::u16string& text) {
  text_ = text;
  rich_text_ = RichEd20::IsRtfText(text);
  reText->SetPlainText(!rich_text_);
  // Narrowing unit by unit keeps RTF intact as long as it is ASCII, with other characters written
  // as escapes.
  if (rich_text_) reText->SetRtf(std::string(text.begin(), text.end()));
  else reText->SetTextEx(Wide(text));
  reText->OnLink = [this](comp::TObject*, const ENLINK& link) {
    // The control reports other mouse events over a link too; acting on the button's release alone
    // gives one action per click.
    if (link.msg == WM_LBUTTONUP) LinkClicked(link);
  };
}

void TMessageDialog::LinkClicked(const ENLINK& link) {
  HWND edit = reText->Handle();
  // The click's selection is taken back unseen.
  SendMessageW(edit, WM_SETREDRAW, FALSE, 0);
  HideCaret(edit);
  // The link's target is the text in the range the control reports.
  std::wstring text = reText->TextRange(link.chrg.cpMin, link.chrg.cpMax);
  std::u16string url(text.begin(), text.end());
  if (ReadWebData::IsWebUrl(url)) {
    if (FContext.Config && FContext.Config->OnLinkClick) FContext.Config->OnLinkClick(url);
  } else if (!text.empty()) {
    // Anything else is only shown, never opened.
    ShowLinkTarget(text);
  }
  // Drawing is on again before the selection is cleared, and the whole control is invalidated,
  // because switching redraw back on does not repaint what was held back.
  SendMessageW(edit, WM_SETREDRAW, TRUE, 0);
  SendMessageW(edit, EM_SETSEL, 0, 0);
  InvalidateRect(edit, nullptr, TRUE);
  HideCaret(edit);
}

// The tip is created at the first such link and reused afterwards; only its rectangle and text
// change.
void TMessageDialog::ShowLinkTarget(const std::wstring& text) {
  if (!FLinkTip) {
    // A tip of its own: the dialog's tip shows the context help as rich text.
    FLinkTip = new OmbrelControls::TToolTip(this);
    FLinkTip->SetParent(reText);
    FLinkTip->SetToolTipStyle(OmbrelControls::TToolTipStyle::ttsCenterText);
    FLinkTip->SetCenterToolTip(OmbrelControls::TCenterToolTip::cttTrack);
    FLinkTip->Font().Assign(reText->Font());
    FLinkTip->Font().SetStyle(0);
    FLinkTip->SetMargin(2);
    FLinkTip->SetMaxWidth(320);
    FLinkTip->SetHintHidePause(32767);
    FLinkTip->OnHideToolTip = [this](comp::TObject*) {
      // Emptying the text makes HasText false, so mouse moves don't hide the tip a second time.
      FLinkTip->SetWideText(L"");
      FLinkMouseMovePos = {-1, -1};
    };
    FLinkTip->OnGetToolTipOrigin = [](POINT& top_left) {
      GetCursorPos(&top_left);
      // Moves the tip half a cursor width to the right, 16 pixels for a cursor of 32, so the
      // pointer doesn't cover its start.
      top_left.x += GetSystemMetrics(SM_CXCURSOR) / 2;
    };
  }
  FLinkTip->SetToolRect(reText->ClientRect());
  FLinkTip->SetWideText(text);
  FLinkTip->Show();
  // Recorded after the tip is up; the mouse handler hides it once the pointer leaves this
  // position.
  GetCursorPos(&FLinkMouseMovePos);
}

void TMessageDialog::SetTitle(const std::u16string& title) { hlTop->SetCaption(Wide(title)); }
void TMessageDialog::SetCheckText(const std::u16string& text) { cbHideDialog->SetCaption(Wide(text)); }

// Five seconds become 5000 ms; zero or less means no timeout. The flag is only a request at this
// point: DoShow starts the timer if it is still set.
void TMessageDialog::SetTimeout(int seconds) {
  timeout_ms_ = seconds > 0 ? seconds * 1000 : 0;
  timer_running_ = timeout_ms_ > 0;
}

// Harmless to call twice, since the flag is cleared at the first call. Before the window exists,
// clearing the flag is enough to keep DoShow from starting the timer.
void TMessageDialog::StopTimer() {
  if (!timer_running_) return;
  timer_running_ = false;
  if (HandleAllocated()) KillTimer(Handle(), kPopupTimer);
}

// Sees the application's messages before they are dispatched and cancels the timeout once the user
// turns to the box. The unnamed parameter stays untouched, so the message goes on as usual.
void TMessageDialog::AppMessage(MSG& msg, bool&) {
  if (!timer_running_ || !HandleAllocated()) return;
  // The first range covers the keyboard, the second the mouse from WM_MOUSEMOVE on, so moving the
  // pointer over the dialog already stops the countdown.
  bool input = (msg.message >= WM_KEYFIRST && msg.message <= 0x109) || (msg.message >= 0x200 && msg.message <= 0x20E);
  // Input for other windows doesn't count, though the hook sees it too.
  if (input && (msg.hwnd == Handle() || IsChild(Handle(), msg.hwnd))) StopTimer();
}

void TMessageDialog::SetButtonMenu(HMENU menu, WNDPROC proc, WNDPROC* previous) {
  // A choice of one entry or none needs no menu: Yes stays an ordinary button and the menu remains
  // the caller's.
  if (!menu || GetMenuItemCount(menu) <= 1) return;
  OSVERSIONINFOW info{sizeof(info)};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  GetVersionExW(&info);
#pragma GCC diagnostic pop
  // Split buttons exist from Windows Vista on, which is major version 6. There Yes keeps its click
  // and gains an arrow that opens the menu.
  if (info.dwMajorVersion >= 6) {
    btnYes->SetSplitButton(true);
    // The style sent depends on whether Yes is the default, so SetupButtons must have run before.
    SendMessageW(btnYes->Handle(), BM_SETSTYLE, FDefaultButton == btnYes ? 0xD : 0xC, TRUE);
    btnYes->OnDropDownClick = [this](comp::TObject*) { DropMenu(); };
  } else {
    // Without split buttons the whole Yes button opens the menu, so its own modal result is taken
    // away, or a click would close the dialog.
    btnYes->SetModalResult(mrNone);
    btnYes->OnClick = [this](comp::TObject*) { DropMenu(); };
  }
  // From here the dialog owns the menu and destroys it in its destructor.
  FBtnMenuHandle = menu;
  FBtnMenuProcAdr = proc;
  FBtnMenuProcPtr = previous;
}

// Opens the menu under the Yes button and waits for the choice.
void TMessageDialog::DropMenu() {
  if (!FBtnMenuHandle) return;
  // The caller's window procedure is put in once. A second time the procedure read as the old one
  // would be proc itself, and passing messages on would loop without end.
  if (!menu_proc_installed_ && FBtnMenuProcAdr) {
    menu_proc_installed_ = true;
    auto old = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FBtnMenuProcAdr)));
    // The caller's procedure needs the old one to pass on the messages it doesn't handle.
    if (FBtnMenuProcPtr) *FBtnMenuProcPtr = old;
  }
  POINT at{0, btnYes->Height()};
  ::ClientToScreen(btnYes->Handle(), &at);
  // TPM_RETURNCMD makes the call return the chosen id, or 0 when the menu is dismissed, instead of
  // sending a command.
  int id = TrackPopupMenu(FBtnMenuHandle, TPM_RETURNCMD | TPM_LEFTALIGN, at.x, at.y, 0, Handle(), nullptr);
  if (id > 0) {
    PostMessageW(Handle(), WM_COMMAND, id, 0);
    // A menu choice ends the dialog with mrOk, not mrYes, so AskWithMenu returns false for it and
    // AskWithMenuDefNo true.
    SetModalResult(mrOk);
  } else {
    // A dismissed menu leaves the dialog open.
    SetModalResult(mrNone);
  }
}

// Null, or a control that is no button, gives mrNone, which doesn't end the dialog.
int TMessageDialog::ResultOf(comp::TWinControl* button) const {
  if (auto* b = dynamic_cast<comp::TButton*>(button)) return b->ModalResult();
  return mrNone;
}

// Copies the window caption, an empty line and the text without formatting; the title label above
// the text is not part of it.
void TMessageDialog::CopyAll() {
  std::wstring caption = Caption();
  std::wstring body = reText->Text();
  std::wstring all = caption + L"\r\n\r\n" + body;
  StrTools::SetClipboardText(std::u16string(all.begin(), all.end()), Handle());
}

void TMessageDialog::KeyDown(WORD& key, comp::TShiftState shift) {
  // The base form zeroes Enter when it has clicked a focused flat button, and Escape when it has
  // posted the close. The tests below see what is left, such as Escape while DontClose is set.
  TKVDialog::KeyDown(key, shift);
  if (key == VK_RETURN || key == VK_ESCAPE) {
    // In a box with OK as the default, Enter and Escape both mean mrOk.
    if (FDefaultButton == fbOk) SetModalResult(mrOk);
    else if (key == VK_ESCAPE) SetModalResult(ResultOf(FCancelButton));
  } else if (key == 'A' && shift == comp::ssCtrl) {
    reText->SetFocus();
    reText->SelectAll();
    key = 0;
  } else if (key == 'C' && shift == comp::ssCtrl) {
    // With a selection the key is passed on, and the rich edit copies just that part.
    if (reText->SelLength() == 0) {
      RemoveKeyMessage();
      CopyAll();
      key = 0;
    }
  } else if (key > 32 && !(shift & (comp::ssShift | comp::ssCtrl))) {
    // Lets a caption's marked letter work without Alt: "&Keep" answers to K. CanFocus leaves out
    // the buttons of hidden rows, and an ampersand at the very end marks nothing.
    for (OmbrelControls::TFlatBtn* b : {fbOk, fbLeft, fbMiddle, fbRight}) {
      std::wstring caption = b->Caption();
      size_t amp = caption.find(L'&');
      if (b->CanFocus() && amp != std::wstring::npos && amp + 1 < caption.size() &&
          towupper(caption[amp + 1]) == towupper(key)) {
        RemoveKeyMessage();
        b->Click();
        key = 0;
      }
    }
  }
}

void TMessageDialog::DoShow() {
  // Sized before the base form centres it over the owner.
  FitToText();
  // The help button appears only when the message has help to show.
  if (!HelpKeyword().empty()) AddHelpButton();
  TKVDialog::DoShow();
  // CanFocus guards against activating a button that is hidden or disabled.
  if (FDefaultButton && FDefaultButton->CanFocus()) SetActiveControl(FDefaultButton);
  // The time counts from the moment of showing, not from SetTimeout.
  if (timer_running_) SetTimer(Handle(), kPopupTimer, timeout_ms_, nullptr);
}

void TMessageDialog::AddHelpButton() {
  // On the live window: making it anew would lose the text already set.
  LONG ex = GetWindowLongW(Handle(), GWL_EXSTYLE);
  if (ex & WS_EX_CONTEXTHELP) return;
  SetWindowLongW(Handle(), GWL_EXSTYLE, ex | WS_EX_CONTEXTHELP);
  // Windows keeps using the old frame after a style change until SWP_FRAMECHANGED makes it work
  // the frame out anew; the other flags keep size, place and order.
  SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Fits the window to its content in two steps. A single line of rich text is laid out by the
// control itself, which reports the height it needs; other text is measured line by line. Then
// unused panels give their height back, and the width grows for title, check box, buttons and
// caption.
void TMessageDialog::FitToText() {
  int w = Width(), h = Height();
  HDC dc = GetDC(reText->Handle());
  std::unique_ptr<comp::TFont> font = SelectionFont(reText->Handle());
  // Measures with the font of the text itself. The old object has to be back in dc before the dc
  // is released and the font freed, so both branches below restore it.
  HGDIOBJ old = SelectObject(dc, font->Handle());
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  std::wstring all = reText->Text();
  std::vector<std::u16string> lines;
  size_t from = 0;
  // The test includes the end position, so that an empty text still gives one line and a closing
  // mark gives an empty last one: "a\rb\r" yields "a", "b" and "".
  while (from <= all.size()) {
    size_t end = all.find(L'\r', from);
    if (end == std::wstring::npos) end = all.size();
    std::wstring line = all.substr(from, end - from);
    while (!line.empty() && (line.back() == L' ' || line.back() == L'\n')) line.pop_back();
    while (!line.empty() && (line.front() == L' ' || line.front() == L'\n')) line.erase(0, 1);
    // The codes of a hyperlink aren't visible, so they go before measuring; otherwise they would
    // widen the box.
    lines.push_back(StripHyperlinkFields(std::u16string(line.begin(), line.end())));
    from = end + 1;
  }
  // The paragraph mark that ends rich text starts no line of its own.
  if (rich_text_ && lines.size() > 1 && lines.back().empty()) lines.pop_back();
  auto extent_of = [dc](const std::u16string& line) {
    SIZE extent{};
    // The cast holds because char16_t and wchar_t both have 16 bits on Windows.
    GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t*>(line.c_str()), static_cast<int>(line.size()), &extent);
    return extent;
  };
  RECT owner{};
  if (rich_text_ && lines.size() == 1 && ParentHandle() && GetWindowRect(ParentHandle(), &owner)) {
    // One long line wraps at the owner's width (half of it on a wide owner).
    int rw = owner.right - owner.left, rh = owner.bottom - owner.top;
    // On a screen 1920 wide, an owner of 1600 exceeds 960, so the limit becomes 800.
    if (GetSystemMetrics(SM_CXSCREEN) / 2 < rw) rw /= 2;
    int chrome = Width() - reText->Width();
    SIZE e = extent_of(lines[0]);
    // A line shorter than the limit needs no wrapping: with 20 pixels around the edit and a text
    // of 500, 20 < 800 - 500 holds and the width becomes 520.
    if (chrome < rw - e.cx) rw = chrome + e.cx;
    SelectObject(dc, old);
    ReleaseDC(reText->Handle(), dc);
    dc = nullptr;
    // The owner's full height is provisional; the reported text height replaces it below.
    SetBounds(owner.left, owner.top, rw, rh);
    int pixels_per_inch = comp::Screen().PixelsPerInch();
    // A target device with its line width (without one only "wrap at the
    // window" and "no wrap" are understood everywhere).
    HDC screen = GetDC(nullptr);
    SendMessageW(reText->Handle(), EM_SETTARGETDEVICE, reinterpret_cast<WPARAM>(screen),
                 MulDiv(reText->Width(), 1440, pixels_per_inch));
    ReleaseDC(nullptr, screen);
    // Starts from the present size, so that without an answer to the request the sums below leave
    // the window as it is.
    FRichEditRect = {0, 0, reText->Width(), reText->Height()};
    reText->RequestResize();
    // Never narrower than the lines were wrapped for (Wine asks for the
    // text's own width, which would cut the wrapped lines).
    w = Width() + std::max<int>(FRichEditRect.right - reText->Width(), 0);
    // Trades the edit's height for the one requested: a window of 600 with an edit of 500 and text
    // of 40 becomes 600 + 40 - 500 = 140.
    h = Height() + FRichEditRect.bottom - reText->Height();
  } else {
    int widest = 0;
    for (const std::u16string& line : lines) widest = std::max<int>(widest, extent_of(line).cx);
    SelectObject(dc, old);
    ReleaseDC(reText->Handle(), dc);
    dc = nullptr;
    int total = (metrics.tmHeight + metrics.tmExternalLeading) * static_cast<int>(lines.size());
    // If either measure falls short, both are set to the text. With an edit of 330 by 15 and a
    // text of 400 by 39, the window grows by 70 and 24; a text of 100 by 39 makes it 230 narrower
    // before the minimum widths apply.
    if (reText->Width() < widest || reText->Height() < total) {
      w += widest - reText->Width();
      h += total - reText->Height();
    }
  }
  if (!hlTop->Caption().empty()) {
    w = std::max(w, hlTop->MinimumWidth() + 16);
    pnTop->SetVisible(true);
  } else {
    // Without a title its panel is hidden and its height taken off the window, so no gap remains.
    h -= pnTop->Height();
    pnTop->SetVisible(false);
  }
  if (!cbHideDialog->Caption().empty()) {
    // Twice the left offset keeps the same margin on both sides of the check box.
    w = std::max(w, cbHideDialog->MinimumWidth() + 2 * cbHideDialog->Left());
    pnInput->SetVisible(true);
  } else {
    h -= pnInput->Height();
    pnInput->SetVisible(false);
  }
  if (pnCustom->Visible()) w = std::max(w, pnCustom->Width());
  std::wstring caption = Caption();
  HDC wdc = GetWindowDC(Handle());
  SIZE extent{};
  GetTextExtentPoint32W(wdc, (caption + L" ").c_str(), static_cast<int>(caption.size() + 1), &extent);
  ReleaseDC(Handle(), wdc);
  // The caption shares its bar with the small icon and the close button. The next line caps it at
  // the owner's width, so a long caption is cut rather than making the box wider than its owner.
  int c = extent.cx + GetSystemMetrics(SM_CXSMICON) + GetSystemMetrics(SM_CXSIZE);
  if (ParentHandle() && GetWindowRect(ParentHandle(), &owner)) c = std::min<int>(c, owner.right - owner.left);
  w = std::max(w, c);
  // The frame on top gives the widest line room beside the edit's own insets.
  int frame = 2 * (GetSystemMetrics(SM_CXBORDER) + GetSystemMetrics(SM_CXDLGFRAME));
  SetBounds(Left(), Top(), w + frame, h);
  // Centring waits for SetBounds, because the bottom panel has its final width only then.
  pnButtons->SetLeft((pnBottom->ClientWidth() - pnButtons->Width()) / 2);
  pnCustom->SetLeft((pnBottom->ClientWidth() - pnCustom->Width()) / 2);
  cbHideDialog->SetWidth(cbHideDialog->MinimumWidth());
  cbHideDialog->SetLeft((ClientWidth() - cbHideDialog->Width()) / 2);
}

void TMessageDialog::WndProc(comp::TMessage& m) {
  if (m.Msg == WM_ACTIVATE && LOWORD(m.WParam) != WA_INACTIVE && !default_focused_) {
    // The first activation gives the default button the focus, wherever it is in the tab order.
    TKVDialog::WndProc(m);
    // Later activations skip this branch, so the focus stays where the user had put it.
    default_focused_ = true;
    if (FDefaultButton && FDefaultButton->CanFocus()) FDefaultButton->SetFocus();
    return;
  }
  if (m.Msg == WM_TIMER && m.WParam == kPopupTimer) {
    // A window timer repeats until it is killed, so it is stopped before the result is set.
    StopTimer();
    // A timeout counts as cancel: AskYesTimed gives false for it.
    SetModalResult(mrCancel);
    m.Result = 0;
    return;
  }
  TKVDialog::WndProc(m);
}

// ---- the functions

void ShowMessageDlg(const TMessageContext& c, HICON icon, unsigned flags, const std::u16string& top_text,
                    const std::u16string& text, const std::u16string& check_text, int timeout, bool* ticked) {
  // An empty text shows nothing, and neither does a message arriving while another message dialog
  // is active. In both cases ticked keeps the caller's value.
  if (text.empty() || IsMessageDialogActive()) return;
  RunDialog(c, [&](TMessageDialog& d) {
    if (icon) {
      // The dialog gets a copy and the caller keeps its own icon. It is set before SetupButtons,
      // which loads a system icon only when there is none.
      d.Icon().SetHandle(CopyIcon(icon));
      d.IconChanged();
    }
    d.SetupButtons(flags);
    d.SetCheckText(check_text);
    d.SetTitle(top_text);
    d.SetTimeout(timeout);
    d.SetMessageText(text);
    int result = d.ShowModal();
    // Read while the dialog still exists; RunDialog releases it after this lambda.
    if (ticked) *ticked = d.cbHideDialog->Checked();
    return result;
  });
}

bool ShowErrorCode(const TMessageContext& c, const std::u16string& format, DWORD code) {
  // Code 0 means no error: nothing is shown, and the caller learns that from false.
  if (code == 0) return false;
  // The system's text goes into HTML: as text, whatever it holds.
  std::u16string text = Ombrel::HtmlEncode(StrTools::GetSysErrorText(code));
  // The format is applied after encoding, so markup in the format keeps working while a "<" from
  // the system's text stays "&lt;".
  if (!format.empty()) text = comp::safe_format(format, {text});
  if (c.HtmlToRtf) text = c.HtmlToRtf(u"<b>" + text + u"</b>");
  ShowMessageDlg(c, nullptr, MB_ICONERROR, u"", text, u"", 0, nullptr);
  return true;
}

void ShowError(const TMessageContext& c, const std::u16string& text) {
  ShowMessageDlg(c, nullptr, MB_ICONERROR, u"", text, u"", 0, nullptr);
}

void ShowInfo(const TMessageContext& c, const std::u16string& text) {
  ShowMessageDlg(c, nullptr, MB_ICONINFORMATION, u"", text, u"", 0, nullptr);
}

void ShowInfoEx(const TMessageContext& c, const std::u16string& text, const std::u16string& check_text, int timeout,
                bool& ticked) {
  ShowMessageDlg(c, nullptr, MB_ICONINFORMATION, u"", text, check_text, timeout, &ticked);
}

// Unlike ShowMessageDlg, it has no early exit for an empty text or an active message dialog, since
// the caller waits for an answer.
int AskYesNoDlg(const TMessageContext& c, HICON icon, unsigned flags, const std::u16string& text,
                const std::u16string& check_text, int timeout, bool* ticked) {
  return RunDialog(c, [&](TMessageDialog& d) {
    if (icon) {
      d.Icon().SetHandle(CopyIcon(icon));
      d.IconChanged();
    }
    // The question icon and the Yes/No pair are added here; callers pass extras such as
    // MB_DEFBUTTON2.
    d.SetupButtons(flags | MB_ICONQUESTION | MB_YESNO);
    d.SetCheckText(check_text);
    d.SetTimeout(timeout);
    d.SetMessageText(text);
    int result = d.ShowModal();
    if (ticked) *ticked = d.cbHideDialog->Checked();
    return result;
  });
}

// True for Yes alone; No and closing the window both give false.
bool AskYes(const TMessageContext& c, const std::u16string& text) {
  return AskYesNoDlg(c, nullptr, 0, text, u"", 0, nullptr) == mrYes;
}
bool AskYesTimed(const TMessageContext& c, const std::u16string& text, int timeout) {
  return AskYesNoDlg(c, nullptr, 0, text, u"", timeout, nullptr) == mrYes;
}
bool AskYesCheck(const TMessageContext& c, const std::u16string& text, const std::u16string& check_text, bool& ticked) {
  return AskYesNoDlg(c, nullptr, 0, text, check_text, 0, &ticked) == mrYes;
}
bool AskYesCheckTimed(const TMessageContext& c, const std::u16string& text, const std::u16string& check_text,
                      int timeout, bool& ticked) {
  return AskYesNoDlg(c, nullptr, 0, text, check_text, timeout, &ticked) == mrYes;
}
// The sense is reversed: true means anything but Yes, closing included, and No is the default
// button. Enter by reflex therefore declines.
bool AskNo(const TMessageContext& c, const std::u16string& text) {
  return AskYesNoDlg(c, nullptr, MB_DEFBUTTON2, text, u"", 0, nullptr) != mrYes;
}
bool AskNoIcon(const TMessageContext& c, HICON icon, const std::u16string& text) {
  return AskYesNoDlg(c, icon, MB_DEFBUTTON2, text, u"", 0, nullptr) != mrYes;
}

// Returns the modal result itself, so that callers can tell No from Cancel. There is no timeout.
int AskYesNoCancelDlg(const TMessageContext& c, unsigned flags, const std::u16string& text,
                      const std::u16string& check_text, bool* ticked) {
  return RunDialog(c, [&](TMessageDialog& d) {
    d.SetupButtons(flags | MB_ICONQUESTION | MB_YESNOCANCEL);
    d.SetCheckText(check_text);
    d.SetMessageText(text);
    int result = d.ShowModal();
    if (ticked) *ticked = d.cbHideDialog->Checked();
    return result;
  });
}

int AskYesNoCancel(const TMessageContext& c, const std::u16string& text) {
  return AskYesNoCancelDlg(c, 0, text, u"", nullptr);
}

int AskCustomDlg(const TMessageContext& c, unsigned flags, const std::u16string& text, const std::u16string& left,
                 const std::u16string& right, const std::u16string& check_text, bool* ticked) {
  return RunDialog(c, [&](TMessageDialog& d) {
    // Two flag values have a layout: 0, with the left button as default, and MB_DEFBUTTON3, a
    // warning with the right one.
    if (flags == 0) d.SetupButtons(MB_ICONQUESTION | MB_YESNOCANCEL);
    else if (flags == MB_DEFBUTTON3) d.SetupButtons(MB_ICONWARNING | MB_YESNOCANCEL | MB_DEFBUTTON3);
    if (flags == 0 || flags == MB_DEFBUTTON3) {
      // Must follow SetupButtons, which shows the row of three; hiding the middle button leaves
      // two choices.
      d.fbMiddle->SetVisible(false);
      d.fbLeft->SetCaption(Wide(left));
      d.fbRight->SetCaption(Wide(right));
      int l = d.fbLeft->Left(), r = d.fbRight->Left();
      // Takes the two positions by reference and adapts them to the missing middle button, so l
      // and r hold the new places afterwards.
      MoveCustomButtons(l, d.fbLeft->Width(), r);
      d.fbLeft->SetLeft(l);
      d.fbRight->SetLeft(r);
    }
    d.SetCheckText(check_text);
    d.SetMessageText(text);
    int result = d.ShowModal();
    if (ticked) *ticked = d.cbHideDialog->Checked();
    return result;
  });
}

// The right button is the default, and true means the left one was not chosen: closing the window
// counts like the right button.
bool AskCustom(const TMessageContext& c, const std::u16string& text, const std::u16string& left,
               const std::u16string& right) {
  return AskCustomDlg(c, MB_DEFBUTTON3, text, left, right, u"", nullptr) != mrYes;
}

int AskWithMenuDlg(const TMessageContext& c, unsigned flags, const std::u16string& text, HMENU menu, WNDPROC proc,
                   WNDPROC* previous, int timeout) {
  return RunDialog(c, [&](TMessageDialog& d) {
    d.SetupButtons(flags | MB_ICONQUESTION | MB_YESNO);
    // Passes the menu to the dialog, which destroys it if it has more than one entry; a shorter
    // one remains the caller's.
    d.SetButtonMenu(menu, proc, previous);
    d.SetTimeout(timeout);
    d.SetMessageText(text);
    return d.ShowModal();
  });
}

bool AskWithMenu(const TMessageContext& c, const std::u16string& text, HMENU menu, WNDPROC proc, WNDPROC* previous,
                 int timeout) {
  return AskWithMenuDlg(c, 0, text, menu, proc, previous, timeout) == mrYes;
}

// No is the default, and a choice from the menu, a timeout or closing gives true just as No does.
bool AskWithMenuDefNo(const TMessageContext& c, const std::u16string& text, HMENU menu, WNDPROC proc, WNDPROC* previous,
                      int timeout) {
  return AskWithMenuDlg(c, MB_DEFBUTTON2, text, menu, proc, previous, timeout) != mrYes;
}

}  // namespace OmbrelDialogs
