// The COM objects the system's print dialog talks to: the callback, and
// the site object through which the dialog hands over its services. The
// print dialog owns both; their reference counts never free them.
#pragma once

#include <windows.h>
#include <objbase.h>  // before commdlg.h, for the dialog's COM interfaces
#include <ocidl.h>
#include <commdlg.h>

#include <string>

#undef PrintDlg

namespace PrintDlg {

class TPrintDialogEx;

class TObjectWithSite : public IObjectWithSite {
 public:
  TObjectWithSite() = default;
  virtual ~TObjectWithSite();
  TObjectWithSite(const TObjectWithSite&) = delete;
  TObjectWithSite& operator=(const TObjectWithSite&) = delete;

  STDMETHODIMP QueryInterface(REFIID riid, void** object) override;
  STDMETHODIMP_(ULONG) AddRef() override;
  STDMETHODIMP_(ULONG) Release() override;
  STDMETHODIMP SetSite(IUnknown* site) override;
  STDMETHODIMP GetSite(REFIID riid, void** site) override;

  LONG RefCount() const { return ref_count_; }

 private:
  LONG ref_count_ = 0;
  IUnknown* site_ = nullptr;
};

class TPDCallback : public IPrintDialogCallback {
 public:
  explicit TPDCallback(TPrintDialogEx& dialog) : dialog_(dialog) {}
  virtual ~TPDCallback() = default;
  TPDCallback(const TPDCallback&) = delete;
  TPDCallback& operator=(const TPDCallback&) = delete;

  STDMETHODIMP QueryInterface(REFIID riid, void** object) override;
  STDMETHODIMP_(ULONG) AddRef() override;
  STDMETHODIMP_(ULONG) Release() override;
  STDMETHODIMP InitDone() override;
  STDMETHODIMP SelectionChange() override;
  STDMETHODIMP HandleMessage(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) override;

  TObjectWithSite& ObjectWithSite() { return object_with_site_; }
  // What the dialog's services tell now: the device mode (all zero when
  // unavailable), printer and port names (empty then).
  DEVMODEW CurrentDevMode();
  std::u16string CurrentPrinterName();
  std::u16string CurrentPortName();
  // The current printer's page in millimetres, measured anew; the size
  // measured before when no device context can be had (0 at first).
  SIZE PageSize();

  LONG RefCount() const { return ref_count_; }

 private:
  IPrintDialogServices* Services();

  TPrintDialogEx& dialog_;
  LONG ref_count_ = 0;
  SIZE page_size_{0, 0};
  TObjectWithSite object_with_site_;
};

}  // namespace PrintDlg
