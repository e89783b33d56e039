// Picture faces: files read through the picture library, converted to
// 32 bits with premultiplied alpha and alpha-blended onto the button.
#include <cstring>
#include <string>

#include "base/button_internal.h"
#include "base/file_tools.h"
#include "base/freeimage_loader.h"
#include "base/win_handles.h"

namespace {

// The picture library's own type and tone-mapping numbers.
constexpr int PICTURE_BITMAP = 1;
constexpr int PICTURE_RGB16 = 9, PICTURE_RGBA16 = 10, PICTURE_RGBF = 11, PICTURE_RGBAF = 12;
constexpr FREE_IMAGE_TMO TONE_MAPPING_DRAGO = static_cast<FREE_IMAGE_TMO>(0);
constexpr size_t EXTENSION_MAX = 29;
constexpr double HOT_GAMMA = 1.5;
constexpr double DISABLED_GAMMA = 1.6;
constexpr const char PICTURE_EXTENSION[] = ".PNG";

bool is_file(const std::string& path) { return !path.empty() && get_path_type(path.c_str()) == 1; }

// Standard 8-bit channels, then 32 bits; 32-bit pictures premultiplied.
FIBITMAP* as_blendable(FIBITMAP* dib) {
  if (!dib) return nullptr;
  const int type = FreeImage_GetImageType(dib);
  if (type != PICTURE_BITMAP) {
    const bool colour =
        type == PICTURE_RGB16 || type == PICTURE_RGBA16 || type == PICTURE_RGBF || type == PICTURE_RGBAF;
    FIBITMAP* standard =
        colour ? FreeImage_ToneMapping(dib, TONE_MAPPING_DRAGO, 0, 0) : FreeImage_ConvertToStandardType(dib, TRUE);
    FreeImage_Unload(dib);
    if (!standard) return nullptr;
    dib = standard;
  }
  if (FreeImage_GetBPP(dib) == 32) {
    FreeImage_PreMultiplyWithAlpha(dib);
    return dib;
  }
  FIBITMAP* converted = FreeImage_ConvertTo32Bits(dib);
  FreeImage_Unload(dib);
  return converted;
}

FIBITMAP* load_picture(const std::string& path) {
  if (!is_file(path)) return nullptr;
  FREE_IMAGE_FORMAT format = FreeImage_GetFileType(path.c_str(), 0);
  if (format == FIF_UNKNOWN) format = FreeImage_GetFIFFromFilename(path.c_str());
  if (format == FIF_UNKNOWN) return nullptr;
  return as_blendable(FreeImage_Load(format, path.c_str(), 0));
}

std::string numbered_path(int32_t id, const char* suffix) {
  const std::string& folder = button_library().image_folder;
  if (folder.empty()) return std::string();
  return folder + "\\" + std::to_string(id) + suffix + PICTURE_EXTENSION;
}

// The own path with "D" before its extension.
std::string disabled_path(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  const size_t dot = path.rfind('.');
  const bool has_extension =
      dot != std::string::npos && (slash == std::string::npos || dot > slash) && path.size() - dot <= EXTENSION_MAX;
  if (!has_extension) return path + "D";
  return path.substr(0, dot) + "D" + path.substr(dot);
}

// Every pixel's channels at the mean of its largest and smallest.
FIBITMAP* grey_copy(FIBITMAP* picture) {
  FIBITMAP* copy = FreeImage_Clone(picture);
  BYTE* bits = copy ? FreeImage_GetBits(copy) : nullptr;
  if (!bits || FreeImage_GetBPP(copy) != 32) return copy;
  const unsigned width = FreeImage_GetWidth(copy), height = FreeImage_GetHeight(copy);
  const unsigned pitch = FreeImage_GetPitch(copy);
  for (unsigned y = 0; y < height; ++y) {
    BYTE* row = bits + static_cast<size_t>(y) * pitch;
    for (unsigned x = 0; x < width; ++x) {
      BYTE* p = row + 4 * x;
      const BYTE high = p[0] > p[1] ? (p[0] > p[2] ? p[0] : p[2]) : (p[1] > p[2] ? p[1] : p[2]);
      const BYTE low = p[0] < p[1] ? (p[0] < p[2] ? p[0] : p[2]) : (p[1] < p[2] ? p[1] : p[2]);
      p[0] = p[1] = p[2] = static_cast<BYTE>((high + low) / 2);
    }
  }
  FreeImage_AdjustGamma(copy, DISABLED_GAMMA);
  return copy;
}

void blend(HDC dc, HDC source, int x, int y, int width, int height) {
  BLENDFUNCTION function{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  AlphaBlend(dc, x, y, width, height, source, 0, 0, width, height, function);
}

HBITMAP dib_section(HDC dc, int width, int height, void** bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;  // bottom-up, as the picture library keeps its rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  return CreateDIBSection(dc, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

}  // namespace

bool button_pictures_wanted(const ButtonState& s) {
  return (s.style & BBS_PICTURES) || !button_library().image_folder.empty() || !s.picture_path.empty();
}

FIBITMAP* button_picture(ButtonState& s, bool disabled) {
  if (!s.normal_picture_tried) {
    s.normal_picture_tried = true;
    s.normal_picture = load_picture(s.picture_path.empty() ? numbered_path(s.bitmap_id, "") : s.picture_path);
  }
  if (!disabled) return s.normal_picture;
  if (!s.disabled_picture_tried) {
    s.disabled_picture_tried = true;
    const std::string path = s.picture_path.empty() ? numbered_path(s.bitmap_id, "D") : disabled_path(s.picture_path);
    s.disabled_picture = load_picture(path);
    if (!s.disabled_picture && s.normal_picture) s.disabled_picture = grey_copy(s.normal_picture);
  }
  return s.disabled_picture;
}

SIZE button_picture_size(FIBITMAP* picture) {
  return SIZE{static_cast<LONG>(FreeImage_GetWidth(picture)), static_cast<LONG>(FreeImage_GetHeight(picture))};
}

void draw_button_picture(HDC dc, FIBITMAP* picture, int x, int y, bool hot) {
  FIBITMAP* brightened = hot ? FreeImage_Clone(picture) : nullptr;
  if (brightened) FreeImage_AdjustGamma(brightened, HOT_GAMMA);
  FIBITMAP* shown = brightened ? brightened : picture;
  const int width = static_cast<int>(FreeImage_GetWidth(shown)), height = static_cast<int>(FreeImage_GetHeight(shown));
  const unsigned pitch = FreeImage_GetPitch(shown);
  const BYTE* bits = FreeImage_GetBits(shown);
  if (bits && width > 0 && height > 0 && pitch >= static_cast<unsigned>(width) * 4) {
    void* copy = nullptr;
    MemoryDC source(dc);
    GdiObject<HBITMAP> bitmap(dib_section(dc, width, height, &copy));
    if (source.get() && bitmap.get() && copy) {
      for (int row = 0; row < height; ++row)
        std::memcpy(static_cast<BYTE*>(copy) + static_cast<size_t>(row) * width * 4,
                    bits + static_cast<size_t>(row) * pitch, static_cast<size_t>(width) * 4);
      SelectedObject selected(source, bitmap.get());
      if (GetDeviceCaps(dc, BITSPIXEL) >= 32) {
        blend(dc, source, x, y, width, height);
      } else {
        // Blending needs 32 bits on both sides: do it off screen.
        void* scratch_bits = nullptr;
        MemoryDC scratch(dc);
        GdiObject<HBITMAP> scratch_bitmap(dib_section(dc, width, height, &scratch_bits));
        if (scratch.get() && scratch_bitmap.get()) {
          SelectedObject scratch_selected(scratch, scratch_bitmap.get());
          BitBlt(scratch, 0, 0, width, height, dc, x, y, SRCCOPY);
          blend(scratch, source, 0, 0, width, height);
          BitBlt(dc, x, y, width, height, scratch, 0, 0, SRCCOPY);
        }
      }
    }
  }
  if (brightened) FreeImage_Unload(brightened);
}

void free_button_pictures(ButtonState& s) {
  if (s.normal_picture) FreeImage_Unload(s.normal_picture);
  if (s.disabled_picture) FreeImage_Unload(s.disabled_picture);
  s.normal_picture = s.disabled_picture = nullptr;
  s.normal_picture_tried = s.disabled_picture_tried = false;
}
