// Pictures under Wine: every format from a fixture made here, with and
// without GDI+ (a child run hides it), masks and the black-out read back
// from DIB pixels, the drawing routines, the GDI+ use count, and image
// objects painted on a DIB.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "htmlengine/tests/dib_surface.h"
#include "htmlengine/win32/gdi_canvas.h"
#include "htmlengine/win32/gdiplus_api.h"
#include "htmlengine/image_map.h"
#include "htmlengine/picture_cache.h"
#include "htmlengine/picture_load.h"
#include "htmlengine/picture_platform.h"
#include "htmlengine/tests/image_document_fake.h"
#include "htmlengine/win32/picture_draw.h"
#include "htmlengine/tests/test_pictures.h"
#include "htmlengine/win32/win_pictures.h"

namespace htmlengine::testing {
extern bool expectNoGdiPlus;
}

using namespace htmlengine;
using namespace htmlengine::testing;

namespace {

constexpr COLORREF kGreen = RGB(0, 255, 0), kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kWhite = RGB(255, 255, 255);

bool Near(COLORREF a, COLORREF b, int tolerance) {
  return std::abs(int(GetRValue(a)) - GetRValue(b)) <= tolerance &&
         std::abs(int(GetGValue(a)) - GetGValue(b)) <= tolerance &&
         std::abs(int(GetBValue(a)) - GetBValue(b)) <= tolerance;
}

void Draw(TDibSurface& s, const TLoadedPicture& p, int x = 0, int y = 0) {
  TGdiCanvas canvas(s.DC());
  TPictureDrawing how;
  how.Dest = {x, y, x + p.Picture->Width(), y + p.Picture->Height()};
  canvas.DrawPicture(*p.Picture, p.Mask.get(), how);
}

// 4 × 2 palette PNG: red, green, blue; blue fully transparent.
Bytes PalettePng() {
  PngSpec s;
  s.Width = 4, s.Height = 2, s.ColorType = 3;
  s.Palette = {0xFF0000, 0x00FF00, 0x0000FF};
  s.Indices = {0, 1, 2, 2, 2, 2, 1, 0};
  s.Alphas = {255, 255, 0};
  return EncodePng(s);
}

std::wstring SelfPath() {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return path;
}

// A temporary folder of the test's own, set as TMP and TEMP while it
// lives: other programs of a parallel run write into the shared one.
class PrivateTempFolder {
 public:
  PrivateTempFolder() {
    wchar_t shared[MAX_PATH];
    GetTempPathW(MAX_PATH, shared);
    dir_ = std::wstring(shared) + L"pictures-" + std::to_wstring(GetCurrentProcessId()) + L"\\";
    CreateDirectoryW(dir_.c_str(), nullptr);
    Swap(L"TMP", oldTmp_);
    Swap(L"TEMP", oldTemp_);
  }
  ~PrivateTempFolder() {
    SetEnvironmentVariableW(L"TMP", oldTmp_.c_str());
    SetEnvironmentVariableW(L"TEMP", oldTemp_.c_str());
    RemoveDirectoryW(dir_.c_str());
  }
  int CountFiles() const {
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((dir_ + L"*").c_str(), &fd);
    int n = 0;
    if (h != INVALID_HANDLE_VALUE) {
      do n += (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? 0 : 1;
      while (FindNextFileW(h, &fd));
      FindClose(h);
    }
    return n;
  }

 private:
  void Swap(const wchar_t* name, std::wstring& old) {
    wchar_t value[MAX_PATH] = L"";
    GetEnvironmentVariableW(name, value, MAX_PATH);
    old = value;
    SetEnvironmentVariableW(name, dir_.c_str());
  }
  std::wstring dir_, oldTmp_, oldTemp_;
};

}  // namespace

// The tests named Pictures* run twice: here, and in a child without GDI+.
TEST(Pictures, GdiPlusIsWhereExpected) { EXPECT_EQ(GraphicsPlatform().codecs->HasGdiPlus(), !expectNoGdiPlus); }

TEST(Pictures, PngWithAlphaBlendsOverTheBackground) {
  PngSpec s;
  s.Width = 2, s.Height = 1, s.ColorType = 6;
  s.Pixels = {0x80FF0000, 0xFF0000FF};  // half-transparent red, opaque blue
  uint8_t kind = NotTransp;
  TLoadedPicture p = HTMLUn2::LoadImageFromStream(EncodePng(s), kind);
  ASSERT_TRUE(p.Picture);
  ASSERT_EQ(p.Picture->Type(), expectNoGdiPlus ? TPictureType::Bitmap : TPictureType::GpImage);
  TDibSurface surface(4, 1, kGreen);
  Draw(surface, p);
  EXPECT_TRUE(Near(surface.At(0, 0), RGB(128, 127, 0), 3)) << std::hex << surface.At(0, 0);
  EXPECT_EQ(surface.At(1, 0), kBlue);
  EXPECT_EQ(surface.At(2, 0), kGreen);
}

TEST(Pictures, PalettePngTransparentEntry) {
  uint8_t kind = NotTransp;
  TLoadedPicture p = HTMLUn2::LoadImageFromStream(PalettePng(), kind);
  ASSERT_TRUE(p.Picture);
  // GDI+ keeps the transparency itself; otherwise kind 3 with its mask.
  EXPECT_EQ(kind, expectNoGdiPlus ? TPng : NotTransp);
  EXPECT_EQ(p.Mask != nullptr, expectNoGdiPlus);
  // Over white: transparent pixels show the page.
  TDibSurface surface(4, 2, kWhite);
  Draw(surface, p);
  const char* rows[] = {"RGww", "wwGR"};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) {
      char c = rows[y][x];
      EXPECT_EQ(surface.At(x, y), c == 'R' ? kRed : c == 'G' ? kGreen : kWhite) << x << "," << y;
    }
  if (expectNoGdiPlus) {
    ASSERT_EQ(p.Picture->Type(), TPictureType::Bitmap);
    ASSERT_TRUE(p.Mask);
    // The black-out: transparent pixels of the picture itself are black.
    const auto& b = static_cast<const TPictureBitmap&>(*p.Picture);
    EXPECT_EQ(b.Pixel(2, 0) & 0xFFFFFF, 0u);
    EXPECT_TRUE(p.Mask->Transparent(2, 0));
  }
}

TEST(Pictures, EveryFormatFromAFixture) {
  // Progressive JPEG: two colour halves.
  std::vector<uint32_t> px;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) px.push_back(x < 8 ? 0xFFFF0000 : 0xFF0000FF);
  uint8_t kind = LLCorner;
  TLoadedPicture jpeg = HTMLUn2::LoadImageFromStream(EncodeJpeg(16, 8, px, true), kind);
  ASSERT_TRUE(jpeg.Picture);
  EXPECT_EQ(kind, NotTransp);
  TDibSurface js(16, 8);
  Draw(js, jpeg);
  EXPECT_TRUE(Near(js.At(2, 4), kRed, 24));
  EXPECT_TRUE(Near(js.At(13, 4), kBlue, 24));

  // 4-bit BMP through GDI: exact palette colours, bottom-up rows.
  std::vector<uint8_t> indices = {1, 2, 3, 0, 1, 3, 3, 2, 1, 0};
  kind = NotTransp;
  TLoadedPicture bmp =
      HTMLUn2::LoadImageFromStream(EncodeBmp4(5, 2, indices, {0x000000, 0xFF0000, 0x00FF00, 0x0000FF}), kind);
  ASSERT_TRUE(bmp.Picture);
  const auto& b = static_cast<const TPictureBitmap&>(*bmp.Picture);
  const COLORREF colors[] = {RGB(0, 0, 0), kRed, kGreen, kBlue};
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(ColorOfPixel(b.Pixel(i % 5, i / 5)), colors[indices[static_cast<std::size_t>(i)]]) << i;

  // The same BMP with its lower-left colour transparent.
  kind = LLCorner;
  TLoadedPicture masked =
      HTMLUn2::LoadImageFromStream(EncodeBmp4(5, 2, indices, {0x000000, 0xFF0000, 0x00FF00, 0x0000FF}), kind);
  ASSERT_TRUE(masked.Mask);
  TDibSurface ms(5, 2, kWhite);
  Draw(ms, masked);
  EXPECT_EQ(ms.At(0, 1), kWhite);  // lower-left colour (blue) shows the page
  EXPECT_EQ(ms.At(2, 0), kWhite);
  EXPECT_EQ(ms.At(0, 0), kRed);

  // A BMP whose rows stop early shows what arrived, the rest black.
  Bytes cut = EncodeBmp4(5, 2, indices, {0x000000, 0xFF0000, 0x00FF00, 0x0000FF});
  cut.resize(cut.size() - 4);
  kind = NotTransp;
  TLoadedPicture partial = HTMLUn2::LoadImageFromStream(cut, kind);
  ASSERT_TRUE(partial.Picture);
  EXPECT_EQ(ColorOfPixel(static_cast<const TPictureBitmap&>(*partial.Picture).Pixel(0, 1)), kBlue);

  // An animated GIF: frames and delays, each frame's transparency over the page.
  Bytes gifData =
      EncodeGif(2, 1, {0xFF0000, 0x00FF00, 0x0000FF, 0}, {Frame(0, 0, 2, 1, {0, 1}), Frame(1, 0, 1, 1, {2})});
  auto gif = TGifImage::Decode(gifData);
  ASSERT_TRUE(gif);
  EXPECT_EQ(gif->NumFrames(), 2);
  EXPECT_EQ(gif->FrameDelay(2), 100);
  GifFrameSpec hole = Frame(0, 0, 2, 1, {3, 0});
  hole.Transparent = 3;
  auto holed = TGifImage::Decode(EncodeGif(2, 1, {0xFF0000, 0x00FF00, 0x0000FF, 0}, {hole}));
  ASSERT_TRUE(holed);
  TDibSurface gs(2, 1, kWhite);
  TGdiCanvas canvas(gs.DC());
  TPictureDrawing how;
  how.Dest = {0, 0, 2, 1};
  canvas.DrawPicture(*holed, holed->Mask(), how);
  EXPECT_EQ(gs.At(0, 0), kWhite);
  EXPECT_EQ(gs.At(1, 0), kRed);
}

TEST(Pictures, NoTemporaryFilesAndNoLockedFiles) {
  PrivateTempFolder temp;
  std::vector<TLoadedPicture> held;
  for (int i = 0; i < 5; ++i) {
    uint8_t kind = NotTransp;
    held.push_back(HTMLUn2::LoadImageFromStream(PalettePng(), kind));
    ASSERT_TRUE(held.back().Picture);
  }
  EXPECT_EQ(temp.CountFiles(), 0);

  // A picture loaded from a file does not keep it open.
  wchar_t dir[MAX_PATH], file[MAX_PATH];
  GetTempPathW(MAX_PATH, dir);
  ASSERT_TRUE(GetTempFileNameW(dir, L"pic", 0, file));
  Bytes png = PalettePng();
  {
    std::ofstream out(std::filesystem::path(file), std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }
  uint8_t kind = NotTransp;
  TLoadedPicture fromFile = HTMLUn2::LoadImageFromFile(std::filesystem::path(file), kind);
  ASSERT_TRUE(fromFile.Picture);
  EXPECT_TRUE(DeleteFileW(file));
  EXPECT_EQ(fromFile.Picture->Width(), 4);
}

TEST(Pictures, WithoutGdiPlus) {
  if (expectNoGdiPlus) GTEST_SKIP() << "the child itself";
  // The same tests in a child that Wine gives no GDI+: a copy of this
  // program under its own name, whose DLL overrides disable gdiplus (a
  // child does not take WINEDLLOVERRIDES from its parent's environment).
  std::wstring self = SelfPath();
  std::wstring dir = self.substr(0, self.find_last_of(L"\\/") + 1);
  const std::wstring name = L"htmlengine_nogdiplus_child.exe";
  std::wstring child = dir + name, log = dir + L"htmlengine_nogdiplus_child.log";
  ASSERT_TRUE(CopyFileW(self.c_str(), child.c_str(), FALSE));
  std::wstring key = L"Software\\Wine\\AppDefaults\\" + name + L"\\DllOverrides";
  HKEY k = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &k, nullptr),
            ERROR_SUCCESS);
  RegSetValueExW(k, L"gdiplus", 0, REG_SZ, reinterpret_cast<const BYTE*>(L""), sizeof(wchar_t));
  RegCloseKey(k);

  std::wstring command = L"\"" + child + L"\" --gtest_filter=Pictures*:-Pictures.WithoutGdiPlus --expect-no-gdiplus";
  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
  HANDLE out = CreateFileW(log.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(out, INVALID_HANDLE_VALUE);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdOutput = si.hStdError = out;
  PROCESS_INFORMATION pi{};
  BOOL started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
  CloseHandle(out);
  DWORD code = 99;
  if (started) {
    WaitForSingleObject(pi.hProcess, 60000);
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
  }
  RegDeleteKeyW(HKEY_CURRENT_USER, key.c_str());
  DeleteFileW(child.c_str());
  std::ifstream in{std::filesystem::path(log)};
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  DeleteFileW(log.c_str());
  ASSERT_TRUE(started);
  EXPECT_EQ(code, 0u) << text;
  EXPECT_NE(text.find("[  PASSED  ]"), std::string::npos) << text;
}

TEST(GdiPlusUse, CachesAndPicturesHoldTheLibrary) {
  TGdiPlus& g = TGdiPlus::Instance();
  ASSERT_TRUE(g.Available());
  int base = g.UseCount();
  std::unique_ptr<TGpPicture> picture;
  {
    TStringBitmapList first, second;
    EXPECT_EQ(g.UseCount(), base + 2);
    picture = TGpPicture::Load(PalettePng());
    ASSERT_TRUE(picture);
    EXPECT_EQ(g.UseCount(), base + 3);
  }
  EXPECT_EQ(g.UseCount(), base + 1);
  // Still drawable with the caches gone.
  TDibSurface s(4, 2, kGreen);
  TGdiCanvas canvas(s.DC());
  TPictureDrawing how;
  how.Dest = {0, 0, 4, 2};
  canvas.DrawPicture(*picture, nullptr, how);
  EXPECT_EQ(s.At(0, 0), kRed);
  // A part of it at a point: the bottom-right pixel (red) at (3, 0).
  s.Fill(kWhite);
  HTMLUn2::DrawGpBitmapPart(s.DC(), *picture, 3, 0, 3, 1, 1, 1);
  EXPECT_EQ(s.At(3, 0), kRed);
  EXPECT_EQ(s.Count(kWhite), 7);
  picture.reset();
  EXPECT_EQ(g.UseCount(), base);
  // Started again on demand.
  EXPECT_TRUE(TGpPicture::Load(PalettePng()));
}

TEST(PictureDrawing, RegionsMasksStripsAndSizes) {
  // 1 × 1 widened to at most 100 by the given height.
  TPictureBitmap dot(1, 1, 0xFF123456);
  auto wide = HTMLUn2::ImageToBitmap(dot, 300, 50);
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide->Width(), 100);
  EXPECT_EQ(wide->Height(), 50);
  EXPECT_EQ(wide->Pixel(99, 49), 0xFF123456u);
  TPictureBitmap strip(1, 7);
  EXPECT_EQ(HTMLUn2::ImageToBitmap(strip, 30, 50)->Width(), 30);
  EXPECT_EQ(HTMLUn2::ImageToBitmap(strip, 30, 50)->Height(), 7);

  // All transparent: no region, nothing drawn.
  TPictureBitmap white(6, 4, 0xFFFFFFFF);
  EXPECT_EQ(HTMLUn2::BitmapToRegion(white, nullptr, kWhite), nullptr);
  TPictureMask all(6, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) all.Set(x, y, true);
  TPictureBitmap red(6, 4, 0xFFFF0000);
  TDibSurface s(12, 8, kGreen);
  HTMLUn2::DrawMaskedImage(s.DC(), 0, 0, 12, 8, red, all, 0, 4);
  EXPECT_EQ(s.Count(kGreen), 12 * 8);

  // More than 2000 runs: the same region as one built directly.
  TPictureBitmap checker(101, 60, 0xFFFFFFFF);
  HRGN direct = CreateRectRgn(0, 0, 0, 0);
  for (int y = 0; y < 60; ++y)
    for (int x = y % 2; x < 101; x += 2) {
      checker.SetPixel(x, y, 0xFF000000);
      HRGN one = CreateRectRgn(x, y, x + 1, y + 1);
      CombineRgn(direct, direct, one, RGN_OR);
      DeleteObject(one);
    }
  HRGN built = HTMLUn2::BitmapToRegion(checker, nullptr, kWhite);
  ASSERT_NE(built, nullptr);
  EXPECT_TRUE(EqualRgn(built, direct));
  DeleteObject(built);
  DeleteObject(direct);

  // A strip of frames (rows 2–3 of a 2 × 6 picture) draws its rows alone, masked.
  TPictureBitmap frames(2, 6, 0xFF0000FF);
  for (int x = 0; x < 2; ++x) frames.SetPixel(x, 2, 0xFFFF0000), frames.SetPixel(x, 3, 0xFFFF0000);
  TPictureMask m(2, 6);
  m.Set(1, 3, true);
  TDibSurface fs(4, 4, kGreen);
  HTMLUn2::DrawMaskedImage(fs.DC(), 0, 0, 4, 4, frames, m, 2, 2);
  EXPECT_EQ(fs.At(0, 0), kRed);
  EXPECT_EQ(fs.At(1, 3), kRed);
  EXPECT_EQ(fs.At(3, 3), kGreen);  // the masked pixel, stretched twice
  EXPECT_EQ(fs.Count(kBlue), 0);

  // Transparent drawing stretched: mask and colours land together.
  TPictureMask half(2, 1);
  half.Set(1, 0, true);
  TPictureBitmap two(2, 1, 0xFFFF0000);
  TDibSurface ts(8, 2, kGreen);
  HTMLUn2::StretchDrawTransparent(ts.DC(), two, half, 0, 0, 8, 2);
  EXPECT_EQ(ts.Count(kRed), 8);
  EXPECT_EQ(ts.Count(kGreen), 8);
  EXPECT_EQ(ts.At(3, 1), kRed);
  EXPECT_EQ(ts.At(4, 0), kGreen);
}

TEST(PictureDrawing, DeviceIndependentCopies) {
  // A claimed 70,000 × 70,000 × 24 is refused before allocation.
  EXPECT_THROW(TDib(70000, 70000, 24), std::bad_alloc);
  EXPECT_THROW(TDib(0, 10, 24), std::bad_alloc);
  // A real bitmap round trip through the copy.
  HDC screen = GetDC(nullptr);
  HBITMAP b = CreateCompatibleBitmap(screen, 3, 2);
  HDC memory = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(memory, b);
  SetPixel(memory, 1, 1, RGB(10, 20, 30));
  SelectObject(memory, old);
  DeleteDC(memory);
  {
    TDib dib(screen, b);
    EXPECT_EQ(dib.Info()->bmiHeader.biBitCount, 24);  // 32-bit screens are stored as 24
    HBITMAP again = dib.CreateDIBitmap();
    ASSERT_NE(again, nullptr);
    auto pixels = PixelsOfBitmap(again);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(ColorOfPixel(pixels->Pixel(1, 1)), RGB(10, 20, 30));
    DeleteObject(again);
  }
  ReleaseDC(nullptr, screen);
  DeleteObject(b);
  // Pictures get no palette copy above 8 colour bits.
  EXPECT_EQ(HTMLUn2::CopyPalette(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE))), nullptr);
  EXPECT_EQ(HTMLUn2::EnginePaletteHandle(), nullptr);
}

TEST(ImagePainting, PlaceholderBorderFocusAndHoverFrames) {
  FakeDocument doc;
  TDibSurface s(120, 80, kGreen);
  TGdiCanvas canvas(s.DC());
  TAttributeList attrs;
  attrs.Add({SrcSy, "SRC", 0, "gone.png", 1252});
  TImageObj missing(&doc, attrs, 0);
  missing.ComputeSize(canvas, nullptr, 400, 300);
  missing.Draw(canvas, 10, nullptr, 50, 10);  // box 10,26 – 34,50
  // The sunken frame: shadow above and left, light (silver on white pages) below and right.
  EXPECT_EQ(s.At(10, 38), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(s.At(22, 26), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(s.At(33, 38), RGB(192, 192, 192));
  EXPECT_EQ(s.At(22, 49), RGB(192, 192, 192));
  // The error picture 4 pixels in, its mask respected.
  const auto* error = static_cast<const TPictureBitmap*>(GraphicsPlatform().stock->ErrorPicture());
  const TPictureMask* mask = GraphicsPlatform().stock->ErrorMask();
  int checked = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      COLORREF want = mask->Transparent(x, y) ? kGreen : ColorOfPixel(error->Pixel(x, y));
      checked += s.At(14 + x, 30 + y) == want;
    }
  EXPECT_EQ(checked, 256);

  // A linked picture with BORDER 3: the pen frame in the run's colour, and
  // a focus rectangle when its link is active.
  s.Fill(kGreen);
  TPictureBitmap blue(20, 10, 0xFF0000FF);
  doc.pictures["file:blue.png"] = {&blue, nullptr, false, false};
  TAttributeList linked;
  linked.Add({SrcSy, "SRC", 0, "blue.png", 1252});
  linked.Add({BorderSy, "BORDER", 3, "3", 1252});
  TImageObj framed(&doc, linked, 0);
  TImageRun run;
  run.InLink = true;
  run.LinkActive = true;
  run.Color = 0x0000FF;  // red
  framed.ComputeSize(canvas, &run, 400, 300);
  framed.Draw(canvas, 20, &run, 60, 10);  // box 20,44 – 46,60
  EXPECT_EQ(s.At(21, 50), kRed);
  EXPECT_EQ(s.At(23, 50), kBlue);
  EXPECT_EQ(s.At(44, 50), kRed);
  EXPECT_EQ(s.At(30, 52), kBlue);
  EXPECT_NE(s.Count(kRed, 20, 44, 46, 60), 26 * 16 - 20 * 10);  // the focus dots change the frame

  // A three-frame hover GIF shows frames 1, 2 and 3.
  auto gif = TGifImage::Decode(
      EncodeGif(4, 4, {0xFF0000, 0x00FF00, 0x0000FF, 0},
                {Frame(0, 0, 4, 4, std::vector<uint8_t>(16, 0)), Frame(0, 0, 4, 4, std::vector<uint8_t>(16, 1)),
                 Frame(0, 0, 4, 4, std::vector<uint8_t>(16, 2))}));
  ASSERT_TRUE(gif);
  doc.pictures["file:hover.gif"] = {gif.get(), nullptr, true, false};
  TAttributeList hover;
  hover.Add({SrcSy, "SRC", 0, "hover.gif", 1252});
  hover.Add({ActiveSy, "ACTIVE", 0, "", 1252});
  TImageObj button(&doc, hover, 0);
  button.ComputeSize(canvas, nullptr, 400, 300);
  COLORREF shown[3];
  for (int state = 0; state < 3; ++state) {
    button.SetHover(static_cast<uint8_t>(state));
    s.Fill(kWhite);
    button.Draw(canvas, 100, nullptr, 20, 0);
    shown[state] = s.At(101, 17);
  }
  EXPECT_EQ(shown[0], kRed);
  EXPECT_EQ(shown[1], kGreen);
  EXPECT_EQ(shown[2], kBlue);
}
