/*
 * Holds plain calculations on dates, texts and paths that keep no state. The cache functions build
 * on each other: JoinCacheFolder and IsCacheFolder both ask IsUsableFolderName first and both take
 * the folder's shape from CacheSubPath, so a path that one builds is recognised by the other. The
 * whois functions work on lower-cased copies to find their marks.
 */
#include "ombrel/settings_rules.h"

#include "ombrel/services/str_search.h"

namespace Ombrel {

namespace {

// Folds only ASCII letters, one unit for one, so positions found in the folded text hold in the
// original too.
char16_t FoldChar(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

std::u16string Folded(const std::u16string& s) {
  std::u16string out(s);
  for (char16_t& c : out) c = FoldChar(c);
  return out;
}

}  // namespace

// 15 March 2024, 10:30:20 gives the date 44 << 9 | 3 << 5 | 15 = 22639 and the time 10 << 11 | 30
// << 5 | 10 = 21450. The fields are not range-checked, apart from the year.
uint32_t PackedDosDateTime(int year, int month, int day, int hour, int minute, int second) {
  if (year < 1980 || year > 2107) return 0;
  uint32_t date = static_cast<uint32_t>((year - 1980) << 9 | month << 5 | day);
  uint32_t time = static_cast<uint32_t>(hour << 11 | minute << 5 | second / 2);
  return date << 16 | time;
}

bool IsWipeAge(uint32_t now_packed, uint32_t file_packed, int32_t days) {
  // Taken in 64 bits, so a file newer than now gives a negative age instead of wrapping. From 31
  // January to 1 February at the same time the date part grows by 32 - 30 = 2 units.
  return static_cast<int64_t>(now_packed) - static_cast<int64_t>(file_packed) >= static_cast<int64_t>(days) * 65536;
}

std::string NormaliseLineEnds(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      // The pair counts as one line end, so its LF is skipped.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += "\r\n";
    } else if (text[i] == '\n') {
      out += "\r\n";
    } else {
      out += text[i];
    }
  }
  return out;
}

bool IsTopLevelDomainAnswer(const std::string& answer) {
  std::string lower = NormaliseLineEnds(answer);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower.find("\r\n\r\ndomain:") != std::string::npos;
}

std::u16string WebWhoisAnswer(const std::u16string& page) {
  std::u16string lower = Folded(page);
  size_t pre = lower.find(u"<pre>");
  if (pre == std::u16string::npos) return page;
  size_t end = lower.find(u"</pre>", pre);
  if (end == std::u16string::npos) end = page.size();
  // 5 is the length of "<pre>".
  std::u16string block = page.substr(pre + 5, end - pre - 5);
  // The first empty line, whatever the line ends.
  for (size_t i = 0; i < block.size(); ++i) {
    if (block[i] != u'\n' && block[i] != u'\r') continue;
    // CR LF is stepped over as one line end. In "a\r\n\r\nb" next is 3, another line end, so
    // "\r\nb" is returned with the empty line's own end in front.
    size_t next = i + (block[i] == u'\r' && i + 1 < block.size() && block[i + 1] == u'\n' ? 2 : 1);
    if (next < block.size() && (block[next] == u'\n' || block[next] == u'\r')) return block.substr(next);
  }
  return {};
}

std::u16string CacheSubPath(const std::u16string& user_name) {
  return u"Velmora Mail\\ImageCache\\" + user_name + u"\\";
}

bool IsUsableFolderName(const std::u16string& name) {
  if (name.empty() || name.size() > 200) return false;
  for (char16_t c : name)
    if (c < 32 || c == 127 || std::u16string_view(u"\\/:*?\"<>|").find(c) != std::u16string_view::npos) return false;
  if (name.find(u"..") != std::u16string::npos) return false;
  if (name.back() == u'.' || name.back() == u' ' || name.front() == u' ') return false;
  // Windows takes a device name with an extension for the device too, so "con.txt" is judged by
  // "CON".
  std::u16string base = StrTools::UpperText(name.substr(0, name.find(u'.')));
  for (const char16_t* device : {u"CON", u"PRN", u"AUX", u"NUL"})
    if (base == device) return false;
  if (base.size() == 4 && (base.compare(0, 3, u"COM") == 0 || base.compare(0, 3, u"LPT") == 0) && base[3] >= u'1' &&
      base[3] <= u'9')
    return false;
  return true;
}

std::u16string JoinCacheFolder(const std::u16string& root, const std::u16string& user_name) {
  if (root.empty() || !IsUsableFolderName(user_name)) return {};
  std::u16string joined = root;
  if (joined.back() != u'\\' && joined.back() != u'/') joined += u'\\';
  return joined + CacheSubPath(user_name);
}

bool IsCacheFolder(const std::u16string& path, const std::u16string& user_name) {
  if (!IsUsableFolderName(user_name)) return false;
  std::u16string tail = u"\\" + CacheSubPath(user_name);
  // At least two characters must precede the tail, as the "C:" of a drive does.
  return path.size() > tail.size() + 1 &&
         StrTools::UpperText(path.substr(path.size() - tail.size())) == StrTools::UpperText(tail);
}

std::u16string WithDrive(const std::u16string& path, const std::u16string& drive) {
  if (path.size() < 2 || path[1] != u':' || drive.size() < 2 || drive[1] != u':') return {};
  return drive.substr(0, 2) + path.substr(2);
}

}  // namespace Ombrel
