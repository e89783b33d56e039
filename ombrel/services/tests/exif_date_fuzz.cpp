// EXIF date texts come with received pictures: any bytes, any length.
#include <cstddef>
#include <cstdint>

#include "ombrel/services/exif_date.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  GdiPlus::ExifDateTime(data + 1, size - 1, data[0] & 1 ? 2 : data[0]);
  return 0;
}
