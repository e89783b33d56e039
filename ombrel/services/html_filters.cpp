/*
 * Rewrites received HTML as plain byte strings, without parsing it into a tree. The larger filters
 * share one pattern: a search finds the next tag or marker, the untouched text before it is
 * appended to the output, and an index remembers how much of the input has been consumed, so
 * whatever is not recognised passes through unchanged. BlankConditionalMarkers differs in that it
 * overwrites its argument. The remaining functions answer questions about encodings and build
 * small strings, and no state is kept between calls.
 */
#include "ombrel/services/html_filters.h"

#include <cstring>
#include <string_view>

#include "base/ascii_case.h"
#include "ombrel/services/backslash_paths.h"
#include "ombrel/services/str_numbers.h"

namespace TidyTools {
namespace {

constexpr size_t npos = std::string::npos;

// The first position of needle at or after from, ignoring ASCII case.
size_t FindNoCase(std::string_view text, std::string_view needle, size_t from) {
  // An empty needle finds nothing here, unlike std::string::find, which would report a match at
  // from.
  if (needle.empty() || needle.size() > text.size()) return npos;
  const char first_lower = ascii_lower(needle[0]), first_upper = ascii_upper(needle[0]);
  // Adding the needle's size on the left avoids an unsigned underflow, and a from beyond the end
  // simply yields npos.
  for (size_t i = from; i + needle.size() <= text.size(); ++i) {
    if (text[i] != first_lower && text[i] != first_upper) continue;
    if (ascii_equal_nocase(text.substr(i, needle.size()), needle)) return i;
  }
  return npos;
}

bool IsAttributeGap(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The first "name=" of the tag text that stands at an attribute boundary:
// after a blank, tab or line end, so "data-src" is not "src".
size_t FindAttribute(std::string_view tag, std::string_view name, bool ignore_case) {
  for (size_t at = 0;; ++at) {
    at = ignore_case ? FindNoCase(tag, name, at) : tag.find(name, at);
    if (at == npos) return npos;
    // A match at 0 is refused because nothing stands before it; callers pass text that begins with
    // the tag's name, so no attribute can start there.
    if (at > 0 && IsAttributeGap(tag[at - 1])) return at;
  }
}

}  // namespace

std::string ClearTitle(const std::string& page) {
  const size_t open = FindNoCase(page, "<title", 0);
  if (open == npos) return page;
  const size_t close = FindNoCase(page, "</title", open + 6);
  if (close == npos) return page;
  const size_t gt = page.find('>', open + 6);
  // A ">" at or after the closing tag means that the opening tag never ended, so the page is left
  // alone. In "<title>Hi</title>" gt is 6 and close is 9: bytes 0 to 6 are kept, "Hi" goes, and
  // the copy resumes at 9.
  if (gt == npos || gt >= close) return page;
  std::string out;
  out.reserve(page.size());
  out.append(page, 0, gt + 1);
  out.append(page, close, npos);
  return out;
}

std::string RedirectFrames(const std::string& page, bool allow, const std::string& warn_page,
                           const TUrlTest& is_web_url) {
  if (!allow) return page;
  std::string out;
  out.reserve(page.size() + page.size() / 16);
  size_t copied = 0;  // page[0, copied) is in out
  // Searching for the bare word finds both tags in one walk; the one or two characters before it
  // then tell "<frame" from "<iframe". Closing tags have a "/" there and fall through to the next
  // search.
  for (size_t at = FindNoCase(page, "FRAME", 0); at != npos;) {
    const bool frame = at >= 1 && page[at - 1] == '<';
    const bool iframe = at >= 2 && page[at - 2] == '<' && ascii_lower(page[at - 1]) == 'i';
    if (!frame && !iframe) {
      at = FindNoCase(page, "FRAME", at + 1);
      continue;
    }
    const size_t close = page.find('>', at);
    if (close == npos) break;
    const bool frameset = frame && ascii_equal_nocase(std::string_view(page).substr(at + 5, 3), "SET");
    const std::string_view tag(page.data() + at, close - at);
    const size_t src = frameset ? npos : FindAttribute(tag, "src=\"", true);
    if (src != npos) {
      const size_t value = at + src + 5;
      const size_t end = page.find('"', value);
      // The value must be non-empty and close before the tag's first ">". A source that itself
      // contains a ">" therefore stays as it is.
      if (end != npos && end > value && end < close) {
        const std::string source = page.substr(value, end - value);
        if (is_web_url && is_web_url(source)) {
          // Only the prefix is inserted: with warn_page W, src="X" becomes src="W#X". Setting
          // copied to value lets a later append bring X along.
          out.append(page, copied, value - copied);
          out += warn_page;
          out += '#';
          copied = value;  // the source follows as it was found
        }
      }
    }
    at = FindNoCase(page, "FRAME", close + 1);
  }
  out.append(page, copied, npos);
  return out;
}

std::string FixPictureSources(const std::string& page) {
  std::string out;
  out.reserve(page.size());
  size_t copied = 0;
  for (size_t at = FindNoCase(page, "<img", 0); at != npos;) {
    const size_t end = page.find_first_of("<>", at + 4);
    if (end == npos) break;
    // A "<" before any ">" means this tag was never closed. The search resumes at that "<" itself,
    // since it may begin the next img tag.
    if (page[end] == '<') {
      at = FindNoCase(page, "<img", end);
      continue;
    }
    const std::string_view tag(page.data() + at, end - at);
    const size_t slashes = FindAttribute(tag, "src=\"//", false);
    if (slashes != npos) {
      // Offset 6 is the second slash of the matched src="// text. The copy stops before it and
      // resumes after it, so src="//host/a" becomes src="/host/a".
      const size_t second = at + slashes + 6;
      out.append(page, copied, second - copied);
      copied = second + 1;
    } else if (const size_t data = tag.find("/data:"); data != npos) {
      // Everything after the nearest earlier quote, up to and including the slash, is skipped:
      // src="x/data:image" becomes src="data:image". Without such a quote the tag stays.
      const size_t quote = tag.rfind('"', data);
      if (quote != npos) {
        out.append(page, copied, at + quote + 1 - copied);
        copied = at + data + 1;
      }
    }
    at = FindNoCase(page, "<img", end + 1);
  }
  out.append(page, copied, npos);
  return out;
}

void BlankConditionalMarkers(std::string& page) {
  // The next "]" and ">" are found once and reused while the walk stays
  // before them, so the walk is linear.
  size_t next_bracket = 0, next_gt = 0;
  bool bracket_known = false, gt_known = false;
  for (size_t at = page.find("<!"); at != npos; at = page.find("<!", at + 1)) {
    // For "<!--[if IE]>" pos is 4, the bracket, and the closing bracket is at 10; bytes 5 to 9
    // become blanks.
    size_t pos = at + 2;
    if (page.compare(pos, 2, "--") == 0) pos += 2;
    if (pos >= page.size() || page[pos] != '[') continue;
    if (ascii_equal_nocase(std::string_view(page).substr(pos + 1, 5), "CDATA")) continue;
    // A cached npos is final, as a later start cannot find what an earlier one missed. The cached
    // positions also survive the blanking below, because the blanked range contains neither "]"
    // nor ">".
    if (!bracket_known || (next_bracket != npos && next_bracket <= pos)) {
      next_bracket = page.find(']', pos + 1);
      bracket_known = true;
    }
    if (!gt_known || (next_gt != npos && next_gt <= pos)) {
      next_gt = page.find('>', pos + 1);
      gt_known = true;
    }
    // An ordinary comment that happens to begin with "[" ends at its ">".
    if (next_bracket == npos || (next_gt != npos && next_gt < next_bracket)) continue;
    for (size_t i = pos + 1; i < next_bracket; ++i) page[i] = ' ';
    at = next_bracket;
  }
}

std::string RemoveXmlDeclaration(const std::string& text) {
  const size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  if (text.compare(start, 5, "<?xml") != 0) return text;
  const size_t gt = text.find('>', start + 5);
  if (gt == npos) return text;
  // The blanks skipped are the byte values 1 to 32. The lower bound stops at a NUL, and bytes from
  // 0x80 up are outside the range whether char is signed or not.
  size_t end = gt + 1;
  while (end < text.size() && text[end] >= 1 && text[end] <= 32) ++end;
  return text.substr(0, start) + text.substr(end);
}

std::string CleanStyleAttributes(const std::string& text) {
  static const char* const kReferences[] = {"&#34;", "&#39;", "&#x22;", "&#x27;", "&quot;", "&apos;"};
  std::string out;
  out.reserve(text.size());
  char last_angle = 0;  // the last '<' or '>' copied
  size_t next_angle = 0;
  bool next_known = false;
  size_t i = 0;
  while (i < text.size()) {
    const size_t at = FindNoCase(text, "style=", i);
    if (at == npos) break;
    for (size_t k = i; k < at; ++k)
      if (text[k] == '<' || text[k] == '>') last_angle = text[k];
    out.append(text, i, at - i);
    const size_t quote_at = at + 6;
    if (quote_at >= text.size() || (text[quote_at] != '"' && text[quote_at] != '\'')) {
      out.append(text, at, 6);
      i = at + 6;
      continue;
    }
    const char quote = text[quote_at];
    const size_t closing = text.find(quote, quote_at + 1);
    // Without a closing quote the extent of the value is unknown, so the walk ends and everything
    // from this "style=" on is copied unchanged, later attributes included.
    if (closing == npos) {
      i = at;  // the rest is copied as it is
      break;
    }
    if (!next_known || (next_angle != npos && next_angle <= closing)) {
      next_angle = text.find_first_of("<>", closing + 1);
      next_known = true;
    }
    // The value counts as inside a tag when the nearest angle before it is "<" and the nearest
    // after its closing quote is ">". In running text the value is copied byte for byte.
    const bool in_tag = last_angle == '<' && next_angle != npos && text[next_angle] == '>';
    out.append(text, at, quote_at + 1 - at);
    for (size_t k = quote_at + 1; k < closing; ++k) {
      const char c = text[k];
      // Angles within the value also update last_angle, because the scan for the next attribute
      // starts only after the closing quote. in_tag was settled before the loop and does not
      // change with them.
      if (c == '<' || c == '>') last_angle = c;
      if (!in_tag) {
        out += c;
        continue;
      }
      if (c == '"' || c == '\'') continue;
      if (c == '&') {
        bool dropped = false;
        for (const char* reference : kReferences) {
          const size_t n = std::strlen(reference);
          if (ascii_equal_nocase(std::string_view(text).substr(k, n), reference)) {
            // The loop's own ++k steps over the last byte of the reference. No reference contains
            // a quote character, so a match cannot run past closing. As an example,
            // style="font:&quot;A&quot;" becomes style="font:A".
            k += n - 1;
            dropped = true;
            break;
          }
        }
        if (dropped) continue;
      }
      out += c;
    }
    out += quote;
    i = closing + 1;
  }
  if (i < text.size()) out.append(text, i, npos);
  return out;
}

std::string ReplaceNbsp(const std::string& text, bool utf8) {
  const char* const space = utf8 ? "\xC2\xA0" : "\xA0";
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  for (size_t at = text.find('&'); at != npos; at = text.find('&', i)) {
    out.append(text, i, at - i);
    // The comparison is case-sensitive, so "&NBSP;" stays. Any other "&" is copied alone and the
    // search resumes right behind it, which lets "&&nbsp;" still convert its second half.
    if (text.compare(at, 6, "&#160;") == 0 || text.compare(at, 6, "&nbsp;") == 0) {
      out += space;
      i = at + 6;
    } else {
      out += '&';
      i = at + 1;
    }
  }
  out.append(text, i, npos);
  return out;
}

bool IsValidUtf8(const std::string& text) {
  const auto* p = reinterpret_cast<const uint8_t*>(text.data());
  const size_t n = text.size();
  for (size_t i = 0; i < n;) {
    const uint8_t b = p[i];
    if (b < 0x80) {
      ++i;
      continue;
    }
    // C0 and C1 could only begin overlong forms, and F5 and above would exceed 10FFFF, so they get
    // length 0 like stray continuation bytes.
    const size_t length = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
    if (!length || i + length > n) return false;
    // The shift leaves the payload bits of the lead byte: 1F for two bytes, 0F for three, 07 for
    // four.
    uint32_t value = b & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) return false;
      value = value << 6 | (p[i + k] & 0x3F);
    }
    static const uint32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms, surrogates and values past the Unicode range. E0 80 80, for example,
    // has the right shape but decodes to 0, below the 0x800 that three bytes require.
    if (value < minimum[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

// The cast matters where char is signed: a high byte would otherwise be negative and never reach
// 0x80.
bool HasHighBytes(const std::string& text) {
  for (char c : text)
    if (static_cast<uint8_t>(c) >= 0x80) return true;
  return false;
}

// "text/html; charset=utf-8" gives "UTF-8".
std::string CharsetOfContentType(const std::string& content) {
  const std::string upper = upper_copy(content);
  size_t at = upper.find("CHARSET=");
  if (at == npos) return {};
  at += 8;
  while (at < upper.size() && upper[at] == ' ') ++at;
  const size_t end = upper.find_first_of(" ;", at);
  return upper.substr(at, end == npos ? npos : end - at);
}

// The names are compared in upper case only, the form CharsetOfContentType returns; an empty name
// counts as compatible.
bool AsciiCompatibleLabel(const std::string& name) {
  return !(name == "UTF-7" || name.compare(0, 9, "ISO-2022-") == 0 || name == "HZ-GB-2312" || name == "HZ");
}

std::u16string CacheFileName(const std::u16string& folder, uint32_t viewer, const std::u16string& digest) {
  return FileTools::IncludeBackslash(folder) + StrTools::HexText(viewer, 8) + digest + u".htm";
}

std::string ErrorPage(const std::string& text) {
  return "<html><body><font color=\"red\"><b>(" + text + ")</b></font></body></html>";
}

}  // namespace TidyTools
