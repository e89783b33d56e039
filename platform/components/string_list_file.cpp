#include "platform/components/string_list_file.h"

#include <windows.h>

#include <string>

#include "platform/components/streams.h"
#include "platform/components/types.h"

namespace comp {

bool LoadFromFile(TStringList& list, const std::filesystem::path& path) {
  TMemoryStream stream;
  try {
    stream.LoadFromFile(path);
  } catch (const EFOpenError&) {
    return false;
  }
  const char* bytes = reinterpret_cast<const char*>(stream.Memory());
  int size = static_cast<int>(stream.Size());
  std::wstring text;
  if (size > 0) {
    int n = MultiByteToWideChar(CP_ACP, 0, bytes, size, nullptr, 0);
    text.resize(n);
    MultiByteToWideChar(CP_ACP, 0, bytes, size, text.data(), n);
  }
  list.SetText(to_u16(text));
  return true;
}

bool SaveToFile(const TStringList& list, const std::filesystem::path& path) {
  std::wstring text = to_wide(list.Text());
  std::string bytes;
  if (!text.empty()) {
    int n = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    bytes.resize(n);
    WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), bytes.data(), n, nullptr, nullptr);
  }
  try {
    TFileStream file(path, TFileMode::fmCreate);
    return file.Write(bytes.data(), bytes.size()) == bytes.size();
  } catch (const EFOpenError&) {
    return false;
  }
}

}  // namespace comp
