// Cache keys: the MD5 digest (RFC 1321) of a URL's bytes as 32 upper-case
// hexadecimal digits. Computed by the system's cryptographic provider.
#pragma once

#include <string>
#include <string_view>

// Empty when the provider cannot compute it.
std::string Md5Hex(std::string_view bytes);
