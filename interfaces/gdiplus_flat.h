// GDI+'s flat interface as the suite binds it at run time (GdiPlus.dll by
// name, stdcall entries): the status values, handles, records and the
// pointer types of the entries. Every module that binds the library takes
// them from here, not from the SDK's class headers.
#pragma once

#include <windows.h>
#include <objidl.h>

#include <cstddef>
#include <cstdint>

namespace gdiplus {

using GpStatus = int;
// These numbers match the library's own status codes, but only part of its list is named here.
// Compare a result with Ok to detect failure, since a call may return a value that has no name in
// this enum.
enum : GpStatus {
  Ok = 0,
  GenericError = 1,
  InvalidParameter = 2,
  OutOfMemory = 3,
  Win32Error = 7,
  AccessDenied = 12,
  UnknownImageFormat = 13,
};

// These types are declared but not defined, so code can hold them only by pointer and cannot copy
// or delete them. An image goes back through GdipDisposeImage and a graphics through
// GdipDeleteGraphics. A bitmap is a kind of image in the library, which is why the lock entries
// take GpImage too.
struct GpImage;
struct GpGraphics;
struct GpImageAttributes;

using GpUnit = int;
constexpr GpUnit UnitPixel = 2;
using GpMatrixOrder = int;
// With prepend, a new scale applies to coordinates before the transform the graphics already has,
// so an existing offset is not scaled.
constexpr GpMatrixOrder MatrixOrderPrepend = 0;
using REAL = float;

// The defaults suit a plain GdiplusStartup call. While SuppressBackgroundThread is FALSE the
// output argument may be null; setting it to TRUE obliges the caller to pass an output record and
// use the hooks returned there.
struct StartupInput {
  UINT32 GdiplusVersion = 1;
  void* DebugEventCallback = nullptr;
  BOOL SuppressBackgroundThread = FALSE;
  BOOL SuppressExternalCodecs = FALSE;
};

// The encoder list is one buffer of the byte size reported by GdipGetImageEncodersSize, larger
// than count times this record because the strings lie behind the array. The pointers lead into
// that buffer, so copy Clsid out before freeing it.
struct ImageCodecInfo {
  CLSID Clsid;
  GUID FormatID;
  const WCHAR* CodecName;
  const WCHAR* DllName;
  const WCHAR* FormatDescription;
  const WCHAR* FilenameExtension;
  const WCHAR* MimeType;
  DWORD Flags;
  DWORD Version;
  DWORD SigCount;
  DWORD SigSize;
  const BYTE* SigPattern;
  const BYTE* SigMask;
};

constexpr ULONG EncoderParameterValueTypeLong = 4;
// Value points to NumberOfValues items of the given Type and is not a copy, so the data must live
// until the save call returns.
struct EncoderParameter {
  GUID Guid;
  ULONG NumberOfValues;
  ULONG Type;
  void* Value;
};
struct EncoderParameters {
  UINT Count;
  // There is room for one parameter; a larger Count needs a larger allocation.
  EncoderParameter Parameter[1];
};

constexpr WORD PropertyTagTypeASCII = 2;
// GdipGetPropertyItem puts the value's bytes behind this record in the same buffer, so allocate
// the size from GdipGetPropertyItemSize, not sizeof.
struct PropertyItem {
  PROPID id;
  ULONG length;  // bytes of value
  WORD type;
  void* value;
};

// The last two fields are extents, unlike RECT's right and bottom edges.
struct GpRect {
  INT X, Y, Width, Height;
};
constexpr INT PixelFormat32bppARGB = 0x0026200A;
constexpr UINT ImageLockModeRead = 1;
struct BitmapData {
  UINT Width, Height;
  // This is the byte distance between rows and may be negative, so row y starts at Scan0 + y *
  // Stride. The address holds only until the matching unlock with this same record.
  INT Stride;
  INT PixelFormat;
  void* Scan0;
  UINT_PTR Reserved;
};

using TGdiplusStartup = GpStatus(WINAPI*)(ULONG_PTR* token, const StartupInput* input, void* output);
using TGdiplusShutdown = void(WINAPI*)(ULONG_PTR token);
using TGdipGetImageEncodersSize = GpStatus(WINAPI*)(UINT* count, UINT* size);
using TGdipGetImageEncoders = GpStatus(WINAPI*)(UINT count, UINT size, ImageCodecInfo* encoders);
using TGdipLoadImageFromFile = GpStatus(WINAPI*)(const WCHAR* file, GpImage** image);
using TGdipLoadImageFromStream = GpStatus(WINAPI*)(IStream* stream, GpImage** image);
using TGdipSaveImageToFile = GpStatus(WINAPI*)(GpImage* image, const WCHAR* file, const CLSID* encoder,
                                               const EncoderParameters* parameters);
using TGdipSaveImageToStream = GpStatus(WINAPI*)(GpImage* image, IStream* stream, const CLSID* encoder,
                                                 const EncoderParameters* parameters);
using TGdipDisposeImage = GpStatus(WINAPI*)(GpImage* image);
using TGdipGetImageRawFormat = GpStatus(WINAPI*)(GpImage* image, GUID* format);
using TGdipGetImageWidth = GpStatus(WINAPI*)(GpImage* image, UINT* width);
using TGdipGetImageHeight = GpStatus(WINAPI*)(GpImage* image, UINT* height);
using TGdipGetImageThumbnail = GpStatus(WINAPI*)(GpImage* image, UINT width, UINT height, GpImage** thumbnail,
                                                 void* abort, void* abort_data);
using TGdipGetPropertyItemSize = GpStatus(WINAPI*)(GpImage* image, PROPID id, UINT* size);
using TGdipGetPropertyItem = GpStatus(WINAPI*)(GpImage* image, PROPID id, UINT size, PropertyItem* item);
using TGdipCreateFromHDC = GpStatus(WINAPI*)(HDC dc, GpGraphics** graphics);
using TGdipDeleteGraphics = GpStatus(WINAPI*)(GpGraphics* graphics);
using TGdipDrawImageI = GpStatus(WINAPI*)(GpGraphics* graphics, GpImage* image, INT x, INT y);
using TGdipDrawImageRectI = GpStatus(WINAPI*)(GpGraphics* graphics, GpImage* image, INT x, INT y, INT width,
                                              INT height);
using TGdipDrawImagePointRectI = GpStatus(WINAPI*)(GpGraphics* graphics, GpImage* image, INT x, INT y, INT src_x,
                                                   INT src_y, INT src_width, INT src_height, GpUnit unit);
using TGdipDrawImageRectRect = GpStatus(WINAPI*)(GpGraphics* graphics, GpImage* image, REAL x, REAL y, REAL width,
                                                 REAL height, REAL src_x, REAL src_y, REAL src_width, REAL src_height,
                                                 GpUnit unit, const GpImageAttributes* attributes, void* abort,
                                                 void* abort_data);
using TGdipScaleWorldTransform = GpStatus(WINAPI*)(GpGraphics* graphics, REAL sx, REAL sy, GpMatrixOrder order);
using TGdipBitmapLockBits = GpStatus(WINAPI*)(GpImage* bitmap, const GpRect* rect, UINT flags, INT format,
                                              BitmapData* data);
using TGdipBitmapUnlockBits = GpStatus(WINAPI*)(GpImage* bitmap, BitmapData* data);
using TGdipEmfToWmfBits = UINT(WINAPI*)(HENHMETAFILE emf, UINT size, BYTE* data, INT map_mode, INT flags);

#if defined(_WIN32) && !defined(_WIN64)
// With 4-byte pointers this is two 16-byte ids, five string pointers, four DWORDs and two more
// pointers: 32 + 20 + 16 + 8 = 76.
static_assert(sizeof(ImageCodecInfo) == 76);
static_assert(sizeof(EncoderParameters) == 32);
static_assert(sizeof(PropertyItem) == 16);
#endif

}  // namespace gdiplus
