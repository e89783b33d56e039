// The five picture types Ombrel reads and writes through GDI+: their names,
// the raw-format identifiers that map to them, file extensions, and the
// extension lists of the system's encoders.
#pragma once

#include <string>
#include <vector>

namespace GdiPlus {

enum class TImageType { itNONE, itBMP, itGIF, itJPEG, itPNG, itTIFF };

// "", "BMP", "GIF", "JPEG", "PNG", "TIFF".
const std::u16string& ImageTypeName(TImageType type);
// "." and the lower-case name: ".jpeg"; empty for itNONE.
std::u16string ImageTypeFileExt(TImageType type);
// The type of a raw-format identifier in braces, any case; itNONE for any
// other format (MemoryBMP, icons, metafiles).
TImageType RawFormatImageType(const std::u16string& guid);
// The index of an encoder's format description among the six names,
// searched from the last; -1 when absent.
int FormatIndex(const std::u16string& description);
// "*.JPG;*.JPEG;*.JPE" gives JPG, JPEG, JPE: each item without its "*.".
std::vector<std::u16string> EncoderExtensions(const std::u16string& list);

}  // namespace GdiPlus
