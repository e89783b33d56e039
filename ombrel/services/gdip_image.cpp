// Loading, saving and the properties of a GDI+ picture.
#include "ombrel/services/gdip_image.h"

#include <objbase.h>

#include <algorithm>
#include <cstring>

#include "base/win_handles.h"
#include "boundary/abort.h"
#include "ombrel/services/exif_date.h"
#include "ombrel/services/win_text.h"

namespace GdiPlus {
namespace {

// {1d5be4b5-fa4a-452d-9cdd-5db35105e7eb}
constexpr GUID kEncoderQuality = {0x1d5be4b5, 0xfa4a, 0x452d, {0x9c, 0xdd, 0x5d, 0xb3, 0x51, 0x05, 0xe7, 0xeb}};
constexpr LONG kJpegQuality = 100;
constexpr PROPID kExifVersion = 0x9000;

std::u16string GuidText(const GUID& guid) {
  wchar_t text[40] = L"";
  return StringFromGUID2(guid, text, 40) ? StrTools::U(text) : std::u16string();
}

char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

bool SameText(const std::u16string& a, const std::u16string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return Upper(x) == Upper(y); });
}

}  // namespace

TGpStatus TEncoderIDs::Fill(const TGdiPlusEntries& gdip) {
  lines_.clear();
  UINT count = 0, size = 0;
  TGpStatus status = gdip.GetImageEncodersSize(&count, &size);
  if (status != gdiplus::Ok || size == 0) return status;
  std::vector<uint8_t> buffer(size);
  auto* codecs = reinterpret_cast<gdiplus::ImageCodecInfo*>(buffer.data());
  status = gdip.GetImageEncoders(count, size, codecs);
  if (status != gdiplus::Ok) return status;
  for (UINT i = 0; i < count; ++i) {
    const int index = FormatIndex(StrTools::U(codecs[i].FormatDescription));
    if (index <= 0 || !codecs[i].FilenameExtension) continue;
    for (const std::u16string& extension : EncoderExtensions(StrTools::U(codecs[i].FilenameExtension)))
      lines_.push_back({extension, codecs[i].Clsid, static_cast<TImageType>(index)});
  }
  return gdiplus::Ok;
}

std::u16string TEncoderIDs::Text() const {
  std::u16string text;
  for (const TLine& line : lines_) text += line.Extension + u"=" + GuidText(line.Clsid) + u"\r\n";
  return text;
}

TImageType TEncoderIDs::TypeOfExtension(const std::u16string& extension) const {
  for (const TLine& line : lines_)
    if (SameText(line.Extension, extension)) return line.Type;
  return TImageType::itNONE;
}

bool TEncoderIDs::GetImageTypeGUID(TImageType type, CLSID& clsid) const {
  for (const TLine& line : lines_)
    if (line.Type == type && SameText(line.Extension, ImageTypeName(type))) {
      clsid = line.Clsid;
      return true;
    }
  return false;
}

TGdipImage::TGdipImage() : gdip_(GdiPlusEntries()) {
  if (!gdip_) boundary::Abort();
  read_stream_ = std::make_unique<TIStream>();
  write_stream_ = std::make_unique<TIStream>();
  gdiplus::StartupInput input;
  if (gdip_->Startup(&token_, &input, nullptr) != gdiplus::Ok) boundary::Abort();
  status_ = encoder_ids_.Fill(*gdip_);
}

TGdipImage::~TGdipImage() {
  Dispose();
  gdip_->Shutdown(token_);
}

void TGdipImage::Dispose() {
  if (image_) gdip_->DisposeImage(image_);
  image_ = nullptr;
  width_ = height_ = 0;
  type_ = TImageType::itNONE;
  from_file_ = false;
}

bool TGdipImage::Fail(TGpStatus status) {
  status_ = status;
  return false;
}

// Width, height and type of what was just loaded; a format of none of the
// five types is refused.
bool TGdipImage::Loaded(TGpStatus status) {
  if (!Check(status) || !image_) return Fail(status == gdiplus::Ok ? gdiplus::GenericError : status);
  UINT width = 0, height = 0;
  GUID format{};
  if (!Check(gdip_->GetImageWidth(image_, &width)) || !Check(gdip_->GetImageHeight(image_, &height)) ||
      !Check(gdip_->GetImageRawFormat(image_, &format))) {
    const TGpStatus failed = status_;
    Dispose();
    return Fail(failed);
  }
  const TImageType type = RawFormatImageType(GuidText(format));
  if (type == TImageType::itNONE) {
    Dispose();
    return Fail(gdiplus::UnknownImageFormat);
  }
  width_ = static_cast<int>(width);
  height_ = static_cast<int>(height);
  type_ = type;
  return true;
}

bool TGdipImage::LoadFromFile(const std::u16string& file_name) {
  Dispose();
  if (file_name.empty()) return Fail(gdiplus::GenericError);
  if (!Loaded(gdip_->LoadImageFromFile(StrTools::W(file_name), &image_))) return false;
  original_file_name_ = file_name;
  read_stream_->Clear();
  from_file_ = true;
  return true;
}

bool TGdipImage::LoadFromBuffer(const std::string& image_data) {
  Dispose();
  if (image_data.empty()) return Fail(gdiplus::GenericError);
  // GDI+ reads the stream as it needs it: the stream keeps the bytes.
  if (!read_stream_->Assign(image_data)) return Fail(gdiplus::Win32Error);
  return Loaded(gdip_->LoadImageFromStream(read_stream_->Stream(), &image_));
}

bool TGdipImage::Encoder(TImageType type, CLSID& clsid, gdiplus::EncoderParameters& parameters, LONG& quality) {
  if (!encoder_ids_.GetImageTypeGUID(type, clsid)) return Fail(gdiplus::UnknownImageFormat);
  parameters.Count = 0;
  if (type == TImageType::itJPEG) {
    quality = kJpegQuality;
    parameters.Count = 1;
    parameters.Parameter[0] = {kEncoderQuality, 1, gdiplus::EncoderParameterValueTypeLong, &quality};
  }
  return true;
}

bool TGdipImage::SaveToFile(const std::u16string& file_name) {
  const size_t dot = file_name.rfind(u'.');
  const size_t slash = file_name.find_last_of(u"\\/:");
  if (dot == std::u16string::npos || (slash != std::u16string::npos && slash > dot))
    return Fail(gdiplus::UnknownImageFormat);
  const TImageType type = encoder_ids_.TypeOfExtension(file_name.substr(dot + 1));
  if (type == TImageType::itNONE) return Fail(gdiplus::UnknownImageFormat);
  return SaveAsFile(type, file_name);
}

bool TGdipImage::SaveAsFile(TImageType type, const std::u16string& file_name) {
  if (!image_) return Fail(gdiplus::GenericError);
  CLSID clsid{};
  gdiplus::EncoderParameters parameters{};
  LONG quality = 0;
  if (!Encoder(type, clsid, parameters, quality)) return false;
  return Check(
      gdip_->SaveImageToFile(image_, StrTools::W(file_name), &clsid, parameters.Count ? &parameters : nullptr));
}

bool TGdipImage::SaveToBuffer(std::string& image_data) { return SaveAsBuffer(type_, image_data); }

bool TGdipImage::SaveAsBuffer(TImageType type, std::string& data) {
  data.clear();
  if (!image_) return Fail(gdiplus::GenericError);
  CLSID clsid{};
  gdiplus::EncoderParameters parameters{};
  LONG quality = 0;
  if (!Encoder(type, clsid, parameters, quality)) return false;
  if (!write_stream_->Clear()) return Fail(gdiplus::Win32Error);
  if (!Check(
          gdip_->SaveImageToStream(image_, write_stream_->Stream(), &clsid, parameters.Count ? &parameters : nullptr)))
    return false;
  const bool whole = write_stream_->ReadAll(data);
  write_stream_->Clear();
  return whole || Fail(gdiplus::Win32Error);
}

bool TGdipImage::RawData(std::string& bytes) {
  bytes.clear();
  if (!from_file_) return read_stream_->ReadAll(bytes) || Fail(gdiplus::Win32Error);
  KernelHandle file(CreateFileW(StrTools::W(original_file_name_), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file) return Fail(gdiplus::AccessDenied);
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.get(), &size)) return Fail(gdiplus::GenericError);
  bytes.resize(static_cast<size_t>(size.QuadPart));
  DWORD read = 0;
  if (!bytes.empty() &&
      (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) || read != bytes.size())) {
    bytes.clear();
    return Fail(gdiplus::GenericError);
  }
  return Check(gdiplus::Ok);
}

std::vector<uint8_t> TGdipImage::Property(PROPID id, WORD& type) {
  type = 0;
  UINT size = 0;
  if (!image_ || gdip_->GetPropertyItemSize(image_, id, &size) != gdiplus::Ok || size < sizeof(gdiplus::PropertyItem))
    return {};
  std::vector<uint8_t> buffer(size);
  auto* item = reinterpret_cast<gdiplus::PropertyItem*>(buffer.data());
  if (gdip_->GetPropertyItem(image_, id, size, item) != gdiplus::Ok) return {};
  // The value lies behind the record in the same block; anything else is not trusted.
  const auto* value = static_cast<const uint8_t*>(item->value);
  const uint8_t* end = buffer.data() + buffer.size();
  if (!value || value < buffer.data() + sizeof *item || value > end || item->length > static_cast<size_t>(end - value))
    return {};
  type = item->type;
  return std::vector<uint8_t>(value, value + item->length);
}

std::string TGdipImage::ExifVersion() {
  WORD type = 0;
  const std::vector<uint8_t> value = Property(kExifVersion, type);
  return std::string(value.begin(), value.end());
}

comp::TDateTime TGdipImage::ExifDate(PROPID id) {
  WORD type = 0;
  const std::vector<uint8_t> value = Property(id, type);
  return ExifDateTime(value.data(), value.size(), type);
}

}  // namespace GdiPlus
