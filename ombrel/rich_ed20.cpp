#include "ombrel/rich_ed20.h"

#include <cstring>

#include "ombrel/services/file_tools.h"

namespace RichEd20 {

namespace {

template <class Char>
bool StartsWithRtf(const std::basic_string<Char>& text) {
  static const char marker[] = "{\\rtf";
  if (text.size() < 5) return false;
  for (size_t i = 0; i < 5; ++i) {
    Char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<Char>(c - 'A' + 'a');
    if (c != static_cast<Char>(marker[i])) return false;
  }
  return true;
}

}  // namespace

int GetRichEditVersion() {
  HMODULE module = GetModuleHandleW(L"RichEd20.dll");
  if (!module) return 0;
  wchar_t path[MAX_PATH + 1];
  DWORD length = GetModuleFileNameW(module, path, MAX_PATH + 1);
  if (length == 0 || length > MAX_PATH) return 0;
  FileTools::TFileVersionInfo info;
  info.QueryFile.assign(path, path + length);
  info.QueryParameters = {FileTools::TFVIParameter::fviProductVersion};
  if (!FileTools::GetFileVersionInfo(info) || info.ProductVersion.empty()) return 0;
  char16_t first = info.ProductVersion[0];
  return first >= u'0' && first <= u'9' ? first - u'0' : 0;
}

bool IsRtfText(const std::u16string& text) { return StartsWithRtf(text); }
bool IsRtfText(const std::string& text) { return StartsWithRtf(text); }

int GetRichEditLength(HWND window, int version) {
  if (version < 2) return static_cast<int>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
  GETTEXTLENGTHEX request{GTL_DEFAULT, 1200};
  return static_cast<int>(SendMessageW(window, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&request), 0));
}

std::unique_ptr<comp::TFont> CharFormatToFont(const CHARFORMATW& format) {
  auto font = std::make_unique<comp::TFont>();
  font->SetColor(static_cast<comp::TColor>(format.crTextColor));
  wchar_t face[LF_FACESIZE + 1] = {};
  std::memcpy(face, format.szFaceName, sizeof(format.szFaceName));
  font->SetName(face);
  font->SetPitch(format.bPitchAndFamily == 1   ? comp::TFontPitch::fpFixed
                 : format.bPitchAndFamily == 2 ? comp::TFontPitch::fpVariable
                                               : comp::TFontPitch::fpDefault);
  font->SetSize(format.yHeight / 20);
  comp::TFontStyles style = 0;
  if (format.dwEffects & CFE_BOLD) style |= comp::fsBold;
  if (format.dwEffects & CFE_ITALIC) style |= comp::fsItalic;
  if (format.dwEffects & CFE_UNDERLINE) style |= comp::fsUnderline;
  if (format.dwEffects & CFE_STRIKEOUT) style |= comp::fsStrikeOut;
  font->SetStyle(style);
  return font;
}

void FontToCharFormat(const comp::TFont& font, CHARFORMATW& format) {
  std::memset(&format, 0, sizeof(format));
  format.cbSize = sizeof(CHARFORMATW);
  format.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_COLOR | CFM_FACE | CFM_SIZE;
  comp::TFontStyles style = font.Style();
  if (style & comp::fsBold) format.dwEffects |= CFE_BOLD;
  if (style & comp::fsItalic) format.dwEffects |= CFE_ITALIC;
  if (style & comp::fsUnderline) format.dwEffects |= CFE_UNDERLINE;
  if (style & comp::fsStrikeOut) format.dwEffects |= CFE_STRIKEOUT;
  format.yHeight = font.Size() * 20;
  if (font.Color() == comp::clWindowText) format.dwEffects |= CFE_AUTOCOLOR;
  else format.crTextColor = comp::ColorToRGB(font.Color());
  format.bPitchAndFamily = font.Pitch() == comp::TFontPitch::fpVariable ? 2
                           : font.Pitch() == comp::TFontPitch::fpFixed  ? 1
                                                                        : 0;
  const std::wstring& name = font.Name();
  size_t length = name.size() < LF_FACESIZE - 1 ? name.size() : LF_FACESIZE - 1;
  std::memcpy(format.szFaceName, name.data(), length * sizeof(wchar_t));
  format.szFaceName[length] = 0;
}

}  // namespace RichEd20
