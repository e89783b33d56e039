// Small icons out of files, and bitmap resources written as .bmp files.
#pragma once

#include <windows.h>

#include <string>

namespace IconTools {

// The small icon number index of the file, owned by the caller; 0 when
// there is none.
HICON ExtractSmallIcon(const std::wstring& file_name, int index);
// The bitmap resource res_name of module (this library's own when null)
// written to file_name at its own depth with its colour table; false when
// it cannot be loaded or written.
bool SaveBitmapResource(const std::wstring& res_name, const std::wstring& file_name, HMODULE module = nullptr);

}  // namespace IconTools
