// The wrapped picture-library functions, one line each:
// X(result, name, argument bytes, (parameters), (arguments), neutral result)
// The argument bytes are the @N of the decorated stdcall name; a
// compile-time check derives them from the parameters.
#pragma once

#include "base/freeimage_types.h"

#define FI_NOT_LOADED "[Not loaded]"
#define FI_NO_FORMAT FIF_UNKNOWN
#define FI_NO_TYPE static_cast<FREE_IMAGE_TYPE>(-1)
#define FI_NOTHING (void)0

// clang-format off
#define FREEIMAGE_FUNCTIONS(X) \
  X(void, Initialise, 4, (BOOL load_local_plugins_only), (load_local_plugins_only), FI_NOTHING) \
  X(void, DeInitialise, 0, (), (), FI_NOTHING) \
  X(const char*, GetVersion, 0, (), (), FI_NOT_LOADED) \
  X(const char*, GetCopyrightMessage, 0, (), (), FI_NOT_LOADED) \
  X(FIBITMAP*, Allocate, 24, (int width, int height, int bpp, unsigned red_mask, unsigned green_mask, unsigned blue_mask), (width, height, bpp, red_mask, green_mask, blue_mask), nullptr) \
  X(FIBITMAP*, AllocateT, 28, (FREE_IMAGE_TYPE type, int width, int height, int bpp, unsigned red_mask, unsigned green_mask, unsigned blue_mask), (type, width, height, bpp, red_mask, green_mask, blue_mask), nullptr) \
  X(FIBITMAP*, Clone, 4, (FIBITMAP* dib), (dib), nullptr) \
  X(void, Unload, 4, (FIBITMAP* dib), (dib), FI_NOTHING) \
  X(FIBITMAP*, Load, 12, (FREE_IMAGE_FORMAT fif, const char* filename, int flags), (fif, filename, flags), nullptr) \
  X(FIBITMAP*, LoadU, 12, (FREE_IMAGE_FORMAT fif, const wchar_t* filename, int flags), (fif, filename, flags), nullptr) \
  X(FIBITMAP*, LoadFromHandle, 16, (FREE_IMAGE_FORMAT fif, FreeImageIO* io, fi_handle handle, int flags), (fif, io, handle, flags), nullptr) \
  X(BOOL, Save, 16, (FREE_IMAGE_FORMAT fif, FIBITMAP* dib, const char* filename, int flags), (fif, dib, filename, flags), FALSE) \
  X(BOOL, SaveU, 16, (FREE_IMAGE_FORMAT fif, FIBITMAP* dib, const wchar_t* filename, int flags), (fif, dib, filename, flags), FALSE) \
  X(BOOL, SaveToHandle, 20, (FREE_IMAGE_FORMAT fif, FIBITMAP* dib, FreeImageIO* io, fi_handle handle, int flags), (fif, dib, io, handle, flags), FALSE) \
  X(FREE_IMAGE_FORMAT, GetFIFFromFilename, 4, (const char* filename), (filename), FI_NO_FORMAT) \
  X(FREE_IMAGE_FORMAT, GetFIFFromFilenameU, 4, (const wchar_t* filename), (filename), FI_NO_FORMAT) \
  X(FREE_IMAGE_FORMAT, GetFileType, 8, (const char* filename, int size), (filename, size), FI_NO_FORMAT) \
  X(FREE_IMAGE_FORMAT, GetFileTypeU, 8, (const wchar_t* filename, int size), (filename, size), FI_NO_FORMAT) \
  X(FREE_IMAGE_FORMAT, GetFileTypeFromHandle, 12, (FreeImageIO* io, fi_handle handle, int size), (io, handle, size), FI_NO_FORMAT) \
  X(FREE_IMAGE_FORMAT, GetFileTypeFromMemory, 8, (FIMEMORY* stream, int size), (stream, size), FI_NO_FORMAT) \
  X(FREE_IMAGE_TYPE, GetImageType, 4, (FIBITMAP* dib), (dib), FI_NO_TYPE) \
  X(BYTE*, GetBits, 4, (FIBITMAP* dib), (dib), nullptr) \
  X(BYTE*, GetScanLine, 8, (FIBITMAP* dib, int scanline), (dib, scanline), nullptr) \
  X(BOOL, GetPixelIndex, 16, (FIBITMAP* dib, unsigned x, unsigned y, BYTE* value), (dib, x, y, value), FALSE) \
  X(BOOL, GetPixelColor, 16, (FIBITMAP* dib, unsigned x, unsigned y, RGBQUAD* value), (dib, x, y, value), FALSE) \
  X(BOOL, SetPixelIndex, 16, (FIBITMAP* dib, unsigned x, unsigned y, BYTE* value), (dib, x, y, value), FALSE) \
  X(BOOL, SetPixelColor, 16, (FIBITMAP* dib, unsigned x, unsigned y, RGBQUAD* value), (dib, x, y, value), FALSE) \
  X(unsigned, GetColorsUsed, 4, (FIBITMAP* dib), (dib), 0) \
  X(unsigned, GetBPP, 4, (FIBITMAP* dib), (dib), 0) \
  X(unsigned, GetWidth, 4, (FIBITMAP* dib), (dib), 0) \
  X(unsigned, GetHeight, 4, (FIBITMAP* dib), (dib), 0) \
  X(unsigned, GetLine, 4, (FIBITMAP* dib), (dib), 0) \
  X(unsigned, GetPitch, 4, (FIBITMAP* dib), (dib), 0) \
  X(unsigned, GetDIBSize, 4, (FIBITMAP* dib), (dib), 0) \
  X(RGBQUAD*, GetPalette, 4, (FIBITMAP* dib), (dib), nullptr) \
  X(BITMAPINFOHEADER*, GetInfoHeader, 4, (FIBITMAP* dib), (dib), nullptr) \
  X(BITMAPINFO*, GetInfo, 4, (FIBITMAP* dib), (dib), nullptr) \
  X(FREE_IMAGE_COLOR_TYPE, GetColorType, 4, (FIBITMAP* dib), (dib), FIC_RGB) \
  X(unsigned, GetRedMask, 4, (FIBITMAP* dib), (dib), 0) \
  X(unsigned, GetGreenMask, 4, (FIBITMAP* dib), (dib), 0) \
  X(unsigned, GetBlueMask, 4, (FIBITMAP* dib), (dib), 0) \
  X(unsigned, GetTransparencyCount, 4, (FIBITMAP* dib), (dib), 0) \
  X(BYTE*, GetTransparencyTable, 4, (FIBITMAP* dib), (dib), nullptr) \
  X(void, SetTransparent, 8, (FIBITMAP* dib, BOOL enabled), (dib, enabled), FI_NOTHING) \
  X(void, SetTransparencyTable, 12, (FIBITMAP* dib, BYTE* table, int count), (dib, table, count), FI_NOTHING) \
  X(BOOL, IsTransparent, 4, (FIBITMAP* dib), (dib), FALSE) \
  X(void, SetTransparentIndex, 8, (FIBITMAP* dib, int index), (dib, index), FI_NOTHING) \
  X(int, GetTransparentIndex, 4, (FIBITMAP* dib), (dib), 0) \
  X(BOOL, HasBackgroundColor, 4, (FIBITMAP* dib), (dib), FALSE) \
  X(BOOL, GetBackgroundColor, 8, (FIBITMAP* dib, RGBQUAD* color), (dib, color), FALSE) \
  X(BOOL, SetBackgroundColor, 8, (FIBITMAP* dib, RGBQUAD* color), (dib, color), FALSE) \
  X(FIBITMAP*, ConvertTo4Bits, 4, (FIBITMAP* dib), (dib), nullptr) \
  X(FIBITMAP*, ConvertTo8Bits, 4, (FIBITMAP* dib), (dib), nullptr) \
  X(FIBITMAP*, ConvertToGreyscale, 4, (FIBITMAP* dib), (dib), nullptr) \
  X(FIBITMAP*, ConvertTo16Bits555, 4, (FIBITMAP* dib), (dib), nullptr) \
  X(FIBITMAP*, ConvertTo16Bits565, 4, (FIBITMAP* dib), (dib), nullptr) \
  X(FIBITMAP*, ConvertTo24Bits, 4, (FIBITMAP* dib), (dib), nullptr) \
  X(FIBITMAP*, ConvertTo32Bits, 4, (FIBITMAP* dib), (dib), nullptr) \
  X(FIBITMAP*, ColorQuantize, 8, (FIBITMAP* dib, FREE_IMAGE_QUANTIZE quantize), (dib, quantize), nullptr) \
  X(FIBITMAP*, ColorQuantizeEx, 20, (FIBITMAP* dib, FREE_IMAGE_QUANTIZE quantize, int palette_size, int reserve_size, RGBQUAD* reserve_palette), (dib, quantize, palette_size, reserve_size, reserve_palette), nullptr) \
  X(FIBITMAP*, Threshold, 8, (FIBITMAP* dib, BYTE threshold), (dib, threshold), nullptr) \
  X(FIBITMAP*, Dither, 8, (FIBITMAP* dib, FREE_IMAGE_DITHER algorithm), (dib, algorithm), nullptr) \
  X(FIBITMAP*, ConvertFromRawBits, 36, (BYTE* bits, int width, int height, int pitch, unsigned bpp, unsigned red_mask, unsigned green_mask, unsigned blue_mask, BOOL top_down), (bits, width, height, pitch, bpp, red_mask, green_mask, blue_mask, top_down), nullptr) \
  X(void, ConvertToRawBits, 32, (BYTE* bits, FIBITMAP* dib, int pitch, unsigned bpp, unsigned red_mask, unsigned green_mask, unsigned blue_mask, BOOL top_down), (bits, dib, pitch, bpp, red_mask, green_mask, blue_mask, top_down), FI_NOTHING) \
  X(FIBITMAP*, ConvertToRGBF, 4, (FIBITMAP* dib), (dib), nullptr) \
  X(FIBITMAP*, ConvertToStandardType, 8, (FIBITMAP* src, BOOL scale_linear), (src, scale_linear), nullptr) \
  X(FIBITMAP*, ConvertToType, 12, (FIBITMAP* src, FREE_IMAGE_TYPE type, BOOL scale_linear), (src, type, scale_linear), nullptr) \
  X(FIBITMAP*, ToneMapping, 24, (FIBITMAP* dib, FREE_IMAGE_TMO tmo, double first, double second), (dib, tmo, first, second), nullptr) \
  X(FIBITMAP*, TmoDrago03, 20, (FIBITMAP* src, double gamma, double exposure), (src, gamma, exposure), nullptr) \
  X(FIBITMAP*, TmoReinhard05, 20, (FIBITMAP* src, double intensity, double contrast), (src, intensity, contrast), nullptr) \
  X(FIBITMAP*, TmoFattal02, 20, (FIBITMAP* src, double saturation, double attenuation), (src, saturation, attenuation), nullptr) \
  X(DWORD, ZLibCompress, 16, (BYTE* target, DWORD target_size, BYTE* source, DWORD source_size), (target, target_size, source, source_size), 0) \
  X(DWORD, ZLibUncompress, 16, (BYTE* target, DWORD target_size, BYTE* source, DWORD source_size), (target, target_size, source, source_size), 0) \
  X(DWORD, ZLibGZip, 16, (BYTE* target, DWORD target_size, BYTE* source, DWORD source_size), (target, target_size, source, source_size), 0) \
  X(DWORD, ZLibGUnzip, 16, (BYTE* target, DWORD target_size, BYTE* source, DWORD source_size), (target, target_size, source, source_size), 0) \
  X(DWORD, ZLibCRC32, 12, (DWORD crc, BYTE* source, DWORD source_size), (crc, source, source_size), 0) \
  X(FIBITMAP*, RotateClassic, 12, (FIBITMAP* dib, double angle), (dib, angle), nullptr) \
  X(FIBITMAP*, RotateEx, 48, (FIBITMAP* dib, double angle, double x_shift, double y_shift, double x_origin, double y_origin, BOOL use_mask), (dib, angle, x_shift, y_shift, x_origin, y_origin, use_mask), nullptr) \
  X(BOOL, FlipHorizontal, 4, (FIBITMAP* dib), (dib), FALSE) \
  X(BOOL, FlipVertical, 4, (FIBITMAP* dib), (dib), FALSE) \
  X(BOOL, JPEGTransform, 16, (const char* src_file, const char* dst_file, FREE_IMAGE_JPEG_OPERATION operation, BOOL perfect), (src_file, dst_file, operation, perfect), FALSE) \
  X(FIBITMAP*, Rescale, 16, (FIBITMAP* dib, int width, int height, FREE_IMAGE_FILTER filter), (dib, width, height, filter), nullptr) \
  X(FIBITMAP*, MakeThumbnail, 12, (FIBITMAP* dib, int max_pixel_size, BOOL convert), (dib, max_pixel_size, convert), nullptr) \
  X(BOOL, AdjustCurve, 12, (FIBITMAP* dib, BYTE* lut, FREE_IMAGE_COLOR_CHANNEL channel), (dib, lut, channel), FALSE) \
  X(BOOL, AdjustGamma, 12, (FIBITMAP* dib, double gamma), (dib, gamma), FALSE) \
  X(BOOL, AdjustBrightness, 12, (FIBITMAP* dib, double percentage), (dib, percentage), FALSE) \
  X(BOOL, AdjustContrast, 12, (FIBITMAP* dib, double percentage), (dib, percentage), FALSE) \
  X(BOOL, Invert, 4, (FIBITMAP* dib), (dib), FALSE) \
  X(BOOL, GetHistogram, 12, (FIBITMAP* dib, DWORD* histogram, FREE_IMAGE_COLOR_CHANNEL channel), (dib, histogram, channel), FALSE) \
  X(int, GetAdjustColorsLookupTable, 32, (BYTE* lut, double brightness, double contrast, double gamma, BOOL invert), (lut, brightness, contrast, gamma, invert), 0) \
  X(BOOL, AdjustColors, 32, (FIBITMAP* dib, double brightness, double contrast, double gamma, BOOL invert), (dib, brightness, contrast, gamma, invert), FALSE) \
  X(unsigned, ApplyColorMapping, 24, (FIBITMAP* dib, RGBQUAD* src_colors, RGBQUAD* dst_colors, unsigned count, BOOL ignore_alpha, BOOL swap), (dib, src_colors, dst_colors, count, ignore_alpha, swap), 0) \
  X(unsigned, SwapColors, 16, (FIBITMAP* dib, RGBQUAD* color_a, RGBQUAD* color_b, BOOL ignore_alpha), (dib, color_a, color_b, ignore_alpha), 0) \
  X(unsigned, ApplyPaletteIndexMapping, 20, (FIBITMAP* dib, BYTE* src_indices, BYTE* dst_indices, unsigned count, BOOL swap), (dib, src_indices, dst_indices, count, swap), 0) \
  X(unsigned, SwapPaletteIndices, 12, (FIBITMAP* dib, BYTE* index_a, BYTE* index_b), (dib, index_a, index_b), 0) \
  X(FIBITMAP*, GetChannel, 8, (FIBITMAP* dib, FREE_IMAGE_COLOR_CHANNEL channel), (dib, channel), nullptr) \
  X(BOOL, SetChannel, 12, (FIBITMAP* dst, FIBITMAP* src, FREE_IMAGE_COLOR_CHANNEL channel), (dst, src, channel), FALSE) \
  X(FIBITMAP*, GetComplexChannel, 8, (FIBITMAP* src, FREE_IMAGE_COLOR_CHANNEL channel), (src, channel), nullptr) \
  X(BOOL, SetComplexChannel, 12, (FIBITMAP* dst, FIBITMAP* src, FREE_IMAGE_COLOR_CHANNEL channel), (dst, src, channel), FALSE) \
  X(FIBITMAP*, Copy, 20, (FIBITMAP* dib, int left, int top, int right, int bottom), (dib, left, top, right, bottom), nullptr) \
  X(BOOL, Paste, 20, (FIBITMAP* dst, FIBITMAP* src, int left, int top, int alpha), (dst, src, left, top, alpha), FALSE) \
  X(FIBITMAP*, Composite, 16, (FIBITMAP* fg, BOOL use_file_background, RGBQUAD* app_background, FIBITMAP* bg), (fg, use_file_background, app_background, bg), nullptr) \
  X(BOOL, JPEGCrop, 24, (const char* src_file, const char* dst_file, int left, int top, int right, int bottom), (src_file, dst_file, left, top, right, bottom), FALSE) \
  X(BOOL, PreMultiplyWithAlpha, 4, (FIBITMAP* dib), (dib), FALSE)
// clang-format on
