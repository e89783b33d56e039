/*
 * Puts the settings of a TVarnIni on a three-page form and hands them back when the user accepts.
 * The constructor runs Build, which creates and registers the controls, then LoadTexts and
 * LoadValues, which fill them; DoShow runs these two again. Edits stay in the controls until
 * CloseQuery has settled the modal result, and SaveValues follows on mrOk alone. Options fixed by
 * an ini file are disabled with the cause kept in FTags, from which PanelMouseMove and a one-shot
 * timer explain them at the mouse. The host look-up, folder browser, browser version and system
 * proxy go through TOptionsSeams and can be replaced.
 */
#include "ombrel/dialogs/options_dialog.h"

#include <algorithm>

#include "ombrel/controls/cust_btn_ctrl.h"
#include "ombrel/controls/edit_ex.h"
#include "ombrel/controls/flat_btn.h"
#include "ombrel/controls/hot_label.h"
#include "ombrel/controls/tooltip.h"
#include "ombrel/dialogs/options_rules.h"
#include "ombrel/services/browser_info.h"
#include "ombrel/services/file_tools.h"
#include "ombrel/services/font_names.h"
#include "ombrel/services/str_trim.h"
#include "ombrel/services/tidy_tools.h"
#include "ombrel/services/url_routines.h"
#include "ombrel/services/winsock_tools.h"
#include "platform/components/application.h"
#include "platform/components/common_controls.h"
#include "platform/components/ext_controls.h"
#include "platform/components/lists.h"
#include "platform/components/panels.h"
#include "platform/components/safe_format.h"
#include "platform/components/text_compare.h"

namespace OmbrelDialogs {

using Ombrel::TVarnIni;
using OmbrelControls::TCustCheckBox;

namespace {

// Copies unit by unit, which loses nothing because wchar_t on Windows is a UTF-16 unit like
// char16_t.
std::u16string U16(const std::wstring& s) { return std::u16string(s.begin(), s.end()); }

bool SameText(const std::u16string& a, const std::u16string& b) { return comp::compare_ignore_case(a, b) == 0; }

// Stops at three characters so that a drive root keeps its backslash: "C:\Temp\" becomes
// "C:\Temp", but "C:\" stays as it is.
std::u16string ExcludeTrailingBackslash(std::u16string s) {
  while (s.size() > 3 && s.back() == u'\\') s.pop_back();
  return s;
}

// Adds a backslash unless one is there already; an empty string becomes a single backslash.
std::u16string IncludeTrailingBackslash(const std::u16string& s) {
  return !s.empty() && s.back() == u'\\' ? s : s + u'\\';
}

TTriBox BoxState(const TCustCheckBox* box) {
  switch (box->CheckState()) {
    case OmbrelControls::TCheckBoxState::cbChecked: return TTriBox::ticked;
    case OmbrelControls::TCheckBoxState::cbGrayed: return TTriBox::grey;
    default: return TTriBox::unticked;
  }
}

// The way back from BoxSecurity: the stored level becomes a tick state, where grey is the middle
// state of a three-state box.
void SetBoxState(TCustCheckBox* box, Ombrel::TSecurity security) {
  switch (SecurityToState(security)) {
    case TTriBox::ticked: box->SetCheckState(OmbrelControls::TCheckBoxState::cbChecked); break;
    case TTriBox::grey: box->SetCheckState(OmbrelControls::TCheckBoxState::cbGrayed); break;
    default: box->SetCheckState(OmbrelControls::TCheckBoxState::cbUnchecked); break;
  }
}

// LoadValues and SaveValues must use the same pair of conversions, or an untouched box would count
// as changed in Modified.
Ombrel::TSecurity BoxSecurity(const TCustCheckBox* box) {
  return static_cast<Ombrel::TSecurity>(StateToSecurity(BoxState(box)));
}

// The control at a point of parent's client area, disabled ones included,
// at the deepest level.
comp::TControl* ControlAt(comp::TWinControl* parent, POINT p) {
  // Later children are tried first, so where siblings overlap the one added last wins. Hidden ones
  // are passed over, but disabled ones count, since those are the ones whose tips are wanted.
  for (int i = parent->ControlCount() - 1; i >= 0; --i) {
    comp::TControl* c = parent->Controls(i);
    if (!c->Visible()) continue;
    RECT r{c->Left(), c->Top(), c->Left() + c->Width(), c->Top() + c->Height()};
    if (!PtInRect(&r, p)) continue;
    if (auto* w = dynamic_cast<comp::TWinControl*>(c); w && w->ControlCount() > 0) {
      // Child positions are relative to their parent, so the point is shifted by the child's
      // corner before the search goes deeper. If nothing lies there, the container itself is the
      // answer.
      POINT inner{p.x - c->Left(), p.y - c->Top()};
      if (comp::TControl* deeper = ControlAt(w, inner)) return deeper;
    }
    return c;
  }
  return nullptr;
}

// The form's own captions, which the interface texts replace.
std::wstring DesignCaption(const char16_t* name) {
  static const struct {
    const char16_t* name;
    const wchar_t* caption;
  } kCaptions[] = {
      {u"TimeoutCaption", L"&Timeout [s]"},
      {u"CacheDaysCaption", L"Cache-&days"},
      {u"CachePathCaption", L"Cache-&path"},
      {u"FontNameCaption", L"Font &name"},
      {u"ZoomCaption", L"&Zoom factor [%]"},
      {u"ClearTypeCaption", L"&ClearType"},
      {u"ActiveContentCaption", L"Active &content (scripts)"},
      {u"AllowFramesCaption", L"Allow &frames"},
      {u"RedirectionCaption", L"Re&direction"},
      {u"FraudChecksCaption", L"F&raud checks"},
      {u"BlacklistCheckCaption", L"B&lacklist checks"},
      {u"ExtensionCheckCaption", L"E&xtension checks"},
      {u"MailToCheckCaption", L"&MailTo checks"},
      {u"LocalIPAddressesCaption", L"Local &IP addresses"},
      {u"ProxyServerCaption", L"Use prox&y server"},
      {u"PageHeaderCaption", L"Page &header"},
      {u"PrinterSetupCaption", L"Printer &setup"},
      {u"DefaultPrintingCaption", L"Default HTML &printing"},
      {u"LoadWinSockCaption", L"Keep &WinSock loaded"},
      {u"ShortUrlInfoCaption", L"Short &URL info"},
  };
  // A plain search is enough for a table this short; a name that is not in it gives an empty
  // caption.
  for (const auto& c : kCaptions)
    if (std::u16string(c.name) == name) return c.caption;
  return L"";
}

}  // namespace

TOptionsSeams TOptionsSeams::Real() {
  TOptionsSeams s;
  s.BrowserMajorVersion = &BrowserInfo::GetBrowserMajorVersion;
  s.BrowseForFolder = [](HWND owner, const std::u16string& start) {
    return FileTools::BrowseForFolder(owner, start, u"");
  };
  s.LookUpHost = [](const std::u16string& host) {
    auto w = reinterpret_cast<const wchar_t*>(host.c_str());
    // Asks for the size first, then converts into a buffer of that size. The length is passed
    // explicitly, so no terminating zero is counted or written; an empty host gives an empty
    // string.
    std::string utf8(WideCharToMultiByte(CP_UTF8, 0, w, static_cast<int>(host.size()), nullptr, 0, nullptr, nullptr),
                     '\0');
    WideCharToMultiByte(CP_UTF8, 0, w, static_cast<int>(host.size()), utf8.data(), static_cast<int>(utf8.size()),
                        nullptr, nullptr);
    std::string name = WinSockTools::GetHostNameByAddr(utf8);
    // The answer comes back as UTF-8 and is widened in the same two steps; an empty name stays
    // empty, which CheckProxy takes as not found.
    std::wstring wide(MultiByteToWideChar(CP_UTF8, 0, name.data(), static_cast<int>(name.size()), nullptr, 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, name.data(), static_cast<int>(name.size()), wide.data(),
                        static_cast<int>(wide.size()));
    return U16(wide);
  };
  s.SystemProxy = &ReadWebData::GetSystemProxy;
  return s;
}

TOptionsDialog::TOptionsDialog(TVarnIni& ini, const TMessageContext& context, TOptionsSeams seams)
    : TKVDialog(context.Config), FVarnIni(ini), FContext(context), FSeams(std::move(seams)) {
  // Build must come first: the other two use the controls and the lists it fills.
  Build();
  LoadTexts();
  LoadValues();
}

// Without a text function every name gives an empty string, which LoadTexts treats as a reason to
// keep the design caption.
std::u16string TOptionsDialog::Text(const char16_t* name) const {
  return FContext.Text ? FContext.Text(name) : std::u16string();
}

void TOptionsDialog::ShowInfo(const char16_t* name) { OmbrelDialogs::ShowInfo(FContext, Text(name)); }

// A focus control ties the label to its option. SetOverrideState finds the label through it to
// grey both together, and LoadTexts uses it to tell labels from headings.
comp::TStaticText* TOptionsDialog::NewLabel(comp::TWinControl* page, int left, int top, int width,
                                            comp::TWinControl* focus) {
  auto* l = new comp::TStaticText(page);
  l->SetParent(page);
  l->SetBounds(left, top, width, 14);
  if (focus) l->SetFocusControl(focus);
  return l;
}

// Creation order matters in places: LoadTexts finds the pages by index and the headings by their
// order on the panel, so adding or moving either means changing its tables too.
void TOptionsDialog::Build() {
  SetBorderStyle(comp::TFormBorderStyle::bsSingle);
  SetBorderIcons(comp::biSystemMenu | comp::biHelp);
  SetClientSize(474, 348);

  comp::TPanel* pnButtons = NewPlainPanel(this, comp::TAlign::alBottom);
  pnButtons->SetHeight(40);
  pcOptions = new comp::TPageControl(this);
  pcOptions->SetParent(this);
  pcOptions->SetAlign(comp::TAlign::alClient);
  pcOptions->SetTabStop(true);
  auto page = [this](const wchar_t* caption) {
    auto* sheet = new comp::TTabSheet(pcOptions);
    sheet->SetPageControl(pcOptions);
    sheet->SetCaption(caption);
    comp::TPanel* panel = NewPlainPanel(sheet, comp::TAlign::alClient);
    // The move is watched on the panel because Windows passes mouse input over a disabled child
    // window to its parent, and the disabled options are the ones that need explaining.
    panel->OnMouseMove = [this, panel](comp::TObject*, comp::TShiftState, int x, int y) {
      PanelMouseMove(panel, x, y);
    };
    return panel;
  };
  pnDisplay = page(L"Display");
  pnSecurity = page(L"Security");
  pnVarious = page(L"Various");

  // Bold type and a missing focus control are what LoadTexts recognises a heading by, so both must
  // stay.
  auto heading = [this](comp::TWinControl* on, int left, int top, comp::TColor color, const wchar_t* caption) {
    comp::TStaticText* h = NewLabel(on, left, top, 200, nullptr);
    h->SetCaption(caption);
    h->Font().SetStyle(comp::fsBold);
    h->Font().SetColor(color);
    return h;
  };
  auto spin = [this](comp::TWinControl* on, int top, int min, int max, int step) {
    auto* s = new OmbrelControls::TSpinEdEx(on);
    s->SetParent(on);
    s->SetBounds(150, top, 60, 21);
    s->SetMinValue(min);
    s->SetMaxValue(max);
    s->SetIncrement(step);
    s->SetTabStop(true);
    return s;
  };
  auto edit = [](comp::TWinControl* on, int left, int top, int width) {
    auto* e = new OmbrelControls::TEditEx(on);
    e->SetParent(on);
    e->SetBounds(left, top, width, 21);
    e->SetTabStop(true);
    return e;
  };
  auto box = [](comp::TWinControl* on, int top, bool three_state) {
    auto* b = new TCustCheckBox(on);
    b->SetParent(on);
    b->SetBounds(28, top, 210, 17);
    b->SetAlignment(OmbrelControls::TLeftRight::taRightJustify);  // the box before its caption
    b->SetTabStop(true);
    if (three_state) b->SetAllowGrayed(true);
    return b;
  };
  // Registers the option for LoadTexts and gives it the design caption at once. With a label the
  // caption goes to the label, otherwise to the control itself, as for the check boxes. The key
  // selects the option's help text.
  auto option = [this](comp::TWinControl* control, comp::TStaticText* label, const char16_t* caption,
                       const std::u16string& key) {
    FOptionControls.push_back({control, label, caption, key});
    (label ? static_cast<comp::TWinControl*>(label) : control)->SetCaption(DesignCaption(caption));
  };
  // The label sits three pixels lower than its control, to line up with the text in it. Its left
  // 32 plus width 118 ends at 150, where the controls it describes begin.
  auto labelled = [&](comp::TWinControl* control, const char16_t* caption, const std::u16string& key) {
    option(control, NewLabel(control->Parent(), 32, control->Top() + 3, 118, control), caption, key);
  };

  // Display
  heading(pnDisplay, 16, 16, comp::clWindowText, L"Image Handling:");
  seTimeout = spin(pnDisplay, 37, 0, 999, 1);
  labelled(seTimeout, u"TimeoutCaption", u"MaxFetchTime");
  seCacheDays = spin(pnDisplay, 61, 0, 999, 1);
  labelled(seCacheDays, u"CacheDaysCaption", u"Cache-Days");
  edCachePath = edit(pnDisplay, 150, 85, 296);
  // The path cannot be typed; the key and mouse handlers below open the folder browser instead, so
  // that a new folder passes the check in BrowseCache.
  edCachePath->SetReadOnly(true);
  labelled(edCachePath, u"CachePathCaption", u"Cache-Path");
  heading(pnDisplay, 16, 160, comp::clWindowText, L"Default Font:");
  cbxFontName = new comp::TComboBox(pnDisplay);
  cbxFontName->SetParent(pnDisplay);
  cbxFontName->SetBounds(150, 181, 296, 21);
  cbxFontName->SetStyle(comp::TComboBoxStyle::csDropDownList);
  cbxFontName->SetTabStop(true);
  labelled(cbxFontName, u"FontNameCaption", u"DefaultFontName");
  // LoadValues narrows this range to 80 to 120 when the browser's major version is below 7.
  seZoom = spin(pnDisplay, 205, 10, 1000, 10);
  labelled(seZoom, u"ZoomCaption", u"Zoom");
  cbClearType = box(pnDisplay, 232, false);
  option(cbClearType, nullptr, u"ClearTypeCaption", u"ClearType");

  // Security
  heading(pnSecurity, 16, 16, comp::clRed, L"Risky Options:");
  hlReadMore = new OmbrelControls::THotLabel(pnSecurity);
  hlReadMore->SetParent(pnSecurity);
  hlReadMore->SetBounds(248, 16, 198, 14);
  hlReadMore->SetCaption(L"Read more");
  hlReadMore->SetAlignment(comp::TAlignment::taRightJustify);
  hlReadMore->SetLinkLabel(true);
  hlReadMore->Font().SetColor(comp::clBlue);
  hlReadMore->Font().SetStyle(comp::fsUnderline);
  hlReadMore->SetHotColor(comp::clRed);
  hlReadMore->OnClick = [this](comp::TObject*) {
    if (FDlgConfig->OnLinkClick) FDlgConfig->OnLinkClick(Text(u"ReadMoreUrl"));
  };
  cbActiveContent = box(pnSecurity, 40, false);
  option(cbActiveContent, nullptr, u"ActiveContentCaption", u"ActiveContent");
  cbAllowFrames = box(pnSecurity, 64, false);
  option(cbAllowFrames, nullptr, u"AllowFramesCaption", u"AllowFrames");
  cbRedirection = box(pnSecurity, 88, false);
  option(cbRedirection, nullptr, u"RedirectionCaption", u"Redirection");
  heading(pnSecurity, 16, 136, comp::clGreen, L"Security Options:");
  // The table holds the addresses of the member pointers, so that one loop can create the boxes
  // and store them. The three-state rows are those whose setting is a security level; the last is
  // a plain yes or no.
  struct Security {
    TCustCheckBox** box;
    comp::TStaticText** bypass;
    int top;
    bool three_state;
    const char16_t* caption;
    const char16_t* key;
  } security[] = {
      {&cbFraudChecks, &stFraudBypass, 160, true, u"FraudChecksCaption", u"WantFraudChecks"},
      {&cbBlacklistChecks, &stBlacklistBypass, 184, true, u"BlacklistCheckCaption", u"WantBlacklist"},
      {&cbExtensionChecks, &stExtensionBypass, 208, true, u"ExtensionCheckCaption", u"WarnFileExtensions"},
      {&cbMailToChecks, &stMailToBypass, 232, false, u"MailToCheckCaption", u"WarnMailToParams"},
  };
  for (const Security& s : security) {
    TCustCheckBox* b = *s.box = box(pnSecurity, s.top, s.three_state);
    option(b, nullptr, s.caption, s.key);
    // No focus control is given, so SetOverrideState does not grey this text along with the box.
    comp::TStaticText* bypass = *s.bypass = NewLabel(pnSecurity, 248, s.top + 1, 196, nullptr);
    bypass->SetAlignment(comp::TAlignment::taCenter);
    // BypassTextChanged looks the text up by its box, so a box missing from this map would go grey
    // without an explanation.
    FBypassTexts[b] = bypass;
    b->OnChanged = [this, b](comp::TObject*) { BypassTextChanged(b); };
  }

  // Various
  heading(pnVarious, 16, 16, comp::clWindowText, L"Addresses:");
  edLocalIPAddresses = edit(pnVarious, 150, 37, 296);
  labelled(edLocalIPAddresses, u"LocalIPAddressesCaption", u"LocalIPAddress");
  cbProxyState = box(pnVarious, 63, false);
  // Narrower than the other boxes: 28 + 138 ends at 166, just before the address field at 169,
  // while the usual width of 210 would run under it.
  cbProxyState->SetWidth(138);
  option(cbProxyState, nullptr, u"ProxyServerCaption", u"ProxyServer");
  edProxyServer = edit(pnVarious, 169, 61, 277);
  heading(pnVarious, 16, 96, comp::clWindowText, L"Printing:");
  edPageHeader = edit(pnVarious, 150, 117, 296);
  edPageHeader->SetMaxLength(40);
  // The %s in the key is replaced by the language code in LoadTexts, as the help for this option
  // depends on the language.
  labelled(edPageHeader, u"PageHeaderCaption", u"PageHeader_%s");
  cbPrinterSetup = box(pnVarious, 144, false);
  option(cbPrinterSetup, nullptr, u"PrinterSetupCaption", u"PrintSetup");
  cbDefaultPrinting = box(pnVarious, 168, false);
  option(cbDefaultPrinting, nullptr, u"DefaultPrintingCaption", u"DefaultPrinting");
  heading(pnVarious, 16, 200, comp::clWindowText, L"Other:");
  cbLoadWinSock = box(pnVarious, 224, false);
  option(cbLoadWinSock, nullptr, u"LoadWinSockCaption", u"LoadWinSock");
  cbShortUrlInfo = box(pnVarious, 248, false);
  option(cbShortUrlInfo, nullptr, u"ShortUrlInfoCaption", u"ShortInfo");

  // Buttons
  auto button = [pnButtons](int left, int width, int result) {
    auto* b = new OmbrelControls::TFlatBtn(pnButtons);
    b->SetParent(pnButtons);
    b->SetBounds(left, 5, width, 30);
    b->SetModalResult(result);
    b->SetTabStop(true);
    return b;
  };
  fbOk = button(63, 100, mrOk);
  fbOk->SetCaption(L"OK");
  // With mrNone a click gives no modal result, so asking for help leaves the dialog open.
  fbHelp = button(222, 30, mrNone);
  fbHelp->SetCaption(L"?");
  fbHelp->OnClick = [this](comp::TObject*) { ShowHelp(fbHelp, pcOptions->HelpKeyword(), false); };
  fbCancel = button(311, 100, mrCancel);
  fbCancel->SetCaption(L"Cancel");

  tmTooltip = new comp::TTimer(this);
  tmTooltip->SetEnabled(false);
  tmTooltip->OnTimer = [this](comp::TObject*) {
    // Switched off first, so that one schedule gives one tip.
    tmTooltip->SetEnabled(false);
    auto* control = dynamic_cast<comp::TWinControl*>(FToolTipControl);
    // The pending control and text are taken out and cleared before ShowHelp, so a mouse move that
    // arrives meanwhile finds nothing pending. A pending control that is not a TWinControl, or
    // none at all, shows nothing.
    std::wstring text = FToolTipText;
    FToolTipControl = nullptr;
    FToolTipText.clear();
    if (control) ShowHelp(control, text, true);
  };

  // Events of the controls with their own behaviour.
  edCachePath->OnKeyPress = [this](comp::TObject*, wchar_t& key) {
    // Return and Escape pass through for the dialog's own use. Another character opens the folder
    // browser and is then swallowed by setting the key to 0.
    if (key == VK_RETURN || key == VK_ESCAPE) return;
    BrowseCache();
    key = 0;
  };
  edCachePath->OnMouseUp = [this](comp::TObject*, comp::TMouseButton button, comp::TShiftState, int, int) {
    if (button == comp::TMouseButton::mbLeft) BrowseCache();
  };
  edCachePath->OnChange = [this](comp::TObject*) {
    // The path turns grey or normal with the text itself, so picking a folder in place of the
    // roaming cache also restores the normal colour.
    edCachePath->Font().SetColor(IsRoamingCache() ? comp::clGrayText : comp::clWindowText);
  };
  // The two handlers form a pair: the flag set while the list is down must be cleared when it
  // closes, or it would stay in force.
  cbxFontName->OnDropDown = [this](comp::TObject*) { SetDontClose(true); };
  cbxFontName->OnCloseUp = [this](comp::TObject*) { SetDontClose(false); };
  cbClearType->OnChanged = [this](comp::TObject* sender) {
    // Compares with the stored value, so loading the setting or putting the tick back to what it
    // was shows no hint.
    if (sender && cbClearType->Checked() != FVarnIni.FClearType.Value) ShowInfo(u"RestartHint");
  };
  cbProxyState->OnChanged = [this](comp::TObject*) { ProxyStateChanged(); };
  edProxyServer->OnChange = [this](comp::TObject*) { ProxyTextChanged(); };
  edProxyServer->OnEnter = [this](comp::TObject*) { ProxyEntered(); };
  edProxyServer->OnKeyPress = [this](comp::TObject*, wchar_t&) {
    // With the hint in the field everything is selected first, so that the typed character
    // replaces the hint instead of joining it.
    if (edProxyServer->Text() == Wide(Text(u"ProxyHint"))) edProxyServer->SelectAll();
  };
  cbLoadWinSock->OnChanged = [this](comp::TObject* sender) {
    if (sender) LoadWinSockChanged();
  };
}

// Captions are replaced one at a time and an empty text is skipped. An exception ends the work at
// that point: captions already replaced keep their new text and the rest stay as they were.
void TOptionsDialog::LoadTexts() {
  try {
    for (const TOptionControl& o : FOptionControls) {
      std::wstring caption = Wide(Text(o.caption_name));
      if (o.label) {
        if (!caption.empty()) o.label->SetCaption(caption);
      } else if (!caption.empty()) {
        o.control->SetCaption(caption);
      }
      // The key is copied because the registered one has to keep its %s for the next call. With
      // the language code "en" the copy becomes "PageHeader_en"; a configuration that is no
      // TKVFormApi gives an empty code.
      std::u16string key = o.key;
      if (key == u"PageHeader_%s")
        key = comp::safe_format(key, {dynamic_cast<KVTools::TKVFormApi*>(FDlgConfig)
                                          ? static_cast<KVTools::TKVFormApi*>(FDlgConfig)->LanguageCode()
                                          : std::u16string()});
      // The plain caption serves as the help's title, where an accelerator mark would show as a
      // stray character.
      std::u16string plain = StrTools::StripAccelerator(U16(caption));
      if (FContext.HintRtf) o.control->SetHelpKeyword(Wide(FContext.HintRtf(key, plain)));
      if (o.label) o.label->SetHelpKeyword(L"");
    }
    // The address field is not registered as an option of its own, so it borrows the help of its
    // check box; this must follow the loop that sets it.
    edProxyServer->SetHelpKeyword(cbProxyState->HelpKeyword());
    // PanelMouseMove schedules these texts with an empty tip text, so what is explained there
    // comes from this help keyword.
    for (auto& [box, bypass] : FBypassTexts) bypass->SetHelpKeyword(Wide(Text(u"AllowBypassHint")));
    pcOptions->SetHelpKeyword(Wide(Text(u"OptionsHelpHint")));
    const char16_t* tabs[] = {u"DisplayTab", u"SecurityTab", u"VariousTab"};
    // The names stand in the order in which Build creates the pages.
    for (int i = 0; i < 3; ++i)
      if (!Text(tabs[i]).empty()) pcOptions->Pages(i)->SetCaption(Wide(Text(tabs[i])));
    struct Heading {
      comp::TWinControl* panel;
      int index;
      const char16_t* name;
    } headings[] = {{pnDisplay, 0, u"ImageHandlingCaption"}, {pnDisplay, 1, u"DefaultFontCaption"},
                    {pnSecurity, 0, u"RiskyOptionsCaption"}, {pnSecurity, 1, u"SecurityOptionsCaption"},
                    {pnVarious, 0, u"AddressesCaption"},     {pnVarious, 1, u"PrintingCaption"},
                    {pnVarious, 2, u"OtherCaption"}};
    for (const Heading& h : headings) {
      int seen = 0;
      for (int i = 0; i < h.panel->ControlCount(); ++i) {
        auto* s = dynamic_cast<comp::TStaticText*>(h.panel->Controls(i));
        // Skips option labels, which have a focus control, and the bypass texts, which are not
        // bold. What remains are the headings.
        if (!s || s->FocusControl() || !(s->Font().Style() & comp::fsBold)) continue;
        // The count goes up for each heading, also when its text is missing, so the index stays
        // right. Index 2 on the third page is thus the third heading made there, "Other:".
        if (seen++ == h.index && !Text(h.name).empty()) s->SetCaption(Wide(Text(h.name)));
      }
    }
    if (!Text(u"ReadMoreLink").empty()) hlReadMore->SetCaption(Wide(Text(u"ReadMoreLink")));
    hlReadMore->SetHint(Wide(Text(u"ReadMoreUrl")));
    if (!Text(u"ButtonOkText").empty()) fbOk->SetCaption(Wide(Text(u"ButtonOkText")));
    if (!Text(u"ButtonCancelText").empty()) fbCancel->SetCaption(Wide(Text(u"ButtonCancelText")));
  } catch (...) {
    // A missing text leaves the design caption.
  }
}

// Enables a control only while no ini file overrides its option, and greys the labels that point
// to it as well. The flag is kept so that PanelMouseMove can later name the file that fixed the
// value.
void TOptionsDialog::SetOverrideState(comp::TWinControl* control, int flag) {
  FTags[control] = flag;
  bool enabled = flag == Ombrel::ovrNone;
  control->SetEnabled(enabled);
  comp::TWinControl* panel = control->Parent();
  if (!panel) return;
  for (int i = 0; i < panel->ControlCount(); ++i)
    if (auto* s = dynamic_cast<comp::TStaticText*>(panel->Controls(i)); s && s->FocusControl() == control)
      s->SetEnabled(enabled);
}

// A control without an entry gives 0, so callers need not know whether it belongs to an option.
int TOptionsDialog::Tag(const comp::TControl* control) const {
  auto it = FTags.find(control);
  return it == FTags.end() ? 0 : it->second;
}

void TOptionsDialog::LoadValues() {
  FLoading = true;
  TVarnIni& v = FVarnIni;
  auto check = [this](TCustCheckBox* box, const Ombrel::TBoolOption& o) {
    box->SetChecked(o.Value);
    SetOverrideState(box, o.OverrideFlag);
  };
  // The box gets its state first, since the bypass text is chosen from that state.
  auto security = [this](TCustCheckBox* box, const Ombrel::TSecOption& o) {
    SetBoxState(box, o.Value);
    BypassTextChanged(box);
    SetOverrideState(box, o.OverrideFlag);
  };
  seTimeout->SetValue(v.FTimeoutSeconds.Value);
  SetOverrideState(seTimeout, v.FTimeoutSeconds.OverrideFlag);
  seCacheDays->SetValue(v.FCacheDays.Value);
  SetOverrideState(seCacheDays, v.FCacheDays.OverrideFlag);
  // A roaming cache is shown, marked and grey, and never written back.
  edCachePath->SetText(Wide(v.FRoamCache.empty() ? v.FCachePath.Value : v.FRoamCache + u" (roaming)"));
  edCachePath->Font().SetColor(IsRoamingCache() ? comp::clGrayText : comp::clWindowText);
  SetOverrideState(edCachePath, v.FCachePath.OverrideFlag);
  check(cbClearType, v.FClearType);
  // Without the function the version counts as 0, which leaves ClearType open to change and gives
  // the narrow zoom range below.
  int major = FSeams.BrowserMajorVersion ? FSeams.BrowserMajorVersion() : 0;
  if (major > 8) {
    cbClearType->SetEnabled(false);
    // The tag -1 marks a box disabled by the browser version, not by an ini file; PanelMouseMove
    // then shows FClearTypeHint. This has to follow the check call above, which sets both the tag
    // and the enabled state from the override flag.
    FTags[cbClearType] = -1;
    FClearTypeHint = Wide(Text(u"ClearTypeHint"));
    cbClearType->SetHint(FClearTypeHint);
  }
  comp::TStringList families;
  StrTools::GetFontFamilies(&families);
  std::vector<std::wstring> names;
  for (int i = 0; i < families.Count(); ++i) names.push_back(Wide(families[i]));
  // Sorted without regard to case before the list is filled, so the item index found below refers
  // to the final order.
  std::sort(names.begin(), names.end(),
            [](const std::wstring& a, const std::wstring& b) { return comp::compare_ignore_case(U16(a), U16(b)) < 0; });
  cbxFontName->SetItems(names);
  int font = cbxFontName->IndexOf(Wide(v.FFontName.Value));
  // A stored font missing from the list is replaced by the combo box's own font. If that is
  // missing too, the index is -1, and Modified and SaveValues then leave the font alone.
  if (font < 0) font = cbxFontName->IndexOf(cbxFontName->Font().Name());
  cbxFontName->SetItemIndex(font);
  SetOverrideState(cbxFontName, v.FFontName.OverrideFlag);
  if (major < 7) {
    // The range is narrowed before the value goes in, so the control has its final limits when it
    // receives the stored zoom.
    seZoom->SetMinValue(80);
    seZoom->SetMaxValue(120);
  }
  seZoom->SetValue(v.FZoomValue.Value);
  SetOverrideState(seZoom, v.FZoomValue.OverrideFlag);

  check(cbActiveContent, v.FActiveContent);
  check(cbAllowFrames, v.FAllowFrames);
  check(cbRedirection, v.FRedirection);
  security(cbFraudChecks, v.FWantFraudChecks);
  security(cbBlacklistChecks, v.FWantBlacklist);
  security(cbExtensionChecks, v.FWarnExtensions);
  check(cbMailToChecks, v.FWarnMailToParams);

  edLocalIPAddresses->SetText(Wide(v.FLocalIPAddresses.Value));
  SetOverrideState(edLocalIPAddresses, v.FLocalIPAddresses.OverrideFlag);
  check(cbProxyState, v.FProxyState);
  edProxyServer->SetText(Wide(v.FProxyServer.Value));
  SetOverrideState(edProxyServer, v.FProxyServer.OverrideFlag);
  // Runs after both the tick and the address are set, to bring them into line: a ticked box with
  // an empty address shows the hint.
  ProxyStateChanged();
  edPageHeader->SetText(Wide(v.FPageHeader.Value));
  SetOverrideState(edPageHeader, v.FPageHeader.OverrideFlag);
  check(cbPrinterSetup, v.FPrintSetup);
  check(cbDefaultPrinting, v.FDefaultPrinting);
  check(cbLoadWinSock, v.FLoadWinSock);
  check(cbShortUrlInfo, v.FShortUrlInfo);
  FLoading = false;
}

// Copies each control into its option through the TVarnIni setters, which take the old option
// along with the new value. CloseQuery calls this last, once nothing can send the user back to the
// dialog.
void TOptionsDialog::SaveValues() {
  TVarnIni& v = FVarnIni;
  v.FTimeoutSeconds = TVarnIni::SetIntOption(v.FTimeoutSeconds, seTimeout->Value());
  v.FCacheDays = TVarnIni::SetIntOption(v.FCacheDays, seCacheDays->Value());
  // The roaming path is shown with a suffix; written back, the suffix would become part of the
  // folder name.
  if (!IsRoamingCache()) v.FCachePath = TVarnIni::SetStrOption(v.FCachePath, U16(edCachePath->Text()));
  v.FClearType = TVarnIni::SetBoolOption(v.FClearType, cbClearType->Checked());
  int font = cbxFontName->ItemIndex();
  // With nothing selected the stored font name is kept.
  if (font >= 0) v.FFontName = TVarnIni::SetStrOption(v.FFontName, U16(cbxFontName->Item(font)));
  v.FZoomValue = TVarnIni::SetIntOption(v.FZoomValue, seZoom->Value());
  v.FActiveContent = TVarnIni::SetBoolOption(v.FActiveContent, cbActiveContent->Checked());
  v.FAllowFrames = TVarnIni::SetBoolOption(v.FAllowFrames, cbAllowFrames->Checked());
  v.FRedirection = TVarnIni::SetBoolOption(v.FRedirection, cbRedirection->Checked());
  v.FWantFraudChecks = TVarnIni::SetSecOption(v.FWantFraudChecks, BoxSecurity(cbFraudChecks));
  v.FWantBlacklist = TVarnIni::SetSecOption(v.FWantBlacklist, BoxSecurity(cbBlacklistChecks));
  v.FWarnExtensions = TVarnIni::SetSecOption(v.FWarnExtensions, BoxSecurity(cbExtensionChecks));
  v.FWarnMailToParams = TVarnIni::SetBoolOption(v.FWarnMailToParams, cbMailToChecks->Checked());
  v.FLocalIPAddresses = TVarnIni::SetStrOption(v.FLocalIPAddresses, U16(edLocalIPAddresses->Text()));
  v.FProxyState = TVarnIni::SetBoolOption(v.FProxyState, cbProxyState->Checked());
  // Read through GetProxyText so that the hint is not stored as an address.
  v.FProxyServer = TVarnIni::SetStrOption(v.FProxyServer, GetProxyText());
  v.FPageHeader = TVarnIni::SetStrOption(v.FPageHeader, U16(edPageHeader->Text()));
  v.FPrintSetup = TVarnIni::SetBoolOption(v.FPrintSetup, cbPrinterSetup->Checked());
  v.FDefaultPrinting = TVarnIni::SetBoolOption(v.FDefaultPrinting, cbDefaultPrinting->Checked());
  v.FLoadWinSock = TVarnIni::SetBoolOption(v.FLoadWinSock, cbLoadWinSock->Checked());
  v.FShortUrlInfo = TVarnIni::SetBoolOption(v.FShortUrlInfo, cbShortUrlInfo->Checked());
}

// Recognises the roaming cache by the exact text LoadValues puts in the field: with FRoamCache
// "D:\R" that is "D:\R (roaming)". Change the suffix in both places together. Once another folder
// is chosen the texts differ, and the field counts as an ordinary path.
bool TOptionsDialog::IsRoamingCache() {
  return !FVarnIni.FRoamCache.empty() && edCachePath->Text() == Wide(FVarnIni.FRoamCache) + L" (roaming)";
}

// Case is ignored, as in Windows paths, so "C:\Cache" and "c:\cache" are the same folder here.
bool TOptionsDialog::CachePathChanged() {
  return !IsRoamingCache() && !SameText(U16(edCachePath->Text()), FVarnIni.FCachePath.Value);
}

// The hint stands for an empty field. Code that needs the address should call this and not read
// the edit control, which may hold the hint.
std::u16string TOptionsDialog::GetProxyText() {
  std::u16string text = U16(edProxyServer->Text());
  return text == Text(u"ProxyHint") && !text.empty() ? std::u16string() : text;
}

// Compares the controls with the stored options. Case alone makes a difference in the page header
// but not in the font, the cache path, the local addresses or the proxy. A new option needs a line
// here as well as in SaveValues, or CloseQuery would take a change to it for no change.
bool TOptionsDialog::Modified() {
  TVarnIni& v = FVarnIni;
  // A font that is not installed selects nothing; it stays as it was.
  int font = cbxFontName->ItemIndex();
  std::u16string font_name = font >= 0 ? U16(cbxFontName->Item(font)) : std::u16string();
  return cbActiveContent->Checked() != v.FActiveContent.Value || cbAllowFrames->Checked() != v.FAllowFrames.Value ||
         cbRedirection->Checked() != v.FRedirection.Value || BoxSecurity(cbFraudChecks) != v.FWantFraudChecks.Value ||
         BoxSecurity(cbBlacklistChecks) != v.FWantBlacklist.Value ||
         BoxSecurity(cbExtensionChecks) != v.FWarnExtensions.Value ||
         cbMailToChecks->Checked() != v.FWarnMailToParams.Value || seTimeout->Value() != v.FTimeoutSeconds.Value ||
         seCacheDays->Value() != v.FCacheDays.Value || CachePathChanged() ||
         cbClearType->Checked() != v.FClearType.Value || (font >= 0 && !SameText(font_name, v.FFontName.Value)) ||
         !SameText(U16(edLocalIPAddresses->Text()), v.FLocalIPAddresses.Value) ||
         !SameText(GetProxyText(), v.FProxyServer.Value) || cbProxyState->Checked() != v.FProxyState.Value ||
         cbLoadWinSock->Checked() != v.FLoadWinSock.Value || U16(edPageHeader->Text()) != v.FPageHeader.Value ||
         cbPrinterSetup->Checked() != v.FPrintSetup.Value || cbDefaultPrinting->Checked() != v.FDefaultPrinting.Value ||
         cbShortUrlInfo->Checked() != v.FShortUrlInfo.Value || seZoom->Value() != v.FZoomValue.Value;
}

void TOptionsDialog::DoShow() {
  // A start page outside the range goes to the nearest one: with three pages, 7 opens index 2 and
  // -1 opens index 0.
  pcOptions->SetActivePageIndex(std::clamp(FStartPageIndex, 0, pcOptions->PageCount() - 1));
  // The tips wait as long as the application's ordinary hints, but at least one millisecond, so
  // the interval is not zero or negative.
  tmTooltip->SetInterval(static_cast<UINT>(std::max(comp::Application().HintPause(), 1)));
  LoadTexts();
  LoadValues();
  TKVDialog::DoShow();
  SetActiveControl(pcOptions);
}

void TOptionsDialog::WndProc(comp::TMessage& m) {
  if (m.Msg == WM_CREATE) {
    // The base class handles the message first, and the origin handler is attached only if
    // FToolTip exists afterwards.
    TKVDialog::WndProc(m);
    if (FToolTip) FToolTip->OnGetToolTipOrigin = [this](POINT& top_left) { ToolTipOrigin(top_left); };
    return;
  }
  TKVDialog::WndProc(m);
}

// ---- the greyed options explained at the mouse

void TOptionsDialog::PanelMouseMove(comp::TWinControl* panel, int x, int y) {
  // While a tip is showing, mouse moves neither replace it nor schedule another.
  if (FToolTip && FToolTip->Showing()) return;
  comp::TControl* c = ControlAt(panel, {x, y});
  // Moving to another control or to empty space drops the pending tip. Moving within the same
  // control keeps it, and the return below lets the timer run on, so small movements do not delay
  // the tip.
  if (c != FToolTipControl) CancelToolTip();
  if (FToolTipControl || !c) return;
  if (c == cbClearType && Tag(c) == -1) {
    ScheduleToolTip(c, FClearTypeHint);
    return;
  }
  // A grey-state text explains itself (its help keyword) while it shows.
  for (auto& [box, bypass] : FBypassTexts)
    if (c == bypass) {
      // An empty caption means that the box is not grey, and then there is nothing to explain.
      if (!bypass->Caption().empty()) ScheduleToolTip(c, L"");
      return;
    }
  // From here on only disabled controls matter, as an enabled one has no override to report.
  if (c->Enabled()) return;
  auto* label = dynamic_cast<comp::TStaticText*>(c);
  // A label has no tag of its own, so the tag of the control it points to is used.
  int tag = label && label->FocusControl() ? Tag(label->FocusControl()) : Tag(c);
  const std::u16string* file = tag == Ombrel::ovrLocal   ? &FVarnIni.FLocalIni
                               : tag == Ombrel::ovrAdmin ? &FVarnIni.FAdminIni
                                                         : nullptr;
  // A control disabled for another reason has no file to name and gets no tip.
  if (!file) return;
  std::u16string html = comp::safe_format(Text(u"OptionsEditToolTip"), {u"=> " + *file});
  // Without a converter the tip gets the HTML source as it stands.
  ScheduleToolTip(c, Wide(FContext.HtmlToRtf ? FContext.HtmlToRtf(html) : html));
}

// Remembers what to show and leaves the showing to the timer. Switching the timer off and on
// starts its interval afresh, so the full pause counts from this call.
void TOptionsDialog::ScheduleToolTip(comp::TControl* control, const std::wstring& text) {
  FToolTipControl = control;
  FToolTipText = text;
  tmTooltip->SetEnabled(false);
  tmTooltip->SetEnabled(true);
}

// Clears the control along with the text, because PanelMouseMove takes a control that is still set
// for a tip already on its way.
void TOptionsDialog::CancelToolTip() {
  tmTooltip->SetEnabled(false);
  FToolTipControl = nullptr;
  FToolTipText.clear();
}

void TOptionsDialog::ToolTipOrigin(POINT& top_left) {
  comp::TWinControl* c = FToolTip ? comp::TWinControl::FindControl(FToolTip->ParentHandle()) : nullptr;
  // Only disabled controls and static texts have their tip moved here; for the others the position
  // passed in stays.
  if (!c || (c->Enabled() && !dynamic_cast<comp::TStaticText*>(c))) return;
  RECT tip, control;
  if (!GetWindowRect(FToolTip->Handle(), &tip) || !GetWindowRect(c->Handle(), &control)) return;
  // Centres the tip on the control's height. With a control at 200 that is 17 high and a tip 57
  // high, the top becomes 200 - 40 / 2 = 180, and both have their middle at 208.5.
  top_left.y = control.top - ((tip.bottom - tip.top) - (control.bottom - control.top)) / 2;
}

// Shows the bypass caption beside a grey box and clears it for the other states; a box without
// such a text is ignored.
void TOptionsDialog::BypassTextChanged(TCustCheckBox* box) {
  auto it = FBypassTexts.find(box);
  if (it == FBypassTexts.end()) return;
  bool grey = box->CheckState() == OmbrelControls::TCheckBoxState::cbGrayed;
  it->second->SetCaption(grey ? Wide(Text(u"AllowBypassCaption")) : L"");
}

// ---- the cache folder

void TOptionsDialog::BrowseCache() {
  // Starts from the bare roaming path where that is shown, since the displayed text with its
  // suffix names no folder.
  std::u16string start = IncludeTrailingBackslash(IsRoamingCache() ? FVarnIni.FRoamCache : U16(edCachePath->Text()));
  std::u16string folder = FSeams.BrowseForFolder ? FSeams.BrowseForFolder(Handle(), start) : std::u16string();
  // An empty result leaves the path as it was, without a message.
  if (!folder.empty()) {
    // Tests the folder by asking for a temporary file in it and deleting that file. It is accepted
    // only if both succeed; otherwise the old path stays and a warning appears.
    std::u16string probe = FileTools::GetTempFileNameIn(IncludeTrailingBackslash(folder), u"TMP");
    if (!probe.empty() && FileTools::DeleteFileName(probe)) {
      edCachePath->SetText(Wide(ExcludeTrailingBackslash(folder)));
    } else {
      if (!probe.empty()) FileTools::DeleteFileName(probe);
      OmbrelDialogs::ShowError(FContext, Text(u"InvalidFolderWarning"));
    }
  }
  edCachePath->SelectAll();
}

// ---- the proxy

void TOptionsDialog::ProxyStateChanged() {
  // Box and field change each other, so FProxyChanging marks a change in progress. Without it,
  // setting the text here could run the other handler, which would change the box in turn.
  if (FProxyChanging) return;
  FProxyChanging = true;
  if (cbProxyState->Checked() && edProxyServer->Text().empty()) edProxyServer->SetText(Wide(Text(u"ProxyHint")));
  else if (!cbProxyState->Checked()) edProxyServer->SetText(L"");
  FProxyChanging = false;
  // Called once the flag is down, to give the field the colour that fits its new text.
  ProxyTextChanged();
}

void TOptionsDialog::ProxyTextChanged() {
  std::wstring hint = Wide(Text(u"ProxyHint"));
  if (!FProxyChanging) {
    FProxyChanging = true;
    // An address ticks the box. Emptying the field does not untick it: the hint comes back
    // instead, and unticking the box is the way to go without a proxy.
    if (!edProxyServer->Text().empty()) cbProxyState->SetChecked(true);
    else if (cbProxyState->Checked()) edProxyServer->SetText(hint);
    FProxyChanging = false;
  }
  // An empty hint text does not count as showing, so an empty field keeps the normal colour.
  bool showing_hint = !hint.empty() && edProxyServer->Text() == hint;
  edProxyServer->Font().SetColor(showing_hint ? comp::clGrayText : comp::clWindowText);
}

void TOptionsDialog::ProxyEntered() {
  int primary = GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
  // The high bit of GetKeyState means that the key is down. The field is filled only when Tab,
  // Return or the primary mouse button is held as it gets the focus; focus set by code with none
  // of them held changes nothing.
  bool by_user = (GetKeyState(VK_TAB) | GetKeyState(VK_RETURN) | GetKeyState(primary)) & 0x8000;
  // An address already entered is kept; the hint counts as none.
  if (!by_user || !GetProxyText().empty()) return;
  std::u16string proxy = FSeams.SystemProxy ? FSeams.SystemProxy() : std::u16string();
  edProxyServer->SetText(Wide(proxy));
  // The selection is posted, not sent, so that it takes effect after the click or key now being
  // handled, which could otherwise undo it. The range 0 to -1 selects the whole text.
  if (!proxy.empty()) PostMessageW(edProxyServer->Handle(), EM_SETSEL, 0, -1);
}

// Looks up a proxy address only if it is new and not empty. Returns false when the user is to
// correct the address, which makes CloseQuery keep the dialog open.
bool TOptionsDialog::CheckProxy() {
  std::u16string proxy = GetProxyText();
  if (!proxy.empty() && proxy != FVarnIni.FProxyServer.Value) {
    std::u16string found;
    {
      // The block ends the wait cursor before a message box can open.
      comp::TWaitCursor wait;
      found = FSeams.LookUpHost ? FSeams.LookUpHost(ProxyHost(proxy)) : std::u16string();
    }
    if (!found.empty()) {
      ShowInfo(u"StatusBarHint");
    } else if (AskNo(FContext, Text(u"ProxyError"))) {
      // Index 2 is the page that holds the proxy field; it has to be active before the field can
      // take the focus.
      pcOptions->SetActivePageIndex(2);
      edProxyServer->SetFocus();
      return false;
    }
  } else if (CachePathChanged()) {
    // Reached only when no proxy was looked up, so a changed cache path does not bring up the same
    // hint a second time.
    ShowInfo(u"StatusBarHint");
  }
  return true;
}

// ---- keep the network stack loaded

std::u16string TOptionsDialog::WinSockWarning() {
  // The warning is made from the option's own help text: RTF to HTML, tidied, turned into a
  // warning and back to RTF. If a converter is absent or no warning results, the help text is used
  // unchanged.
  std::u16string help = U16(cbLoadWinSock->HelpKeyword());
  if (!FContext.RtfToHtml || !FContext.HtmlToRtf) return help;
  std::u16string html = TidyTools::TidyHtmlText(FContext.RtfToHtml(help), false);
  std::u16string warning = WinSockWarningHtml(html, Text(u"TitleWarning"));
  return warning.empty() ? help : FContext.HtmlToRtf(warning);
}

void TOptionsDialog::LoadWinSockChanged() {
  // A tick equal to the stored value needs no message. This also ends the second call that setting
  // the tick again below can cause, because that branch is reached only when the stored value is
  // ticked.
  if (cbLoadWinSock->Checked() == FVarnIni.FLoadWinSock.Value) return;
  if (cbLoadWinSock->Checked()) {
    ShowInfo(u"RestartHint");
    return;
  }
  if (!AskCustom(FContext, WinSockWarning(), Text(u"ButtonChangeText"), Text(u"ButtonCancelText"))) {
    for (TCustCheckBox* b : {cbFraudChecks, cbBlacklistChecks, cbExtensionChecks}) b->SetChecked(false);
  } else {
    cbLoadWinSock->SetChecked(true);
  }
}

// ---- closing

bool TOptionsDialog::CloseQuery() {
  if (!TKVDialog::CloseQuery()) return false;
  try {
    switch (ModalResult()) {
      case mrOk:
        // OK without changes ends as mrClose, so nothing is checked or saved and ShowOptionsDialog
        // returns false.
        if (!Modified()) SetModalResult(mrClose);
        break;
      // Cancel drops the changes without a question; the question below belongs to closing by
      // other means.
      case mrCancel: SetModalResult(mrClose); break;
      case mrClose:
        if (Modified()) {
          int answer = AskYesNoCancel(FContext, Text(u"SaveOptionsConfirmation"));
          // Cancel in the question keeps the dialog open with its edits. Yes continues as if OK
          // had been pressed, and No leaves mrClose, so the edits are dropped.
          if (answer == mrCancel) return false;
          if (answer == mrYes) SetModalResult(mrOk);
        }
        break;
      default: break;
    }
    // Tested after the switch, so that a Yes to the question goes through the same proxy check as
    // the OK button.
    if (ModalResult() == mrOk && !CheckProxy()) {
      // The result is reset because the dialog stays open and a leftover mrOk would still ask for
      // it to close.
      SetModalResult(mrNone);
      return false;
    }
  } catch (...) {
    // A failed check closes without keeping anything.
    SetModalResult(mrClose);
    return true;
  }
  // Only values the user kept reach the settings object.
  if (ModalResult() == mrOk) SaveValues();
  return true;
}

// ---- the functions

bool MayOpenDialogOver(KVTools::TDlgConfig* config, const wchar_t* dialog_class) {
  // Without a configuration there is no owner to judge by, so no dialog is opened.
  if (!config) return false;
  comp::TWinControl* owner = comp::TWinControl::FindControl(config->DialogOwner);
  // An owner of the same class means that this dialog is already open, and a second one on top of
  // it is refused.
  if (owner && wcscmp(owner->ClassName(), dialog_class) == 0) return false;
  if (dynamic_cast<comp::TForm*>(owner)) return true;
  auto* api = dynamic_cast<KVTools::TKVFormApi*>(config);
  KVTools::TMdiChildren* children = api ? api->MdiChildren() : nullptr;
  // Reached when the owner is not a form. Opening is refused only if there is an active MDI child
  // and the main one does not have the focus; without MDI children it is allowed.
  return !children || children->IsMainMdiChildFocused() || !children->ActiveChild();
}

// Returns true only when the dialog ended with mrOk, which means that changed values have been
// written to ini. A refusal to open and a close without changes both give false, so callers cannot
// tell them apart.
bool ShowOptionsDialog(TVarnIni& ini, const TMessageContext& context, int start_page, TOptionsSeams seams) {
  if (!MayOpenDialogOver(context.Config, L"TOptionsDialog")) return false;
  auto* dialog = new TOptionsDialog(ini, context, std::move(seams));
  // Set before RunModal because DoShow reads the start page.
  dialog->SetStartPage(start_page);
  return RunModal(dialog) == mrOk;
}

}  // namespace OmbrelDialogs
