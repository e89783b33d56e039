#include "ombrel/services/print_dialog_ex.h"

#include <mutex>

#include "boundary/guard.h"
#include "ombrel/services/module_entry.h"
#include "ombrel/services/print_callback.h"
#include "ombrel/services/print_internal.h"
#include "ombrel/services/win_text.h"

namespace PrintDlg {
namespace {

constexpr WORD kMarginsPageResource = 100;
constexpr DWORD kExcludeCopiesAndCollate = 0x8100;

TPrintDlgExLookup g_lookup = nullptr;
SIZE (*g_page_size)(const std::u16string&) = nullptr;
HWND g_centre_owner = nullptr;  // while PrintBitmapDialog runs

HINSTANCE OwnModule() {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&OwnModule), &module);
  return module;
}

// The system's dialog is looked up in comdlg32 as the process has it
// loaded: a module that never imported it has the ordinary dialog only.
TPrintDlgExEntry LookUpPrintDlgEx() {
  if (g_lookup) return g_lookup();
  return StrTools::ModuleEntry<TPrintDlgExEntry>(GetModuleHandleW(L"comdlg32.dll"), "PrintDlgExW");
}

void InitializeCom() {
  static std::once_flag once;
  std::call_once(once, [] { CoInitialize(nullptr); });
}

std::u16string Cut(const std::u16string& text, size_t length) { return text.substr(0, length); }

bool IsModalDialog(HWND window) {
  wchar_t name[16] = L"";
  return window && GetClassNameW(window, name, 16) && lstrcmpW(name, L"#32770") == 0 &&
         (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
}

// Moves window, not repainting it, so that its centre is over's centre.
void CentreOver(HWND window, HWND over) {
  RECT w{}, o{};
  if (!over || !GetWindowRect(window, &w) || !GetWindowRect(over, &o)) return;
  const int x = o.left + ((o.right - o.left) - (w.right - w.left)) / 2;
  const int y = o.top + ((o.bottom - o.top) - (w.bottom - w.top)) / 2;
  SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

// The print dialog goes over the caller's window, and a dialog opened from
// it over the print dialog.
LRESULT CALLBACK CentreDialogs(int code, WPARAM wparam, LPARAM lparam) {
  boundary::GuardVoid("print dialog centring", [&] {
    const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lparam);
    if (code != HC_ACTION || !call || call->message != WM_INITDIALOG || !call->wParam || !IsModalDialog(call->hwnd))
      return;
    HWND owner = GetWindow(call->hwnd, GW_OWNER);
    CentreOver(call->hwnd, IsModalDialog(owner) ? owner : g_centre_owner);
  });
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

class THook {
 public:
  THook() : hook_(SetWindowsHookExW(WH_CALLWNDPROCRET, CentreDialogs, nullptr, GetCurrentThreadId())) {}
  ~THook() {
    if (hook_) UnhookWindowsHookEx(hook_);
    g_centre_owner = nullptr;
  }
  THook(const THook&) = delete;
  THook& operator=(const THook&) = delete;

 private:
  HHOOK hook_;
};

}  // namespace

void SetPrintDlgExLookup(TPrintDlgExLookup lookup) { g_lookup = lookup; }
void SetPageSizeQuery(SIZE (*query)(const std::u16string& printer)) { g_page_size = query; }

SIZE MeasurePage(const std::u16string& printer, const DEVMODEW* mode) {
  if (g_page_size) return g_page_size(printer);
  if (printer.empty()) return {0, 0};
  HDC dc = CreateDCW(nullptr, StrTools::W(printer), nullptr, mode);
  if (!dc) dc = CreateDCW(L"WINSPOOL", StrTools::W(printer), nullptr, mode);
  if (!dc) return {0, 0};
  const SIZE size{GetDeviceCaps(dc, HORZSIZE), GetDeviceCaps(dc, VERTSIZE)};
  DeleteDC(dc);
  return size;
}

TPrintDialogEx::TPrintDialogEx(comp::TComponent* owner)
    : comp::TPrintDialog(owner), callback_(std::make_unique<TPDCallback>(*this)) {
  InitializeCom();
  print_dlg_ex_ = LookUpPrintDlgEx();
}

TPrintDialogEx::~TPrintDialogEx() = default;

HPROPSHEETPAGE TPrintDialogEx::CreateMarginsPage() {
  page_title_ = StrTools::W(PrinterData.PrefsCaptions.PropsSheet);
  page_made_window_ = false;
  PROPSHEETPAGEW page{};
  page.dwSize = sizeof page;
  page.dwFlags = page_title_.empty() ? PSP_DEFAULT : PSP_USETITLE;
  page.hInstance = OwnModule();
  page.pszTemplate = MAKEINTRESOURCEW(kMarginsPageResource);
  page.pfnDlgProc = MarginsPageProc;
  page.pszTitle = page_title_.c_str();
  page.lParam = reinterpret_cast<LPARAM>(this);
  return CreatePropertySheetPageW(&page);
}

bool TPrintDialogEx::Execute(HWND owner) {
  TPrinterPrefs& prefs = PrinterData.PrinterPrefs;
  comp::Printer().SelectPrinter(StrTools::W(prefs.Printer));
  Copies = prefs.Copies;
  Collate = prefs.Collate;
  PrintRange = prefs.PrintRange;
  if (PrintRange == TPrintRange::prSelection) Options |= comp::poSelection;
  if (PrintRange == TPrintRange::prPageNums) Options |= comp::poPageNums;
  const bool printed = print_dlg_ex_ ? ExecuteEx(owner) : comp::TPrintDialog::Execute(owner);
  CopyBack();
  return printed;
}

bool TPrintDialogEx::ExecuteEx(HWND owner) {
  comp::TPrinter& printer = comp::Printer();
  TPrinterPrefs& prefs = PrinterData.PrinterPrefs;
  PRINTDLGEXW pdx{};
  pdx.lStructSize = sizeof pdx;
  pdx.hwndOwner = owner;
  if (!printer.PrinterName().empty()) {
    pdx.hDevNames = comp::MakeDeviceNames({printer.PrinterName(), printer.DriverName(), printer.PortName()});
    pdx.hDevMode = comp::CopyDevMode(printer.DevMode());
    GlobalLockScope lock(pdx.hDevMode);
    if (auto* mode = lock.as<DEVMODEW>()) {
      mode->dmFields |= DM_ORIENTATION;
      mode->dmOrientation =
          prefs.Orientation == TPrinterOrientation::poLandscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    }
  }
  pdx.Flags = PD_NOCURRENTPAGE | PD_EXCLUSIONFLAGS;
  if (PrintRange == TPrintRange::prSelection) pdx.Flags |= PD_SELECTION;
  if (PrintRange == TPrintRange::prPageNums) pdx.Flags |= PD_PAGENUMS;
  if (Collate) pdx.Flags |= PD_COLLATE;
  if (!(Options & comp::poPageNums)) pdx.Flags |= PD_NOPAGENUMS;
  if (!(Options & comp::poSelection)) pdx.Flags |= PD_NOSELECTION;
  if (PrintToFile) pdx.Flags |= PD_PRINTTOFILE;
  if (!(Options & comp::poPrintToFile)) pdx.Flags |= PD_HIDEPRINTTOFILE;
  if (Options & comp::poDisablePrintToFile) pdx.Flags |= PD_DISABLEPRINTTOFILE;
  if (Options & comp::poHelp) pdx.Flags |= PD_SHOWHELP;
  if (!(Options & comp::poWarning)) pdx.Flags |= PD_NOWARNING;
  pdx.ExclusionFlags = kExcludeCopiesAndCollate;
  PRINTPAGERANGE range{static_cast<DWORD>(FromPage), static_cast<DWORD>(ToPage)};
  if (Options & comp::poPageNums) {
    pdx.nPageRanges = 1;
    pdx.nMaxPageRanges = 1;
    pdx.lpPageRanges = &range;
  }
  pdx.nMinPage = static_cast<DWORD>(MinPage);
  pdx.nMaxPage = static_cast<DWORD>(MaxPage);
  pdx.nCopies = static_cast<DWORD>(Copies > 0 ? Copies : 1);
  pdx.lpCallback = static_cast<IPrintDialogCallback*>(callback_.get());
  HPROPSHEETPAGE page = CreateMarginsPage();
  if (page) {
    pdx.nPropertyPages = 1;
    pdx.lphPropertyPages = &page;
  }
  pdx.nStartPage = START_PAGE_GENERAL;

  const HRESULT result = print_dlg_ex_(&pdx);
  // A page the dialog never showed is still ours.
  if (page && !page_made_window_) DestroyPropertySheetPage(page);
  const bool printed = SUCCEEDED(result) && pdx.dwResultAction == PD_RESULT_PRINT;
  const bool apply = SUCCEEDED(result) && (printed || pdx.dwResultAction == PD_RESULT_APPLY);
  prefs.ApplySettings = apply;
  if (apply) {
    const comp::TDeviceNames names = comp::ReadDeviceNames(pdx.hDevNames);
    printer.SetPrinterDevice(names.Device, names.Driver, names.Port, pdx.hDevMode);  // the printer takes the mode
    pdx.hDevMode = nullptr;
    printer.SetOrientation(prefs.Orientation);
    Collate = (pdx.Flags & PD_COLLATE) != 0;
    PrintToFile = (pdx.Flags & PD_PRINTTOFILE) != 0;
    PrintRange = pdx.Flags & PD_SELECTION  ? TPrintRange::prSelection
                 : pdx.Flags & PD_PAGENUMS ? TPrintRange::prPageNums
                                           : TPrintRange::prAllPages;
    if (pdx.nPageRanges > 0 && pdx.lpPageRanges) {
      FromPage = static_cast<int>(pdx.lpPageRanges[0].nFromPage);
      ToPage = static_cast<int>(pdx.lpPageRanges[0].nToPage);
    }
    Copies = pdx.nCopies == 1 ? printer.Copies() : static_cast<int>(pdx.nCopies);
  }
  if (pdx.hDevNames) GlobalFree(pdx.hDevNames);
  if (pdx.hDevMode) GlobalFree(pdx.hDevMode);
  return printed;
}

void TPrintDialogEx::CopyBack() {
  TPrinterPrefs& prefs = PrinterData.PrinterPrefs;
  prefs.Printer = Cut(StrTools::U(comp::Printer().PrinterName().c_str()), kPrinterNameLength);
  prefs.Copies = Copies;
  prefs.Collate = Collate;
  prefs.PrintRange = PrintRange;
}

bool PrintBitmapDialog(TBitmapPrinterData& data) {
  TPrintDialogEx dialog(nullptr);
  g_centre_owner = data.PD.OwnerWindow;
  THook hook;
  dialog.PrinterData = data.PD;
  const bool printed = dialog.Execute();
  if (dialog.PrinterData.PrinterPrefs.ApplySettings) data.PD.PrinterPrefs = dialog.PrinterData.PrinterPrefs;
  return printed;
}

}  // namespace PrintDlg
