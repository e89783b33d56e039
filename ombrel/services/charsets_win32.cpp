#include <windows.h>

#include "ombrel/services/charsets.h"

namespace UTF8 {
namespace {

template <class T>
T Entry(HMODULE module, const char* name) {
  return module ? reinterpret_cast<T>(GetProcAddress(module, name)) : nullptr;
}

TIconvBinding Bind() {
  HMODULE module = GetModuleHandleA("IConv.dll");
  if (!module) module = LoadLibraryA("IConv.dll");
  TIconvBinding b;
  b.Open = Entry<LibiconvOpenFn>(module, "libiconv_open");
  b.Convert = Entry<LibiconvFn>(module, "libiconv");
  b.Close = Entry<LibiconvCloseFn>(module, "libiconv_close");
  b.Canonicalize = Entry<LibiconvCanonicalizeFn>(module, "iconv_canonicalize");
  b.GetLastError = Entry<IconvGetLastErrorFn>(module, "iconv_getlasterror");
  b.LocaleCharset = Entry<LocaleCharsetFn>(module, "locale_charset");
  return b;
}

}  // namespace

const TIconvBinding& IconvBinding() {
  static const TIconvBinding binding = Bind();  // first use, never under the loader lock
  return binding;
}

}  // namespace UTF8
