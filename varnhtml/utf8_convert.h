// Conversion of 8-bit text of the system code page to UTF-8, for the link
// checks: through GNU libiconv when it can be bound, else through the
// system's own code-page conversion.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/iconv/iconv_abi.h"

// libiconv's entry points, bound by name from "iconv.dll".
struct IconvApi {
  LibiconvOpenFn open = nullptr;
  LibiconvFn convert = nullptr;
  LibiconvCloseFn close = nullptr;
};

// The bound library, or nullptr when "iconv.dll" in the host's base
// directory (this module's own before a viewer named one), or one of its
// names, is missing.
const IconvApi* varn_iconv();

// text from the named character set into UTF-8 in one call, with an output
// buffer of factor times the input; false when the name is unknown or the
// conversion fails.
bool IconvToUtf8(const IconvApi& api, const std::string& from, std::string_view text, size_t factor, std::string& out);

// Empty for empty input and for a failed conversion. With api nullptr the
// system conversion is used.
std::string ConvertToUtf8(std::string_view text, const IconvApi* api);
inline std::string ConvertToUtf8(std::string_view text) { return ConvertToUtf8(text, varn_iconv()); }
