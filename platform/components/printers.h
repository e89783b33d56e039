// Printing: a printer object over a printer device context, and a
// metafile printer with the same interface that records each page as an
// enhanced metafile (for print preview).
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "base/win_handles.h"
#include "platform/components/graphic.h"

namespace comp {

enum class TPrinterOrientation { poPortrait, poLandscape };

class TPrinter {
 public:
  TPrinter() = default;
  virtual ~TPrinter();
  TPrinter(const TPrinter&) = delete;
  TPrinter& operator=(const TPrinter&) = delete;

  // The printer's device context (from a print dialog or CreateDC); owned
  // when own is true. Refused while printing.
  void SetHandle(HDC dc, bool own);
  HDC Handle() const { return dc_; }
  // Opens the system's default printer; false when there is none.
  bool OpenDefaultPrinter();

  // The installed printers' names, in the system's order.
  static std::vector<std::wstring> Printers();
  // The printer the next document goes to, by name; a name that is no
  // installed printer chooses the system's default printer. False when
  // that is none either (no device context then).
  bool SelectPrinter(const std::wstring& name);
  // As a print dialog returns it: device, driver and port names and a
  // device mode block, which the printer takes (null: the printer's own).
  void SetPrinterDevice(const std::wstring& device, const std::wstring& driver, const std::wstring& port,
                        HGLOBAL devmode);
  const std::wstring& PrinterName() const { return device_; }
  const std::wstring& DriverName() const { return driver_; }
  const std::wstring& PortName() const { return port_; }
  // The chosen printer's device mode; the printer's block, null without one.
  HGLOBAL DevMode() const { return devmode_.get(); }
  TPrinterOrientation Orientation() const;
  void SetOrientation(TPrinterOrientation orientation);
  int Copies() const;
  void SetCopies(int copies);
  // The file the next document is written to (the document's output
  // name); empty: the printer's port decides.
  const std::wstring& FileName() const { return file_name_; }
  void SetFileName(const std::wstring& name) { file_name_ = name; }

  const std::wstring& Title() const { return title_; }
  void SetTitle(const std::wstring& t) { title_ = t; }
  virtual void BeginDoc();
  virtual void NewPage();
  virtual void EndDoc();
  virtual void Abort();
  bool Printing() const { return printing_; }
  bool Aborted() const { return aborted_; }
  int PageNumber() const { return page_number_; }
  // Printable area in device pixels, and the device's resolution.
  virtual int PageWidth() const;
  virtual int PageHeight() const;
  int PixelsPerInchX() const;
  int PixelsPerInchY() const;
  virtual TCanvas& Canvas() { return canvas_; }

 protected:
  bool printing_ = false, aborted_ = false;
  int page_number_ = 0;

 private:
  // A device context for the chosen printer and its device mode.
  void MakeContext();
  DEVMODEW* LockedMode() const;

  HDC dc_ = nullptr;
  bool own_ = false;
  std::wstring title_;
  std::wstring device_, driver_, port_, file_name_;
  GlobalBlock devmode_;
  TCanvas canvas_;
};

// The module's printer object.
TPrinter& Printer();

class TMetafilePrinter : public TPrinter {
 public:
  // reference: the device the pages are laid out for (a printer's context,
  // or null for the screen).
  explicit TMetafilePrinter(HDC reference);
  void BeginDoc() override;
  void NewPage() override;
  void EndDoc() override;
  void Abort() override;
  int PageWidth() const override { return width_; }
  int PageHeight() const override { return height_; }
  TCanvas& Canvas() override;
  int PageCount() const { return static_cast<int>(pages_.size()); }
  TMetafile& Pages(int index) { return *pages_.at(index); }

 private:
  void StartPage();
  void FinishPage();
  HDC reference_;
  int width_, height_;
  std::vector<std::unique_ptr<TMetafile>> pages_;
  std::unique_ptr<TMetafileCanvas> page_canvas_;
};

}  // namespace comp
