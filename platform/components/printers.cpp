/*
 * Drives a printer device context through a print job, and offers the same job calls on a printer
 * that records pages as metafiles. Choosing a device stores its names and mode block, and
 * MakeContext builds the context from them; a changed setting needs a new context. BeginDoc,
 * NewPage and EndDoc must be called in that order, with printing_ guarding them and blocking a
 * change of context during a job. The metafile version keeps the guards but gives each page its
 * own canvas.
 */
#include "platform/components/printers.h"

#include <commdlg.h>

#include <winspool.h>

#include <stdexcept>
#include <vector>

namespace comp {

TPrinter::~TPrinter() {
  // A job still open is cancelled rather than left unfinished in the spooler.
  if (printing_ && dc_) AbortDoc(dc_);
  printing_ = false;  // SetHandle refuses a printing printer, and must not throw here
  SetHandle(nullptr, false);
}

// The canvas lets go of the old context before that is deleted. The old own_ decides on the
// deletion, so a borrowed context is left to its owner.
void TPrinter::SetHandle(HDC dc, bool own) {
  if (printing_) throw std::logic_error("Printing in progress");
  canvas_.SetHandle(nullptr);
  if (dc_ && own_) DeleteDC(dc_);
  dc_ = dc;
  own_ = own;
}

bool TPrinter::OpenDefaultPrinter() {
  PRINTDLGW pd{};
  pd.lStructSize = sizeof pd;
  // PD_RETURNDEFAULT fetches the default printer without showing a dialog.
  pd.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
  if (!PrintDlgW(&pd) || !pd.hDC) return false;
  // Only the context is kept; device_, driver_, port_ and devmode_ stay as they were.
  if (pd.hDevMode) GlobalFree(pd.hDevMode);
  if (pd.hDevNames) GlobalFree(pd.hDevNames);
  SetHandle(pd.hDC, true);
  return true;
}

std::vector<std::wstring> TPrinter::Printers() {
  DWORD needed = 0, count = 0;
  // The first call only reports how many bytes are needed; the second fills the buffer.
  EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, nullptr, 0, &needed, &count);
  std::vector<BYTE> buffer(needed ? needed : 1);
  if (!EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, buffer.data(), needed, &needed, &count))
    return {};
  std::vector<std::wstring> names;
  const auto* info = reinterpret_cast<const PRINTER_INFO_4W*>(buffer.data());
  for (DWORD i = 0; i < count; ++i)
    if (info[i].pPrinterName) names.emplace_back(info[i].pPrinterName);
  return names;
}

// Matches without regard to case and takes the installed spelling. An unknown name falls back to
// the default printer, so true means that some printer is open, not necessarily the named one.
bool TPrinter::SelectPrinter(const std::wstring& name) {
  std::wstring chosen;
  for (const std::wstring& installed : Printers())
    if (_wcsicmp(installed.c_str(), name.c_str()) == 0) chosen = installed;
  if (chosen.empty()) {
    wchar_t fallback[MAX_PATH] = L"";
    DWORD size = MAX_PATH;
    if (GetDefaultPrinterW(fallback, &size)) chosen = fallback;
  }
  if (chosen.empty()) return false;
  SetPrinterDevice(chosen, L"", L"", nullptr);
  return dc_ != nullptr;
}

// Takes ownership of devmode. Empty driver or port names are filled in from the system, and a null
// devmode is replaced with the printer's own settings.
void TPrinter::SetPrinterDevice(const std::wstring& device, const std::wstring& driver, const std::wstring& port,
                                HGLOBAL devmode) {
  if (printing_) throw std::logic_error("Printing in progress");
  device_ = device;
  driver_ = driver;
  port_ = port;
  devmode_ = GlobalBlock(devmode);
  HANDLE printer = nullptr;
  if (OpenPrinterW(const_cast<wchar_t*>(device_.c_str()), &printer, nullptr)) {
    DWORD size = 0;
    std::vector<BYTE> buffer;
    // The call with no buffer fails but sets size, so size is tested instead of the return value.
    if (GetPrinterW(printer, 2, nullptr, 0, &size); size) {
      buffer.resize(size);
      if (GetPrinterW(printer, 2, buffer.data(), size, &size)) {
        const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
        if (driver_.empty() && info->pDriverName) driver_ = info->pDriverName;
        if (port_.empty() && info->pPortName) port_ = info->pPortName;
      }
    }
    if (!devmode_) {
      // The printer's own settings as a block of the size it asks for.
      const LONG bytes =
          DocumentPropertiesW(nullptr, printer, const_cast<wchar_t*>(device_.c_str()), nullptr, nullptr, 0);
      if (bytes > 0) {
        GlobalBlock block(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<SIZE_T>(bytes)));
        GlobalLockScope lock(block.get());
        if (lock.get() && DocumentPropertiesW(nullptr, printer, const_cast<wchar_t*>(device_.c_str()),
                                              lock.as<DEVMODEW>(), nullptr, DM_OUT_BUFFER) == IDOK)
          devmode_ = std::move(block);
      }
    }
    ClosePrinter(printer);
  }
  MakeContext();
}

void TPrinter::MakeContext() {
  GlobalLockScope lock(devmode_.get());
  HDC dc = device_.empty() ? nullptr : CreateDCW(L"WINSPOOL", device_.c_str(), nullptr, lock.as<DEVMODEW>());
  // A failed creation passes null here, which still releases the former context and leaves the
  // printer without one.
  SetHandle(dc, true);
}

// A non-null result is locked, and the caller must unlock devmode_ when done.
DEVMODEW* TPrinter::LockedMode() const {
  return devmode_ ? static_cast<DEVMODEW*>(GlobalLock(devmode_.get())) : nullptr;
}

TPrinterOrientation TPrinter::Orientation() const {
  DEVMODEW* mode = LockedMode();
  if (!mode) return TPrinterOrientation::poPortrait;
  // dmOrientation means something only if its bit in dmFields is set; otherwise portrait is
  // assumed.
  const bool landscape = (mode->dmFields & DM_ORIENTATION) && mode->dmOrientation == DMORIENT_LANDSCAPE;
  GlobalUnlock(devmode_.get());
  return landscape ? TPrinterOrientation::poLandscape : TPrinterOrientation::poPortrait;
}

void TPrinter::SetOrientation(TPrinterOrientation orientation) {
  DEVMODEW* mode = LockedMode();
  if (!mode) return;
  mode->dmFields |= DM_ORIENTATION;
  mode->dmOrientation = orientation == TPrinterOrientation::poLandscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  GlobalUnlock(devmode_.get());
  // A context takes its settings when it is created, so the changed mode needs a new one. Handles
  // obtained earlier are no longer valid.
  MakeContext();
}

int TPrinter::Copies() const {
  DEVMODEW* mode = LockedMode();
  if (!mode) return 1;
  const int copies = (mode->dmFields & DM_COPIES) && mode->dmCopies > 0 ? mode->dmCopies : 1;
  GlobalUnlock(devmode_.get());
  return copies;
}

void TPrinter::SetCopies(int copies) {
  DEVMODEW* mode = LockedMode();
  if (!mode) return;
  mode->dmFields |= DM_COPIES;
  // Counts below 1 are stored as 1.
  mode->dmCopies = static_cast<short>(copies < 1 ? 1 : copies);
  GlobalUnlock(devmode_.get());
  MakeContext();
}

TPrinter& Printer() {
  // Created on the first call and shared from then on, so a choice made in the print dialog also
  // applies to the preview.
  static TPrinter printer;
  return printer;
}

void TPrinter::BeginDoc() {
  if (printing_) throw std::logic_error("Printing in progress");
  if (!dc_) throw std::runtime_error("There is no default printer currently selected");
  // Without a file name the output pointer is null and the job goes to the device itself.
  DOCINFOW info{sizeof info, title_.c_str(), file_name_.empty() ? nullptr : file_name_.c_str(), nullptr, 0};
  if (StartDocW(dc_, &info) <= 0) throw std::runtime_error("Printing could not start");
  // Set only once the job has started, so a failed start leaves the printer ready for another try.
  printing_ = true;
  aborted_ = false;
  page_number_ = 1;
  StartPage(dc_);
  canvas_.SetHandle(dc_);
}

void TPrinter::NewPage() {
  if (!printing_) throw std::logic_error("Printer is not printing");
  // The canvas is detached while one page ends and the next begins, then attached again for the
  // new page.
  canvas_.SetHandle(nullptr);
  EndPage(dc_);
  StartPage(dc_);
  canvas_.SetHandle(dc_);
  ++page_number_;
}

void TPrinter::EndDoc() {
  if (!printing_) throw std::logic_error("Printer is not printing");
  canvas_.SetHandle(nullptr);
  EndPage(dc_);
  // The :: reaches the system function, which this method's own name hides.
  if (!aborted_) ::EndDoc(dc_);
  printing_ = false;
}

void TPrinter::Abort() {
  // Does nothing without a job, so error handling can call it whether or not the job is still
  // open.
  if (!printing_) return;
  canvas_.SetHandle(nullptr);
  AbortDoc(dc_);
  aborted_ = true;
  printing_ = false;
}

// Without a context the page size is 0, whereas the resolution below falls back to the screen's.
int TPrinter::PageWidth() const { return dc_ ? GetDeviceCaps(dc_, HORZRES) : 0; }
int TPrinter::PageHeight() const { return dc_ ? GetDeviceCaps(dc_, VERTRES) : 0; }

namespace {

// A capability of dc, or of the screen when there is no printer context.
int device_caps(HDC dc, int index) {
  if (dc) return GetDeviceCaps(dc, index);
  return GetDeviceCaps(ScreenDC(), index);
}

}  // namespace

int TPrinter::PixelsPerInchX() const { return device_caps(Handle(), LOGPIXELSX); }
int TPrinter::PixelsPerInchY() const { return device_caps(Handle(), LOGPIXELSY); }

// ---- metafile printer

TMetafilePrinter::TMetafilePrinter(HDC reference)
    : reference_(reference), width_(device_caps(reference, HORZRES)), height_(device_caps(reference, VERTRES)) {
  // The reference is borrowed: false keeps this printer from deleting it.
  SetHandle(reference, false);
}

void TMetafilePrinter::StartPage() {
  pages_.push_back(std::make_unique<TMetafile>());
  // The canvas records into the newest metafile. The vector holds pointers, so that metafile stays
  // in place when later pages make the vector grow.
  page_canvas_ = std::make_unique<TMetafileCanvas>(*pages_.back(), reference_, width_, height_);
}

// Destroying the canvas completes the page's recording, so this has to happen before the page is
// played.
void TMetafilePrinter::FinishPage() { page_canvas_.reset(); }

void TMetafilePrinter::BeginDoc() {
  if (printing_) throw std::logic_error("Printing in progress");
  // A new job discards the pages of the previous one, so references to them end here.
  pages_.clear();
  printing_ = true;
  aborted_ = false;
  page_number_ = 1;
  StartPage();
}

void TMetafilePrinter::NewPage() {
  if (!printing_) throw std::logic_error("Printer is not printing");
  FinishPage();
  StartPage();
  ++page_number_;
}

void TMetafilePrinter::EndDoc() {
  if (!printing_) throw std::logic_error("Printer is not printing");
  FinishPage();
  printing_ = false;
}

void TMetafilePrinter::Abort() {
  if (!printing_) return;
  FinishPage();
  // An aborted job leaves no pages, not even the finished ones.
  pages_.clear();
  aborted_ = true;
  printing_ = false;
}

// Works only between BeginDoc and the end of the job. NewPage replaces the canvas, so a renderer
// must fetch it again for each page.
TCanvas& TMetafilePrinter::Canvas() {
  if (!page_canvas_) throw std::logic_error("Printer is not printing");
  return *page_canvas_;
}

}  // namespace comp
