// Message text of any declared character set brought to UTF-8 through
// iconv.dll, bound at run time, and the character-set names the host and
// the documents give brought to one form. Conversions never raise: every
// failure is an empty string, which the HTML preparation takes as the
// signal to try its next candidate.
#pragma once

#include <string>

#include "platform/iconv/iconv_abi.h"

namespace UTF8 {

// The entries of the bound converter; a missing one stays empty.
struct TIconvBinding {
  LibiconvOpenFn Open = nullptr;
  LibiconvFn Convert = nullptr;
  LibiconvCloseFn Close = nullptr;
  LibiconvCanonicalizeFn Canonicalize = nullptr;
  IconvGetLastErrorFn GetLastError = nullptr;
  LocaleCharsetFn LocaleCharset = nullptr;
};

// The name upper-cased by the system; "", "CHAR" and "US-ASCII" become
// "WINDOWS-" and the ANSI code page, "ISO-8859-1" becomes "WINDOWS-1252".
std::string NormalizeCharset(const std::string& name);
std::string NormalizeCharsetFor(const std::string& name, unsigned ansi_code_page);

// The converter's name for a set: its canonical name when it offers one,
// else "WINDOWS-n" as "CPn", else the name itself.
std::string LibraryCharsetName(const TIconvBinding& binding, const std::string& name);

// text from the set from_name to UTF-8; empty when either is empty or the
// conversion fails. Text labelled GB2312 that fails is tried as Big5, and
// KS_C_5601 as EUC-KR, the two labels mail most often gets wrong.
std::string ConvertToUtf8(const std::string& text, const std::string& from_name);
std::string ConvertToUtf8With(const TIconvBinding& binding, const std::string& text, const std::string& from_name);

// The process's binding: "IConv.dll" among the loaded modules, else loaded
// by that name, bound once on first use (empty natively).
const TIconvBinding& IconvBinding();
// Test seam: the binding ConvertToUtf8 uses (nullptr: the process's).
void SetIconvBinding(const TIconvBinding* binding);

}  // namespace UTF8
