// Ombrel's about box: the module's name and version, the legal notice and
// the product name, and two link labels (the update check and a mail to
// the support address); the caller learns which link was clicked.
#pragma once

#include <string>

#include "ombrel/dialogs/kv_dialog.h"

namespace OmbrelControls {
class THotLabel;
class TFlatBtn;
}  // namespace OmbrelControls

namespace OmbrelDialogs {

struct TAboutTexts {
  std::u16string Caption;  // the toolbar menu's about item, accelerators kept
  std::u16string ModuleName, FileVersion, LegalCopyright, ProductName;
  std::u16string LabelUpdate, UrlUpdate, LabelAddress, UrlAddress;
};

class TAboutDialog : public TKVDialog {
 public:
  TAboutDialog(KVTools::TDlgConfig* config, const TAboutTexts& texts);
  const wchar_t* ClassName() const override { return L"TAboutDialog"; }
  const std::u16string& ClickedCaption() const { return FClickedCaption; }

  OmbrelControls::THotLabel *hlVersion = nullptr, *hlLegal = nullptr, *hlName = nullptr, *hlUpdate = nullptr,
                            *hlAddress = nullptr;
  OmbrelControls::TFlatBtn* fbAbout = nullptr;

 private:
  void LinkClick(comp::TObject* sender);
  std::u16string FClickedCaption;
};

// Shows the box; clicked gets the caption of the link that closed it, and
// stays as it was otherwise.
void ShowAboutDialog(KVTools::TDlgConfig* config, const TAboutTexts& texts, std::u16string& clicked);

}  // namespace OmbrelDialogs
