// Printing: a printer object over a printer device context, and a
// metafile printer with the same interface that records each page as an
// enhanced metafile (for print preview).
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/components/graphic.h"

namespace comp {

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
  HDC dc_ = nullptr;
  bool own_ = false;
  std::wstring title_;
  TCanvas canvas_;
};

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
