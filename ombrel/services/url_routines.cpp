#include "ombrel/services/url_routines.h"

#include <windows.h>
#include <wininet.h>

#include <vector>

#include "base/ascii_case.h"
#include "base/win_handles.h"
#include "ombrel/services/backslash_paths.h"
#include "ombrel/services/file_tools.h"
#include "ombrel/services/percent_decode.h"
#include "ombrel/services/str_copy.h"
#include "ombrel/services/str_hash.h"
#include "ombrel/services/sys_error_text.h"
#include "ombrel/services/web_entries.h"
#include "ombrel/services/win_text.h"

namespace ReadWebData {

using StrTools::U;
using StrTools::W;

namespace {

struct TCracked {
  int Scheme = -1;
  std::u16string Host, Path, Extra;
};

// The system's cracking of a canonical URL, without decoding.
bool Crack(const std::u16string& canonical, TCracked& out) {
  if (canonical.empty()) return false;
  URL_COMPONENTSW c{};
  c.dwStructSize = sizeof c;
  c.dwSchemeLength = c.dwHostNameLength = c.dwUrlPathLength = c.dwExtraInfoLength = 1;
  if (!InternetCrackUrlW(W(canonical), 0, 0, &c)) return false;
  out.Scheme = c.nScheme;
  if (c.lpszHostName) out.Host = U(c.lpszHostName, c.dwHostNameLength);
  if (c.lpszUrlPath) out.Path = U(c.lpszUrlPath, c.dwUrlPathLength);
  if (c.lpszExtraInfo) out.Extra = U(c.lpszExtraInfo, c.dwExtraInfoLength);
  return true;
}

bool CrackUrl(const std::u16string& url, TCracked& out) { return Crack(CanonicalizeUrl(url, false), out); }

std::u16string SystemCanonical(const std::u16string& url, DWORD flags, bool& ok) {
  std::vector<wchar_t> buffer(url.size() * 3 + 64);
  for (int attempt = 0; attempt < 2; ++attempt) {
    DWORD length = static_cast<DWORD>(buffer.size());
    if (InternetCanonicalizeUrlW(W(url), buffer.data(), &length, flags)) {
      ok = true;
      return U(buffer.data(), length);
    }
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) break;
    buffer.resize(length + 1);
  }
  ok = false;
  return url;
}

}  // namespace

std::u16string CanonicalizeUrl(const std::u16string& url, bool decode) {
  if (url.size() <= 1) return {};
  std::u16string text = url;
  if (ascii_starts_nocase(text, u"file:///")) text.erase(5, 1);
  DWORD flags = ICU_DECODE | ICU_BROWSER_MODE;
  if (decode) {
    text = StrTools::PercentDecode(text, false);
    flags = ICU_DECODE | ICU_NO_ENCODE;
  }
  bool ok = false;
  return StripLeadingBlanks(SystemCanonical(text, flags, ok));
}

std::u16string UrlHostName(const std::u16string& url) {
  TCracked c;
  return CrackUrl(url, c) ? c.Host : std::u16string();
}

std::u16string UrlPath(const std::u16string& url) {
  TCracked c;
  if (!CrackUrl(url, c)) return {};
  return c.Scheme == INTERNET_SCHEME_FILE ? StrTools::ReplaceChar(c.Path, u'/', u'\\') : c.Path;
}

std::u16string UrlExtraInfo(const std::u16string& url) {
  TCracked c;
  return CrackUrl(url, c) ? c.Extra : std::u16string();
}

std::u16string UrlToLocalPath(const std::u16string& url) {
  TCracked c;
  if (!CrackUrl(url, c)) return {};
  std::u16string path = StrTools::ReplaceChar(StrTools::PercentDecode(c.Path, false), u'/', u'\\');
  if (path.size() >= 1 && path[0] == u'\\' && (path.size() == 1 || path[1] != u'\\')) path.insert(0, 1, u'\\');
  return path;
}

std::u16string UrlPathFileName(const std::u16string& url) {
  std::u16string path = UrlToLocalPath(url);
  const size_t at = path.find_last_of(u"/\\");
  return at == std::u16string::npos ? path : path.substr(at + 1);
}

std::u16string DecodeUrl(const std::u16string& url) {
  const std::u16string canonical = CanonicalizeUrl(url, false);
  TCracked c;
  if (!Crack(canonical, c)) return {};
  if (!IsWebScheme(c.Scheme)) return StrTools::PercentDecode(canonical, false);
  const size_t query = canonical.find(u'?');
  if (query == std::u16string::npos) return StrTools::PercentDecode(canonical, true);
  return StrTools::PercentDecode(canonical.substr(0, query), true) + canonical.substr(query);
}

std::u16string MailToAddress(const std::u16string& url) {
  const std::u16string canonical = CanonicalizeUrl(url, true);
  TCracked c;
  if (!Crack(canonical, c) || c.Scheme != INTERNET_SCHEME_MAILTO) return {};
  const size_t start = ascii_find_nocase(canonical, u"mailto:");
  if (start == std::u16string::npos) return {};
  const size_t end = canonical.find(u'?', start + 7);
  return canonical.substr(start + 7, end == std::u16string::npos ? std::u16string::npos : end - start - 7);
}

int UrlScheme(const std::u16string& url) {
  TCracked c;
  if (CrackUrl(url, c) || CrackUrl(StrTools::PercentDecode(url, false), c)) return c.Scheme;
  return -1;
}

bool IsWebUrl(const std::u16string& url) { return IsWebScheme(UrlScheme(url)); }
bool IsFileUrl(const std::u16string& url) {
  return UrlScheme(url) == INTERNET_SCHEME_FILE || FileTools::FileExistsEx(url);
}
bool IsMailToUrl(const std::u16string& url) { return UrlScheme(url) == INTERNET_SCHEME_MAILTO; }
bool IsResUrl(const std::u16string& url) { return UrlScheme(url) == INTERNET_SCHEME_RES; }
bool IsScriptUrl(const std::u16string& url) {
  int scheme = UrlScheme(url);
  return scheme == INTERNET_SCHEME_JAVASCRIPT || scheme == INTERNET_SCHEME_VBSCRIPT;
}
bool IsEscapedUrl(const std::u16string& url) { return StrTools::PercentDecode(url, false) != url; }

std::u16string UrlFileName(const std::u16string& url, const std::u16string& folder) {
  const std::u16string base = FileTools::IncludeBackslash(folder);
  std::u16string hash = StrTools::HashText(CanonicalizeUrl(url, false), 32);
  if (!hash.empty()) return base + hash;
  std::u16string safe = SafeUrlFileName(url);
  return safe.empty() ? std::u16string() : base + safe;
}

TMailToUrl ParseMailToUrl(const std::u16string& url) {
  TCracked c;
  if (!Crack(CanonicalizeUrl(url, false), c) || c.Scheme != INTERNET_SCHEME_MAILTO) return {};
  // Split as written: a system may escape the "?" and "&" of an opaque
  // address in its canonical form, which would leave no query.
  return ParseMailToText(StripLeadingBlanks(url));
}

std::u16string GetInetErrorText(uint32_t code) {
  if (code == 0) return {};
  if (code < INTERNET_ERROR_BASE || code > 12175) return StrTools::GetSysErrorText(code);
  HMODULE wininet = GetModuleHandleW(L"wininet.dll");
  // The language resource module of the user's locale, when there is one.
  static HMODULE mui = [wininet]() -> HMODULE {
    wchar_t path[MAX_PATH], language[16], country[16];
    if (!wininet || !GetModuleFileNameW(wininet, path, MAX_PATH) ||
        !GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SISO639LANGNAME, language, 16) ||
        !GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SISO3166CTRYNAME, country, 16))
      return nullptr;
    std::u16string file = U(path);
    const size_t slash = file.rfind(u'\\');
    if (slash == std::u16string::npos) return nullptr;
    file = file.substr(0, slash + 1) + U(language) + u"-" + U(country) + u"\\" + file.substr(slash + 1) + u".mui";
    return LoadLibraryExW(W(file), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  }();
  return StrTools::GetSysErrorText(code, mui ? mui : wininet);
}

std::u16string GetSystemProxy() {
  DWORD size = 0;
  InternetQueryOptionW(nullptr, INTERNET_OPTION_PROXY, nullptr, &size);
  if (size == 0) return {};
  std::vector<uint8_t> buffer(size);
  if (!InternetQueryOptionW(nullptr, INTERNET_OPTION_PROXY, buffer.data(), &size)) return {};
  auto* info = reinterpret_cast<INTERNET_PROXY_INFO*>(buffer.data());
  if (info->dwAccessType != INTERNET_OPEN_TYPE_PROXY || !info->lpszProxy) return {};
  return ProxyFromList(U(reinterpret_cast<const wchar_t*>(info->lpszProxy)));
}

std::u16string FindMimeType(const std::u16string& file, const std::u16string& proposed, const std::string& data) {
  TFindMimeFromData find = WebEntries().FindMimeFromData;
  if (!find) return {};
  std::string bytes = data;
  DWORD flags = FMFD_ENABLEMIMESNIFFING | FMFD_IGNOREMIMETEXTPLAIN;
  KernelHandle in(CreateFileW(W(file), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (in.valid()) {
    char head[256];
    DWORD got = 0;
    if (ReadFile(in.get(), head, sizeof head, &got, nullptr)) {
      bytes.assign(head, got);
      flags |= FMFD_URLASFILENAME;
    }
  }
  const std::u16string offered = proposed.empty() ? u"text/plain" : proposed;
  wchar_t* mime = nullptr;
  HRESULT hr = find(nullptr, W(file), bytes.empty() ? nullptr : bytes.data(), static_cast<DWORD>(bytes.size()),
                    W(offered), flags, &mime, 0);
  std::u16string type = SUCCEEDED(hr) && mime ? U(mime) : std::u16string();
  if (mime) CoTaskMemFree(mime);
  return type;
}

bool IsHtmlContent(const std::u16string& file) {
  std::u16string type = lower_copy(FindMimeType(file, {}, {}));
  return type == u"text/html" || type == u"text/xml";
}

bool IsApplicationContent(const std::u16string& file, const std::u16string& proposed, const std::string& data) {
  return ascii_starts_nocase(FindMimeType(file, proposed, data), u"application");
}

}  // namespace ReadWebData
