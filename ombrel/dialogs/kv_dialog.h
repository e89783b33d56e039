// The common form of Ombrel's dialogs: owned by the host window its
// configuration names (and naming itself owner for the next dialog while
// it lives), context help through one tooltip, Enter moving on, Escape and
// Ctrl+F4 closing with the system-close result, and the host's window and
// current directory given back when it goes.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "ombrel/services/kv_form_api.h"
#include "platform/components/forms.h"

namespace OmbrelControls {
class TToolTip;
}

namespace comp {
class TPanel;
}

namespace OmbrelDialogs {

std::wstring Wide(const std::u16string& s);
// A panel without bevel or caption, aligned in parent.
comp::TPanel* NewPlainPanel(comp::TWinControl* parent, comp::TAlign align);

class TKVDialog : public comp::TForm {
 public:
  // A missing configuration is the silent abort.
  explicit TKVDialog(KVTools::TDlgConfig* config);
  ~TKVDialog() override;
  const wchar_t* ClassName() const override { return L"TKVDialog"; }

  // Hands ownership back to the previous owner and frees the dialog before
  // returning; the object is gone afterwards.
  void Release();
  void DisableSystemMenu();
  // Drops the next pending key message of the focus, so a key the dialog
  // acted on gives no character.
  static void RemoveKeyMessage();
  void ShowHelp(comp::TWinControl* control, const std::wstring& text, bool popup_only);
  virtual void ApplyColors(bool standard_colors);
  void PostClose();
  bool DontClose() const { return FDontClose; }
  void SetDontClose(bool d) { FDontClose = d; }
  HWND ParentHandle() const { return FParentHandle; }
  OmbrelControls::TToolTip* ToolTip() const { return FToolTip; }
  KVTools::TDlgConfig* DlgConfig() const { return FDlgConfig; }

  void KeyDown(WORD& key, comp::TShiftState shift) override;
  void WndProc(comp::TMessage& m) override;

 protected:
  void CreateParams(comp::TCreateParams& params) override;
  void DoShow() override;
  void DoClose(comp::TCloseAction& action) override;
  comp::TControl* HelpTarget(comp::TControl* control);

  KVTools::TDlgConfig* FDlgConfig;
  HWND FActiveMdiChild = nullptr;
  std::wstring FCurrentDir;
  bool FDontClose = false;
  HWND FParentHandle = nullptr;
  bool FStandardColors = false;
  OmbrelControls::TToolTip* FToolTip = nullptr;
};

// Shows the dialog modally and releases it, also when an exception leaves
// the loop; done runs with the result before the release, while the
// dialog still holds what the user chose.
int RunModal(TKVDialog* dialog, const std::function<void(int result)>& done = {});

}  // namespace OmbrelDialogs
