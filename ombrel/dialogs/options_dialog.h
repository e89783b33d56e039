// Ombrel's options dialog: every option of the settings object on three
// pages (Display, Security, Various), those an override file fixes shown
// disabled with the file named at the mouse, the proxy host and the cache
// folder checked, and the values written back only when the user keeps
// them (OK with a change, or Yes to saving).
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <string>

#include "ombrel/dialogs/message_dialog.h"
#include "ombrel/varn_ini.h"

namespace comp {
class TComboBox;
class TPageControl;
class TStaticText;
class TTimer;
}  // namespace comp
namespace OmbrelControls {
class TEditEx;
class TSpinEdEx;
}  // namespace OmbrelControls

namespace OmbrelDialogs {

// What the dialog asks of the system; tests replace parts.
struct TOptionsSeams {
  std::function<int()> BrowserMajorVersion;
  // The picked folder with a trailing backslash; empty when cancelled.
  std::function<std::u16string(HWND owner, const std::u16string& start)> BrowseForFolder;
  // The host's name or address; empty when it is unknown.
  std::function<std::u16string(const std::u16string& host)> LookUpHost;
  std::function<std::u16string()> SystemProxy;
  static TOptionsSeams Real();
};

class TOptionsDialog : public TKVDialog {
 public:
  TOptionsDialog(Ombrel::TVarnIni& ini, const TMessageContext& context, TOptionsSeams seams);
  const wchar_t* ClassName() const override { return L"TOptionsDialog"; }

  void SetStartPage(int index) { FStartPageIndex = index; }
  void LoadTexts();
  void LoadValues();
  void SaveValues();
  bool Modified();
  bool CachePathChanged();
  bool IsRoamingCache();
  std::u16string GetProxyText();
  // The override flag the control shows (-1: the ClearType box disabled
  // for the browser's sake).
  int Tag(const comp::TControl* control) const;
  comp::TControl* PendingToolTipControl() const { return FToolTipControl; }
  const std::wstring& PendingToolTipText() const { return FToolTipText; }
  bool CloseQuery() override;
  void WndProc(comp::TMessage& m) override;

  comp::TPageControl* pcOptions = nullptr;
  comp::TPanel *pnDisplay = nullptr, *pnSecurity = nullptr, *pnVarious = nullptr;
  OmbrelControls::TSpinEdEx *seTimeout = nullptr, *seCacheDays = nullptr, *seZoom = nullptr;
  OmbrelControls::TEditEx *edCachePath = nullptr, *edLocalIPAddresses = nullptr, *edProxyServer = nullptr,
                          *edPageHeader = nullptr;
  comp::TComboBox* cbxFontName = nullptr;
  OmbrelControls::TCustCheckBox *cbClearType = nullptr, *cbActiveContent = nullptr, *cbAllowFrames = nullptr,
                                *cbRedirection = nullptr, *cbFraudChecks = nullptr, *cbBlacklistChecks = nullptr,
                                *cbExtensionChecks = nullptr, *cbMailToChecks = nullptr, *cbProxyState = nullptr,
                                *cbPrinterSetup = nullptr, *cbDefaultPrinting = nullptr, *cbLoadWinSock = nullptr,
                                *cbShortUrlInfo = nullptr;
  // The grey-state texts beside the four security boxes.
  comp::TStaticText *stFraudBypass = nullptr, *stBlacklistBypass = nullptr, *stExtensionBypass = nullptr,
                    *stMailToBypass = nullptr;
  OmbrelControls::THotLabel* hlReadMore = nullptr;
  OmbrelControls::TFlatBtn *fbOk = nullptr, *fbHelp = nullptr, *fbCancel = nullptr;

 protected:
  void DoShow() override;

 private:
  struct TOptionControl {
    comp::TWinControl* control;
    comp::TStaticText* label;  // null for check boxes
    const char16_t* caption_name;
    std::u16string key;
  };
  void Build();
  comp::TStaticText* NewLabel(comp::TWinControl* page, int left, int top, int width, comp::TWinControl* focus);
  void SetOverrideState(comp::TWinControl* control, int flag);
  std::u16string Text(const char16_t* name) const;
  void ShowInfo(const char16_t* name);
  void PanelMouseMove(comp::TWinControl* panel, int x, int y);
  void ScheduleToolTip(comp::TControl* control, const std::wstring& text);
  void CancelToolTip();
  void ToolTipOrigin(POINT& top_left);
  void BypassTextChanged(OmbrelControls::TCustCheckBox* box);
  void BrowseCache();
  void ProxyStateChanged();
  void ProxyTextChanged();
  void ProxyEntered();
  void LoadWinSockChanged();
  std::u16string WinSockWarning();
  bool CheckProxy();

  Ombrel::TVarnIni& FVarnIni;
  TMessageContext FContext;
  TOptionsSeams FSeams;
  int FStartPageIndex = 0;
  comp::TControl* FToolTipControl = nullptr;
  std::wstring FToolTipText;
  comp::TTimer* tmTooltip = nullptr;
  std::vector<TOptionControl> FOptionControls;
  std::map<const comp::TControl*, int> FTags;
  std::map<OmbrelControls::TCustCheckBox*, comp::TStaticText*> FBypassTexts;
  std::wstring FClearTypeHint;
  bool FLoading = false;
  bool FProxyChanging = false;
};

// Refused (false, nothing shown) while an options dialog owns the next
// dialog, or when the focus is outside the host's main MDI child while
// another child is active. True exactly when the options were kept.
bool ShowOptionsDialog(Ombrel::TVarnIni& ini, const TMessageContext& context, int start_page,
                       TOptionsSeams seams = TOptionsSeams::Real());

// Whether a dialog of that class may open now over the configuration's owner.
bool MayOpenDialogOver(KVTools::TDlgConfig* config, const wchar_t* dialog_class);

}  // namespace OmbrelDialogs
