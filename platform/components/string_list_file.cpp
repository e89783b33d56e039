/*
 * Moves a string list to and from disk as one block of bytes. Loading decodes the whole file and
 * leaves the splitting to SetText, while saving encodes Text() and writes it in one call.
 */
#include "platform/components/string_list_file.h"

#include <windows.h>

#include <string>

#include "platform/components/streams.h"
#include "platform/components/types.h"
#include "base/code_page_text.h"

namespace comp {

bool LoadFromFile(TStringList& list, const std::filesystem::path& path) {
  TMemoryStream stream;
  try {
    stream.LoadFromFile(path);
  } catch (const EFOpenError&) {
    return false;
  }
  const char* bytes = reinterpret_cast<const char*>(stream.Memory());
  list.SetText(to_u16_text(std::string_view(bytes, static_cast<size_t>(stream.Size()))));
  return true;
}

bool SaveToFile(const TStringList& list, const std::filesystem::path& path) {
  std::string bytes = from_u16_text(list.Text());
  try {
    TFileStream file(path, TFileMode::fmCreate);
    // A short write also gives false, not only a file that cannot be opened.
    return file.Write(bytes.data(), bytes.size()) == bytes.size();
  } catch (const EFOpenError&) {
    return false;
  }
}

}  // namespace comp
