// The picture library's types as its entry points take them.
#pragma once

#include <windows.h>

#include <cstdint>

struct FIBITMAP {
  void* data;
};
struct FIMEMORY {
  void* data;
};
using fi_handle = void*;

enum FREE_IMAGE_FORMAT : int { FIF_UNKNOWN = -1 };
enum FREE_IMAGE_TYPE : int { FIT_UNKNOWN = 0 };
enum FREE_IMAGE_COLOR_TYPE : int { FIC_RGB = 2 };
enum FREE_IMAGE_QUANTIZE : int {};
enum FREE_IMAGE_DITHER : int {};
enum FREE_IMAGE_FILTER : int {};
enum FREE_IMAGE_TMO : int {};
enum FREE_IMAGE_JPEG_OPERATION : int {};
enum FREE_IMAGE_COLOR_CHANNEL : int {};

struct FreeImageIO {
  unsigned(WINAPI* read)(void* buffer, unsigned size, unsigned count, fi_handle handle);
  unsigned(WINAPI* write)(void* buffer, unsigned size, unsigned count, fi_handle handle);
  int(WINAPI* seek)(fi_handle handle, long offset, int origin);
  long(WINAPI* tell)(fi_handle handle);
};
