// Host names with Punycode labels ("xn--...", any case) shown in Unicode.
#pragma once

#include <functional>
#include <string>

namespace StrTools {

// The Unicode form of one label (its "xn--" included); empty when it
// cannot be converted.
using TLabelDecoder = std::function<std::u16string(const std::u16string& label)>;

// host with every label that decode converts in Unicode form. A label that
// it cannot convert stays in its ASCII form: the result is shown as a
// link's address, so nothing of the host may vanish.
std::u16string DecodeIdnLabels(const std::u16string& host, const TLabelDecoder& decode);

}  // namespace StrTools
