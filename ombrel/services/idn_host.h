// Host names shown to the user: Punycode labels in Unicode form.
#pragma once

#include <string>

namespace StrTools {

// Each "xn--" label (any case) through IdnToUnicode; one that cannot be
// converted, or every one without Normaliz.dll, stays as it is.
std::u16string DecodeIdnHost(const std::u16string& host);
// One label into buffer with a NUL; the characters written, or 0 without
// the entry, on failure or when room is too small.
int IdnToUnicodeBuf(const char16_t* label, int length, char16_t* buffer, int room);

}  // namespace StrTools
