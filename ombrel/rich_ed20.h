// The loaded rich-edit library's version, a rich-edit window's text length,
// and conversions between a font object and the wide character format.
#pragma once

#include <windows.h>

#include <richedit.h>

#include <memory>
#include <string>

#include "platform/components/graphics.h"

namespace RichEd20 {

static_assert(sizeof(CHARFORMATW) == 92, "the wide character format");

// The first character of the loaded RichEd20.dll's product version as a
// digit; 0 when it is not loaded, has no version or starts otherwise.
int GetRichEditVersion();
// The text begins with "{\rtf", in any letter case.
bool IsRtfText(const std::u16string& text);
bool IsRtfText(const std::string& text);
// Below version 2 WM_GETTEXTLENGTH, otherwise EM_GETTEXTLENGTHEX in UTF-16.
int GetRichEditLength(HWND window, int version);
// A new font from the format's colour, face, pitch, size (twips in whole
// points) and the effects bold, italic, underline and strike-out.
std::unique_ptr<comp::TFont> CharFormatToFont(const CHARFORMATW& format);
// The format zeroed, then filled from the font; the window-text colour is
// written as the automatic colour.
void FontToCharFormat(const comp::TFont& font, CHARFORMATW& format);

}  // namespace RichEd20
