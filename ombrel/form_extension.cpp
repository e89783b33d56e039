#include "ombrel/form_extension.h"

#include "interfaces/form_api.h"
#include "ombrel/dialogs/about_dialog.h"
#include "ombrel/message_hooks.h"
#include "ombrel/services/browser_info.h"
#include "ombrel/services/os_version.h"
#include "ombrel/services/url_routines.h"
#include "ombrel/services/mdi_children.h"
#include "ombrel/services/win_text.h"

namespace Ombrel {

namespace {
constexpr WPARAM kRepaintViewer = 31;
constexpr LPARAM kCommandHelp = -4, kCommandOptions = -1, kCommandMenu = 0, kCommandShowMenu = 1024;
constexpr UINT kHostReloadPictures = 221;
}  // namespace

THookViewer* TFormExtension::TopViewer() const {
  return dynamic_cast<THookViewer*>(renderer_.ViewerOfWindow(ini_.FormApi().TopMdiChildHandle()));
}

TToolbarMenuState TFormExtension::MenuState() const {
  TToolbarMenuState state;
  auto& api = ini_.FormApi();
  state.UseVarnHtml = ini_.FUseVarnHtml.Value;
  const std::u16string kv = api.BaseDir() + u"Renderer.kv";
  state.RendererKv = GetFileAttributesW(StrTools::W(kv)) != INVALID_FILE_ATTRIBUTES;
  state.TopHasViewer = TopViewer() != nullptr;
  if (auto* children = api.MdiChildren()) {
    state.FocusInActiveChild = children->IsMainMdiChildFocused();
    state.NoActiveChild = children->ActiveChild() == nullptr;
  }
  state.UseVarnFixed = ini_.FUseVarnHtml.OverrideFlag != ovrNone;
  state.PrintHeaders = ini_.FPrintHeaders.Value;
  return state;
}

void TFormExtension::ShowToolbarMenu() {
  HWND form = ini_.FormApi().FormHandle();
  const TButtonMenuList* texts = ini_.VarnHelp() ? &ini_.VarnHelp()->ButtonMenu() : nullptr;
  HMENU menu = BuildToolbarMenu(
      MenuState(), [texts](UINT id) { return texts ? texts->GetItemCaption(static_cast<int>(id)) : std::u16string(); });
  if (!menu) return;
  POINT at{};
  GetCursorPos(&at);
  const UINT chosen = static_cast<UINT>(
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN, at.x, at.y, 0, form, nullptr));
  DestroyMenu(menu);
  if (chosen) MenuCommand(chosen);
  if (HWND top = ini_.FormApi().TopMdiChildHandle())
    RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void TFormExtension::MenuCommand(UINT id) {
  HWND form = ini_.FormApi().FormHandle();
  THookViewer* viewer = TopViewer();
  switch (id) {
    case 1025:
    case 1026:
      if (viewer) viewer->ZoomBy(id == 1025);
      break;
    case 1027: ini_.SwitchPrintHeaders(); break;
    case 1028:
      if (viewer) viewer->PrintDocument();
      break;
    case 1029:
      if (viewer) PostMessageW(viewer->ParentWindow(), WM_COMMAND, kHostReloadPictures, 0);
      break;
    case 1030:
      // The shortcut's own wipe, which tells how it went.
      if (viewer) viewer->WipeCache();
      break;
    case 1031: ini_.SetOptions(form, 0); break;
    case 1032: ini_.ShowHelp(form, u""); break;
    case 1033: ini_.SwitchVarn(); break;
    case 1034: About(); break;
    default: break;
  }
}

void TFormExtension::About() {
  TVarnHelp* help = ini_.VarnHelp();
  auto text = [help](const char16_t* name) { return help ? help->Text(name) : std::u16string(); };
  OmbrelDialogs::TAboutTexts texts;
  texts.Caption = help ? help->ButtonMenu().GetItemCaption(1034) : u"";
  texts.ModuleName = ini_.FVarnModuleName;
  texts.FileVersion = ini_.FVarnFileVersion;
  texts.LegalCopyright = ini_.FLegalCopyright;
  texts.ProductName = ini_.FVarnProductName;
  texts.LabelUpdate = text(u"LabelUpdate");
  texts.UrlUpdate = text(u"UrlUpdate");
  texts.LabelAddress = text(u"LabelAddress");
  texts.UrlAddress = text(u"UrlAddress");
  std::u16string clicked;
  OmbrelDialogs::ShowAboutDialog(&ini_.FormApi(), texts, clicked);
  if (clicked.empty()) return;
  auto& api = ini_.FormApi();
  if (clicked == texts.LabelAddress) {
    const std::u16string body = StrTools::GetOsVersionText(false, true, true, true) + u"\r\n" + api.VerStr() + u"\r\n" +
                                BrowserInfo::GetBrowserVersionText() + u"\r\n\r\n";
    api.CreateNewMessage(ReadWebData::ParseMailToUrl(texts.UrlAddress).Address,
                         texts.ModuleName + u" " + texts.FileVersion, body, u"", u"");
  } else if (clicked == texts.LabelUpdate) {
    ini_.CheckUpdate();
  }
}

LRESULT TFormExtension::FormProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto& api = ini_.FormApi();
  switch (message) {
    case WM_DESTROY:
      if (api.FrameHandle()) ShowWindow(api.FrameHandle(), SW_HIDE);
      break;
    case WM_MENUSELECT: {
      const UINT id = LOWORD(wparam);
      if (HIWORD(wparam) == 0xFFFF && id == 0) {
        api.SetStatusMessage(sbsLong, u"");
      } else if (id >= kFirstMenuItem && id <= kLastMenuItem && ini_.VarnHelp()) {
        api.SetStatusMessage(sbsLong, ini_.VarnHelp()->ButtonMenu().GetItemHint(static_cast<int>(id)));
      }
      break;
    }
    case WM_FM_INIT: {
      RECT client{};
      GetClientRect(window, &client);
      form_host_ = std::make_unique<OmbrelHost::TBrowserHost>(window, client);
      break;
    }
    case WM_FM_SHOW:
      if (ini_.Initialize() && form_host_) form_host_->Initialize(false);
      break;
    case WM_FM_COMMAND:
      if (lparam == kCommandHelp) ini_.ShowHelp(api.FormHandle(), u"");
      else if (lparam == kCommandOptions) ini_.SetOptions(api.FormHandle(), 0);
      else if (lparam == kCommandMenu) MenuCommand(LOWORD(wparam));
      else if (lparam == kCommandShowMenu) ShowToolbarMenu();
      break;
    case WM_FM_EVENT:
      if (wparam == kRepaintViewer)
        if (THookViewer* viewer = TopViewer()) InvalidateRect(viewer->BrowserWindow(), nullptr, TRUE);
      break;
    case WM_FM_CLOSE: form_host_.reset(); break;
    default: break;
  }
  return 0;
}

}  // namespace Ombrel
