// Ombrel.dll: the renderer's two exports and the form extension's two. The
// module does its start-up work at the first export call, on the host's
// user-interface thread; DllMain only records the module and, at unload,
// takes everything down again.
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "boundary/guard.h"
#include "interfaces/form_api.h"
#include "interfaces/renderer_api.h"
#include "base/ascii_case.h"
#include "ombrel/form_extension.h"
#include "ombrel/host_strings.h"
#include "ombrel/link_checks.h"
#include "ombrel/services/percent_decode.h"
#include "ombrel/services/url_routines.h"
#include <shellapi.h>
#include "ombrel/message_hooks.h"
#include "ombrel/message_viewer.h"
#include "ombrel/services/mdi_children.h"
#include "ombrel/module_start.h"
#include "ombrel/renderer.h"
#include "ombrel/services/tidy_tools.h"
#include "ombrel/services/win_text.h"
#include "ombrel/dialogs/message_dialog.h"
#include "ombrel/dialogs/settings_dialogs.h"
#include "ombrel/varn_ini.h"
#include "ombrel/web_browsers.h"

extern "C" LRESULT WINAPI FORMPROC(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

namespace Ombrel {
namespace {

HMODULE module_handle = nullptr;

// Where a guarded export lies, for the error text of an exception in it.
uint32_t EntryAddress(const char* where) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(GetProcAddress(module_handle, where)));
}

struct TModule;

// What the viewers ask of the settings object, the host and the user.
class TModuleViewerContext : public TViewerContext {
 public:
  explicit TModuleViewerContext(TModule& module) : m_(module) {}
  TViewerOptions Options() override;
  void SaveWinsockOptions(bool show_hint, bool load_winsock) override;
  void InitDownloadList(ReadWebData::TDownloadList& list) override;
  std::u16string Text(const char16_t* name) override;
  std::u16string Format(const char16_t* name, std::initializer_list<comp::TFormatArg> args) override;
  bool ImagesBlocked(const std::u16string& hash) override;
  void BlockImages(const std::u16string& hash) override;
  bool HostWrapsLines() override;
  bool HostHasFolderManager() override;
  void RedrawTopMdiChild() override;
  void RedrawStatusBar() override;
  void LoadMessageInBrowser() override;
  bool ChangeOptions(HWND parent) override;
  void ShowHelp(HWND parent, const std::u16string& url) override;
  bool WipeCache() override;
  bool AskYesCheckTimed(const std::u16string& html, int seconds, bool& ticked) override;
  bool AskYesTimed(const std::u16string& html, int seconds) override;
  bool AskWithBrowserMenu(const std::u16string& html, bool default_no, int seconds) override;
  std::u16string HelpFile() override;
  HWND ActiveMdiChild() override;
  bool ActiveIsFolderManager() override;
  void TrackBrowserMenu(HWND owner) override;
  void AttachDomainCheck(TMyBrowser* viewer) override;
  void DetachDomainCheck(TMyBrowser* viewer) override;

 private:
  TModule& m_;
  TMyBrowser* receiver_ = nullptr;  // of the shared lists' look-up progress
};

struct TModule {
  TModule()
      : reporter(ReporterCalls()),
        ini(TSettingsSystem::Real(), &dialogs),
        viewer_context(*this),
        renderer(Parts()),
        hooks(HookParts()),
        form(ini, renderer) {
    dialogs.Bind(&ini);
    hooks.Install();
    previous_reporter = boundary::SetErrorReporter([this](const boundary::TErrorInfo& info) {
      reporter.ReportText(std::u16string(info.message.begin(), info.message.end()), EntryAddress(info.where));
    });
    EnableDep(TDepCalls::Real());
  }
  ~TModule() { boundary::SetErrorReporter(previous_reporter); }

  // The message functions over the settings object's configuration and
  // texts; html becomes rich text.
  OmbrelDialogs::TMessageContext Messages() { return OmbrelDialogs::MessageContextOf(ini); }
  std::u16string Rich(const OmbrelDialogs::TMessageContext& c, const std::u16string& html) {
    return c.HtmlToRtf ? c.HtmlToRtf(html) : html;
  }
  std::u16string Text(const char16_t* name) { return ini.VarnHelp() ? ini.VarnHelp()->Text(name) : std::u16string(); }
  std::u16string Format(const char16_t* name, std::initializer_list<comp::TFormatArg> args) {
    return ini.VarnHelp() ? ini.VarnHelp()->Format(name, args) : std::u16string(name);
  }
  // A warning with No as its default; true for Yes.
  bool AskWarning(const std::u16string& html) {
    auto c = Messages();
    return !OmbrelDialogs::AskNoIcon(c, LoadIconW(nullptr, IDI_WARNING), Rich(c, html));
  }

  TReporterCalls ReporterCalls() {
    TReporterCalls calls = TReporterCalls::Real();
    // The message functions once the host is bound; before that, and for
    // an error inside them, the system's box.
    auto plain_ask = calls.AskYes;
    auto plain_error = calls.ShowError;
    calls.AskYes = [this, plain_ask](const std::u16string& html) {
      if (reporting || !ini.FormApi().Initialized()) return plain_ask(html);
      reporting = true;
      auto c = Messages();
      const bool yes = OmbrelDialogs::AskYes(c, Rich(c, html));
      reporting = false;
      return yes;
    };
    calls.ShowError = [this, plain_error](const std::u16string& text) {
      if (reporting || !ini.FormApi().Initialized()) return plain_error(text);
      reporting = true;
      OmbrelDialogs::ShowError(Messages(), text);
      reporting = false;
    };
    return calls;
  }

  void OpenMail(const std::u16string& url) {
    // Decoded, then split; each part read as UTF-8 where it is that.
    ReadWebData::TMailToUrl mail = ReadWebData::ParseMailToUrl(StrTools::PercentDecode(url, false));
    for (std::u16string* part : {&mail.Address, &mail.Subject, &mail.Body, &mail.BCC, &mail.CC})
      *part = OmbrelHost::ReadAsUtf8(*part);
    // A hidden copy stays only on an explicit Yes.
    if (ini.FWarnMailToParams.Value && !mail.BCC.empty() && !dialogs.AskYes(Format(u"MailToParamsWarning", {mail.BCC})))
      mail.BCC.clear();
    ini.FormApi().CreateNewMessage(mail.Address, mail.Subject, mail.Body, mail.BCC, mail.CC);
  }

  TRendererParts Parts() {
    TRendererParts parts;
    parts.Varn = &ini.VarnApi();
    parts.ForwardToVarn = [this] { return ini.FUseVarnHtml.Value || !ini.FormApi().FormHandle(); };
    parts.NewViewer = [this](const TViewerArgs& args) -> std::unique_ptr<TOmbrelViewer> {
      auto viewer = std::make_unique<TMyBrowser>(args, webctl::Backend::Auto, ini.GetCachePath(),
                                                 OmbrelHost::THostSeams{}, CP_ACP, &viewer_context);
      if (!viewer->BrowserHandle() && !viewer->WebBrowser()) return nullptr;
      viewer->SetLinkActions(LinkActions());
      TMyBrowser* own = viewer.get();
      viewer->OnShortcutKey = [this, own](WPARAM key, LPARAM data) {
        MSG msg{};
        msg.hwnd = own->BrowserHandle();
        msg.message = WM_KEYDOWN;
        msg.wParam = key;
        msg.lParam = data;
        const uint32_t shift = KeyboardShiftState();
        return hooks.HandleShortcut(*own, key, shift) || hooks.ForwardFolderKey(*own, msg, shift);
      };
      return viewer;
    };
    parts.TidyFile = [](const std::u16string& source, const std::u16string& target) {
      return TidyTools::TidyHtmlFile(source, target);
    };
    return parts;
  }

  // The lists exist once the options are read; they are made once, so
  // the checks are too.
  TLinkChecks* Checks() {
    if (!checks && ini.FBlacklisted && ini.FMisleading) {
      TLinkCheckParts parts;
      parts.WantBlacklist = [this] { return ini.FWantBlacklist.Value; };
      parts.WantFraudChecks = [this] { return ini.FWantFraudChecks.Value; };
      parts.WarnExtensions = [this] { return ini.FWarnExtensions.Value; };
      parts.LocalIps = ini.FLocalIps.get();
      parts.DomainList = ini.FDomainList.get();
      parts.Blacklisted = ini.FBlacklisted.get();
      parts.Misleading = ini.FMisleading.get();
      parts.TldList = ini.FTldList.get();
      parts.FileList = ini.FFileList.get();
      parts.AskNoIcon = [this](const std::u16string& html) { return AskWarning(html); };
      parts.Format = [this](const std::u16string& name, std::initializer_list<comp::TFormatArg> args) {
        return ini.VarnHelp() ? ini.VarnHelp()->Format(name, args) : name;
      };
      parts.Text = [this](const char16_t* name) { return Text(name); };
      parts.ReasonText = [this](UrlLists::TFraudReason reason) {
        return ini.VarnHelp() ? ini.VarnHelp()->Texts().FraudReason(reason) : std::u16string();
      };
      // The shortcuts of the same commands, run once the click is done.
      parts.RunCommand = [this](const std::u16string& url) {
        THookViewer* viewer = TopViewer();
        if (!viewer) return;
        if (ascii_equal_nocase(url, u"varn://varnini/")) viewer->ChangeOptionsLater();
        else if (ascii_equal_nocase(url, u"varn://varnhelp/")) viewer->ShowHelpLater();
        else viewer->PrintDocument();
      };
      parts.OpenMail = [this](const std::u16string& url) { OpenMail(url); };
      checks = std::make_unique<TLinkChecks>(std::move(parts));
    }
    return checks.get();
  }

  TLinkActions LinkActions() {
    TLinkActions actions;
    actions.Checks = Checks();
    actions.ShiftState = &KeyboardShiftState;
    actions.Launch = [this](const std::u16string& target, bool in_background) {
      const std::u16string browser = ini.FormApi().BrowserPath();
      TWebBrowsers* browsers = ini.WebBrowsers();
      const int index = browsers ? browsers->IndexOfBrowser(browser) : -1;
      if (index >= 0) return static_cast<void>(browsers->LaunchUrl(index, target, in_background));
      // The host's browser is none of the installed ones: its own path.
      if (browser.empty() || ReadWebData::IsScriptUrl(target)) return;
      const std::u16string quoted = u"\"" + target + u"\"";
      ShellExecuteW(nullptr, nullptr, StrTools::W(browser), StrTools::W(quoted), nullptr, SW_SHOWNORMAL);
    };
    return actions;
  }

  THookViewer* TopViewer() {
    return dynamic_cast<THookViewer*>(renderer.ViewerOfWindow(ini.FormApi().TopMdiChildHandle()));
  }

  THookParts HookParts() {
    THookParts parts;
    parts.Active = [this] { return ini.FormApi().FormHandle() != nullptr; };
    parts.UseVarnHtml = [this] { return ini.FUseVarnHtml.Value; };
    parts.FormWindow = [this] { return ini.FormApi().FormHandle(); };
    parts.ActiveMdiChild = [this]() -> HWND {
      auto* children = ini.FormApi().MdiChildren();
      return children ? children->ActiveChild() : nullptr;
    };
    parts.TopViewer = [this] { return TopViewer(); };
    parts.FormProc = [](HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
      FORMPROC(window, message, wparam, lparam);
    };
    parts.FrameWindow = [this] { return ini.FormApi().FrameHandle(); };
    parts.MdiClient = [this] { return ini.FormApi().MdiClientHandle(); };
    parts.TopMdiChild = [this] { return ini.FormApi().TopMdiChildHandle(); };
    parts.FolderManagerOf = [this](HWND window) -> HWND {
      auto* children = ini.FormApi().MdiChildren();
      HWND child = KVTools::TMdiChildren::FindParentMdiChild(window);
      return children && child ? children->FindMdiFolMan(child) : nullptr;
    };
    parts.FolderPane = [this](HWND child) -> HWND {
      auto* children = ini.FormApi().MdiChildren();
      return children ? children->FindFolderPane(child) : nullptr;
    };
    parts.MdiMenuPopup = [this](HMENU menu) {
      auto* children = ini.FormApi().MdiChildren();
      return children && children->CheckMdiMenuPopup(menu);
    };
    parts.MdiMenuCommand = [this](UINT id) {
      auto* children = ini.FormApi().MdiChildren();
      return children && children->CheckMdiMenuCommand(id);
    };
    parts.RemoveMdiChild = [this](HWND child) {
      if (auto* children = ini.FormApi().MdiChildren()) children->RemoveMdiChild(child);
    };
    parts.Browsers = [this] { return ini.WebBrowsers(); };
    parts.BrowserPath = [this] { return ini.FormApi().BrowserPath(); };
    parts.Text = [this](const char16_t* name) { return Text(name); };
    parts.CheckLink = [this](std::u16string& url, const std::u16string& label) {
      TLinkChecks* link_checks = Checks();
      return !link_checks ||
             link_checks->CheckLink(url, label, kContextMenuLevel, ReadWebData::IsFileUrl(url)) == TLinkVerdict::lvGo;
    };
    parts.OpenMail = [this](const std::u16string& url) { OpenMail(url); };
    parts.Launch = [this](int browser, const std::u16string& url, bool in_background) {
      TWebBrowsers* browsers = ini.WebBrowsers();
      return browsers && browsers->LaunchUrl(browser, url, in_background);
    };
    parts.PrintDialogCaption = [this] { return ini.FormApi().GetDialogCaption(u"PRINTV4M"); };
    parts.DefaultPrinting = [this] { return ini.FDefaultPrinting.Value; };
    parts.ShowPrintingHint = [this] { return ini.FShowPrintingHint.Value; };
    parts.AskYesCheck = [this](const std::u16string& html, bool& ticked) {
      auto c = Messages();
      return OmbrelDialogs::AskYesCheck(c, Rich(c, html), Text(u"DontShowAgain"), ticked);
    };
    parts.StopPrintingHint = [this] {
      ini.FShowPrintingHint = TVarnIni::SetBoolOption(ini.FShowPrintingHint, false);
      ini.SaveOptions();
    };
    return parts;
  }

  TErrorReporter reporter;
  OmbrelDialogs::TOmbrelDialogs dialogs;
  TVarnIni ini;
  TModuleViewerContext viewer_context;
  TRenderer renderer;
  TMessageHooks hooks;
  TFormExtension form;
  std::unique_ptr<TLinkChecks> checks;
  boundary::TErrorReporter previous_reporter;
  bool reporting = false;  // an error box is up
};

TViewerOptions TModuleViewerContext::Options() {
  TVarnIni& ini = m_.ini;
  TViewerOptions o;
  o.AllowFrames = ini.FAllowFrames.Value;
  o.PrintSetup = ini.FPrintSetup.Value;
  o.Zoom = ini.FZoomValue.Value;
  o.LoadWinSock = ini.FLoadWinSock.Value;
  o.ShowWinsockHint = ini.FShowWinsockHint.Value;
  o.Redirection = ini.FRedirection.Value;
  o.ActiveContent = ini.FActiveContent.Value;
  o.ShortInfo = ini.FShortUrlInfo.Value;
  o.PrintHeaders = ini.FPrintHeaders.Value;
  o.PageHeader = ini.FPageHeader.Value;
  o.FontName = ini.FFontName.Value;
  o.FontSize = ini.FFontSize.Value;
  return o;
}

void TModuleViewerContext::SaveWinsockOptions(bool show_hint, bool load_winsock) {
  TVarnIni& ini = m_.ini;
  ini.FShowWinsockHint = TVarnIni::SetBoolOption(ini.FShowWinsockHint, show_hint);
  ini.FLoadWinSock = TVarnIni::SetBoolOption(ini.FLoadWinSock, load_winsock);
  ini.SaveOptions();
}

void TModuleViewerContext::InitDownloadList(ReadWebData::TDownloadList& list) { m_.ini.InitDownloadList(list); }
std::u16string TModuleViewerContext::Text(const char16_t* name) { return m_.Text(name); }
std::u16string TModuleViewerContext::Format(const char16_t* name, std::initializer_list<comp::TFormatArg> args) {
  return m_.Format(name, args);
}

bool TModuleViewerContext::ImagesBlocked(const std::u16string& hash) {
  return m_.ini.FBlockImagesList && m_.ini.FBlockImagesList->IndexOf(hash) >= 0;
}

void TModuleViewerContext::BlockImages(const std::u16string& hash) {
  if (m_.ini.FBlockImagesList && !hash.empty()) m_.ini.FBlockImagesList->Add(hash);
}

bool TModuleViewerContext::HostWrapsLines() { return m_.ini.FormApi().Reformat() || m_.ini.FormApi().WordWrap(); }

bool TModuleViewerContext::HostHasFolderManager() {
  auto* children = m_.ini.FormApi().MdiChildren();
  return children && children->FindMdiFolMan(nullptr);
}

void TModuleViewerContext::RedrawTopMdiChild() { m_.ini.FormApi().RedrawMdiChild(); }
void TModuleViewerContext::RedrawStatusBar() { m_.ini.FormApi().RedrawStatusBar(); }
void TModuleViewerContext::LoadMessageInBrowser() { m_.ini.FormApi().LoadMessageInBrowser(); }
bool TModuleViewerContext::ChangeOptions(HWND parent) { return m_.ini.SetOptions(parent, 0); }
void TModuleViewerContext::ShowHelp(HWND parent, const std::u16string& url) { m_.ini.ShowHelp(parent, url); }
bool TModuleViewerContext::WipeCache() {
  // Nothing left to wipe is a success too.
  bool failed = false;
  m_.ini.WipeFileCache(m_.ini.GetCachePath(), 0, false, &failed);
  return !failed;
}

bool TModuleViewerContext::AskYesCheckTimed(const std::u16string& html, int seconds, bool& ticked) {
  auto c = m_.Messages();
  return OmbrelDialogs::AskYesCheckTimed(c, m_.Rich(c, html), m_.Text(u"DontShowAgain"), seconds, ticked);
}

bool TModuleViewerContext::AskYesTimed(const std::u16string& html, int seconds) {
  auto c = m_.Messages();
  return OmbrelDialogs::AskYesTimed(c, m_.Rich(c, html), seconds);
}

bool TModuleViewerContext::AskWithBrowserMenu(const std::u16string& html, bool default_no, int seconds) {
  auto c = m_.Messages();
  TWebBrowsers* browsers = m_.ini.WebBrowsers();
  HMENU menu =
      browsers && browsers->Count() > 0 ? browsers->CreatePopupMenu(m_.ini.FormApi().BrowserPath(), 0) : nullptr;
  const std::u16string text = m_.Rich(c, html);
  const bool yes = default_no ? !OmbrelDialogs::AskWithMenuDefNo(c, text, menu, &TMessageHooks::BrowserMenuProc,
                                                                 TMessageHooks::BrowserMenuPrevious(), seconds)
                              : OmbrelDialogs::AskWithMenu(c, text, menu, &TMessageHooks::BrowserMenuProc,
                                                           TMessageHooks::BrowserMenuPrevious(), seconds);
  if (menu) DestroyMenu(menu);
  return yes;
}

std::u16string TModuleViewerContext::HelpFile() {
  return m_.ini.VarnHelp() ? m_.ini.VarnHelp()->HelpFile() : std::u16string();
}

HWND TModuleViewerContext::ActiveMdiChild() {
  auto* children = m_.ini.FormApi().MdiChildren();
  return children ? children->ActiveChild() : nullptr;
}

bool TModuleViewerContext::ActiveIsFolderManager() { return HostHasFolderManager(); }

void TModuleViewerContext::TrackBrowserMenu(HWND owner) {
  TWebBrowsers* browsers = m_.ini.WebBrowsers();
  if (!browsers || browsers->Count() == 0 || !owner) return;
  HMENU menu = browsers->CreatePopupMenu(m_.ini.FormApi().BrowserPath(), kSavedCopyItems);
  if (!menu) return;
  m_.hooks.SubclassForBrowserItems(owner);
  POINT at{};
  GetCursorPos(&at);
  // The chosen item comes back as a menu command, which the hook takes.
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, owner, nullptr);
  DestroyMenu(menu);
}

void TModuleViewerContext::AttachDomainCheck(TMyBrowser* viewer) {
  TVarnIni& ini = m_.ini;
  receiver_ = viewer;
  if (ini.FBlacklisted)
    ini.FBlacklisted->OnDomainCheck = [this](UrlLists::TSortedList*, const std::u16string& domain) {
      if (receiver_) receiver_->DomainCheck(true, domain);
    };
  if (ini.FMisleading)
    ini.FMisleading->OnDomainCheck = [this](UrlLists::TSortedList*, const std::u16string& domain) {
      if (receiver_) receiver_->DomainCheck(false, domain);
    };
}

void TModuleViewerContext::DetachDomainCheck(TMyBrowser* viewer) {
  if (receiver_ != viewer) return;
  receiver_ = nullptr;
  if (m_.ini.FBlacklisted) m_.ini.FBlacklisted->OnDomainCheck = nullptr;
  if (m_.ini.FMisleading) m_.ini.FMisleading->OnDomainCheck = nullptr;
}

TModule* the_module = nullptr;

TModule& Module() {
  if (!the_module) the_module = new TModule();
  return *the_module;
}

// Kept loaded for the life of the process, from the system folder only (a
// copy in the host's program folder is never taken).
void LoadSystemLibraries() {
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  wchar_t system[MAX_PATH];
  UINT length = GetSystemDirectoryW(system, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return;
  for (const wchar_t* name :
       {L"ActxPrxy.dll", L"ImgUtil.dll", L"JScript.dll", L"MsHtml.dll", L"IEFrame.dll", L"ShDocVw.dll"}) {
    std::wstring path = std::wstring(system) + L"\\" + name;
    if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) LoadLibraryW(path.c_str());
  }
}

}  // namespace
}  // namespace Ombrel

using Ombrel::Module;

extern "C" uint32_t WINAPI CreateViewer(const RECT* bounds, HWND hParent, uint32_t id, uint32_t bgcolour,
                                        TMsgFunc cfunc, uint32_t flags, void* korvo_data) {
  return boundary::Guard("CreateViewer", 0u, [&] {
    return Module().renderer.CreateViewer(bounds, hParent, id, bgcolour, cfunc, flags, korvo_data);
  });
}

extern "C" int32_t WINAPI ViewerCommand(uint32_t viewer, uint32_t code, uint32_t wParam, uint32_t lParam) {
  return boundary::Guard("ViewerCommand", 0,
                         [&] { return Module().renderer.ViewerCommand(viewer, code, wParam, lParam); });
}

extern "C" WORD WINAPI FORMINIT(DWORD, DWORD, HWND frame, LPCSTR, HWND*, LPSTR proc_name) {
  return boundary::Guard("FORMINIT", WORD{0}, [&] {
    if (proc_name) std::memcpy(proc_name, "FORMPROC", 9);
    Module().ini.FormApi().Initialize(frame);
    Ombrel::LoadSystemLibraries();
    return WORD{1};
  });
}

extern "C" LRESULT WINAPI FORMPROC(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return boundary::Guard("FORMPROC", LRESULT{0},
                         [&] { return Module().form.FormProc(window, message, wparam, lparam); });
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) {
    Ombrel::module_handle = instance;
    DisableThreadLibraryCalls(instance);
  } else if (reason == DLL_PROCESS_DETACH && Ombrel::the_module) {
    if (reserved) {
      // The process ends: no pump, no cache wipe; the system takes the rest.
      Ombrel::the_module->ini.ProcessExiting = true;
    } else {
      delete Ombrel::the_module;
      Ombrel::the_module = nullptr;
    }
  }
  return TRUE;
}
