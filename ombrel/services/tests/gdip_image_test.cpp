// Pictures through GDI+ under Wine: the five types to files and bytes and
// back, pixels of a PNG and a JPEG fixture, refused and broken files,
// thumbnails, EXIF, the quarter turn, the clipboard, the DIB and metafile
// forms, printing to the file printer, and GDI+ missing.
#include <windows.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "base/win_handles.h"
#include "boundary/abort.h"
#include "host/testing/test_printer.h"
#include "ombrel/services/gdip_image.h"
#include "ombrel/services/tests/services_test_support.h"
#include "ombrel/services/win_text.h"
#include "platform/components/printers.h"

using namespace services_test;
using namespace GdiPlus;

namespace {

// Drives the picture class through real GDI+ calls, using small fixtures whose colours are known.
// A picture is loaded from a file or from bytes, then drawn, saved, shrunk, copied or printed, and
// the outcome is read back and compared pixel by pixel or by type and size. Where GDI+
// implementations differ, a test first asks this one directly and expects the matching result. The
// print dialog and the GDI+ loader are replaced through process-wide hooks, which must be put back
// before the next test.
std::u16string Fixture(const char* name) {
  const std::string path = std::string(SUITE_TEST_DATA) + "/pictures/" + name;
  return std::u16string(path.begin(), path.end());
}

// CREATE_ALWAYS empties an existing file, so one name can serve for several contents in turn. A
// failed ASSERT leaves only this helper, not the test that called it.
void WriteBytes(const std::u16string& path, const std::string& bytes) {
  KernelHandle file(CreateFileW(StrTools::W(path), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  ASSERT_TRUE(file);
  DWORD written = 0;
  WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

bool Exists(const std::u16string& path) { return GetFileAttributesW(StrTools::W(path)) != INVALID_FILE_ATTRIBUTES; }

// The fixture's twelve colours, row by row.
const uint32_t kTwelve[3][4] = {{0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF},
                                {0x000000, 0xFFFF00, 0x00FFFF, 0xFF00FF},
                                {0x102030, 0x405060, 0x708090, 0xA0B0C0}};
// In the order ExpectQuadrants counts them: top left, top right, bottom left, bottom right.
const uint32_t kQuadrants[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};

// Compares red, green and blue one by one, so an error in one channel cannot be hidden by another.
// With a tolerance of 12, 0xF50400 is near 0xFF0000 (off by 10, 4 and 0), while 0xF00000 is not
// (off by 15).
bool Near(uint32_t a, uint32_t b, int tolerance) {
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)) > tolerance) return false;
  return true;
}

// The top byte is masked off, so alpha plays no part in the comparison. The sizes are asserted
// first, as ScanLine is then read up to them.
void ExpectTwelve(comp::TBitmap& bitmap) {
  ASSERT_EQ(bitmap.Width(), 4);
  ASSERT_EQ(bitmap.Height(), 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(bitmap.ScanLine(y)[x] & 0xFFFFFF, kTwelve[y][x]) << x << "," << y;
}

void ExpectQuadrants(comp::TBitmap& bitmap) {
  ASSERT_EQ(bitmap.Width(), 16);
  ASSERT_EQ(bitmap.Height(), 16);
  for (int q = 0; q < 4; ++q) {
    // The middle of each 8 x 8 quadrant, away from the edges where JPEG mixes colours: q = 3 gives
    // row 12, column 12.
    const uint32_t pixel = bitmap.ScanLine((q / 2) * 8 + 4)[(q % 2) * 8 + 4] & 0xFFFFFF;
    EXPECT_TRUE(Near(pixel, kQuadrants[q], 12)) << q << ": " << std::hex << pixel;
  }
}

// A picture of any size, through a .bmp file.
void MakePicture(TGdipImage& image, const TScratchFolder& folder, int width, int height) {
  // The size makes the file name: 400 x 100 becomes 4000100.bmp, distinct as long as heights stay
  // below 10000.
  comp::TBitmap bitmap(width, height);
  // A file of its own: the picture loaded before holds its file.
  const std::u16string file =
      folder.File(StrTools::U(std::to_wstring(width * 10000 + height).c_str()).c_str()) + u".bmp";
  ASSERT_TRUE(bitmap.SaveToFile(StrTools::W(file)));
  ASSERT_TRUE(image.LoadFromFile(file));
}

// The type of the raw format this GDI+ gives the file, asked directly.
TImageType RawFormatType(const std::u16string& file) {
  const TGdiPlusEntries* gdip = GdiPlusEntries();
  gdiplus::GpImage* image = nullptr;
  // A file GDI+ cannot open counts as none of the five types.
  if (gdip->LoadImageFromFile(StrTools::W(file), &image) != gdiplus::Ok) return TImageType::itNONE;
  GUID format{};
  gdip->GetImageRawFormat(image, &format);
  // Disposed of before returning, because GDI+ keeps a file open as long as an image loaded from
  // it lives.
  gdip->DisposeImage(image);
  // A GUID in braces takes 38 characters and its NUL, so 40 is enough.
  wchar_t text[40] = L"";
  StringFromGUID2(format, text, 40);
  return RawFormatImageType(StrTools::U(text));
}

class Picture : public testing::Test {
 protected:
  // Declared before the picture and so destroyed after it: the picture lets go of its file before
  // the folder goes.
  TScratchFolder folder;
  TGdipImage image;
};

TEST_F(Picture, TheFiveTypesGoToFilesAndBytesAndComeBack) {
  ASSERT_TRUE(image.LoadFromFile(Fixture("twelve.png")));
  EXPECT_EQ(image.ImageType(), TImageType::itPNG);
  // A GIF is written from a picture with a palette: Wine's encoder makes
  // an empty GIF of any other.
  struct Case {
    TImageType type;
    // Member pointers let a single loop run each type's own pair of writers.
    bool (TGdipImage::*to_file)(const std::u16string&);
    bool (TGdipImage::*to_bytes)(std::string&);
    const char* source;
    bool lossless;
  } cases[] = {
      {TImageType::itBMP, &TGdipImage::SaveAsBmpFile, &TGdipImage::SaveAsBmpBuffer, "twelve.png", true},
      {TImageType::itGIF, &TGdipImage::SaveAsGifFile, &TGdipImage::SaveAsGifBuffer, "twelve.gif", true},
      {TImageType::itJPEG, &TGdipImage::SaveAsJpegFile, &TGdipImage::SaveAsJpegBuffer, "twelve.png", false},
      {TImageType::itPNG, &TGdipImage::SaveAsPngFile, &TGdipImage::SaveAsPngBuffer, "twelve.png", true},
      {TImageType::itTIFF, &TGdipImage::SaveAsTiffFile, &TGdipImage::SaveAsTiffBuffer, "twelve.png", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(services_test::Narrow(ImageTypeName(c.type)));
    TGdipImage source;
    ASSERT_TRUE(source.LoadFromFile(Fixture(c.source)));
    // The extension comes from the type, so the file is named as its content is encoded.
    const std::u16string file = folder.File(u"copy") + ImageTypeFileExt(c.type);
    ASSERT_TRUE((source.*c.to_file)(file)) << source.Status();
    std::string bytes;
    ASSERT_TRUE((source.*c.to_bytes)(bytes)) << source.Status();
    ASSERT_FALSE(bytes.empty());
    TGdipImage from_file, from_bytes;
    ASSERT_TRUE(from_file.LoadFromFile(file)) << from_file.Status();
    ASSERT_TRUE(from_bytes.LoadFromBuffer(bytes)) << from_bytes.Status();
    for (TGdipImage* back : {&from_file, &from_bytes}) {
      EXPECT_EQ(back->ImageType(), c.type);
      EXPECT_EQ(back->ImageWidth(), 4);
      EXPECT_EQ(back->ImageHeight(), 3);
      // Its own type again, to bytes.
      std::string again;
      EXPECT_TRUE(back->SaveToBuffer(again));
      EXPECT_FALSE(again.empty());
    }
    // JPEG changes pixel values, so for it the type and the size are all that is compared.
    if (c.lossless) {
      comp::TBitmap drawn;
      ASSERT_TRUE(from_bytes.DrawImage(drawn));
      ExpectTwelve(drawn);
    }
  }
}

TEST_F(Picture, PixelsOfThePngAndTheJpeg) {
  comp::TBitmap drawn;
  ASSERT_TRUE(image.LoadFromFile(Fixture("twelve.png")));
  ASSERT_TRUE(image.DrawImage(drawn));
  ExpectTwelve(drawn);

  ASSERT_TRUE(image.LoadFromFile(Fixture("quadrants.jpg")));
  EXPECT_EQ(image.ImageType(), TImageType::itJPEG);
  // The extension follows from the type, not from the loaded name, which ends in .jpg.
  EXPECT_EQ(image.ImageTypeFileExt(), u".jpeg");
  // `drawn` still holds the 4 x 3 picture; drawing must give it the new size, which
  // ExpectQuadrants asserts first.
  ASSERT_TRUE(image.DrawImage(drawn));
  ExpectQuadrants(drawn);
  // Saved as PNG and read again, the quadrants stay.
  std::string png;
  ASSERT_TRUE(image.SaveAsPngBuffer(png));
  ASSERT_TRUE(image.LoadFromBuffer(png));
  ASSERT_TRUE(image.DrawImage(drawn));
  ExpectQuadrants(drawn);
}

TEST_F(Picture, ExtensionsNameTheEncoder) {
  ASSERT_TRUE(image.LoadFromFile(Fixture("twelve.png")));
  // The loaded picture is a PNG, so a JPEG result shows that the file's extension picks the
  // encoder, whatever its case.
  for (const char16_t* name : {u"a.jpg", u"b.JPE", u"c.jfif", u"d.jpeg"}) {
    ASSERT_TRUE(image.SaveToFile(folder.File(name))) << services_test::Narrow(name);
    TGdipImage back;
    ASSERT_TRUE(back.LoadFromFile(folder.File(name)));
    EXPECT_EQ(back.ImageType(), TImageType::itJPEG);
  }
  // Asked without the dot, and "tif" counts as well as the longer form.
  EXPECT_EQ(image.EncoderIDs().TypeOfExtension(u"tif"), TImageType::itTIFF);
  EXPECT_NE(image.EncoderIDs().Text().find(u"JPEG={"), std::u16string::npos);
  for (const char16_t* name : {u"e.xyz", u"noextension"}) {
    EXPECT_FALSE(image.SaveToFile(folder.File(name)));
    EXPECT_EQ(image.Status(), gdiplus::UnknownImageFormat);
    EXPECT_FALSE(Exists(folder.File(name)));  // nothing written
  }
}

TEST_F(Picture, RefusedAndBrokenPictures) {
  // Icons and metafiles GDI+ reads are none of the five types; this GDI+
  // may give another raw format than Windows does, so ask it first.
  HDC recorder = CreateEnhMetaFileW(nullptr, StrTools::W(folder.File(u"drawing.emf")), nullptr, nullptr);
  ASSERT_NE(recorder, nullptr);
  Rectangle(recorder, 0, 0, 50, 30);
  // Closing the recorder completes the file on disk; deleting the handle then frees the memory
  // only, and the file stays for the loop.
  DeleteEnhMetaFile(CloseEnhMetaFile(recorder));
  for (const std::u16string& file : {Fixture("tiny.ico"), folder.File(u"drawing.emf")}) {
    SCOPED_TRACE(services_test::Narrow(file));
    const TImageType reported = RawFormatType(file);
    // A good picture is loaded first, so that the width of 0 below shows a refused load drops the
    // old one too.
    ASSERT_TRUE(image.LoadFromFile(Fixture("twelve.png")));
    if (reported == TImageType::itNONE) {
      EXPECT_FALSE(image.LoadFromFile(file));
      EXPECT_EQ(image.Status(), gdiplus::UnknownImageFormat);
      EXPECT_EQ(image.ImageWidth(), 0);
    } else {
      EXPECT_TRUE(image.LoadFromFile(file));
    }
    EXPECT_EQ(image.ImageType(), reported);
  }

  EXPECT_FALSE(image.LoadFromBuffer(""));
  EXPECT_FALSE(image.LoadFromFile(u""));
  EXPECT_FALSE(image.LoadFromFile(folder.File(u"missing.png")));
  EXPECT_NE(image.Status(), gdiplus::Ok);

  // A PNG cut short, and bytes that are no picture at all.
  const std::string png = ReadBytes(Fixture("twelve.png"));
  // The first 40 bytes of the PNG hold its 8-byte signature, the 25-byte header chunk and 7 bytes
  // of the next chunk, so it is recognised but cannot be complete. The second text begins with a
  // real GIF signature, and the third has none.
  for (const std::string& broken :
       {png.substr(0, 40), std::string("GIF89a this is not a picture"), std::string(64, '\xFF')}) {
    // The name ends in .png each time; the content is what gets it refused.
    WriteBytes(folder.File(u"broken.png"), broken);
    EXPECT_FALSE(image.LoadFromFile(folder.File(u"broken.png")));
    EXPECT_NE(image.Status(), gdiplus::Ok);
    EXPECT_FALSE(image.LoadFromBuffer(broken));
    EXPECT_EQ(image.ImageType(), TImageType::itNONE);
  }
  comp::TBitmap nothing;
  EXPECT_FALSE(image.DrawImage(nothing));  // nothing loaded now
  std::string bytes;
  EXPECT_FALSE(image.SaveToBuffer(bytes));
}

TEST_F(Picture, RawDataAndTheFileLetGo) {
  const std::u16string file = folder.File(u"kept.png");
  CopyFileW(StrTools::W(Fixture("twelve.png")), StrTools::W(file), FALSE);
  const std::string bytes = ReadBytes(file);
  {
    // The inner block ends the picture's life before the file is deleted, as a loaded picture may
    // hold its file open.
    TGdipImage picture;
    ASSERT_TRUE(picture.LoadFromFile(file));
    EXPECT_EQ(picture.OriginalFileName(), file);
    std::string raw;
    ASSERT_TRUE(picture.RawData(raw));
    EXPECT_EQ(raw, bytes);
    // The same bytes from memory replace the file as the source, and RawData must give them back
    // unchanged.
    ASSERT_TRUE(picture.LoadFromBuffer(bytes));
    ASSERT_TRUE(picture.RawData(raw));
    EXPECT_EQ(raw, bytes);  // from the read stream now
  }
  EXPECT_TRUE(DeleteFileW(StrTools::W(file))) << GetLastError();  // nothing holds it open
}

TEST_F(Picture, ThumbnailsFitTheBox) {
  struct Case {
    // With `keep` the smaller of the two ratios counts, and a picture is not enlarged: 400 x 400
    // in 100 x 50 scales by 1/8 to 50 x 50, 400 x 100 by 1/4 to 100 x 25, and 40 x 30 stays.
    // Without it the box is filled.
    int width, height, box_width, box_height;
    bool keep;
    int want_width, want_height;
  } cases[] = {
      {400, 400, 100, 50, true, 50, 50},
      {40, 30, 100, 50, true, 40, 30},
      {400, 400, 100, 50, false, 100, 50},
      {400, 100, 100, 50, true, 100, 25},  // the picture's own shape decides
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " keep " << c.keep);
    // The 40 x 30 row stands between the two of 400 x 400, which share a file name; by the second
    // one the picture has moved on to another file and this one can be written again.
    MakePicture(image, folder, c.width, c.height);
    ASSERT_TRUE(image.CreateThumbnail(c.box_width, c.box_height, c.keep));
    EXPECT_EQ(image.Thumbnail().Width(), c.want_width);
    EXPECT_EQ(image.Thumbnail().Height(), c.want_height);
  }
  ASSERT_TRUE(image.LoadFromFile(Fixture("quadrants.jpg")));
  ASSERT_TRUE(image.CreateThumbnail(8, 8, true));
  // At half size the red quadrant covers 4 x 4 pixels, so (1, 1) lies inside it. The tolerance is
  // wide because JPEG and the scaling both shift colours.
  EXPECT_TRUE(Near(image.Thumbnail().ScanLine(1)[1] & 0xFFFFFF, 0xFF0000, 40));  // the red quadrant, smaller
}

TEST_F(Picture, ExifVersionAndDates) {
  ASSERT_TRUE(image.LoadFromFile(Fixture("quadrants.jpg")));
  // A picture without EXIF gives an empty version and 0 for a date, not an error.
  EXPECT_EQ(image.ExifVersion(), "");
  EXPECT_EQ(image.ExifDateTimeOriginal(), 0);
  ASSERT_TRUE(image.LoadFromFile(Fixture("exif.jpg")));
  // A GDI+ that yields no properties cannot be tested further; the checks above have run by then.
  if (image.ExifVersion().empty()) GTEST_SKIP() << "this GDI+ reads no EXIF properties";
  EXPECT_EQ(image.ExifVersion(), "0230");
  EXPECT_DOUBLE_EQ(image.ExifDateTimeOriginal(), comp::EncodeDate(2010, 7, 4) + comp::EncodeTime(13, 5, 9, 0));
  EXPECT_DOUBLE_EQ(image.ExifDateTimeDigitized(), comp::EncodeDate(2011, 12, 31) + comp::EncodeTime(23, 59, 58, 0));
}

TEST_F(Picture, AQuarterTurnEachWay) {
  // 2 wide, 3 high: a b / c d / e f.
  const uint32_t a = 0x110000, b = 0x220000, c = 0x003300, d = 0x004400, e = 0x000055, f = 0x000066;
  // All six colours differ, so a mirrored or wrongly turned result cannot pass for the right one.
  const uint32_t source[3][2] = {{a, b}, {c, d}, {e, f}};
  auto make = [&](comp::TBitmap& bitmap) {
    bitmap.SetSize(2, 3);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 2; ++x) bitmap.ScanLine(y)[x] = source[y][x];
  };
  struct Case {
    bool to_left;
    // To the left, the right column read downwards (b, d, f) becomes the top row; to the right,
    // the left column read upwards (e, c, a) does.
    uint32_t want[2][3];  // 3 wide, 2 high
  } cases[] = {
      {true, {{b, d, f}, {a, c, e}}},   // counter-clockwise
      {false, {{e, c, a}, {f, d, b}}},  // clockwise
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.to_left ? "to the left" : "to the right");
    comp::TBitmap bitmap;
    // Built anew for each direction, since the turn changes the bitmap in place and swaps its
    // sides. The picture object itself has nothing loaded here.
    make(bitmap);
    ASSERT_TRUE(image.RotateImage(bitmap, t.to_left));
    ASSERT_EQ(bitmap.Width(), 3);
    ASSERT_EQ(bitmap.Height(), 2);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) EXPECT_EQ(bitmap.ScanLine(y)[x] & 0xFFFFFF, t.want[y][x]) << x << "," << y;
  }
}

TEST_F(Picture, CopiedToTheClipboard) {
  ASSERT_TRUE(image.LoadFromFile(Fixture("twelve.png")));
  ASSERT_TRUE(image.CopyImage());
  ClipboardScope clipboard(nullptr);
  ASSERT_TRUE(clipboard.opened());
  // The handle stays the clipboard's property: it is locked and read, not freed, and only while
  // the clipboard is open.
  HANDLE data = GetClipboardData(CF_DIB);
  ASSERT_NE(data, nullptr);
  // Declared after the clipboard scope, so the block is unlocked before the clipboard is closed.
  GlobalLockScope lock(data);
  const auto* header = lock.as<const BITMAPINFOHEADER>();
  ASSERT_NE(header, nullptr);
  ASSERT_EQ(header->biWidth, 4);
  ASSERT_EQ(header->biHeight, 3);  // bottom-up
  ASSERT_EQ(header->biBitCount, 32);
  // At 32 bits the pixels are taken to follow the header directly. With the rows bottom-up,
  // picture row 0 is the last stored, starting at index (2 - 0) * 4 = 8.
  const auto* bits = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(header) + header->biSize);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(bits[(2 - y) * 4 + x] & 0xFFFFFF, kTwelve[y][x]) << x << "," << y;
}

TEST_F(Picture, DibAndMetafileFormsWithTheirSizes) {
  ASSERT_TRUE(image.LoadFromFile(Fixture("twelve.png")));
  ScreenDC screen;
  // A twip is 1/1440 inch: at 96 pixels per inch, 4 pixels make 60 twips and 3 make 45.
  const int twips_x = MulDiv(4, 1440, GetDeviceCaps(screen, LOGPIXELSX));
  const int twips_y = MulDiv(3, 1440, GetDeviceCaps(screen, LOGPIXELSY));
  int w = 0, h = 0, wt = 0, ht = 0;
  const std::string dib = image.GetDIBitstream(w, h, wt, ht);
  EXPECT_EQ(w, 4);
  EXPECT_EQ(h, 3);
  EXPECT_EQ(wt, twips_x);
  EXPECT_EQ(ht, twips_y);
  // Four pixels of 3 bytes fill 12, already a multiple of four, so the rows need no padding: 40 +
  // 36 = 76 bytes.
  ASSERT_EQ(dib.size(), sizeof(BITMAPINFOHEADER) + 3 * 12u);  // 24 bits, rows of 12 bytes
  BITMAPINFOHEADER header;
  std::memcpy(&header, dib.data(), sizeof header);
  EXPECT_EQ(header.biBitCount, 24);
  const auto* top_row = reinterpret_cast<const uint8_t*>(dib.data() + sizeof header + 2 * 12);  // bottom-up
  // Stored as blue, green, red; put together this way they give the 0xRRGGBB form of the table.
  EXPECT_EQ(top_row[0] | top_row[1] << 8 | top_row[2] << 16, static_cast<int>(kTwelve[0][0]));

  // Whether this GDI+ converts metafiles: a reference drawing of its own.
  const gdiplus::TGdipEmfToWmfBits convert = GdiPlusEntries()->EmfToWmfBits;
  HDC recorder = CreateEnhMetaFileW(screen, nullptr, nullptr, nullptr);
  Rectangle(recorder, 0, 0, 40, 30);
  HENHMETAFILE reference = CloseEnhMetaFile(recorder);
  // The first call gets no buffer and returns the size needed; the second, made only if that is
  // not 0, fills the string.
  std::string reference_bits(convert(reference, 0, nullptr, MM_ANISOTROPIC, 0), '\0');
  if (!reference_bits.empty())
    convert(reference, static_cast<UINT>(reference_bits.size()), reinterpret_cast<BYTE*>(reference_bits.data()),
            MM_ANISOTROPIC, 0);
  DeleteEnhMetaFile(reference);
  // The reference counts as converted only if it is longer than 18 bytes and starts with the four
  // bytes asked of the picture's metafile below.
  const bool converts = reference_bits.size() > 18 && reference_bits.compare(0, 4, "\x01\x00\x09\x00", 4) == 0;

  // Cleared so that the sizes checked next can come only from this call.
  w = h = wt = ht = 0;
  const std::string wmf = image.GetWmfBitstream(w, h, wt, ht);
  EXPECT_EQ(w, 4);
  EXPECT_EQ(h, 3);
  EXPECT_EQ(wt, twips_x);
  EXPECT_EQ(ht, twips_y);
  if (converts) {
    ASSERT_GT(wmf.size(), 18u);
    EXPECT_EQ(wmf.compare(0, 4, "\x01\x00\x09\x00", 4), 0);
  }
}

// Takes the place of the system's print dialog and answers at once as if Print had been pressed,
// so the test does not wait for a user.
HRESULT WINAPI PrintAtOnce(LPPRINTDLGEXW pdx) {
  pdx->dwResultAction = PD_RESULT_PRINT;
  return S_OK;
}
PrintDlg::TPrintDlgExEntry PrintAtOnceLookup() { return PrintAtOnce; }
// Cancelling is also S_OK; only the result action tells it from printing.
HRESULT WINAPI CancelAtOnce(LPPRINTDLGEXW pdx) {
  pdx->dwResultAction = PD_RESULT_CANCEL;
  return S_OK;
}
PrintDlg::TPrintDlgExEntry CancelAtOnceLookup() { return CancelAtOnce; }

TEST_F(Picture, PrintedOnOnePageOfTheFilePrinter) {
  const std::wstring printer = test_printer();
  ASSERT_FALSE(printer.empty());
  comp::TBitmap bitmap(400, 300);
  PrintDlg::TBitmapPrinterData data;
  data.Bitmap = &bitmap;
  data.PD.OwnerWindow = HostWindow();
  data.PD.PrintJobName = u"Picture job";
  data.PD.PrinterPrefs.Printer = StrTools::U(printer.c_str());
  data.PD.PrinterPrefs.Margins = {10, 10, 10, 10};
  // Set to a page range on purpose: the check for prAllPages after printing shows that the job
  // rewrites it.
  data.PD.PrinterPrefs.PrintRange = comp::TPrintRange::prPageNums;
  const std::u16string out = folder.File(u"picture.ps");
  comp::Printer().SetFileName(StrTools::W(out));  // a FILE: job without a name would ask for one

  // The cancelled run comes first, while the missing output file still proves that nothing was
  // printed.
  PrintDlg::SetPrintDlgExLookup(CancelAtOnceLookup);
  EXPECT_FALSE(image.PrintImage(data));
  EXPECT_FALSE(Exists(out));
  PrintDlg::SetPrintDlgExLookup(PrintAtOnceLookup);
  const bool printed = image.PrintImage(data);
  // The hook and the printer's file name outlive this test, so both are reset before the next
  // ASSERT, which would leave the function on failure.
  PrintDlg::SetPrintDlgExLookup(nullptr);
  comp::Printer().SetFileName(L"");
  ASSERT_TRUE(printed) << image.Status();
  EXPECT_EQ(data.PD.PrinterPrefs.PrintRange, comp::TPrintRange::prAllPages);
  const std::string postscript = ReadBytes(out);
  ASSERT_EQ(postscript.rfind("%!PS", 0), 0u);
  EXPECT_EQ(postscript_pages(postscript), 1u);
  EXPECT_NE(postscript.find("Picture job"), std::string::npos);
}

HMODULE NoLibrary(const wchar_t*) { return nullptr; }

TEST(PictureSetUp, WithoutGdiPlusTheObjectIsNotMade) {
  SetGdiPlusLoader(NoLibrary);
  // EXPECT and not ASSERT, so the loader is put back even if nothing is thrown.
  EXPECT_THROW(TGdipImage(), boundary::EAbort);
  SetGdiPlusLoader(nullptr);
  // A failed load must not be remembered: with the loader restored, the next object is made
  // normally.
  EXPECT_NO_THROW(TGdipImage());
}

}  // namespace
