// Ombrel's message box and the questions built on it: information and
// error boxes, Yes/No questions with a do-not-show-again box, a time-out
// and a drop-down menu on Yes, Yes/No/Cancel and two-captioned-button
// questions. The text is plain or rich text in a read-only rich edit.
#pragma once

#include <windows.h>

#include <richedit.h>

#include <functional>
#include <string>

#include "ombrel/dialogs/kv_dialog.h"
#include "ombrel/dialogs/message_layout.h"

namespace comp {
class TButton;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TRichEdit;
}  // namespace comp
namespace OmbrelControls {
class TFlatBtn;
class THotLabel;
class TCustCheckBox;
class TToolTip;
}  // namespace OmbrelControls

namespace OmbrelDialogs {

// What the message functions need of the settings object: the dialog
// configuration and the interface texts by name.
struct TMessageContext {
  KVTools::TDlgConfig* Config = nullptr;
  std::function<std::u16string(const char16_t* name)> Text;
  // For ShowErrorCode; the text stays plain without it.
  std::function<std::u16string(const std::u16string& html)> HtmlToRtf;
  // For the options dialog: RTF back to HTML, and an option's help (its
  // caption in bold, then the help page's text) as RTF.
  std::function<std::u16string(const std::u16string& rtf)> RtfToHtml;
  std::function<std::u16string(const std::u16string& key, const std::u16string& caption)> HintRtf;
};

class TMessageDialog : public TKVDialog {
 public:
  explicit TMessageDialog(const TMessageContext& context);
  ~TMessageDialog() override;
  const wchar_t* ClassName() const override { return L"TMessageDialog"; }

  void SetupButtons(unsigned flags);
  void SetMessageText(const std::u16string& text);
  void SetTitle(const std::u16string& title);
  void SetCheckText(const std::u16string& text);
  void SetTimeout(int seconds);
  bool TimerRunning() const { return timer_running_; }
  // The Yes button drops the menu (split style from Windows 6 on).
  void SetButtonMenu(HMENU menu, WNDPROC proc, WNDPROC* previous);
  void FitToText();
  // The caption's help button, shown for a dialog with a help keyword.
  void AddHelpButton();

  comp::TButton* btnYes = nullptr;
  comp::TButton* btnNo = nullptr;
  OmbrelControls::TFlatBtn* fbOk = nullptr;
  OmbrelControls::TFlatBtn* fbLeft = nullptr;
  OmbrelControls::TFlatBtn* fbMiddle = nullptr;
  OmbrelControls::TFlatBtn* fbRight = nullptr;
  OmbrelControls::TCustCheckBox* cbHideDialog = nullptr;
  OmbrelControls::THotLabel* hlTop = nullptr;
  comp::TRichEdit* reText = nullptr;
  comp::TPanel *pnTop = nullptr, *pnText = nullptr, *pnInput = nullptr, *pnBottom = nullptr, *pnButtons = nullptr,
               *pnYesNo = nullptr, *pnCustom = nullptr;
  comp::TPopupMenu* pmMessage = nullptr;
  comp::TMenuItem *miSelectAll = nullptr, *miCopySelection = nullptr;
  comp::TWinControl* DefaultButton() const { return FDefaultButton; }
  // The tip that shows a link's text that is no web address; made at the first.
  OmbrelControls::TToolTip* LinkToolTip() const { return FLinkTip; }
  comp::TWinControl* CancelButton() const { return FCancelButton; }

  void KeyDown(WORD& key, comp::TShiftState shift) override;
  void WndProc(comp::TMessage& m) override;

 protected:
  void DoShow() override;

 private:
  void AppMessage(MSG& msg, bool& handled);
  // A web address goes to the link handler; any other link text is shown.
  void LinkClicked(const ENLINK& link);
  void ShowLinkTarget(const std::wstring& text);
  void StopTimer();
  void DropMenu();
  void CopyAll();
  int ResultOf(comp::TWinControl* button) const;

  TMessageContext FContext;
  HMENU FBtnMenuHandle = nullptr;
  WNDPROC FBtnMenuProcAdr = nullptr;
  WNDPROC* FBtnMenuProcPtr = nullptr;
  bool menu_proc_installed_ = false;
  comp::TWinControl* FCancelButton = nullptr;
  comp::TWinControl* FDefaultButton = nullptr;
  RECT FRichEditRect{};
  OmbrelControls::TToolTip* FLinkTip = nullptr;
  POINT FLinkMouseMovePos{-1, -1};  // where a link's text was shown
  bool rich_text_ = false;
  int timeout_ms_ = 0;
  bool timer_running_ = false;
  bool default_focused_ = false;
  std::u16string text_;
};

// The message functions. Every one shows its own dialog and frees it.
void ShowMessageDlg(const TMessageContext& c, HICON icon, unsigned flags, const std::u16string& top_text,
                    const std::u16string& text, const std::u16string& check_text, int timeout, bool* ticked);
bool ShowErrorCode(const TMessageContext& c, const std::u16string& format, DWORD code);
void ShowError(const TMessageContext& c, const std::u16string& text);
void ShowInfo(const TMessageContext& c, const std::u16string& text);
void ShowInfoEx(const TMessageContext& c, const std::u16string& text, const std::u16string& check_text, int timeout,
                bool& ticked);
int AskYesNoDlg(const TMessageContext& c, HICON icon, unsigned flags, const std::u16string& text,
                const std::u16string& check_text, int timeout, bool* ticked);
bool AskYes(const TMessageContext& c, const std::u16string& text);
bool AskYesTimed(const TMessageContext& c, const std::u16string& text, int timeout);
bool AskYesCheck(const TMessageContext& c, const std::u16string& text, const std::u16string& check_text, bool& ticked);
bool AskYesCheckTimed(const TMessageContext& c, const std::u16string& text, const std::u16string& check_text,
                      int timeout, bool& ticked);
bool AskNo(const TMessageContext& c, const std::u16string& text);
bool AskNoIcon(const TMessageContext& c, HICON icon, const std::u16string& text);
int AskYesNoCancelDlg(const TMessageContext& c, unsigned flags, const std::u16string& text,
                      const std::u16string& check_text, bool* ticked);
int AskYesNoCancel(const TMessageContext& c, const std::u16string& text);
int AskCustomDlg(const TMessageContext& c, unsigned flags, const std::u16string& text, const std::u16string& left,
                 const std::u16string& right, const std::u16string& check_text, bool* ticked);
bool AskCustom(const TMessageContext& c, const std::u16string& text, const std::u16string& left,
               const std::u16string& right);
int AskWithMenuDlg(const TMessageContext& c, unsigned flags, const std::u16string& text, HMENU menu, WNDPROC proc,
                   WNDPROC* previous, int timeout);
bool AskWithMenu(const TMessageContext& c, const std::u16string& text, HMENU menu, WNDPROC proc, WNDPROC* previous,
                 int timeout);
bool AskWithMenuDefNo(const TMessageContext& c, const std::u16string& text, HMENU menu, WNDPROC proc, WNDPROC* previous,
                      int timeout);

}  // namespace OmbrelDialogs
