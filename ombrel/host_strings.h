// Text conversions the browser host needs around the document model.
#pragma once

#include <string>

#include "platform/webctl/port.h"

namespace OmbrelHost {

std::string ToUtf8(const std::u16string& text);
std::u16string FromUtf8(const std::string& text);
// A text whose characters are the bytes of UTF-8 (percent-decoded
// addresses) read again as UTF-8, through the ANSI code page as the
// system narrows it; the text itself when that is no UTF-8.
std::u16string ReadAsUtf8(const std::u16string& text);
// Trimmed of codes up to 32 at both ends.
std::u16string TrimBlanks(const std::u16string& text);
// Strings as they are, booleans and integers as their decimal value.
std::u16string VariantText(const webctl::Variant& value);

}  // namespace OmbrelHost
