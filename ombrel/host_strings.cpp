#include "ombrel/host_strings.h"

#include <windows.h>

#include "ombrel/services/str_platform.h"

namespace OmbrelHost {

std::string ToUtf8(const std::u16string& text) {
  if (text.empty()) return {};
  const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
  int length = WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(length > 0 ? length : 0, '\0');
  if (length > 0)
    WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(text.size()), out.data(), length, nullptr, nullptr);
  return out;
}

namespace {

std::u16string Utf8ToWide(const std::string& text, DWORD flags) {
  if (text.empty()) return {};
  int length = MultiByteToWideChar(CP_UTF8, flags, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (length <= 0) return {};
  std::u16string out(length, u'\0');
  MultiByteToWideChar(CP_UTF8, flags, text.data(), static_cast<int>(text.size()),
                      reinterpret_cast<wchar_t*>(out.data()), length);
  return out;
}

}  // namespace

std::u16string FromUtf8(const std::string& text) { return Utf8ToWide(text, 0); }

std::u16string ReadAsUtf8(const std::u16string& text) {
  std::u16string read = Utf8ToWide(StrTools::ToAnsi(text), MB_ERR_INVALID_CHARS);
  return read.empty() ? text : read;
}

std::u16string TrimBlanks(const std::u16string& text) {
  size_t start = 0, end = text.size();
  while (start < end && text[start] <= 32) ++start;
  while (end > start && text[end - 1] <= 32) --end;
  return text.substr(start, end - start);
}

std::u16string VariantText(const webctl::Variant& value) {
  if (auto text = std::get_if<std::u16string>(&value)) return *text;
  if (auto number = std::get_if<int32_t>(&value)) {
    std::string digits = std::to_string(*number);
    return std::u16string(digits.begin(), digits.end());
  }
  if (auto flag = std::get_if<bool>(&value)) return *flag ? u"-1" : u"0";
  return {};
}

}  // namespace OmbrelHost
