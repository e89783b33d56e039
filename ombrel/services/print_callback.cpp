#include "ombrel/services/print_callback.h"

#include <vector>

#include "boundary/guard.h"
#include "ombrel/services/print_dialog_ex.h"
#include "ombrel/services/print_internal.h"
#include "ombrel/services/win_text.h"

namespace PrintDlg {

TObjectWithSite::~TObjectWithSite() {
  if (site_) site_->Release();
}

STDMETHODIMP TObjectWithSite::QueryInterface(REFIID riid, void** object) {
  return boundary::Guard("TObjectWithSite::QueryInterface", E_UNEXPECTED, [&]() -> HRESULT {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (!IsEqualIID(riid, IID_IObjectWithSite) && !IsEqualIID(riid, IID_IUnknown)) return E_NOINTERFACE;
    *object = static_cast<IObjectWithSite*>(this);
    AddRef();
    return S_OK;
  });
}

STDMETHODIMP_(ULONG) TObjectWithSite::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&ref_count_)); }
STDMETHODIMP_(ULONG) TObjectWithSite::Release() { return static_cast<ULONG>(InterlockedDecrement(&ref_count_)); }

STDMETHODIMP TObjectWithSite::SetSite(IUnknown* site) {
  return boundary::Guard("TObjectWithSite::SetSite", E_UNEXPECTED, [&]() -> HRESULT {
    if (site) site->AddRef();
    if (site_) site_->Release();
    site_ = site;
    return S_OK;
  });
}

STDMETHODIMP TObjectWithSite::GetSite(REFIID riid, void** site) {
  return boundary::Guard("TObjectWithSite::GetSite", E_UNEXPECTED, [&]() -> HRESULT {
    if (!site) return E_POINTER;
    *site = nullptr;
    return site_ ? site_->QueryInterface(riid, site) : E_FAIL;
  });
}

STDMETHODIMP TPDCallback::QueryInterface(REFIID riid, void** object) {
  return boundary::Guard("TPDCallback::QueryInterface", E_UNEXPECTED, [&]() -> HRESULT {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (IsEqualIID(riid, IID_IPrintDialogCallback) || IsEqualIID(riid, IID_IUnknown)) {
      *object = static_cast<IPrintDialogCallback*>(this);
      AddRef();
      return S_OK;
    }
    return object_with_site_.QueryInterface(riid, object);
  });
}

STDMETHODIMP_(ULONG) TPDCallback::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&ref_count_)); }
STDMETHODIMP_(ULONG) TPDCallback::Release() { return static_cast<ULONG>(InterlockedDecrement(&ref_count_)); }

STDMETHODIMP TPDCallback::InitDone() { return S_FALSE; }

STDMETHODIMP TPDCallback::SelectionChange() {
  return boundary::Guard("TPDCallback::SelectionChange", S_FALSE, [&]() -> HRESULT {
    if (dialog_.MarginsSheet()) RefreshMarginsPage(dialog_);
    return S_FALSE;
  });
}

STDMETHODIMP TPDCallback::HandleMessage(HWND, UINT, WPARAM, LPARAM, LRESULT*) { return S_FALSE; }

IPrintDialogServices* TPDCallback::Services() {
  void* services = nullptr;
  if (FAILED(object_with_site_.GetSite(IID_IPrintDialogServices, &services))) return nullptr;
  return static_cast<IPrintDialogServices*>(services);
}

DEVMODEW TPDCallback::CurrentDevMode() {
  DEVMODEW mode{};
  IPrintDialogServices* services = Services();
  if (!services) return mode;
  UINT size = 0;
  if (SUCCEEDED(services->GetCurrentDevMode(nullptr, &size)) && size >= sizeof mode) {
    std::vector<BYTE> buffer(size);
    if (services->GetCurrentDevMode(reinterpret_cast<DEVMODEW*>(buffer.data()), &size) == S_OK)
      mode = *reinterpret_cast<const DEVMODEW*>(buffer.data());
  }
  mode.dmDriverExtra = 0;  // the copy holds no driver bytes behind it
  services->Release();
  return mode;
}

namespace {

template <class Query>
std::u16string ServiceText(IPrintDialogServices* services, Query query) {
  if (!services) return {};
  UINT size = 0;
  std::u16string text;
  if (SUCCEEDED((services->*query)(nullptr, &size)) && size > 0) {
    std::vector<wchar_t> buffer(size + 1);
    if ((services->*query)(buffer.data(), &size) == S_OK) text = StrTools::U(buffer.data());
  }
  services->Release();
  return text;
}

}  // namespace

std::u16string TPDCallback::CurrentPrinterName() {
  return ServiceText(Services(), &IPrintDialogServices::GetCurrentPrinterName);
}

std::u16string TPDCallback::CurrentPortName() {
  return ServiceText(Services(), &IPrintDialogServices::GetCurrentPortName);
}

SIZE TPDCallback::PageSize() {
  const DEVMODEW mode = CurrentDevMode();
  const SIZE measured = MeasurePage(CurrentPrinterName(), mode.dmSize ? &mode : nullptr);
  if (measured.cx > 0 && measured.cy > 0) page_size_ = measured;
  return page_size_;
}

}  // namespace PrintDlg
