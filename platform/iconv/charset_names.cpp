/*
 * Turns a charset name into a Charset for the converter and into one canonical spelling. Both
 * public functions go through lookup, which cuts off the // suffixes, uppercases the rest, tries
 * the alias table and then falls back to numbered for names that carry a code page or an ISO-8859
 * part. The table goes first because a name such as WINDOWS-31J looks numbered but is not. Nothing
 * is kept between calls.
 */
#include "platform/iconv/charset_names.h"
#include "base/ascii_case.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

// One accepted spelling. name must be upper case, since lookup compares it with an uppercased
// input. code_page stays 0 for kinds that need no page from the Charset.
struct Alias {
  const char* name;
  CharsetKind kind;
  unsigned code_page;
  const char* canonical;
};

// Scanned from the top, and the first match wins. The GB2312, HZ and ISO-2022-CN rows carry 936
// and the ISO-2022-KR rows 949 because the converter looks up their double-byte characters in
// those pages. Names spelt CP plus a number are left to numbered; the canonical CP932 and CP949
// here match what it produces.
constexpr Alias kAliases[] = {
    {"US-ASCII", CharsetKind::ascii, 0, "ASCII"},
    {"ASCII", CharsetKind::ascii, 0, "ASCII"},
    {"ANSI_X3.4-1968", CharsetKind::ascii, 0, "ASCII"},
    {"ISO-8859-1", CharsetKind::latin1, 0, "ISO-8859-1"},
    {"ISO8859-1", CharsetKind::latin1, 0, "ISO-8859-1"},
    {"ISO_8859-1", CharsetKind::latin1, 0, "ISO-8859-1"},
    {"LATIN1", CharsetKind::latin1, 0, "ISO-8859-1"},
    {"L1", CharsetKind::latin1, 0, "ISO-8859-1"},
    {"UTF-8", CharsetKind::utf8, 0, "UTF-8"},
    {"UTF8", CharsetKind::utf8, 0, "UTF-8"},
    {"UTF-16", CharsetKind::utf16, 0, "UTF-16"},
    {"UTF-16LE", CharsetKind::utf16le, 0, "UTF-16LE"},
    {"UTF-16BE", CharsetKind::utf16be, 0, "UTF-16BE"},
    {"UCS-2", CharsetKind::ucs2, 0, "UCS-2"},
    {"UCS-2LE", CharsetKind::ucs2le, 0, "UCS-2LE"},
    {"UCS-2BE", CharsetKind::ucs2be, 0, "UCS-2BE"},
    {"UNICODELITTLE", CharsetKind::ucs2le, 0, "UCS-2LE"},
    {"UNICODEBIG", CharsetKind::ucs2be, 0, "UCS-2BE"},
    {"UCS-2-INTERNAL", CharsetKind::ucs2_internal, 0, "UCS-2-INTERNAL"},
    {"SHIFT_JIS", CharsetKind::code_page, 932, "SHIFT_JIS"},
    {"SHIFT-JIS", CharsetKind::code_page, 932, "SHIFT_JIS"},
    {"SJIS", CharsetKind::code_page, 932, "SHIFT_JIS"},
    {"MS_KANJI", CharsetKind::code_page, 932, "SHIFT_JIS"},
    {"CSSHIFTJIS", CharsetKind::code_page, 932, "SHIFT_JIS"},
    {"WINDOWS-31J", CharsetKind::code_page, 932, "CP932"},
    {"EUC-JP", CharsetKind::euc_jp, 0, "EUC-JP"},
    {"EUCJP", CharsetKind::euc_jp, 0, "EUC-JP"},
    {"ISO-2022-JP", CharsetKind::iso2022jp, 0, "ISO-2022-JP"},
    {"CSISO2022JP", CharsetKind::iso2022jp, 0, "ISO-2022-JP"},
    {"GB2312", CharsetKind::euc_cn, 936, "EUC-CN"},
    {"EUC-CN", CharsetKind::euc_cn, 936, "EUC-CN"},
    {"EUCCN", CharsetKind::euc_cn, 936, "EUC-CN"},
    {"CSGB2312", CharsetKind::euc_cn, 936, "EUC-CN"},
    {"HZ-GB-2312", CharsetKind::hz, 936, "HZ"},
    {"HZ", CharsetKind::hz, 936, "HZ"},
    {"ISO-2022-CN", CharsetKind::iso2022cn, 936, "ISO-2022-CN"},
    {"CSISO2022CN", CharsetKind::iso2022cn, 936, "ISO-2022-CN"},
    {"ISO-2022-KR", CharsetKind::iso2022kr, 949, "ISO-2022-KR"},
    {"CSISO2022KR", CharsetKind::iso2022kr, 949, "ISO-2022-KR"},
    {"UTF-7", CharsetKind::utf7, 0, "UTF-7"},
    {"UNICODE-1-1-UTF-7", CharsetKind::utf7, 0, "UTF-7"},
    {"CSUNICODE11UTF7", CharsetKind::utf7, 0, "UTF-7"},
    {"GBK", CharsetKind::code_page, 936, "GBK"},
    {"BIG5", CharsetKind::code_page, 950, "BIG5"},
    {"BIG-5", CharsetKind::code_page, 950, "BIG5"},
    {"BIG5-HKSCS", CharsetKind::code_page, 950, "BIG5-HKSCS"},
    {"EUC-KR", CharsetKind::code_page, 949, "EUC-KR"},
    {"EUCKR", CharsetKind::code_page, 949, "EUC-KR"},
    // Mail labelled with the Korean standard's name carries its 8-bit
    // form, often with the code page's extra syllables: read as CP949.
    {"KS_C_5601-1987", CharsetKind::code_page, 949, "KSC_5601"},
    {"KS_C_5601-1989", CharsetKind::code_page, 949, "KSC_5601"},
    {"KSC_5601", CharsetKind::code_page, 949, "KSC_5601"},
    {"KSC5601", CharsetKind::code_page, 949, "KSC_5601"},
    {"CSKSC56011987", CharsetKind::code_page, 949, "KSC_5601"},
    {"KOREAN", CharsetKind::code_page, 949, "KSC_5601"},
    {"UHC", CharsetKind::code_page, 949, "CP949"},
    {"KOI8-R", CharsetKind::code_page, 20866, "KOI8-R"},
    {"KOI8-U", CharsetKind::code_page, 21866, "KOI8-U"},
    {"TIS-620", CharsetKind::code_page, 874, "TIS-620"},
    {"MACINTOSH", CharsetKind::code_page, 10000, "MACINTOSH"},
};

std::string upper(const char* text, size_t n) { return upper_copy(std::string_view(text, n)); }

// "1252" -> 1252; 0 when not all digits.
unsigned number(const std::string& digits) {
  // Five digits hold the largest page number tested for here, 65001, and keep the sum far from
  // overflow. 0 doubles as failure, so no set can be numbered 0.
  if (digits.empty() || digits.size() > 5) return 0;
  unsigned n = 0;
  for (char c : digits) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

bool starts_with(const std::string& s, const char* prefix) { return s.compare(0, std::strlen(prefix), prefix) == 0; }

// Sets named by number: windows-NNNN, cpNNNN, ISO-8859-N.
bool numbered(const std::string& name, Charset* out, std::string* canonical) {
  unsigned n = 0;
  // A rest that is not a plain number gives 0 and falls through to the ISO-8859 forms.
  if (starts_with(name, "WINDOWS-")) n = number(name.substr(8));
  else if (starts_with(name, "CP")) n = number(name.substr(2));
  else if (starts_with(name, "IBM")) n = number(name.substr(3));
  if (n) {
    // These numbers name encodings the converter has a kind of its own for, so they do not go in
    // as plain code pages. CP50225, for example, becomes iso2022kr with code_page 949 and keeps
    // the name CP50225.
    if (n == 65001) out->kind = CharsetKind::utf8;
    else if (n == 1200) out->kind = CharsetKind::utf16le;
    else if (n == 1201) out->kind = CharsetKind::utf16be;
    else if (n == 20127) out->kind = CharsetKind::ascii;
    else if (n == 28591) out->kind = CharsetKind::latin1;
    else if (n == 51932 || n == 20932) out->kind = CharsetKind::euc_jp;
    else if (n == 50220 || n == 50221 || n == 50222) out->kind = CharsetKind::iso2022jp;
    else if (n == 50225) out->kind = CharsetKind::iso2022kr;
    else if (n == 50227) out->kind = CharsetKind::iso2022cn;
    else if (n == 52936) out->kind = CharsetKind::hz;
    else if (n == 65000) out->kind = CharsetKind::utf7;
    else if (n == 20936) out->kind = CharsetKind::euc_cn;
    else out->kind = CharsetKind::code_page;
    out->code_page = n;
    // The 7-bit and strict sets read their double-byte cells through the
    // code page that holds them.
    if (out->kind == CharsetKind::hz || out->kind == CharsetKind::iso2022cn || out->kind == CharsetKind::euc_cn)
      out->code_page = 936;
    else if (out->kind == CharsetKind::iso2022kr) out->code_page = 949;
    *canonical = "CP" + std::to_string(n);
    return true;
  }
  for (const char* prefix : {"ISO-8859-", "ISO8859-", "ISO_8859-"}) {
    if (!starts_with(name, prefix)) continue;
    unsigned part = number(name.substr(std::strlen(prefix)));
    // ISO-8859-1 is caught earlier by the table, and ISO 8859 has no part 12.
    if (part < 2 || part > 16 || part == 12) return false;
    out->kind = CharsetKind::code_page;
    // ISO-8859-2 gives 28592 and ISO-8859-15 gives 28605, the numbers Windows uses for them.
    out->code_page = 28590 + part;
    *canonical = "ISO-8859-" + std::to_string(part);
    return true;
  }
  return false;
}

// Writes out and canonical only when the name is known, so the caller's values survive a failure.
// A null name counts as unknown.
bool lookup(const char* name, Charset* out, std::string* canonical) {
  if (!name) return false;
  const char* suffix = std::strstr(name, "//");
  // Only the part before the first // is matched: latin1//IGNORE looks up LATIN1.
  std::string base = upper(name, suffix ? static_cast<size_t>(suffix - name) : std::strlen(name));
  Charset set;
  bool found = false;
  for (const Alias& alias : kAliases) {
    if (base == alias.name) {
      set.kind = alias.kind;
      set.code_page = alias.code_page;
      *canonical = alias.canonical;
      found = true;
      break;
    }
  }
  if (!found && !numbered(base, &set, canonical)) return false;
  if (suffix) {
    // suffix still starts with its slashes, so the flags are searched with them and may come
    // together in either order, as in //TRANSLIT//IGNORE. Other suffixes have no effect.
    std::string flags = upper(suffix, std::strlen(suffix));
    set.ignore = flags.find("//IGNORE") != std::string::npos;
    set.translit = flags.find("//TRANSLIT") != std::string::npos;
  }
  *out = set;
  return true;
}

}  // namespace

bool parse_charset_name(const char* name, Charset* out) {
  std::string canonical;
  return lookup(name, out, &canonical);
}

// The suffix is not part of the canonical name, so utf8//IGNORE gives UTF-8. An unknown name comes
// back with its suffix, and a null one as an empty string.
std::string canonical_charset_name(const char* name) {
  Charset set;
  std::string canonical;
  if (lookup(name, &set, &canonical)) return canonical;
  return name ? name : "";
}
