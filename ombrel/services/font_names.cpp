#include "ombrel/services/font_names.h"

#include <windows.h>

#include <functional>
#include <set>

#include "base/win_handles.h"
#include "boundary/guard.h"
#include "ombrel/services/win_text.h"

namespace StrTools {
namespace {

struct TFamilies {
  comp::TStringList* list;
  // Faces already in the list, by the list's own comparison: the families
  // arrive once for every character set.
  std::set<std::u16string, std::function<bool(const std::u16string&, const std::u16string&)>> known;
};

int CALLBACK AddFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM data) {
  return boundary::Guard("GetFontFamilies", 0, [&] {
    auto& families = *reinterpret_cast<TFamilies*>(data);
    std::u16string face = U(font->lfFaceName, wcsnlen(font->lfFaceName, LF_FACESIZE));
    if (!face.empty() && families.known.insert(face).second) families.list->Add(face);
    return 1;
  });
}

}  // namespace

std::u16string GetFixedFontName() {
  ScreenDC dc;
  wchar_t face[LF_FACESIZE] = {};
  if (dc.get()) {
    SelectedObject fixed(dc, GetStockObject(ANSI_FIXED_FONT));
    GetTextFaceW(dc, LF_FACESIZE, face);
  }
  if (!face[0] || lstrcmpiW(face, L"Courier") == 0) return u"Courier New";
  return U(face);
}

int GetFontFamilies(comp::TStringList* list) {
  if (!list) return -1;
  ScreenDC dc;
  if (!dc.get()) return list->Count();
  TFamilies families{list, decltype(TFamilies::known)([list](const std::u16string& a, const std::u16string& b) {
                       return list->Compare(a, b) < 0;
                     })};
  for (int i = 0; i < list->Count(); ++i) families.known.insert(list->Strings(i));
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  EnumFontFamiliesExW(dc, &wanted, AddFamily, reinterpret_cast<LPARAM>(&families), 0);
  return list->Count();
}

}  // namespace StrTools
