// Which addresses name files on this machine. Only local-drive paths
// count: a UNC path or a file URL with a host makes Windows contact that
// host with the user's credentials, past the viewer's offline mode, so
// such addresses are remote everywhere and are never probed or loaded.
#pragma once

#include <string>

namespace OmbrelHost {

enum class TFileAddress {
  NotFile,     // no file form (web, mail, res:, relative names ...)
  LocalFile,   // "C:\x", "file:///C:/x", "file://localhost/C:/x"
  RemoteFile,  // "\\h\s\x", "//h/s", "file://h/s/x", "file:////h/s"
};

TFileAddress ClassifyFileAddress(const std::u16string& address);
inline bool IsRemoteFileAddress(const std::u16string& address) {
  return ClassifyFileAddress(address) == TFileAddress::RemoteFile;
}

}  // namespace OmbrelHost
