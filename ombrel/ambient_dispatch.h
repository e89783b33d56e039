// The container's ambient-property dispatch of the browser control: it
// answers the download-control property from the host's flags and passes
// every other call to the container's own ambient dispatch unchanged.
#pragma once

#include <oaidl.h>
#include <windows.h>

#include <atomic>
#include <functional>

#include "ombrel/download_control.h"

namespace OmbrelHost {

constexpr DISPID kDispidAmbientDlControl = -5512;

class TAmbientDispatch : public IDispatch {
 public:
  // flags outlive the object's use by the control; base gives the
  // container's own dispatch (may be null) at each call.
  TAmbientDispatch(const TDownloadFlags& flags, std::function<IDispatch*()> base)
      : flags_(flags), base_(std::move(base)) {}
  virtual ~TAmbientDispatch() = default;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID dispid, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* exception, UINT* arg_error) override;

 private:
  const TDownloadFlags& flags_;
  std::function<IDispatch*()> base_;
  std::atomic<ULONG> refs_{1};
};

}  // namespace OmbrelHost
