// GIF data to frames through giflib, record by record, so that every
// size is checked before its pixels are allocated.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>

#include "htmlengine/gif_image.h"

namespace htmlengine {
namespace {

// Bounds the frame list where the pixel budget hardly does: a 1×1 frame costs only one pixel of
// it.
constexpr int kMaxFrames = 4096;

// The bytes not yet read. They are borrowed, so the data must stay in place until decoding ends;
// the finished frames hold copies.
struct Source {
  const uint8_t* at;
  std::size_t left;
};

// Called by giflib for its input. Near the end it hands over what is left, and giflib takes a
// short count as a failed read.
int ReadSource(GifFileType* gif, GifByteType* buffer, int count) {
  auto* s = static_cast<Source*>(gif->UserData);
  std::size_t n = std::min<std::size_t>(s->left, count < 0 ? 0 : static_cast<std::size_t>(count));
  std::memcpy(buffer, s->at, n);
  s->at += n;
  s->left -= n;
  return static_cast<int>(n);
}

// Makes opaque pixels with alpha in the top byte: red 255, green 128, blue 0 gives 0xFFFF8000.
// Without a map the list is empty, so every index lies past its end and draws nothing.
std::vector<uint32_t> ColorsOf(const ColorMapObject* map) {
  std::vector<uint32_t> colors;
  if (!map || !map->Colors) return colors;
  int n = std::clamp(map->ColorCount, 0, 256);
  colors.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const GifColorType& c = map->Colors[i];
    colors.push_back(0xFF000000u | (uint32_t{c.Red} << 16) | (uint32_t{c.Green} << 8) | c.Blue);
  }
  return colors;
}

// Closes the giflib handle on every way out of Decode once it is open, early returns included.
struct Closer {
  GifFileType* gif;
  ~Closer() {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};

// Reads one extension with its sub-blocks. Graphics control values stay in gcb for the next image,
// while a loop count goes straight into d. False means giflib failed, and Decode then stops with
// the frames it has.
bool ReadExtension(GifFileType* gif, TGifData& d, GraphicsControlBlock& gcb, bool& haveGcb) {
  int code = 0;
  GifByteType* ext = nullptr;
  if (DGifGetExtension(gif, &code, &ext) == GIF_ERROR) return false;
  bool first = true, netscape = false;
  while (ext) {
    int length = ext[0];
    if (code == GRAPHICS_EXT_FUNC_CODE && first && length >= 4) {
      haveGcb = DGifExtensionToGCB(static_cast<std::size_t>(length), ext + 1, &gcb) == GIF_OK;
    } else if (code == APPLICATION_EXT_FUNC_CODE) {
      if (first) {
        netscape = length == 11 && std::memcmp(ext + 1, "NETSCAPE2.0", 11) == 0;
      } else if (netscape && length >= 3 && ext[1] == 1) {
        // Low byte first: bytes 5 and 1 give 5 + 256 = 261.
        d.LoopCount = ext[2] | (ext[3] << 8);
      }
    }
    first = false;
    if (DGifGetExtensionNext(gif, &ext) == GIF_ERROR) return false;
  }
  return true;
}

// Reads the frame's rows, interlaced or not; false when the data ends early
// (rowRead tells which rows arrived).
bool ReadRows(GifFileType* gif, TGifFrame& f, std::vector<uint8_t>& rowRead) {
  // Interlaced rows arrive in four passes. For a height of 10 these are rows 0 and 8, then 4, then
  // 2 and 6, then the odd rows.
  static const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
  auto row = [&](int y) {
    uint8_t* line = f.Indices.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(f.Width);
    if (DGifGetLine(gif, line, f.Width) == GIF_ERROR) return false;
    // Marked only after the whole line is decoded, so a row that broke off midway counts as
    // missing.
    rowRead[static_cast<std::size_t>(y)] = 1;
    return true;
  };
  if (gif->Image.Interlace) {
    for (int pass = 0; pass < 4; ++pass)
      for (int y = start[pass]; y < f.Height; y += step[pass])
        if (!row(y)) return false;
  } else {
    for (int y = 0; y < f.Height; ++y)
      if (!row(y)) return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<TGifImage> TGifImage::Decode(std::span<const uint8_t> data, const TPictureLimits& limits) {
  Source source{data.data(), data.size()};
  int error = 0;
  GifFileType* gif = DGifOpen(&source, &ReadSource, &error);
  if (!gif) return nullptr;
  Closer closer{gif};

  auto d = std::make_shared<TGifData>();
  d->Width = gif->SWidth;
  d->Height = gif->SHeight;
  std::vector<uint32_t> global = ColorsOf(gif->SColorMap);
  GraphicsControlBlock gcb{};
  bool haveGcb = false;
  // One allowance for all frames together; each frame takes its pixels from it before they are
  // allocated.
  int64_t budget = limits.MaxFramePixels;

  for (bool more = true; more;) {
    GifRecordType type;
    if (DGifGetRecordType(gif, &type) == GIF_ERROR) break;
    if (type == TERMINATE_RECORD_TYPE) break;
    if (type == EXTENSION_RECORD_TYPE) {
      if (!ReadExtension(gif, *d, gcb, haveGcb)) break;
      continue;
    }
    if (type != IMAGE_DESC_RECORD_TYPE) continue;
    if (DGifGetImageDesc(gif) == GIF_ERROR) break;
    const GifImageDesc& desc = gif->Image;
    if (d->Frames.empty() && (d->Width <= 0 || d->Height <= 0)) {
      // A screen of no size takes the first frame's.
      d->Width = desc.Left + desc.Width;
      d->Height = desc.Top + desc.Height;
    }
    if (!limits.Allows(d->Width, d->Height)) return nullptr;
    int64_t pixels = int64_t{desc.Width} * desc.Height;
    if (desc.Width <= 0 || desc.Height <= 0 || pixels > budget || static_cast<int>(d->Frames.size()) >= kMaxFrames)
      break;  // what came before is kept
    budget -= pixels;

    TGifFrame f;
    f.Left = desc.Left;
    f.Top = desc.Top;
    f.Width = desc.Width;
    f.Height = desc.Height;
    f.Colors = desc.ColorMap ? ColorsOf(desc.ColorMap) : global;
    if (haveGcb) {
      f.TransparentIndex = gcb.TransparentColor;
      f.Disposal =
          gcb.DisposalMode >= 0 && gcb.DisposalMode <= 3 ? static_cast<TGifDisposal>(gcb.DisposalMode) : gdNone;
      // Delays below 20 ms are shown at 100 ms, as browsers do.
      f.DelayMs = gcb.DelayTime < 2 ? 100 : gcb.DelayTime * 10;
    }
    // Graphics control values apply to one image only; left set, they would give the next image
    // this one's delay and transparency.
    haveGcb = false;
    f.Indices.assign(static_cast<std::size_t>(pixels), 0);
    std::vector<uint8_t> rowRead(static_cast<std::size_t>(f.Height), 0);
    if (!ReadRows(gif, f, rowRead)) {
      // Cut short: rows that did not arrive show nothing.
      int none = f.TransparentIndex >= 0 ? f.TransparentIndex : (f.Colors.size() < 256 ? 255 : -1);
      // A full map of 256 colours without a transparent index leaves no byte value that shows
      // nothing. A later frame is then dropped, but a first one is kept with its missing rows at
      // index 0.
      if (none < 0 && !d->Frames.empty()) break;
      if (none >= 0)
        for (int y = 0; y < f.Height; ++y)
          if (!rowRead[static_cast<std::size_t>(y)])
            std::fill_n(f.Indices.begin() + static_cast<std::ptrdiff_t>(y) * f.Width, f.Width,
                        static_cast<uint8_t>(none));
      more = false;
    }
    d->Frames.push_back(std::move(f));
  }
  if (d->Frames.empty()) return nullptr;
  return std::make_unique<TGifImage>(std::move(d));
}

}  // namespace htmlengine
