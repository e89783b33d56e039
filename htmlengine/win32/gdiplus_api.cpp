/*
 * Loads gdiplus.dll at run time, decodes pictures with it and draws them on device contexts.
 * Available binds the functions once and starts the library when needed, and it must have
 * succeeded before a bound function is called. Each loaded picture holds one use of the library,
 * and the last Release stops it. The drawing helpers wrap the target in a short-lived Surface and
 * draw nothing when that cannot be made.
 */
#include "htmlengine/win32/gdiplus_api.h"

#include <objbase.h>

#include "base/win_handles.h"

namespace htmlengine {
namespace {

using gdiplus::BitmapData;
using gdiplus::GpRect;
using gdiplus::StartupInput;
constexpr INT kPixelFormat32bppARGB = gdiplus::PixelFormat32bppARGB;
constexpr UINT kImageLockModeRead = gdiplus::ImageLockModeRead;
constexpr int kUnitPixel = gdiplus::UnitPixel;
constexpr int kMatrixOrderPrepend = gdiplus::MatrixOrderPrepend;

template <class F>
bool Bind(HMODULE m, F& f, const char* name) {
  // A missing export leaves f null, and the false result ends the chain of binds in Available.
  f = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(m, name)));
  return f != nullptr;
}

// A drawing surface on a device context for one call.
class Surface {
 public:
  explicit Surface(HDC dc) {
    TGdiPlus& g = TGdiPlus::Instance();
    // Null after a failure tells the callers to skip drawing and the destructor that there is
    // nothing to delete.
    if (g.Available() && g.CreateFromHDC(dc, &graphics_) != gdiplus::Ok) graphics_ = nullptr;
  }
  ~Surface() {
    if (graphics_) TGdiPlus::Instance().DeleteGraphics(graphics_);
  }
  gdiplus::GpGraphics* get() const { return graphics_; }

 private:
  gdiplus::GpGraphics* graphics_ = nullptr;
};

}  // namespace

TGdiPlus& TGdiPlus::Instance() {
  static TGdiPlus g;
  return g;
}

bool TGdiPlus::Available() {
  if (state_ == State::Unknown) {
    // Set before the attempt, so that a missing library or function is remembered and later calls
    // don't load again.
    state_ = State::Missing;
    module_ = LoadLibraryW(L"gdiplus.dll");
    if (module_ && Bind(module_, startup_, "GdiplusStartup") && Bind(module_, shutdown_, "GdiplusShutdown") &&
        Bind(module_, LoadImageFromStream, "GdipLoadImageFromStream") &&
        Bind(module_, DisposeImage, "GdipDisposeImage") && Bind(module_, GetImageWidth, "GdipGetImageWidth") &&
        Bind(module_, GetImageHeight, "GdipGetImageHeight") && Bind(module_, CreateFromHDC, "GdipCreateFromHDC") &&
        Bind(module_, DeleteGraphics, "GdipDeleteGraphics") && Bind(module_, DrawImageI, "GdipDrawImageI") &&
        Bind(module_, DrawImageRectI, "GdipDrawImageRectI") &&
        Bind(module_, DrawImagePointRectI, "GdipDrawImagePointRectI") &&
        Bind(module_, ScaleWorldTransform, "GdipScaleWorldTransform") &&
        Bind(module_, BitmapLockBits, "GdipBitmapLockBits") && Bind(module_, BitmapUnlockBits, "GdipBitmapUnlockBits"))
      state_ = State::Loaded;
  }
  if (state_ != State::Loaded) return false;
  // After Stop the module and its functions stay bound, so the next call here only has to start
  // the library again.
  return started_ || Start();
}

bool TGdiPlus::Start() {
  StartupInput input;
  started_ = startup_(&token_, &input, nullptr) == gdiplus::Ok;
  return started_;
}

void TGdiPlus::Stop() {
  if (started_) shutdown_(token_);
  started_ = false;
}

void TGdiPlus::Acquire() { ++uses_; }

// With two uses the first call leaves one and the library running; the second reaches zero and
// stops it. A call at zero does nothing.
void TGdiPlus::Release() {
  // The library stops with the last cache or picture that used it.
  if (uses_ > 0 && --uses_ == 0) Stop();
}

std::unique_ptr<TGpPicture> TGpPicture::Load(std::span<const uint8_t> data) {
  TGdiPlus& g = TGdiPlus::Instance();
  if (data.empty() || !g.Available()) return nullptr;
  // CreateStreamOnHGlobal needs a movable block, which is why the bytes are copied into one. The
  // lock on it ends with the inner scope, before the stream is made.
  GlobalBlock memory(GlobalAlloc(GMEM_MOVEABLE, data.size()));
  {
    GlobalLockScope lock(memory.get());
    if (!lock.get()) return nullptr;
    CopyMemory(lock.get(), data.data(), data.size());
  }
  std::unique_ptr<TGpPicture> picture(new TGpPicture);
  // Follows the construction directly because the destructor always calls Release; each early
  // return below then stays balanced.
  g.Acquire();  // held by the picture until it goes
  // TRUE makes the stream free the block with its last reference. Until this succeeds the block is
  // still owned here, so release comes only afterwards.
  if (CreateStreamOnHGlobal(memory.get(), TRUE, &picture->stream_) != S_OK) return nullptr;
  memory.release();  // the stream's now
  UINT w = 0, h = 0;
  if (g.LoadImageFromStream(picture->stream_, &picture->image_) != gdiplus::Ok || !picture->image_ ||
      g.GetImageWidth(picture->image_, &w) != gdiplus::Ok || g.GetImageHeight(picture->image_, &h) != gdiplus::Ok)
    return nullptr;
  picture->width_ = static_cast<int>(w);
  picture->height_ = static_cast<int>(h);
  return picture;
}

// The order matters: GDI+ may read from the stream as long as the image exists, and Release may
// shut the library down, which has to come after the image is disposed of.
TGpPicture::~TGpPicture() {
  TGdiPlus& g = TGdiPlus::Instance();
  if (image_) g.DisposeImage(image_);
  if (stream_) stream_->Release();
  g.Release();
}

std::unique_ptr<TPictureBitmap> TGpPicture::Pixels() const {
  TGdiPlus& g = TGdiPlus::Instance();
  if (!image_ || width_ <= 0 || height_ <= 0) return nullptr;
  GpRect rect{0, 0, width_, height_};
  BitmapData data{};
  if (g.BitmapLockBits(image_, &rect, kImageLockModeRead, kPixelFormat32bppARGB, &data) != gdiplus::Ok) return nullptr;
  std::unique_ptr<TPictureBitmap> out;
  // The exception is caught here so that the bits are unlocked on this path too; the caller then
  // gets null.
  try {
    out = std::make_unique<TPictureBitmap>(width_, height_);
    // Rows are copied one by one because Stride may exceed the pixel bytes or be negative for a
    // bottom-up image. A width of 3 copies 12 bytes a row, whatever the stride.
    for (int y = 0; y < height_; ++y)
      CopyMemory(out->Row(y), static_cast<const uint8_t*>(data.Scan0) + static_cast<std::ptrdiff_t>(y) * data.Stride,
                 static_cast<std::size_t>(width_) * 4);
  } catch (const std::bad_alloc&) {
    out.reset();
  }
  g.BitmapUnlockBits(image_, &data);
  return out;
}

namespace HTMLUn2 {

void DrawGpImage(HDC dc, const TGpPicture& p, int x, int y) {
  Surface s(dc);
  if (s.get()) TGdiPlus::Instance().DrawImageI(s.get(), p.Image(), x, y);
}

void StretchDrawGpImage(HDC dc, const TGpPicture& p, const RECT& r) {
  Surface s(dc);
  if (s.get())
    TGdiPlus::Instance().DrawImageRectI(s.get(), p.Image(), r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void DrawGpImageScaled(HDC dc, const TGpPicture& p, double scaleX, double scaleY, const RECT& r) {
  Surface s(dc);
  if (!s.get()) return;
  TGdiPlus& g = TGdiPlus::Instance();
  // The transform scales position as well as size: with scaleX 2, a rectangle at left 10 and 50
  // wide lands at 20 and is 100 wide. It goes away with the Surface.
  g.ScaleWorldTransform(s.get(), static_cast<float>(scaleX), static_cast<float>(scaleY), kMatrixOrderPrepend);
  g.DrawImageRectI(s.get(), p.Image(), r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void DrawGpImageScaledNatural(HDC dc, const TGpPicture& p, double scaleX, double scaleY, int x, int y) {
  Surface s(dc);
  if (!s.get()) return;
  TGdiPlus& g = TGdiPlus::Instance();
  g.ScaleWorldTransform(s.get(), static_cast<float>(scaleX), static_cast<float>(scaleY), kMatrixOrderPrepend);
  g.DrawImagePointRectI(s.get(), p.Image(), x, y, 0, 0, p.Width(), p.Height(), kUnitPixel);
}

void DrawGpBitmapPart(HDC dc, const TGpPicture& p, int x, int y, int srcX, int srcY, int width, int height) {
  Surface s(dc);
  if (s.get())
    TGdiPlus::Instance().DrawImagePointRectI(s.get(), p.Image(), x, y, srcX, srcY, width, height, kUnitPixel);
}

void DrawGdiPlusImage(HDC dc, const TGpPicture& p, const RECT& r, COLORREF background) {
  // Made from the screen's context because a bitmap compatible with a fresh memory context would
  // be monochrome.
  GdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(ScreenDC(), p.Width(), p.Height()));
  if (!bitmap) return;
  MemoryDC memory(nullptr, bitmap);  // declared after the bitmap: deselects it before it goes
  if (!memory) return;
  RECT all{0, 0, p.Width(), p.Height()};
  // Filled before the picture is drawn, so its transparent parts show the background and the final
  // copy needs no blending. The temporary brush lasts until the end of this statement.
  FillRect(memory, &all, GdiObject<HBRUSH>(CreateSolidBrush(background)));
  DrawGpImage(memory, p, 0, 0);
  SetStretchBltMode(dc, COLORONCOLOR);
  StretchBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, memory, 0, 0, p.Width(), p.Height(), SRCCOPY);
}

}  // namespace HTMLUn2
}  // namespace htmlengine
