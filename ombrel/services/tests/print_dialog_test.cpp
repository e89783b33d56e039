// The print dialog: its own page in a property sheet of the test's, over a
// fake of the services the system dialog hands over; Execute over a stand-in
// for the system dialog; the ordinary dialog where that is missing; the
// centring of the dialog and of what it opens; and the real system dialog.
#include <windows.h>
#include <objbase.h>
#include <commctrl.h>
#include <commdlg.h>
#include <prsht.h>
#include <winspool.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/win_handles.h"
#include "host/testing/test_printer.h"
#include "ombrel/services/print_callback.h"
#include "ombrel/services/print_dialog_ex.h"
#include "ombrel/services/print_page_rules.h"
#include "ombrel/services/tests/services_test_support.h"
#include "ombrel/services/win_text.h"
#include "ombrel/services/window_texts.h"

using namespace services_test;
using namespace PrintDlg;

namespace {

// What the system dialog's site offers: the printer, its port and mode.
class TFakeServices : public IPrintDialogServices {
 public:
  // Follows the COM rules: the out pointer is cleared before anything can fail, and a successful
  // answer carries a reference that the caller must release.
  STDMETHODIMP QueryInterface(REFIID riid, void** object) override {
    *object = nullptr;
    if (!IsEqualIID(riid, IID_IPrintDialogServices) && !IsEqualIID(riid, IID_IUnknown)) return E_NOINTERFACE;
    *object = static_cast<IPrintDialogServices*>(this);
    AddRef();
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++refs; }
  // Only counts. The object is a member of the fixture, so reaching 0 must not delete it.
  STDMETHODIMP_(ULONG) Release() override { return --refs; }
  // Answers in two steps: a null buffer asks for the size in bytes, a second call fetches the
  // data. That copies a whole DEVMODEW, so the buffer must have at least the size reported.
  STDMETHODIMP GetCurrentDevMode(DEVMODEW* out, UINT* size) override {
    if (!out) {
      *size = sizeof mode;
      return S_OK;
    }
    std::memcpy(out, &mode, sizeof mode);
    return S_OK;
  }
  STDMETHODIMP GetCurrentPrinterName(wchar_t* out, UINT* size) override { return Text(printer, out, size); }
  STDMETHODIMP GetCurrentPortName(wchar_t* out, UINT* size) override { return Text(port, out, size); }

  DEVMODEW mode{};
  std::wstring printer, port = L"FILE:";
  ULONG refs = 0;

 private:
  // The same two steps for names, but counted in characters with the terminating null: "FILE:"
  // reports 6. lstrcpynW cuts a longer text to *size and still terminates it.
  HRESULT Text(const std::wstring& text, wchar_t* out, UINT* size) {
    if (!out) {
      *size = static_cast<UINT>(text.size() + 1);
      return S_OK;
    }
    lstrcpynW(out, text.c_str(), static_cast<int>(*size));
    return S_OK;
  }
};

// Global because the seams take plain function pointers, which cannot carry state of their own.
int beeps = 0;
SIZE seam_page{0, 0};

void CountBeep(UINT) { ++beeps; }
SIZE SeamPage(const std::u16string&) { return seam_page; }

int CALLBACK HideSheet(HWND, UINT message, LPARAM lparam) {
  // Hidden, so that its going costs nothing.
  if (message == PSCB_PRECREATE) {
    // At PSCB_PRECREATE lparam points to the sheet's dialog template in memory, so its style can
    // still be changed before a window exists. A second word of 0xFFFF marks an extended template,
    // whose style follows version, signature, help identifier and extended style: 2 + 2 + 4 + 4 =
    // 12 bytes. In an ordinary template the style comes first.
    auto* words = reinterpret_cast<WORD*>(lparam);
    auto* style = reinterpret_cast<DWORD*>(words[1] == 0xFFFF ? reinterpret_cast<BYTE*>(lparam) + 12
                                                              : reinterpret_cast<BYTE*>(lparam));
    *style &= ~WS_VISIBLE;
  }
  return 0;
}

// Fills in the title of each group, because the page hides a group whose title is empty. Tests
// clear single titles to get that effect.
TPrefsCaptions Captions() {
  TPrefsCaptions c;
  c.PropsSheet = u"Layout";
  c.OrientationGroup = u"Orientation";
  c.PagePortrait = u"Portrait";
  c.PageLandscape = u"Landscape";
  c.MarginsGroup = u"Margins";
  c.HMargins = u"Left and right (mm)";
  c.VMargins = u"Top and bottom (mm)";
  c.FontGroup = u"Font";
  c.FontName = u"Name";
  c.FontSize = u"Size";
  c.HeadFootGroup = u"Header and footer";
  c.PrintHeader = u"Header";
  c.PrintFooter = u"Footer";
  c.CustomOption = u"Print backgrounds";
  return c;
}

// Fetches the printer's own settings through the driver. If the printer cannot be opened or the
// driver reports no size, the result is a zeroed structure.
DEVMODEW PrinterMode(const std::wstring& printer) {
  DEVMODEW mode{};
  HANDLE handle = nullptr;
  if (!OpenPrinterW(const_cast<wchar_t*>(printer.c_str()), &handle, nullptr)) return mode;
  // A driver may append private data to the DEVMODEW, so the size needed is asked for first.
  LONG size = DocumentPropertiesW(nullptr, handle, const_cast<wchar_t*>(printer.c_str()), nullptr, nullptr, 0);
  std::vector<BYTE> buffer(size > 0 ? static_cast<size_t>(size) : 0);
  if (size > 0 && DocumentPropertiesW(nullptr, handle, const_cast<wchar_t*>(printer.c_str()),
                                      reinterpret_cast<DEVMODEW*>(buffer.data()), nullptr, DM_OUT_BUFFER) == IDOK)
    std::memcpy(&mode, buffer.data(), sizeof mode);
  ClosePrinter(handle);
  // Only the public part was copied. The count of private bytes must say so, or a reader would
  // look for them behind the structure.
  mode.dmDriverExtra = 0;
  return mode;
}

// The dialog's page alone in a property sheet, with the fake services as
// the callback's site.
class PrintPage : public testing::Test {
 protected:
  // Puts the printer, the preferences and the callback's site in place without opening anything.
  // Tests can still change them before Open, which reads them while it builds the page.
  PrintPage() : dialog(nullptr) {
    beeps = 0;
    SetBeepSeam(CountBeep);
    services.printer = test_printer();
    services.mode.dmSize = sizeof services.mode;
    services.mode.dmFields = DM_ORIENTATION;
    services.mode.dmOrientation = DMORIENT_PORTRAIT;
    dialog.PrinterData.PrefsCaptions = Captions();
    TPrinterPrefs& prefs = dialog.PrinterData.PrinterPrefs;
    prefs.Margins = {10, 15, 10, 15};
    prefs.PrinterFontName = u"Liberation Sans";
    prefs.PrinterFontSize = 13;
    prefs.MarginOptions = moPrintFooter;
    dialog.Callback().ObjectWithSite().SetSite(&services);
  }
  // Takes the window down first, while the dialog object and the site behind it still exist. The
  // two seams are global, so they are reset here to keep them from reaching the next test.
  ~PrintPage() override {
    if (sheet) DestroyWindow(sheet);
    dialog.Callback().ObjectWithSite().SetSite(nullptr);
    SetBeepSeam(nullptr);
    SetPageSizeQuery(nullptr);
  }
  // Returns nothing because the ASSERT macros need a void function. A failure in here ends only
  // Open, not the test that called it.
  void Open() {
    HPROPSHEETPAGE page = dialog.CreateMarginsPage();
    ASSERT_NE(page, nullptr);
    PROPSHEETHEADERW header{};
    header.dwSize = sizeof header;
    header.dwFlags = PSH_MODELESS | PSH_USECALLBACK;
    header.hwndParent = HostWindow();
    header.pszCaption = L"Print";
    header.nPages = 1;
    header.phpage = &page;
    header.pfnCallback = HideSheet;
    // For a modeless sheet PropertySheetW returns the window handle instead of a result code,
    // hence the cast.
    sheet = reinterpret_cast<HWND>(PropertySheetW(&header));
    ASSERT_NE(sheet, nullptr);
    // Known only now: the page's window is created along with the sheet, whose first page it is.
    page_ = dialog.MarginsSheet();
    ASSERT_NE(page_, nullptr);
    ASSERT_EQ(GetParent(page_), sheet);
  }
  HWND Item(int id) const { return GetDlgItem(page_, id); }
  std::pair<int, int> Range(int id) const {
    // Starting at -1 makes a missing control show up as {-1, -1}, which no limit in these tests
    // equals.
    int low = -1, high = -1;
    SendMessageW(Item(id), UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
    return {low, high};
  }
  // Reads the control's own style bit. IsWindowVisible would also ask the parents, and the sheet
  // is kept hidden, so it would be false for each control.
  bool Shown(int id) const { return GetWindowLongW(Item(id), GWL_STYLE) & WS_VISIBLE; }
  std::u16string Text(int id) const { return StrTools::GetWindowTextStr(Item(id)); }
  // Sends the notification a control would send for a user's action. CheckDlgButton and
  // CB_SETCURSEL change the state without telling the page, so tests call this after them.
  void Command(int id, int code) const {
    SendMessageW(page_, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(Item(id)));
  }
  std::vector<std::u16string> Sizes() const {
    std::vector<std::u16string> sizes;
    const int count = static_cast<int>(SendMessageW(Item(421), CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      wchar_t text[16] = L"";
      SendMessageW(Item(421), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
      sizes.push_back(StrTools::U(text));
    }
    return sizes;
  }
  std::u16string SelectedSize() const {
    const LRESULT index = SendMessageW(Item(421), CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL gives CB_ERR, which is -1, when nothing is selected.
    if (index < 0) return u"(none)";
    wchar_t text[16] = L"";
    SendMessageW(Item(421), CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text));
    return StrTools::U(text);
  }

  // Declared before dialog and so destroyed after it, because the dialog's callback is given a
  // pointer to it.
  TFakeServices services;
  TPrintDialogEx dialog;
  HWND sheet = nullptr;
  HWND page_ = nullptr;
};

TEST_F(PrintPage, MarginLimitsFollowThePage) {
  // A limit is a third of the page in whole millimetres, at most 99: 210 gives 70, 297 gives 99,
  // 300 would give 100 and is held at 99, and 209 gives 69.
  struct Case {
    SIZE page;
    int horizontal, vertical;
  } cases[] = {{{210, 297}, 70, 99}, {{300, 300}, 99, 99}, {{209, 150}, 69, 50}};
  for (const Case& c : cases) {
    seam_page = c.page;
    SetPageSizeQuery(SeamPage);
    Open();
    EXPECT_EQ(Range(312), std::make_pair(0, c.horizontal)) << c.page.cx;
    EXPECT_EQ(Range(322), std::make_pair(0, c.vertical)) << c.page.cy;
    DestroyWindow(sheet);
    // Cleared so that the fixture's destructor does not destroy the same handle again if the next
    // Open fails.
    sheet = nullptr;
  }
  // No device context: the page size stays 0, and so do the limits.
  seam_page = {0, 0};
  TPrintDialogEx fresh(nullptr);
  fresh.Callback().ObjectWithSite().SetSite(&services);
  EXPECT_EQ(fresh.Callback().PageSize().cx, 0);
  // The site is taken away before fresh goes out of scope, as the fixture does for its own dialog.
  fresh.Callback().ObjectWithSite().SetSite(nullptr);

  // The test printer, measured as the page measures it.
  SetPageSizeQuery(nullptr);
  ASSERT_FALSE(services.printer.empty());
  services.mode = PrinterMode(services.printer);
  HDC dc = CreateDCW(L"WINSPOOL", services.printer.c_str(), nullptr, nullptr);
  ASSERT_NE(dc, nullptr);
  // HORZSIZE and VERTSIZE are in millimetres, the unit of the margins.
  const int width = GetDeviceCaps(dc, HORZSIZE), height = GetDeviceCaps(dc, VERTSIZE);
  DeleteDC(dc);
  Open();
  EXPECT_EQ(Range(312).second, MarginMaximum(width));
  EXPECT_EQ(Range(322).second, MarginMaximum(height));
  // A full width of 210 mm would give 70; the lower bound leaves room for a printer that reports a
  // narrower printable width.
  EXPECT_GT(Range(312).second, 60);  // A4
}

TEST_F(PrintPage, MarginKeysStepWithinTheLimitsAndBeepAtThem) {
  seam_page = {210, 297};
  SetPageSizeQuery(SeamPage);
  // One step below the upper limit of 70 and one above 0, so in each direction the first key moves
  // the value and the second one beeps.
  dialog.PrinterData.PrinterPrefs.Margins = {69, 1, 69, 1};
  Open();
  HWND horizontal = Item(311), vertical = Item(321);
  EXPECT_EQ(Text(311), u"69");
  wchar_t property[16] = L"";
  // The property is named after the edit's own handle, written as eight hexadecimal digits.
  wsprintfW(property, L"%08X", static_cast<unsigned>(reinterpret_cast<uintptr_t>(horizontal)));
  EXPECT_NE(GetPropW(horizontal, property), nullptr);  // the edit's old procedure
  SendMessageW(horizontal, WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(Text(311), u"70");
  EXPECT_EQ(beeps, 0);
  SendMessageW(horizontal, WM_KEYDOWN, VK_UP, 0);  // at the limit
  EXPECT_EQ(Text(311), u"70");
  EXPECT_EQ(beeps, 1);
  // A reference, so the checks below read the values as the keys leave them.
  const RECT& margins = dialog.PrinterData.PrinterPrefs.Margins;
  EXPECT_EQ(margins.left, 70);
  EXPECT_EQ(margins.right, 70);  // one value for both sides
  SendMessageW(vertical, WM_KEYDOWN, VK_DOWN, 0);
  SendMessageW(vertical, WM_KEYDOWN, VK_DOWN, 0);  // below 0
  EXPECT_EQ(Text(321), u"0");
  EXPECT_EQ(beeps, 2);
  EXPECT_EQ(margins.top, 0);
  EXPECT_EQ(margins.bottom, 0);
}

TEST_F(PrintPage, UntitledGroupsAreHiddenAndAChangeEnablesApply) {
  dialog.PrinterData.PrefsCaptions.HeadFootGroup.clear();
  dialog.PrinterData.PrefsCaptions.CustomOption.clear();
  Open();
  // Clearing the one group title hides the group box together with its two check boxes; 600
  // depends on the custom caption. The groups that still have titles must stay.
  for (int id : {500, 510, 520, 600}) EXPECT_FALSE(Shown(id)) << id;
  for (int id : {200, 311, 411, 421}) EXPECT_TRUE(Shown(id)) << id;
  DestroyWindow(sheet);

  dialog.PrinterData.PrefsCaptions = Captions();
  Open();
  for (int id : {500, 510, 520, 600}) EXPECT_TRUE(Shown(id)) << id;
  EXPECT_EQ(Text(500), u"Header and footer");
  EXPECT_EQ(Text(600), u"Print backgrounds");
  EXPECT_EQ(IsDlgButtonChecked(page_, 510), BST_UNCHECKED);
  EXPECT_EQ(IsDlgButtonChecked(page_, 520), BST_CHECKED);  // moPrintFooter

  // Filling the page is no change of the user's.
  HWND apply = GetDlgItem(sheet, 0x3021);
  ASSERT_NE(apply, nullptr);
  // The page sets its controls while it opens, and those changes must not count, or Apply would be
  // enabled from the start.
  EXPECT_FALSE(IsWindowEnabled(apply));
  CheckDlgButton(page_, 510, BST_CHECKED);
  Command(510, BN_CLICKED);
  EXPECT_TRUE(IsWindowEnabled(apply));
  // The header bit joins the footer bit that was already set and does not replace it.
  EXPECT_EQ(dialog.PrinterData.PrinterPrefs.MarginOptions, moPrintHeader | moPrintFooter);
  CheckRadioButton(page_, 210, 220, 220);
  Command(220, BN_CLICKED);
  EXPECT_EQ(dialog.PrinterData.PrinterPrefs.Orientation, TPrinterOrientation::poLandscape);
  // No Command is needed: setting the text makes the edit control send EN_CHANGE itself.
  SetDlgItemInt(page_, 311, 12, FALSE);  // an edit change
  EXPECT_EQ(dialog.PrinterData.PrinterPrefs.Margins.left, 12);
  CheckDlgButton(page_, 600, BST_CHECKED);
  Command(600, BN_CLICKED);
  EXPECT_TRUE(dialog.PrinterData.PrinterPrefs.CustomOption);
}

TEST_F(PrintPage, OrientationFollowsTheSystemsPagesWhenActivated) {
  Open();
  EXPECT_EQ(IsDlgButtonChecked(page_, 210), BST_CHECKED);
  // Stands for a change made on one of the system's own pages. This page learns of it only when it
  // becomes active, so PSN_SETACTIVE is sent by hand next.
  services.mode.dmOrientation = DMORIENT_LANDSCAPE;
  NMHDR activate{sheet, 0, static_cast<UINT>(PSN_SETACTIVE)};
  SendMessageW(page_, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&activate));
  EXPECT_EQ(IsDlgButtonChecked(page_, 220), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(page_, 210), BST_UNCHECKED);
  EXPECT_EQ(dialog.PrinterData.PrinterPrefs.Orientation, TPrinterOrientation::poLandscape);
}

TEST_F(PrintPage, FontSizesOfAScalableFaceAndTheSizeChosen) {
  Open();
  wchar_t face[64] = L"";
  GetWindowTextW(Item(411), face, 64);
  ASSERT_STREQ(face, L"Liberation Sans");
  const std::vector<std::u16string> sizes = Sizes();
  ASSERT_EQ(sizes.size(), 18u);
  EXPECT_EQ(sizes.front(), u"6");
  EXPECT_EQ(sizes.back(), u"72");
  EXPECT_EQ(SelectedSize(), u"14");  // 13 is not listed: the first size not smaller

  // Another face keeps the size shown.
  SendMessageW(Item(421), CB_SETCURSEL, 14, 0);  // 36
  Command(421, CBN_SELCHANGE);
  EXPECT_EQ(dialog.PrinterData.PrinterPrefs.PrinterFontSize, 36);
  // A start index of -1 searches the whole list from its beginning.
  const LRESULT serif = SendMessageW(Item(411), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>(L"Liberation Serif"));
  ASSERT_NE(serif, CB_ERR);
  SendMessageW(Item(411), CB_SETCURSEL, serif, 0);
  Command(411, CBN_SELCHANGE);
  EXPECT_EQ(dialog.PrinterData.PrinterPrefs.PrinterFontName, u"Liberation Serif");
  // The size list belongs to the face, so a new face must select 36 again by value and may not
  // rely on the old index.
  EXPECT_EQ(SelectedSize(), u"36");
  DestroyWindow(sheet);

  // A face the screen lacks: the variable-pitch stock font's face.
  dialog.PrinterData.PrinterPrefs.PrinterFontName = u"No Such Face";
  dialog.PrinterData.PrinterPrefs.PrinterFontSize = 80;
  Open();
  LOGFONTW stock{};
  GetObjectW(GetStockObject(ANSI_VAR_FONT), sizeof stock, &stock);
  // CB_ERR if the stock face is not in the list either. The comparison still holds then, because
  // nothing is selected.
  const LRESULT expected =
      SendMessageW(Item(411), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(stock.lfFaceName));
  EXPECT_EQ(SendMessageW(Item(411), CB_GETCURSEL, 0, 0), expected);
  // The size is checked only if the face was found and offers the full list of 18 sizes.
  if (expected != CB_ERR && Sizes().size() == 18) {
    EXPECT_EQ(SelectedSize(), u"(none)");  // every size is smaller than 80
  }
}

// ---- Execute over a stand-in for the system dialog.

struct TSeen {
  int calls = 0;
  HWND owner = nullptr;
  DWORD flags = 0, exclusion = 0, ranges = 0, copies = 0, start = 0, pages = 0;
  std::wstring device;
  short orientation = 0;
  bool callback = false;
};
TSeen seen;
DWORD answer_action = PD_RESULT_CANCEL;
DWORD answer_copies = 1;
HRESULT answer = S_OK;
void (*inside_dialog)(HWND owner) = nullptr;

// Takes the place of PrintDlgExW: records the request, runs inside_dialog if one is set, then
// writes the prepared action and copy count and returns the prepared result.
HRESULT WINAPI FakePrintDlgEx(LPPRINTDLGEXW pdx) {
  ++seen.calls;
  seen.owner = pdx->hwndOwner;
  seen.flags = pdx->Flags;
  seen.exclusion = pdx->ExclusionFlags;
  seen.ranges = pdx->nPageRanges;
  seen.copies = pdx->nCopies;
  seen.start = pdx->nStartPage;
  seen.pages = pdx->nPropertyPages;
  seen.callback = pdx->lpCallback != nullptr;
  seen.device = comp::ReadDeviceNames(pdx->hDevNames).Device;
  // The lock lasts only for this if statement. Without a DEVMODEW to read, the orientation stays
  // 0.
  if (GlobalLockScope lock(pdx->hDevMode); auto* mode = lock.as<DEVMODEW>()) {
    seen.orientation = mode->dmOrientation;
  }
  // Runs while Execute is still waiting for its dialog, so windows made here are treated like
  // those of the real one.
  if (inside_dialog) inside_dialog(pdx->hwndOwner);
  pdx->dwResultAction = answer_action;
  pdx->nCopies = answer_copies;
  return answer;
}
TPrintDlgExEntry FakeLookup() { return FakePrintDlgEx; }
// A null entry means that the system has no such dialog, which sends Execute to the ordinary one.
TPrintDlgExEntry MissingLookup() { return nullptr; }

class PrintExecute : public testing::Test {
 protected:
  // Each test starts with a dialog that is cancelled with one copy and succeeds as a call; a test
  // changes only the answers it is about.
  PrintExecute() {
    seen = TSeen{};
    answer_action = PD_RESULT_CANCEL;
    answer_copies = 1;
    answer = S_OK;
    inside_dialog = nullptr;
    SetPrintDlgExLookup(FakeLookup);
    printer = test_printer();
    data.PD.OwnerWindow = HostWindow();
    data.PD.PrintJobName = u"Picture";
    data.PD.PrefsCaptions = Captions();
    TPrinterPrefs& prefs = data.PD.PrinterPrefs;
    prefs.Printer = StrTools::U(printer.c_str());
    prefs.Copies = 2;
    prefs.Margins = {5, 6, 5, 6};
    prefs.Orientation = TPrinterOrientation::poLandscape;
    prefs.PrinterFontName = u"Liberation Mono";
  }
  ~PrintExecute() override { SetPrintDlgExLookup(nullptr); }
  std::wstring printer;
  TBitmapPrinterData data;
};

TEST_F(PrintExecute, TheSystemDialogIsAskedAsTheOptionsSay) {
  ASSERT_FALSE(printer.empty());
  TPrintDialogEx dialog(nullptr);
  // A copy, so what Execute changes stays in the dialog and does not reach data.
  dialog.PrinterData = data.PD;
  EXPECT_FALSE(dialog.Execute());
  ASSERT_EQ(seen.calls, 1);
  EXPECT_EQ(seen.owner, HostWindow());
  EXPECT_EQ(seen.device, printer);
  EXPECT_EQ(seen.orientation, DMORIENT_LANDSCAPE);
  const DWORD expected =
      PD_NOCURRENTPAGE | PD_EXCLUSIONFLAGS | PD_NOPAGENUMS | PD_NOSELECTION | PD_HIDEPRINTTOFILE | PD_NOWARNING;
  EXPECT_EQ(seen.flags, expected);
  EXPECT_EQ(seen.exclusion, 0x8100u);
  EXPECT_EQ(seen.ranges, 0u);
  EXPECT_EQ(seen.copies, 2u);
  EXPECT_EQ(seen.start, START_PAGE_GENERAL);
  // The one page is the dialog's own margins page, added to those of the system.
  EXPECT_EQ(seen.pages, 1u);
  EXPECT_TRUE(seen.callback);

  // Page numbers as the range switch their option on.
  dialog.PrinterData.PrinterPrefs.PrintRange = TPrintRange::prPageNums;
  dialog.PrinterData.PrinterPrefs.Collate = TRUE;
  dialog.Execute();
  // Looks only at the three bits concerned: PD_NOPAGENUMS must be gone, not merely joined by
  // PD_PAGENUMS. One range is then offered.
  EXPECT_EQ(seen.flags & (PD_PAGENUMS | PD_NOPAGENUMS | PD_COLLATE), static_cast<DWORD>(PD_PAGENUMS | PD_COLLATE));
  EXPECT_EQ(seen.ranges, 1u);
}

TEST_F(PrintExecute, CancelKeepsThePreferencesButTheDialogsFields) {
  TPrintDialogEx dialog(nullptr);
  dialog.PrinterData = data.PD;
  dialog.PrinterData.PrinterPrefs.ApplySettings = TRUE;  // from an earlier run
  answer_copies = 7;
  EXPECT_FALSE(dialog.Execute());
  const TPrinterPrefs& prefs = dialog.PrinterData.PrinterPrefs;
  // Execute clears the flag left over from before, so a caller never takes an old TRUE for the
  // outcome of this run.
  EXPECT_FALSE(prefs.ApplySettings);
  EXPECT_EQ(prefs.Copies, 2);  // the dialog's count, not the cancelled one
  EXPECT_EQ(prefs.Margins.left, 5);
  EXPECT_EQ(prefs.PrinterFontName, u"Liberation Mono");
  EXPECT_EQ(prefs.Printer, StrTools::U(printer.c_str()));

  // Through PrintBitmapDialog nothing comes back.
  data.PD.PrinterPrefs.Copies = 4;
  EXPECT_FALSE(PrintBitmapDialog(data));
  // Still 4, neither the 7 of the cancelled dialog nor a default: the preferences are written back
  // only after Apply or Print.
  EXPECT_EQ(data.PD.PrinterPrefs.Copies, 4);
  EXPECT_FALSE(data.PD.PrinterPrefs.ApplySettings);
}

TEST_F(PrintExecute, ApplyThenCancelGivesFalseWithTheSettingsApplied) {
  answer_action = PD_RESULT_APPLY;
  answer_copies = 3;
  data.PD.PrinterPrefs.Printer.clear();
  // Apply followed by closing is no order to print, so the result is false. ApplySettings alone
  // tells the caller that the preferences changed.
  EXPECT_FALSE(PrintBitmapDialog(data));
  const TPrinterPrefs& prefs = data.PD.PrinterPrefs;
  EXPECT_TRUE(prefs.ApplySettings);
  EXPECT_EQ(prefs.Copies, 3);
  EXPECT_EQ(comp::Printer().Orientation(), TPrinterOrientation::poLandscape);

  answer_action = PD_RESULT_PRINT;
  answer_copies = 1;  // one copy: the printer's own count
  EXPECT_TRUE(PrintBitmapDialog(data));
  EXPECT_EQ(data.PD.PrinterPrefs.Copies, comp::Printer().Copies());

  answer = E_HANDLE;  // the system refused: neither printed nor applied
  answer_action = PD_RESULT_PRINT;
  // The earlier steps left it TRUE, so it is cleared to show that a failed call does not set it,
  // even with the action PD_RESULT_PRINT.
  data.PD.PrinterPrefs.ApplySettings = FALSE;
  EXPECT_FALSE(PrintBitmapDialog(data));
  EXPECT_FALSE(data.PD.PrinterPrefs.ApplySettings);
}

TEST_F(PrintExecute, AnUnknownPrinterStartsOnTheDefaultOne) {
  default_test_printer as_default;
  ASSERT_TRUE(as_default.ok());
  TPrintDialogEx dialog(nullptr);
  dialog.PrinterData = data.PD;
  dialog.PrinterData.PrinterPrefs.Printer = u"No Such Printer";
  dialog.Execute();
  EXPECT_EQ(seen.device, printer);
  // The preferences are corrected as well, so the name that was not found does not remain in them.
  EXPECT_EQ(dialog.PrinterData.PrinterPrefs.Printer, StrTools::U(printer.c_str()));
}

INT_PTR CALLBACK PlainDialog(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG ? TRUE : FALSE; }

// A dialog the system would show, and one opened from it; both hidden.
HWND MakeDialog(HWND owner) {
  // A dialog template as it lies in memory. The zeroed words mean no menu, the default dialog
  // class and an empty title. DS_SETFONT demands the font size and name after them; 13 characters
  // hold "MS Shell Dlg" with its null. Items must start on a multiple of four bytes, which works
  // out here: 18 + 6 + 2 + 26 = 52. Changing the font name's length would shift the button.
  struct {
    DLGTEMPLATE head;
    WORD menu, window_class, title;
    WORD font_size;
    wchar_t font[13];
    DLGITEMTEMPLATE button;
    WORD button_class[2], button_text, button_data;
  } t{};
  t.head.style = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION;
  t.head.cdit = 1;
  t.head.cx = 120;
  t.head.cy = 60;
  t.font_size = 8;
  lstrcpyW(t.font, L"MS Shell Dlg");
  t.button.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  t.button.x = 10;
  t.button.y = 10;
  t.button.cx = 40;
  t.button.cy = 14;
  t.button.id = IDOK;
  // 0xFFFF says that a number follows in place of a class name.
  t.button_class[0] = 0xFFFF;
  t.button_class[1] = 0x0080;
  return CreateDialogIndirectParamW(GetModuleHandleW(nullptr), &t.head, owner, PlainDialog, 0);
}

POINT Centre(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  // The division drops half pixels, so comparisons of two centres allow a difference of 1.
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Global because inside_dialog is a plain function pointer, and only a lambda without captures
// converts to one.
HWND print_like = nullptr, nested = nullptr, stray_owner = nullptr;

TEST_F(PrintExecute, TheDialogGoesOverTheOwnerAndWhatItOpensOverIt) {
  // The two owners lie far apart, with centres at 850,600 and 120,80, so a dialog placed over the
  // wrong one cannot pass by chance.
  HWND owner = MakeWindow(L"OmbrelPrintOwner", nullptr, WS_POPUP, 700, 500, 300, 200);
  stray_owner = MakeWindow(L"OmbrelPrintOwner", nullptr, WS_POPUP, 20, 30, 200, 100);
  data.PD.OwnerWindow = owner;
  inside_dialog = [](HWND) {
    print_like = MakeDialog(stray_owner);  // the system's dialog: its owner is no dialog
    nested = MakeDialog(print_like);       // opened from it
  };
  PrintBitmapDialog(data);
  ASSERT_NE(print_like, nullptr);
  ASSERT_NE(nested, nullptr);
  const POINT over = Centre(owner), print = Centre(print_like), inner = Centre(nested);
  EXPECT_NEAR(print.x, over.x, 1);
  EXPECT_NEAR(print.y, over.y, 1);
  EXPECT_NEAR(inner.x, print.x, 1);
  EXPECT_NEAR(inner.y, print.y, 1);
  // Once the dialog is closed, dialogs stay where they are made.
  HWND after = MakeDialog(stray_owner);
  EXPECT_NE(Centre(after).x, over.x);
  // Owned windows go before their owners, because destroying an owner destroys what it owns and
  // would leave dead handles in the list.
  for (HWND w : {after, nested, print_like, stray_owner, owner}) DestroyWindow(w);
}

// ---- The ordinary dialog and the real system dialog.

std::vector<std::wstring> shown_dialogs;
HHOOK cancel_hook = nullptr;

// Closes each dialog of this thread as it is about to be activated and notes its title. Without it
// the tests would wait for a user.
LRESULT CALLBACK CancelDialogs(int code, WPARAM wparam, LPARAM lparam) {
  if (code == HCBT_ACTIVATE) {
    HWND window = reinterpret_cast<HWND>(wparam);
    wchar_t name[32] = L"";
    GetClassNameW(window, name, 32);
    // "#32770" is the window class of system dialogs; other windows pass unnoticed.
    if (lstrcmpW(name, L"#32770") == 0) {
      shown_dialogs.push_back(StrTools::W(StrTools::GetWindowTextStr(window)));
      // Posted, because the dialog is still being activated. It handles the cancel once its own
      // message loop runs.
      PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
    }
  }
  return CallNextHookEx(cancel_hook, code, wparam, lparam);
}

class ShownPrintDialogs : public PrintExecute {
 protected:
  ShownPrintDialogs() {
    shown_dialogs.clear();
    // Limited to the current thread, so the dialogs have to run on the test's own thread to be
    // caught.
    cancel_hook = SetWindowsHookExW(WH_CBT, CancelDialogs, nullptr, GetCurrentThreadId());
  }
  ~ShownPrintDialogs() override { UnhookWindowsHookEx(cancel_hook); }
};

TEST_F(ShownPrintDialogs, WithoutTheSystemsDialogTheOrdinaryOneRuns) {
  SetPrintDlgExLookup(MissingLookup);
  TPrintDialogEx dialog(nullptr);
  dialog.PrinterData = data.PD;
  EXPECT_FALSE(dialog.Execute());
  EXPECT_EQ(shown_dialogs.size(), 1u);
  EXPECT_EQ(dialog.MarginsSheet(), nullptr);  // no page of its own
  EXPECT_EQ(dialog.PrinterData.PrinterPrefs.Printer, StrTools::U(printer.c_str()));
}

TEST_F(ShownPrintDialogs, TheRealSystemDialogCancelled) {
  SetPrintDlgExLookup(nullptr);
  TPrintDialogEx dialog(nullptr);
  dialog.PrinterData = data.PD;
  EXPECT_FALSE(dialog.Execute());
  EXPECT_EQ(shown_dialogs.size(), 1u);
  EXPECT_FALSE(dialog.PrinterData.PrinterPrefs.ApplySettings);
  EXPECT_EQ(dialog.Callback().RefCount(), 0);  // every reference the system took went back

  dialog.PrinterData.OwnerWindow = nullptr;  // the system refuses a dialog without an owner
  EXPECT_FALSE(dialog.Execute());
  // Still 1 from the first run: the second call failed without showing anything.
  EXPECT_EQ(shown_dialogs.size(), 1u);
}

}  // namespace
