/*
 * Converts text to UTF-8 through a table of iconv functions and brings character-set names to one
 * spelling. A conversion first translates the set's name into the library's own, then makes one
 * call; an empty result stands for failure and can lead to a second try with a related set. The
 * table is the one set by SetIconvBinding, else the process's.
 */
#include "ombrel/services/charsets.h"

#include <atomic>

#include "base/ascii_case.h"
#include "ombrel/services/str_platform.h"
#include "ombrel/services/str_search.h"

namespace UTF8 {
namespace {

// Only the pointer is kept, so a binding set here must outlive the conversions that use it.
std::atomic<const TIconvBinding*> g_override{nullptr};

// One conversion call into four bytes per input byte; empty on failure.
std::string ConvertOnce(const TIconvBinding& b, const std::string& text, const std::string& library_name) {
  iconv_handle cd = b.Open("UTF-8", library_name.c_str());
  if (cd == iconv_failed_handle()) return {};
  // The buffer is never grown: a result that doesn't fit makes the call fail instead of being cut
  // short.
  std::string out(text.size() * 4, '\0');
  char* in = const_cast<char*>(text.data());
  size_t in_left = text.size();
  char* at = out.data();
  size_t out_left = out.size();
  size_t result = b.Convert(cd, &in, &in_left, &at, &out_left);
  b.Close(cd);
  if (result == ICONV_FAILED) return {};
  // Convert has moved at behind the last byte written, so the distance from the start is the
  // length.
  out.resize(static_cast<size_t>(at - out.data()));
  return out;
}

}  // namespace

std::string NormalizeCharsetFor(const std::string& name, unsigned ansi_code_page) {
  std::string upper = StrTools::UpperTextA(name);
  if (upper.empty() || upper == "CHAR" || upper == "US-ASCII") return "WINDOWS-" + std::to_string(ansi_code_page);
  if (upper == "ISO-8859-1") return "WINDOWS-1252";
  return upper;
}

std::string NormalizeCharset(const std::string& name) { return NormalizeCharsetFor(name, StrTools::AnsiCodePage()); }

std::string LibraryCharsetName(const TIconvBinding& binding, const std::string& name) {
  if (binding.Canonicalize) {
    const char* canonical = binding.Canonicalize(name.c_str());
    return canonical ? canonical : std::string();
  }
  // WINDOWS-1251 becomes CP1251; 8 is the length of the prefix.
  if (ascii_starts_nocase(name, "WINDOWS-")) return "CP" + name.substr(8);
  return name;
}

std::string ConvertToUtf8With(const TIconvBinding& binding, const std::string& text, const std::string& from_name) {
  if (text.empty() || from_name.empty() || !binding.Open || !binding.Convert || !binding.Close) return {};
  const std::string library_name = LibraryCharsetName(binding, from_name);
  std::string out = ConvertOnce(binding, text, library_name);
  // The text was not empty, so an empty result is taken as failure.
  if (!out.empty()) return out;
  const char* fallback = nullptr;
  // The test looks at the library's name, so each label it maps to EUC-CN gets the second try;
  // comparing from_name avoids repeating the same set.
  if (library_name == "EUC-CN" && from_name != "BIG5") fallback = "BIG5";
  else if (library_name == "KSC_5601" && from_name != "EUC-KR") fallback = "EUC-KR";
  if (!fallback) return {};
  return ConvertOnce(binding, text, LibraryCharsetName(binding, fallback));
}

std::string ConvertToUtf8(const std::string& text, const std::string& from_name) {
  const TIconvBinding* b = g_override.load();
  return ConvertToUtf8With(b ? *b : IconvBinding(), text, from_name);
}

void SetIconvBinding(const TIconvBinding* binding) { g_override.store(binding); }

}  // namespace UTF8
