#include "ombrel/services/str_copy.h"

#include "ombrel/services/str_search.h"

namespace StrTools {
namespace {

template <class Str>
Str Copy(const Str& s, int index, int count) {
  if (index <= 0 || count <= 0 || static_cast<size_t>(index) > s.size()) return Str();
  return s.substr(static_cast<size_t>(index - 1), static_cast<size_t>(count));
}

// Finds in haystack (s itself, or its upper-cased copy) and copies the
// pieces of s between the matches.
std::string Replace(const std::string& s, const std::string& haystack, const std::string& needle,
                    const std::string& new_text) {
  size_t at = haystack.find(needle);
  if (at == std::string::npos) return s;
  std::string out;
  out.reserve(s.size());
  size_t done = 0;
  while (at != std::string::npos) {
    out.append(s, done, at - done);
    out += new_text;
    done = at + needle.size();
    at = haystack.find(needle, done);
  }
  out.append(s, done, std::string::npos);
  return out;
}

}  // namespace

std::string SafeCopyA(const std::string& s, int index, int count) { return Copy(s, index, count); }
std::u16string SafeCopy(const std::u16string& s, int index, int count) { return Copy(s, index, count); }

std::u16string ReplaceChar(const std::u16string& s, char16_t from, char16_t to) {
  std::u16string out(s);
  for (char16_t& c : out)
    if (c == from) c = to;
  return out;
}

std::string ReplaceAllA(const std::string& s, const std::string& old_text, const std::string& new_text) {
  if (s.empty() || old_text.empty()) return s;
  return Replace(s, s, old_text, new_text);
}

std::string ReplaceTextA(const std::string& s, const std::string& old_text, const std::string& new_text) {
  if (s.empty() || old_text.empty()) return s;
  return Replace(s, UpperTextA(s), UpperTextA(old_text), new_text);
}

bool SameWildLength(const std::u16string& s, const std::u16string& pattern) {
  if (s.empty() || s.size() != pattern.size()) return false;
  for (size_t i = 0; i < s.size(); ++i)
    if (pattern[i] != u'?' && pattern[i] != s[i]) return false;
  return true;
}

std::u16string FileNameNoExt(const std::u16string& path) {
  size_t cut = path.find_last_of(u"\\:");
  std::u16string name = cut == std::u16string::npos ? path : path.substr(cut + 1);
  int dot = CharPosBack(u'.', name);
  return dot ? name.substr(0, static_cast<size_t>(dot - 1)) : name;
}

}  // namespace StrTools
