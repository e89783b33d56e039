// Loading pictures from files and memory: the kind from the first bytes,
// decoding, transparency masks and the adaptation to the screen. Every
// failure gives no picture.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

#include "htmlengine/gif_image.h"
#include "htmlengine/picture.h"
#include "htmlengine/picture_limits.h"

namespace htmlengine::HTMLUn2 {

// A GDI+ picture for PNG data when the platform has GDI+ (transparency
// becomes 0), else LoadBitmapFromStream; nothing below 20 bytes.
TLoadedPicture LoadImageFromStream(std::span<const uint8_t> data, uint8_t& transparency);
// The file read into memory, then LoadImageFromStream; nothing for a missing file.
TLoadedPicture LoadImageFromFile(const std::filesystem::path& file, uint8_t& transparency);
// BMP, PNG and JPEG data (GIF gives nothing: see TGifImage::Decode), with
// the mask that the transparency asks for; nothing at 19 bytes or fewer.
TLoadedPicture LoadBitmapFromStream(std::span<const uint8_t> data, uint8_t& transparency,
                                    const TPictureLimits& limits = DefaultPictureLimits());

// The pixels whose colour is the given one (0x00BBGGRR), or the lower-left
// pixel's, as transparent.
std::unique_ptr<TPictureMask> GetImageMask(const TPictureBitmap& bitmap, bool colorGiven, uint32_t color);
// The picture adapted to the screen: dithered to the engine palette on
// screens of 8 colour bits or fewer, else as it is.
std::unique_ptr<TPictureBitmap> ConvertBitmap(std::unique_ptr<TPictureBitmap> bitmap);

}  // namespace htmlengine::HTMLUn2
