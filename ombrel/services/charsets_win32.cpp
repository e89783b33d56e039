/*
 * Fills the table of converter functions from IConv.dll by entry name, once per process.
 */
#include <windows.h>

#include "ombrel/services/charsets.h"
#include "ombrel/services/module_entry.h"

namespace UTF8 {
namespace {

using StrTools::ModuleEntry;

TIconvBinding Bind() {
  // A copy already in the process is preferred. GetModuleHandleA adds no reference, so the entries
  // stay valid only while that module remains loaded; LoadLibraryA's reference is kept for good.
  HMODULE module = GetModuleHandleA("IConv.dll");
  if (!module) module = LoadLibraryA("IConv.dll");
  TIconvBinding b;
  b.Open = ModuleEntry<LibiconvOpenFn>(module, "libiconv_open");
  b.Convert = ModuleEntry<LibiconvFn>(module, "libiconv");
  b.Close = ModuleEntry<LibiconvCloseFn>(module, "libiconv_close");
  b.Canonicalize = ModuleEntry<LibiconvCanonicalizeFn>(module, "iconv_canonicalize");
  b.GetLastError = ModuleEntry<IconvGetLastErrorFn>(module, "iconv_getlasterror");
  b.LocaleCharset = ModuleEntry<LocaleCharsetFn>(module, "locale_charset");
  return b;
}

}  // namespace

const TIconvBinding& IconvBinding() {
  static const TIconvBinding binding = Bind();  // first use, never under the loader lock
  return binding;
}

}  // namespace UTF8
