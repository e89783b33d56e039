#include "ombrel/icon_tools.h"

#include <shellapi.h>

#include <cstring>
#include <string>

#include "base/win_handles.h"

namespace IconTools {

namespace {

HMODULE OwnModule() {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<const wchar_t*>(&OwnModule), &module);
  return module;
}

// The file bytes of a DIB section: file header, info header, colour table,
// pixels.
std::string BitmapFileBytes(HBITMAP bitmap) {
  DIBSECTION dib{};
  if (GetObjectW(bitmap, sizeof(dib), &dib) != sizeof(dib) || !dib.dsBm.bmBits) return {};
  BITMAPINFOHEADER header = dib.dsBmih;
  header.biSize = sizeof(header);
  const LONG height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
  const DWORD stride = ((header.biWidth * header.biBitCount + 31) / 32) * 4;
  const DWORD pixels = stride * static_cast<DWORD>(height);
  header.biSizeImage = pixels;
  RGBQUAD colours[256];
  UINT colour_count = 0;
  if (header.biBitCount <= 8) {
    MemoryDC dc(nullptr, bitmap);
    colour_count = GetDIBColorTable(dc, 0, 256, colours);
  }
  header.biClrUsed = header.biBitCount <= 8 ? colour_count : header.biClrUsed;
  const DWORD table = colour_count * sizeof(RGBQUAD) + (header.biCompression == BI_BITFIELDS ? 3 * sizeof(DWORD) : 0);
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof(file) + sizeof(header) + table;
  file.bfSize = file.bfOffBits + pixels;
  std::string bytes;
  bytes.reserve(file.bfSize);
  bytes.append(reinterpret_cast<const char*>(&file), sizeof(file));
  bytes.append(reinterpret_cast<const char*>(&header), sizeof(header));
  if (header.biCompression == BI_BITFIELDS) bytes.append(reinterpret_cast<const char*>(dib.dsBitfields), 12);
  bytes.append(reinterpret_cast<const char*>(colours), colour_count * sizeof(RGBQUAD));
  bytes.append(static_cast<const char*>(dib.dsBm.bmBits), pixels);
  return bytes;
}

}  // namespace

HICON ExtractSmallIcon(const std::wstring& file_name, int index) {
  HICON small = nullptr;
  if (ExtractIconExW(file_name.c_str(), index, nullptr, &small, 1) == 0) return nullptr;
  return small;
}

bool SaveBitmapResource(const std::wstring& res_name, const std::wstring& file_name, HMODULE module) {
  GdiObject<HBITMAP> bitmap(static_cast<HBITMAP>(
      LoadImageW(module ? module : OwnModule(), res_name.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  if (!bitmap) return false;
  std::string bytes = BitmapFileBytes(bitmap.get());
  if (bytes.empty()) return false;
  KernelHandle file(
      CreateFileW(file_name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  DWORD written = 0;
  return WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

}  // namespace IconTools
