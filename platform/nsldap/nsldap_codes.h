// The library's result codes for the portable parts; the C header holds the
// same numbers (checked where both are seen).
#pragma once

namespace nsldap::code {
constexpr int kSuccess = 0x00;
constexpr int kServerDown = 0x51;
constexpr int kLocalError = 0x52;
constexpr int kDecodingError = 0x54;
constexpr int kTimeout = 0x55;
constexpr int kFilterError = 0x57;
constexpr int kParamError = 0x59;
constexpr int kNoMemory = 0x5a;
}  // namespace nsldap::code
