// Asking the host for an embedded resource (CB_REQUEST_URL): the URL goes
// out in a fixed buffer, a file name may come back in it. The buffer is
// read with its bound; an answer that blocks, and a buffer still holding
// the URL, are never taken for a supplied file.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Ombrel {

constexpr size_t kRequestUrlBuffer = 2084;
constexpr size_t kMaxRequestUrl = kRequestUrlBuffer - 1;

enum class TRequestAnswer { raNone, raBlocked, raFile };
struct TRequestResult {
  TRequestAnswer Answer = TRequestAnswer::raNone;
  std::string File;  // 8-bit, as the host wrote it
};

// ask: sends CB_REQUEST_URL with the buffer, returns the host's answer.
// url must have 1 to 2,083 bytes.
TRequestResult RequestUrlFromHost(const std::string& url, const std::function<int32_t(char* buffer)>& ask);
// The file-name part of text (after its last "/" or "\") is a leading part
// of file's, ignoring case in the user's locale; both non-empty.
bool FileNameMatches(const std::u16string& text, const std::u16string& file);
// The file-name part of text (after its last "/" or "\") is a leading part
// of "Default.bmp", ignoring case: the host's mark for a blocked resource.
bool IsDefaultBmp(const std::u16string& text);

}  // namespace Ombrel
