#include <cstring>
#include <vector>

#include "ombrel/services/file_tools.h"
#include "ombrel/services/str_numbers.h"
#include "ombrel/services/win_text.h"

namespace FileTools {
namespace {

using StrTools::U;
using StrTools::W;

struct TStringField {
  TFVIParameter parameter;
  const char16_t* name;
  std::u16string TFileVersionInfo::*field;
};

constexpr TStringField kStrings[] = {
    {TFVIParameter::fviComments, u"Comments", &TFileVersionInfo::Comments},
    {TFVIParameter::fviCompanyName, u"CompanyName", &TFileVersionInfo::CompanyName},
    {TFVIParameter::fviFileDescription, u"FileDescription", &TFileVersionInfo::FileDescription},
    {TFVIParameter::fviFileVersion, u"FileVersion", &TFileVersionInfo::FileVersion},
    {TFVIParameter::fviInternalName, u"InternalName", &TFileVersionInfo::InternalName},
    {TFVIParameter::fviLegalCopyright, u"LegalCopyright", &TFileVersionInfo::LegalCopyright},
    {TFVIParameter::fviLegalTrademarks, u"LegalTrademarks", &TFileVersionInfo::LegalTrademarks},
    {TFVIParameter::fviOriginalFilename, u"OriginalFilename", &TFileVersionInfo::OriginalFilename},
    {TFVIParameter::fviPrivateBuild, u"PrivateBuild", &TFileVersionInfo::PrivateBuild},
    {TFVIParameter::fviProductName, u"ProductName", &TFileVersionInfo::ProductName},
    {TFVIParameter::fviProductVersion, u"ProductVersion", &TFileVersionInfo::ProductVersion},
    {TFVIParameter::fviSpecialBuild, u"SpecialBuild", &TFileVersionInfo::SpecialBuild},
};

bool Query(std::vector<BYTE>& block, const std::u16string& path, void*& data, UINT& length) {
  data = nullptr;
  length = 0;
  return VerQueryValueW(block.data(), W(path), &data, &length) && data;
}

}  // namespace

bool GetFileVersionInfo(TFileVersionInfo& info) {
  info.Fixed = VS_FIXEDFILEINFO{};
  for (const auto& s : kStrings) (info.*s.field).clear();
  if (info.QueryFile.empty()) return false;
  DWORD ignored = 0;
  DWORD size = GetFileVersionInfoSizeW(W(info.QueryFile), &ignored);
  if (size == 0) return false;
  std::vector<BYTE> block(size);
  if (!GetFileVersionInfoW(W(info.QueryFile), 0, size, block.data())) return false;

  void* data;
  UINT length;
  if (info.QueryParameters.Has(TFVIParameter::fviFixed) && Query(block, u"\\", data, length) &&
      length >= sizeof(VS_FIXEDFILEINFO))
    std::memcpy(&info.Fixed, data, sizeof(VS_FIXEDFILEINFO));
  if (info.QueryLanguage.empty() && Query(block, u"\\VarFileInfo\\Translation", data, length) && length >= 4) {
    auto words = static_cast<const WORD*>(data);
    info.QueryLanguage = StrTools::HexText(words[0], 4) + StrTools::HexText(words[1], 4);
  }
  for (const auto& s : kStrings) {
    if (!info.QueryParameters.Has(s.parameter)) continue;
    std::u16string path = u"\\StringFileInfo\\" + info.QueryLanguage + u"\\" + s.name;
    if (Query(block, path, data, length)) {
      auto text = static_cast<const wchar_t*>(data);
      info.*s.field = U(text, wcsnlen(text, length));
    }
  }
  return true;
}

}  // namespace FileTools
