/*
 * Carries values between the port's Variant and automation VARIANTs, answers the container's own
 * ambient properties, and reads a host's download-control flags. ToVariant fills a VARIANT the
 * caller then owns, while FromVariant and VariantText only read their argument. AskDownloadControl
 * joins the halves: it collects the host's reply in an owned Var and passes it through
 * FromVariant.
 */
#include <olectl.h>

#include "boundary/guard.h"
#include "platform/webctl/com_support_internal.h"

namespace webctl::com {

void ToVariant(const Variant& value, VARIANT& out) {
  // Initialising frees nothing, so out must not still own a string or object. An empty port value
  // matches no branch and leaves VT_EMPTY.
  VariantInit(&out);
  if (const bool* b = std::get_if<bool>(&value)) {
    out.vt = VT_BOOL;
    out.boolVal = *b ? VARIANT_TRUE : VARIANT_FALSE;
  } else if (const int32_t* i = std::get_if<int32_t>(&value)) {
    out.vt = VT_I4;
    out.lVal = *i;
  } else if (const Text* t = std::get_if<Text>(&value)) {
    out.vt = VT_BSTR;
    out.bstrVal = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(t->data()), static_cast<UINT>(t->size()));
  }
}

Variant FromVariant(const VARIANT& value) {
  switch (value.vt) {
    case VT_BOOL: return value.boolVal != VARIANT_FALSE;
    case VT_BSTR: return TextOf(value.bstrVal);
    case VT_EMPTY:
    case VT_NULL: return {};
    // Other types are coerced into a separate VARIANT, which leaves the source untouched: a VT_UI4
    // of 5 comes back as int32 5. A failed conversion returns an empty Variant.
    default: {
      VARIANT copy;
      VariantInit(&copy);
      Variant out;
      if (SUCCEEDED(VariantChangeType(&copy, const_cast<VARIANT*>(&value), 0, VT_I4)))
        out = static_cast<int32_t>(copy.lVal);
      VariantClear(&copy);
      return out;
    }
  }
}

Text VariantText(const VARIANT& value) {
  if (value.vt == VT_BSTR) return TextOf(value.bstrVal);
  if (value.vt == VT_EMPTY || value.vt == VT_NULL) return {};
  VARIANT copy;
  VariantInit(&copy);
  Text out;
  if (SUCCEEDED(VariantChangeType(&copy, const_cast<VARIANT*>(&value), 0, VT_BSTR))) out = TextOf(copy.bstrVal);
  VariantClear(&copy);
  return out;
}

HRESULT STDMETHODCALLTYPE BaseAmbient::Invoke(DISPID dispid, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result,
                                              EXCEPINFO*, UINT*) {
  return boundary::Guard("webctl ambient Invoke", E_FAIL, [&]() -> HRESULT {
    if (!(flags & DISPATCH_PROPERTYGET) || !result) return DISP_E_MEMBERNOTFOUND;
    switch (dispid) {
      case DISPID_AMBIENT_USERMODE:
      case DISPID_AMBIENT_MESSAGEREFLECT:
        VariantInit(result);
        result->vt = VT_BOOL;
        result->boolVal = VARIANT_TRUE;
        return S_OK;
      default: return DISP_E_MEMBERNOTFOUND;
    }
  });
}

std::optional<int32_t> AskDownloadControl(IDispatch* ambient) {
  if (!ambient) return std::nullopt;
  DISPPARAMS none{};
  // Owned, so whatever the host stored is cleared on each way out.
  Var result;
  if (FAILED(ambient->Invoke(dlctl::kAmbientDispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none,
                             result.get(), nullptr, nullptr)))
    return std::nullopt;
  const Variant v = FromVariant(result.ref());
  // A reply that arrives as a string or boolean counts as no answer.
  if (const int32_t* i = std::get_if<int32_t>(&v)) return *i;
  return std::nullopt;
}

}  // namespace webctl::com
