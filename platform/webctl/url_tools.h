// Addresses as the stand-in reads them: schemes, local files, relative
// references and res: addresses.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace webctl::standin {

// The scheme in lower case ("http", "file", "res"), empty when there is
// none; a drive letter ("C:\x") is no scheme.
std::u16string SchemeOf(std::u16string_view url);

// The local-drive path ("C:\dir\x.htm") that a file address or a plain
// path names. Only drive paths count: a UNC path, a device path and a file
// address with a host other than empty or "localhost" give nullopt, as
// does anything that is not a file address.
std::optional<std::u16string> LocalPathOf(std::u16string_view url);

// True for the file forms that name another machine ("\\host\share",
// "//host/share", "file://host/share"): never opened, never probed.
bool IsRemoteFileForm(std::u16string_view url);

// "file:///C:/dir/a%20b.htm" for "C:\dir\a b.htm".
std::u16string FileUrlOf(std::u16string_view path);

// ref resolved against base (hierarchical addresses: http, file, res ...);
// a plain path base or ref is taken as its file address.
std::u16string ResolveUrl(std::u16string_view base, std::u16string_view ref);

// The address without its "#fragment".
std::u16string_view WithoutFragment(std::u16string_view url);

struct ResAddress {
  std::u16string module;  // may be empty: "res:///http_404.htm"
  std::u16string name;
};
std::optional<ResAddress> ParseResUrl(std::u16string_view url);

std::u16string PercentDecode(std::u16string_view text);

}  // namespace webctl::standin
