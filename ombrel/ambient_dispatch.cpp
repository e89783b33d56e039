/*
 * Forwards dispatch calls to a base dispatch that is fetched anew for each call, so nothing here
 * caches or releases it. Invoke alone steps in first, answering the download-control property
 * itself. Identity and reference counting stay with this object and do not involve the base.
 */
#include "ombrel/ambient_dispatch.h"

#include "boundary/guard.h"

namespace OmbrelHost {

HRESULT STDMETHODCALLTYPE TAmbientDispatch::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  // Other interfaces are refused rather than sought on the base, whose pointers would lead the
  // caller past the Invoke below.
  if (iid != IID_IUnknown && iid != IID_IDispatch) return E_NOINTERFACE;
  *out = static_cast<IDispatch*>(this);
  AddRef();
  return S_OK;
}

ULONG STDMETHODCALLTYPE TAmbientDispatch::Release() {
  // The count is copied because refs_ is gone after the delete. It starts at 1, so the creator has
  // a reference to release too.
  ULONG left = --refs_;
  if (left == 0) delete this;
  return left;
}

HRESULT STDMETHODCALLTYPE TAmbientDispatch::GetTypeInfoCount(UINT* count) {
  return boundary::Guard("TAmbientDispatch::GetTypeInfoCount", E_FAIL, [&]() -> HRESULT {
    IDispatch* base = base_ ? base_() : nullptr;
    if (base) return base->GetTypeInfoCount(count);
    if (count) *count = 0;
    return S_OK;
  });
}

HRESULT STDMETHODCALLTYPE TAmbientDispatch::GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) {
  return boundary::Guard("TAmbientDispatch::GetTypeInfo", E_FAIL, [&]() -> HRESULT {
    IDispatch* base = base_ ? base_() : nullptr;
    return base ? base->GetTypeInfo(index, locale, info) : E_NOTIMPL;
  });
}

HRESULT STDMETHODCALLTYPE TAmbientDispatch::GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                                          DISPID* ids) {
  return boundary::Guard("TAmbientDispatch::GetIDsOfNames", E_FAIL, [&]() -> HRESULT {
    IDispatch* base = base_ ? base_() : nullptr;
    return base ? base->GetIDsOfNames(iid, names, count, locale, ids) : DISP_E_UNKNOWNNAME;
  });
}

HRESULT STDMETHODCALLTYPE TAmbientDispatch::Invoke(DISPID dispid, REFIID iid, LCID locale, WORD flags,
                                                   DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                                   UINT* arg_error) {
  return boundary::Guard("TAmbientDispatch::Invoke", E_FAIL, [&]() -> HRESULT {
    // The flag is tested as a bit because callers may combine property-get with method. Without a
    // result pointer the call goes on to the base.
    if ((flags & DISPATCH_PROPERTYGET) && result && dispid == kDispidAmbientDlControl) {
      VariantInit(result);
      result->vt = VT_I4;
      result->lVal = DownloadControlAnswer(flags_);
      return S_OK;
    }
    IDispatch* base = base_ ? base_() : nullptr;
    return base ? base->Invoke(dispid, iid, locale, flags, params, result, exception, arg_error)
                : DISP_E_MEMBERNOTFOUND;
  });
}

}  // namespace OmbrelHost
