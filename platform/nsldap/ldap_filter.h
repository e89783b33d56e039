// Search filters in their string form (RFC 4515) turned into BER.
#pragma once

#include <string_view>

#include "platform/nsldap/ber.h"

namespace nsldap {

// Appends the BER form of `text` to `out`. False for a filter that is not
// well-formed; `out` may then hold a partial element and must be dropped.
// Supported: & | ! = ~= >= <= presence, substrings and \XX escapes;
// extensible matches (":=") are refused.
bool encode_filter(std::string_view text, ber::Writer& out);

}  // namespace nsldap
