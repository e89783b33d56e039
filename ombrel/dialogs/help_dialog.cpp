/*
 * Runs the help window: a modal dialog around a browser of its own. ShowHelpDialog stores the page
 * address and passes the dialog to RunModal; showing it sizes the window and creates the browser,
 * and the page load is posted so that it runs from the message loop. After that the browser's
 * callbacks drive the dialog: file requests are resolved against the shown page's folder, keys
 * become paging, zoom or find, and link clicks go to the options, printing, the update check or
 * the host. FBrowserHost is null until the first show, so the methods reached from window messages
 * test it before use.
 */
#include "ombrel/dialogs/help_dialog.h"

#include "base/ascii_case.h"
#include "ombrel/controls/colored_grip.h"
#include "ombrel/dialogs/options_dialog.h"
#include "ombrel/services/url_routines.h"
#include "platform/components/ext_controls.h"
#include "platform/components/panels.h"

namespace {
// The find dialog's header turns FindText into the system's name: its own
// text is read here, before the name is freed for the browser host's.
std::wstring FindDialogText(const comp::TFindDialog& d) { return d.FindText(); }
}  // namespace
#undef FindText

namespace OmbrelDialogs {

namespace {

// Bits of TShiftState as HelpKeyPress tests them. Its mask also keeps bit 2, so a key with that
// bit set matches neither the plain nor the Ctrl case.
constexpr OmbrelHost::TShiftState kShift = 1, kCtrl = 4;
// Taken from the WM_APP range, which Windows leaves to applications, so it can't collide with a
// system message.
constexpr UINT kLoadPage = WM_APP + 1;

}  // namespace

std::u16string MailToText(const std::u16string& label, const std::u16string& address) {
  return u"mailto:\"" + label + u"\" <" + address + u">";
}

// The ini is kept by reference and must outlive the dialog; the context is copied. A null
// context.Config aborts in the base constructor, before this body runs.
THelpDialog::THelpDialog(Ombrel::TVarnIni& ini, const TMessageContext& context, THelpSeams seams)
    : TKVDialog(context.Config), FVarnIni(ini), FContext(context), FSeams(std::move(seams)) {
  // The base form's WM_GETMINMAXINFO handler limits maximising to the owner's rectangle for
  // windows with a sizing frame, so this border style decides that too.
  SetBorderStyle(comp::TFormBorderStyle::bsSizeable);
  SetBorderIcons(comp::biSystemMenu | comp::biMaximize);
  SetClientSize(624, 446);
  Font().SetName(L"Tahoma");
  Font().SetSize(8);
  sbStatus = new OmbrelControls::TColoredGrip(this);
  sbStatus->SetParent(this);
  sbStatus->SetHeight(16);
  sbStatus->SetSimplePanel(true);
  sbStatus->SetAlign(comp::TAlign::alBottom);
  // The browser's window lives in this panel, which fills what the status bar leaves; WM_SIZE
  // passes the panel's rectangle on to the browser.
  pnBrowser = NewPlainPanel(this, comp::TAlign::alClient);
  FFindDialog = new comp::TFindDialog(this);
  // Centres the find dialog over the help window: with the help window from 100 to 700 and a find
  // dialog 400 wide, left becomes 100 + (600 - 400) / 2 = 200.
  FFindDialog->OnShow = [this](comp::TObject*) {
    RECT self, find;
    if (!FFindDialog->Handle() || !GetWindowRect(Handle(), &self) || !GetWindowRect(FFindDialog->Handle(), &find))
      return;
    int fw = find.right - find.left, fh = find.bottom - find.top;
    SetWindowPos(FFindDialog->Handle(), nullptr, self.left + (self.right - self.left - fw) / 2,
                 self.top + (self.bottom - self.top - fh) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  };
  FFindDialog->OnFind = [this](comp::TObject*) { Find(); };
  // Bringing the help window to the front raises WM_ACTIVATE, which puts the focus back into the
  // document.
  FFindDialog->OnClose = [this](comp::TObject*) {
    if (HandleAllocated()) SetForegroundWindow(Handle());
  };
}

THelpDialog::~THelpDialog() {
  // Before the panel's window, which the control lives in, goes.
  FBrowserHost.reset();
}

// Takes three quarters of the owner's width and five eighths of its height, dividing before
// multiplying: 1000 by 805 gives 750 by 500. The position stays, since the base form centres
// later; without an owner the constructor's size stays too.
void THelpDialog::PlaceDialog() {
  RECT owner;
  if (!ParentHandle() || !GetWindowRect(ParentHandle(), &owner)) return;
  int w = owner.right - owner.left, h = owner.bottom - owner.top;
  SetBounds(Left(), Top(), (w / 4) * 3, (h / 8) * 5);
}

// The order matters: the browser is created for the panel's new size, and the base form centres
// the window by the size it has by then.
void THelpDialog::DoShow() {
  PlaceDialog();
  CreateBrowser();
  TKVDialog::DoShow();
}

void THelpDialog::CreateBrowser() {
  // A second show keeps the browser and the page it holds.
  if (FBrowserHost) return;
  RECT client = pnBrowser->ClientRect();
  FBrowserHost = std::make_unique<OmbrelHost::TBrowserHost>(pnBrowser->Handle(), client, FSeams.Backend, FSeams.Host);
  OmbrelHost::TBrowserHost& host = *FBrowserHost;
  host.SetBodyFont(FVarnIni.FFontName.Value, webctl::Variant(static_cast<int32_t>(FVarnIni.FFontSize.Value)));
  host.SetEnableMediaAccess(true);
  host.SetEnableScriptContent(true);
  host.FilesOnly = true;
  host.PrintSetup = true;
  // Claims each context menu click as handled and shows nothing in its place.
  host.OnContextMenuClick = [](const std::u16string&, const std::u16string&, const std::u16string&,
                               const std::u16string&, POINT, bool& handled) { handled = true; };
  host.OnFileRequest = [this](const std::u16string& url, const std::u16string&, std::u16string& source) {
    HelpFileRequest(url, source);
  };
  host.OnKeyPress = [this](int32_t key, OmbrelHost::TShiftState shift, bool& handled) {
    HelpKeyPress(key, shift, handled);
  };
  host.OnLinkClick = [this](const std::u16string& url, const std::u16string& label, bool is_file,
                            OmbrelHost::TMouseEvent event,
                            bool& handled) { HelpLinkClick(url, label, is_file, event, handled); };
  // The loaded page takes the focus, so paging and find keys reach it without a click.
  host.OnPageCompletion = [this](const std::u16string&, bool) { FocusDocument(); };
  // No address tips for unknown schemes, files and scripts.
  auto no_tip = [](const std::u16string& url) {
    int scheme = ReadWebData::UrlScheme(url);
    return scheme == -1 || scheme == 5 || scheme == 9;
  };
  // no_tip is captured by value, because the callbacks run after this method's local is gone.
  host.OnSetUrlToolTip = [no_tip](std::u16string& url, bool&, bool&, bool& skip) { skip = no_tip(url); };
  host.OnClearUrlToolTip = [no_tip](std::u16string& url, bool& skip) { skip = no_tip(url); };
  if (!host.Initialize(false)) return;  // the window stays empty
  // Loaded from the dialog's own loop, once the window is up.
  PostMessageW(Handle(), kLoadPage, 0, 0);
}

// An address set by SetHelpFileUrl wins; otherwise the ini's help file is loaded.
void THelpDialog::LoadPage() {
  if (!FBrowserHost) return;
  std::u16string page = FHelpFileUrl;
  if (page.empty() && FVarnIni.VarnHelp()) page = FVarnIni.VarnHelp()->HelpFile();
  FBrowserHost->LoadFile(page);
}

void THelpDialog::HelpFileRequest(const std::u16string& url, std::u16string& source_file) {
  if (ascii_starts_nocase(url, u"varn://") || !FBrowserHost || !FBrowserHost->WebBrowser()) return;
  std::u16string shown = ReadWebData::UrlToLocalPath(FBrowserHost->WebBrowser()->LocationUrl());
  // Both separators count. A path with neither gives an empty folder, and the request is passed on
  // as it stands.
  size_t slash = shown.find_last_of(u"\\/");
  std::u16string folder = slash == std::u16string::npos ? std::u16string() : shown.substr(0, slash + 1);
  source_file = folder + url;
}

// Each key is marked handled before it is looked at, so keys without an action here count as dealt
// with as well.
void THelpDialog::HelpKeyPress(int32_t key, OmbrelHost::TShiftState shift, bool& handled) {
  handled = true;
  // Letters are folded to upper case, so one case label serves both forms: 'f' is 102 and becomes
  // 70, 'F'.
  if (key >= 'a' && key <= 'z') key -= 32;
  // Ctrl with a letter may arrive as its control character.
  if ((shift & kCtrl) && key >= 1 && key <= 26) key += 'A' - 1;
  // By now Ctrl+F that arrived as 6 is 6 + 64 = 70, 'F'. Escape, 27, lies just past that range and
  // stays itself. Dropping the other state bits lets the cases below compare mods exactly.
  OmbrelHost::TShiftState mods = shift & (kShift | 2 | kCtrl);
  switch (key) {
    case VK_ESCAPE:
      // The first Escape closes a visible find dialog, the next one the help window. PostClose
      // lets this browser callback return before the window closes.
      if (FFindDialog->Handle() && IsWindowVisible(FFindDialog->Handle()))
        SendMessageW(FFindDialog->Handle(), WM_CLOSE, 0, 0);
      else PostClose();
      return;
    case ' ':
      if (mods == 0) FBrowserHost->PageDown();
      else if (mods == kCtrl) FBrowserHost->PageUp();
      return;
    case '*':
    case '<': FBrowserHost->ZoomIn(); return;
    case '/':
    case '>': FBrowserHost->ZoomOut(); return;
    case 'F':
      if (mods == kCtrl) StartFind(false);
      return;
    case 'G':
      // Tests the Ctrl bit alone, so Ctrl+Shift+G repeats the search too, while F needs Ctrl and
      // no other modifier.
      if (mods & kCtrl) StartFind(true);
      return;
    default: return;
  }
}

// The tests run from the special to the general: internal addresses, files, mail, the update
// address, and at last the host's link handler for what remains. Without that handler, mail and
// ordinary links do nothing.
void THelpDialog::HelpLinkClick(const std::u16string& url, const std::u16string& label, bool is_file,
                                OmbrelHost::TMouseEvent event, bool& handled) {
  // Other mouse events leave handled as the caller set it.
  if (event != OmbrelHost::TMouseEvent::meClick) return;
  handled = true;
  if (ascii_equal_nocase(url, u"varn://varnini/")) {
    FVarnIni.SetOptions(Handle(), 0);
  } else if (url == u"varn://varnprint/") {
    FBrowserHost->Print();
  } else if (is_file) {
    handled = false;  // followed inside the help window
  } else if (ReadWebData::IsMailToUrl(url)) {
    if (FDlgConfig->OnLinkClick) FDlgConfig->OnLinkClick(MailToText(label, ReadWebData::MailToAddress(url)));
  } else if (FContext.Text && url == FContext.Text(u"UrlUpdate")) {
    // The update link is known by its address, which must equal the interface text UrlUpdate
    // exactly.
    FVarnIni.CheckUpdate();
  } else if (FDlgConfig->OnLinkClick) {
    FDlgConfig->OnLinkClick(url);
  }
}

// The browser, the document and its body may each be missing, for instance before a page has
// loaded; then the focus stays where it is.
void THelpDialog::FocusDocument() {
  if (!FBrowserHost) return;
  if (auto doc = FBrowserHost->GetDocument())
    if (auto body = doc->Body()) FBrowserHost->SetElementFocus(body);
}

// With again set, the search repeats with the text and options the find dialog still holds and no
// dialog opens. Otherwise the page's selection becomes the search text; an empty selection keeps
// the previous one.
void THelpDialog::StartFind(bool again) {
  if (!FBrowserHost) return;
  if (again) {
    Find();
    return;
  }
  std::u16string selected = FBrowserHost->SelectedText();
  if (!selected.empty()) FFindDialog->SetFindText(Wide(selected));
  FFindDialog->Execute(FBrowserHost->BrowserHandle() ? FBrowserHost->BrowserHandle() : Handle());
}

void THelpDialog::Find() {
  if (!FBrowserHost) return;
  comp::TFindOptions o = FFindDialog->Options();
  // Match case is 1, whole word 2, and 4 means upwards, set when frDown is absent: a
  // case-sensitive search upwards gives 1 + 4 = 5.
  int flags = ((o & comp::frMatchCase) ? 1 : 0) | ((o & comp::frWholeWord) ? 2 : 0) | ((o & comp::frDown) ? 0 : 4);
  std::wstring text = FindDialogText(*FFindDialog);
  FBrowserHost->FindText(std::u16string(text.begin(), text.end()), u"", flags);
}

void THelpDialog::WndProc(comp::TMessage& m) {
  switch (m.Msg) {
    case kLoadPage: LoadPage(); return;
    case WM_SIZE:
      // The base form goes first, so that the panel has its new size when ClientRect is read.
      TKVDialog::WndProc(m);
      if (FBrowserHost) FBrowserHost->ResizeBrowser(pnBrowser->ClientRect());
      return;
    case WM_ACTIVATE:
      TKVDialog::WndProc(m);
      // Only gaining the activation moves the focus; losing it must not pull the focus back.
      if (LOWORD(m.WParam) != WA_INACTIVE) FocusDocument();
      return;
    default: TKVDialog::WndProc(m);
  }
}

// RunModal releases the dialog, also after an exception, so the pointer must not be used once it
// returns.
int ShowHelpDialog(Ombrel::TVarnIni& ini, const TMessageContext& context, const std::u16string& url, THelpSeams seams) {
  if (!MayOpenDialogOver(context.Config, L"THelpDialog")) return 0;
  auto* dialog = new THelpDialog(ini, context, std::move(seams));
  dialog->SetHelpFileUrl(url);
  return RunModal(dialog);
}

}  // namespace OmbrelDialogs
