#include "ombrel/services/variant_text.h"

#include <oleauto.h>

#include "ombrel/services/str_numbers.h"
#include "ombrel/services/win_text.h"

namespace StrTools {

std::u16string VariantToStr(const VARIANT& v) {
  if (V_VT(&v) == VT_BSTR) return V_BSTR(&v) ? U(V_BSTR(&v), SysStringLen(V_BSTR(&v))) : std::u16string();
  if (V_VT(&v) == (VT_BSTR | VT_BYREF)) {
    BSTR* s = V_BSTRREF(&v);
    return s && *s ? U(*s, SysStringLen(*s)) : std::u16string();
  }
  VARIANT number;
  VariantInit(&number);
  std::u16string text;
  if (SUCCEEDED(VariantChangeType(&number, const_cast<VARIANT*>(&v), 0, VT_I8))) text = DecimalText(V_I8(&number));
  VariantClear(&number);
  return text;
}

}  // namespace StrTools
