// One picture over GDI+: BMP, GIF, JPEG, PNG or TIFF from a file or from
// bytes, saved in any of the five, drawn into bitmaps, the clipboard, a DIB
// or a Windows metafile, made a thumbnail, and printed. Every operation
// gives false on failure with the reason in Status().
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "interfaces/gdiplus_flat.h"
#include "ombrel/services/gdip_stream.h"
#include "ombrel/services/gdiplus_binding.h"
#include "ombrel/services/image_types.h"
#include "ombrel/services/print_dialog_ex.h"
#include "platform/components/date_time.h"
#include "platform/components/graphic.h"

namespace GdiPlus {

using TGpStatus = gdiplus::GpStatus;

// The system's encoders of the five types, one line per file extension.
class TEncoderIDs {
 public:
  struct TLine {
    std::u16string Extension;  // "JPG"
    CLSID Clsid;
    TImageType Type;
  };
  TGpStatus Fill(const TGdiPlusEntries& gdip);
  const std::vector<TLine>& Lines() const { return lines_; }
  // "ext={clsid}" per line, as the class lists them.
  std::u16string Text() const;
  // The type whose encoder lists the extension (no dot, any case).
  TImageType TypeOfExtension(const std::u16string& extension) const;
  // The encoder of a type: the line named like the type.
  bool GetImageTypeGUID(TImageType type, CLSID& clsid) const;

 private:
  std::vector<TLine> lines_;
};

class TGdipImage {
 public:
  // A silent abort when GDI+ is missing or does not start.
  TGdipImage();
  ~TGdipImage();
  TGdipImage(const TGdipImage&) = delete;
  TGdipImage& operator=(const TGdipImage&) = delete;

  bool LoadFromFile(const std::u16string& file_name);
  bool LoadFromBuffer(const std::string& image_data);

  // The type from the extension, as the system's encoders name them.
  bool SaveToFile(const std::u16string& file_name);
  bool SaveToBuffer(std::string& image_data);  // in the picture's own type
  bool SaveAsBmpFile(const std::u16string& file_name) { return SaveAsFile(TImageType::itBMP, file_name); }
  bool SaveAsGifFile(const std::u16string& file_name) { return SaveAsFile(TImageType::itGIF, file_name); }
  bool SaveAsJpegFile(const std::u16string& file_name) { return SaveAsFile(TImageType::itJPEG, file_name); }
  bool SaveAsPngFile(const std::u16string& file_name) { return SaveAsFile(TImageType::itPNG, file_name); }
  bool SaveAsTiffFile(const std::u16string& file_name) { return SaveAsFile(TImageType::itTIFF, file_name); }
  bool SaveAsBmpBuffer(std::string& data) { return SaveAsBuffer(TImageType::itBMP, data); }
  bool SaveAsGifBuffer(std::string& data) { return SaveAsBuffer(TImageType::itGIF, data); }
  bool SaveAsJpegBuffer(std::string& data) { return SaveAsBuffer(TImageType::itJPEG, data); }
  bool SaveAsPngBuffer(std::string& data) { return SaveAsBuffer(TImageType::itPNG, data); }
  bool SaveAsTiffBuffer(std::string& data) { return SaveAsBuffer(TImageType::itTIFF, data); }

  // The picture at its own size.
  bool DrawImage(comp::TBitmap& bitmap);
  bool CopyImage();  // to the clipboard
  // Rendered as a DIB (header, then the bits) or as Windows metafile bits,
  // with the size in pixels and in twips; empty when drawing fails.
  std::string GetDIBitstream(int& w_pixels, int& h_pixels, int& w_twips, int& h_twips);
  std::string GetWmfBitstream(int& w_pixels, int& h_pixels, int& w_twips, int& h_twips);
  bool CreateThumbnail(int width, int height, bool keep_aspect_ratio);
  // A quarter turn, counter-clockwise when to_left.
  bool RotateImage(comp::TBitmap& bitmap, bool to_left);
  // The bitmap on one page, through the print dialog.
  bool PrintImage(PrintDlg::TBitmapPrinterData& bpd);

  // The source bytes: the whole file for a picture from a file.
  bool RawData(std::string& bytes);
  std::string ExifVersion();
  comp::TDateTime ExifDateTimeOriginal() { return ExifDate(0x9003); }
  comp::TDateTime ExifDateTimeDigitized() { return ExifDate(0x9004); }

  TGpStatus Status() const { return status_; }
  int ImageWidth() const { return width_; }
  int ImageHeight() const { return height_; }
  TImageType ImageType() const { return type_; }
  std::u16string ImageTypeFileExt() const { return GdiPlus::ImageTypeFileExt(type_); }
  const std::u16string& OriginalFileName() const { return original_file_name_; }
  comp::TBitmap& Thumbnail() { return thumbnail_; }
  const TEncoderIDs& EncoderIDs() const { return encoder_ids_; }

 private:
  bool Loaded(TGpStatus status);
  void Dispose();
  bool Fail(TGpStatus status);
  bool Check(TGpStatus status) { return (status_ = status) == gdiplus::Ok; }
  bool SaveAsFile(TImageType type, const std::u16string& file_name);
  bool SaveAsBuffer(TImageType type, std::string& data);
  bool Encoder(TImageType type, CLSID& clsid, gdiplus::EncoderParameters& parameters, LONG& quality);
  bool Render(HDC dc, int x, int y, int width, int height);
  std::vector<uint8_t> Property(PROPID id, WORD& type);
  comp::TDateTime ExifDate(PROPID id);

  const TGdiPlusEntries* gdip_;
  ULONG_PTR token_ = 0;
  TEncoderIDs encoder_ids_;
  std::unique_ptr<TIStream> read_stream_;
  std::unique_ptr<TIStream> write_stream_;
  comp::TBitmap thumbnail_;
  TGpStatus status_ = gdiplus::Ok;
  gdiplus::GpImage* image_ = nullptr;
  bool from_file_ = false;
  int width_ = 0, height_ = 0;
  TImageType type_ = TImageType::itNONE;
  std::u16string original_file_name_;
};

}  // namespace GdiPlus
