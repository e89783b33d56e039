// The text of a variant argument.
#pragma once

#include <oaidl.h>

#include <string>

namespace StrTools {

// A string variant's text; any other kind as the decimal text of its
// integer value; empty when it has none. Of the string kinds only the OLE
// string (type 8) occurs in a VARIANT: 72 there is a class id, never text.
std::u16string VariantToStr(const VARIANT& v);

}  // namespace StrTools
