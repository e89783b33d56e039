#include "platform/components/printers.h"

#include <commdlg.h>

#include <stdexcept>

#include "base/win_handles.h"

namespace comp {

TPrinter::~TPrinter() {
  if (printing_ && dc_) AbortDoc(dc_);
  printing_ = false;  // SetHandle refuses a printing printer, and must not throw here
  SetHandle(nullptr, false);
}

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
  pd.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
  if (!PrintDlgW(&pd) || !pd.hDC) return false;
  if (pd.hDevMode) GlobalFree(pd.hDevMode);
  if (pd.hDevNames) GlobalFree(pd.hDevNames);
  SetHandle(pd.hDC, true);
  return true;
}

void TPrinter::BeginDoc() {
  if (printing_) throw std::logic_error("Printing in progress");
  if (!dc_) throw std::runtime_error("There is no default printer currently selected");
  DOCINFOW info{sizeof info, title_.c_str(), nullptr, nullptr, 0};
  if (StartDocW(dc_, &info) <= 0) throw std::runtime_error("Printing could not start");
  printing_ = true;
  aborted_ = false;
  page_number_ = 1;
  StartPage(dc_);
  canvas_.SetHandle(dc_);
}

void TPrinter::NewPage() {
  if (!printing_) throw std::logic_error("Printer is not printing");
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
  if (!aborted_) ::EndDoc(dc_);
  printing_ = false;
}

void TPrinter::Abort() {
  if (!printing_) return;
  canvas_.SetHandle(nullptr);
  AbortDoc(dc_);
  aborted_ = true;
  printing_ = false;
}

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
  SetHandle(reference, false);
}

void TMetafilePrinter::StartPage() {
  pages_.push_back(std::make_unique<TMetafile>());
  page_canvas_ = std::make_unique<TMetafileCanvas>(*pages_.back(), reference_, width_, height_);
}

void TMetafilePrinter::FinishPage() { page_canvas_.reset(); }

void TMetafilePrinter::BeginDoc() {
  if (printing_) throw std::logic_error("Printing in progress");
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
  pages_.clear();
  aborted_ = true;
  printing_ = false;
}

TCanvas& TMetafilePrinter::Canvas() {
  if (!page_canvas_) throw std::logic_error("Printer is not printing");
  return *page_canvas_;
}

}  // namespace comp
