// Ombrel's help window: its own browser over the help page (local files
// only), the page's internal links (options, printing, the update check,
// mail), keyboard paging and zoom, and a find dialog; resizable, and
// maximised over the host window.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "ombrel/browser_host.h"
#include "ombrel/dialogs/message_dialog.h"
#include "ombrel/varn_ini.h"

namespace comp {
class TFindDialog;
}
namespace OmbrelControls {
class TColoredGrip;
}

namespace OmbrelDialogs {

// The browser the window makes; tests name the stand-in and its seams.
struct THelpSeams {
  webctl::Backend Backend = webctl::Backend::Auto;
  OmbrelHost::THostSeams Host;
};

class THelpDialog : public TKVDialog {
 public:
  THelpDialog(Ombrel::TVarnIni& ini, const TMessageContext& context, THelpSeams seams = {});
  ~THelpDialog() override;
  const wchar_t* ClassName() const override { return L"THelpDialog"; }

  // The page to show; empty: the help page file.
  void SetHelpFileUrl(const std::u16string& url) { FHelpFileUrl = url; }
  OmbrelHost::TBrowserHost* BrowserHost() const { return FBrowserHost.get(); }
  comp::TFindDialog* FindDialog() const { return FFindDialog; }
  void StartFind(bool again);
  void WndProc(comp::TMessage& m) override;

  OmbrelControls::TColoredGrip* sbStatus = nullptr;
  comp::TPanel* pnBrowser = nullptr;

 protected:
  void DoShow() override;

 private:
  void PlaceDialog();
  void CreateBrowser();
  void LoadPage();
  void HelpFileRequest(const std::u16string& url, std::u16string& source_file);
  void HelpKeyPress(int32_t key, OmbrelHost::TShiftState shift, bool& handled);
  void HelpLinkClick(const std::u16string& url, const std::u16string& label, bool is_file,
                     OmbrelHost::TMouseEvent event, bool& handled);
  void FocusDocument();
  void Find();

  Ombrel::TVarnIni& FVarnIni;
  TMessageContext FContext;
  THelpSeams FSeams;
  std::unique_ptr<OmbrelHost::TBrowserHost> FBrowserHost;
  std::u16string FHelpFileUrl;
  comp::TFindDialog* FFindDialog = nullptr;
};

// Refused (0, nothing shown) while a help dialog owns the next dialog, or
// as the options dialog is refused; else the modal result.
int ShowHelpDialog(Ombrel::TVarnIni& ini, const TMessageContext& context, const std::u16string& url,
                   THelpSeams seams = {});

// "mailto:" with the label in double quotes and the address in angle
// brackets, both as they stand.
std::u16string MailToText(const std::u16string& label, const std::u16string& address);

}  // namespace OmbrelDialogs
