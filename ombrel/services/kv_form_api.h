// Ombrel's one road to the mail client: the form-extension requests sent
// to the window the client handed to FORMINIT, the client's registry
// values when there is none yet, the few settings only its INI file holds,
// and what its language module and MDI windows tell.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "interfaces/form_api.h"
#include "ombrel/services/hts_ter.h"
#include "ombrel/services/kv_host_values.h"
#include "ombrel/services/mdi_children.h"

namespace KVTools {

// A link click in one of Ombrel's dialogs; the answer is the handler's.
using TOnLinkClick = std::function<std::u16string(const std::u16string& url)>;

// What every Ombrel dialog is configured with.
class TDlgConfig {
 public:
  virtual ~TDlgConfig() = default;
  HWND DialogOwner = nullptr;
  std::u16string DialogCaption;
  std::u16string SmallIconName;
  BOOL StandardColors = FALSE;
  TOnLinkClick OnLinkClick;
};

// The WM_F_GETSETTING numbers Ombrel asks for.
enum THostSetting : unsigned {
  hsPersonalName = 0,
  hsCommentingString = 5,
  hsAttachScanLines = 34,
  hsReaderFont = 45,
  hsEditorFont = 46,
  hsReformat = 53,
  hsPrinterName = 54,
  hsWordWrap = 60,
  hsSocketsDisabled = 62,
  hsBrowserPath = 87,
};

class TKVFormApi : public TDlgConfig {
 public:
  TKVFormApi();
  ~TKVFormApi() override;
  TKVFormApi(const TKVFormApi&) = delete;
  TKVFormApi& operator=(const TKVFormApi&) = delete;

  // Binds the client's form window: finds the language module, asks for the
  // frame and the MDI client, makes the converter and the MDI list, and
  // gives the application object the frame as owner.
  void Initialize(HWND form_handle);
  bool Initialized() const { return initialized_; }
  HWND FormHandle() const { return form_handle_; }
  HWND FrameHandle() const { return frame_handle_; }
  HWND MdiClientHandle() const { return mdi_client_handle_; }
  HMODULE LanguageModule() const { return language_module_; }
  const std::u16string& LanguageCode() const { return language_code_; }
  TMdiChildren* MdiChildren() const { return mdi_children_.get(); }  // null before Initialize
  // Made at its first use: its editor windows do not come with FORMINIT.
  HtsTer::THtsTerConverter* HtsTerConverter() const;

  // Folders, each with a trailing backslash ("\" for an empty answer);
  // without a form window from the registry.
  std::u16string BaseDir() const;
  std::u16string MailBoxDir() const;
  std::u16string NewMailDir() const;
  std::u16string UserName() const;
  std::u16string CommandLine() const;  // always from the registry

  HWND TopMdiChildHandle() const;
  HWND StatusBarHandle() const;  // "WKVDLG_STB" anywhere below the frame
  HWND VarnHtmlHandle() const;   // "THTMLVIEWER" below the active MDI child

  THostVersion HostVersion() const;
  double Version() const { return VersionNumber(HostVersion()); }
  int32_t VerInt() const { return VersionInt(HostVersion()); }
  int32_t VerBuildInt() const;
  std::u16string VerBuildStr() const { return BuildText(VerBuildInt()); }
  std::u16string VerStr() const { return VersionString(HostVersion(), VerBuildInt()); }

  // The client's settings.
  std::u16string PersonalName() const { return SettingText(hsPersonalName); }
  std::u16string CommentingString() const { return SettingText(hsCommentingString); }
  int32_t AttachScanLines() const { return SettingInt(hsAttachScanLines); }
  HtsTer::TFontDef ReaderFont() const { return SettingFont(hsReaderFont); }
  HtsTer::TFontDef EditorFont() const { return SettingFont(hsEditorFont); }
  bool Reformat() const { return SettingInt(hsReformat) != 0; }
  std::u16string PrinterName() const { return SettingText(hsPrinterName); }
  bool WordWrap() const { return SettingInt(hsWordWrap) != 0; }
  bool SocketsEnabled() const { return SettingInt(hsSocketsDisabled) == 0; }
  // The browser the client is set to use, quoted; else the default one.
  std::u16string BrowserPath() const;

  // From the client's INI file.
  bool FraudChecks() const;
  int32_t EditorMargin() const;
  int32_t ReaderMargin() const;
  int32_t ReformatMargin() const;
  std::u16string GetDefaultSignature(bool plain_text) const;

  // 0 when the bitmap file is missing; else the client's answer.
  LRESULT AddToolbarButton(const std::u16string& bmp_file, const std::u16string& title, uint32_t win_message,
                           uint32_t wparam, uint32_t lparam) const;
  // A new message with its fields; its editor window, 0 when the client refuses.
  HWND CreateNewMessage(const std::u16string& recipient, const std::u16string& subject, const std::u16string& body,
                        const std::u16string& bcc, const std::u16string& cc) const;
  std::u16string HtmlToRtf(const std::u16string& html, int max_width) const;
  std::u16string RtfToHtml(const std::u16string& rtf, int max_width) const;
  std::u16string GetDialogCaption(const std::u16string& dialog) const;

  bool IsAttachmentView() const { return false; }
  bool IsBodyView() const { return false; }
  bool IsRawView() const { return false; }
  bool IsReply() const { return false; }

  void LoadMessageInBrowser() const;  // the client's command 392
  bool LoadWinSock() const;
  void RedrawFrame() const;
  void RedrawMdiChild() const;
  void RedrawStatusBar() const;
  void SetStatusMessage(TSBSection section, const std::u16string& text) const;

 private:
  LRESULT Ask(UINT message, WPARAM wparam, LPARAM lparam = 0) const;
  std::u16string AskText(UINT message, WPARAM wparam) const;
  std::u16string AskDirectory(UINT message, const char16_t* registry_key) const;
  std::u16string SettingText(THostSetting setting) const { return AskText(WM_F_GETSETTING, setting); }
  int32_t SettingInt(THostSetting setting) const;
  HtsTer::TFontDef SettingFont(THostSetting setting) const;
  std::u16string IniFile() const;
  std::u16string IniSection() const;
  std::u16string IniValue(const std::u16string& section, const char16_t* key) const;
  void FindLanguageModule();

  bool initialized_ = false;
  HWND form_handle_ = nullptr;
  HWND frame_handle_ = nullptr;
  HWND mdi_client_handle_ = nullptr;
  HMODULE language_module_ = nullptr;
  std::u16string language_code_ = u"en";
  std::unique_ptr<TMdiChildren> mdi_children_;
  mutable std::unique_ptr<HtsTer::THtsTerConverter> converter_;
};

// The modifier keys held now: 1 Shift, 2 Alt, 4 Ctrl.
uint32_t KeyShiftState();

// Test seam: the running program's file (nullptr: the process's own).
using TProgramFileQuery = std::u16string (*)();
void SetProgramFileQuery(TProgramFileQuery query);

}  // namespace KVTools
