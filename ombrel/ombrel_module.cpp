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
#include "ombrel/link_checks.h"
#include "ombrel/services/url_routines.h"
#include <shellapi.h>
#include "ombrel/message_hooks.h"
#include "ombrel/message_viewer.h"
#include "ombrel/services/mdi_children.h"
#include "ombrel/module_start.h"
#include "ombrel/renderer.h"
#include "ombrel/services/tidy_tools.h"
#include "ombrel/services/win_text.h"
#include "ombrel/dialogs/settings_dialogs.h"
#include "ombrel/varn_ini.h"

extern "C" LRESULT WINAPI FORMPROC(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

namespace Ombrel {
namespace {

HMODULE module_handle = nullptr;

// Where a guarded export lies, for the error text of an exception in it.
uint32_t EntryAddress(const char* where) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(GetProcAddress(module_handle, where)));
}

struct TModule {
  TModule()
      : reporter(TReporterCalls::Real()),
        ini(TSettingsSystem::Real(), &dialogs),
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

  TRendererParts Parts() {
    TRendererParts parts;
    parts.Varn = &ini.VarnApi();
    parts.ForwardToVarn = [this] { return ini.FUseVarnHtml.Value || !ini.FormApi().FormHandle(); };
    parts.NewViewer = [this](const TViewerArgs& args) -> std::unique_ptr<TOmbrelViewer> {
      auto viewer = std::make_unique<TMyBrowser>(args, webctl::Backend::Auto, ini.GetCachePath());
      if (!viewer->BrowserHandle() && !viewer->WebBrowser()) return nullptr;
      viewer->SetLinkActions(LinkActions());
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
      parts.AskNoIcon = [this](const std::u16string& html) { return dialogs.AskYes(html); };
      parts.Format = [this](const std::u16string& name, std::initializer_list<comp::TFormatArg> args) {
        return ini.VarnHelp() ? ini.VarnHelp()->Format(name, args) : name;
      };
      parts.ReasonText = [this](UrlLists::TFraudReason reason) {
        return ini.VarnHelp() ? ini.VarnHelp()->Texts().FraudReason(reason) : std::u16string();
      };
      parts.RunCommand = [this](const std::u16string& url) {
        HWND form_window = ini.FormApi().FormHandle();
        if (ascii_equal_nocase(url, u"varn://varnini/")) return static_cast<void>(ini.SetOptions(form_window, 0));
        if (ascii_equal_nocase(url, u"varn://varnhelp/")) return ini.ShowHelp(form_window, u"");
        if (THookViewer* viewer = TopViewer()) viewer->PrintDocument();
      };
      parts.OpenMail = [this](const std::u16string& url) {
        ReadWebData::TMailToUrl mail = ReadWebData::ParseMailToUrl(url);
        // A hidden copy stays only on an explicit Yes.
        if (ini.FWarnMailToParams.Value && !mail.BCC.empty() &&
            !dialogs.AskYes(ini.VarnHelp() ? ini.VarnHelp()->Format(u"MailToParamsWarning", {mail.BCC}) : mail.BCC))
          mail.BCC.clear();
        ini.FormApi().CreateNewMessage(mail.Address, mail.Subject, mail.Body, mail.BCC, mail.CC);
      };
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
    actions.HandleVarnUrl = [this](const std::u16string& url) { ini.ShowHelp(ini.FormApi().FormHandle(), url); };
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
    return parts;
  }

  TErrorReporter reporter;
  OmbrelDialogs::TOmbrelDialogs dialogs;
  TVarnIni ini;
  TRenderer renderer;
  TMessageHooks hooks;
  TFormExtension form;
  std::unique_ptr<TLinkChecks> checks;
  boundary::TErrorReporter previous_reporter;
};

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
