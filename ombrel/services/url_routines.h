// The URL routines the rest of Ombrel uses: canonical form, cracking,
// scheme tests, cache file names, mailto parsing, WinInet's error texts,
// the system proxy and MIME sniffing. Each routine first brings the URL to
// its canonical form; a URL that does not crack gives the empty value.
#pragma once

#include <cstdint>
#include <string>

#include "ombrel/services/url_text.h"

namespace ReadWebData {

// Empty for a text of at most one character; "file:///" loses a slash;
// the system's canonical form (after percent-decoding with decode), or
// the text when that fails; then without leading blanks (raw or escaped).
std::u16string CanonicalizeUrl(const std::u16string& url, bool decode);
std::u16string UrlHostName(const std::u16string& url);
std::u16string UrlPath(const std::u16string& url);       // "\" for "/" in file: URLs
std::u16string UrlExtraInfo(const std::u16string& url);  // query and fragment
// The path percent-decoded with "\" for "/"; a single leading "\" doubled.
std::u16string UrlToLocalPath(const std::u16string& url);
std::u16string UrlPathFileName(const std::u16string& url);
// Web URLs: decoded but for blanks, the query part as it was; others
// decoded whole. An escape of NUL stays.
std::u16string DecodeUrl(const std::u16string& url);
std::u16string MailToAddress(const std::u16string& url);
// WinInet's scheme number; the percent-decoded URL when the URL itself
// does not crack; -1 when neither does.
int UrlScheme(const std::u16string& url);
bool IsWebUrl(const std::u16string& url);
bool IsFileUrl(const std::u16string& url);  // file: or an existing file
bool IsMailToUrl(const std::u16string& url);
bool IsResUrl(const std::u16string& url);
bool IsScriptUrl(const std::u16string& url);
bool IsEscapedUrl(const std::u16string& url);
// folder + "\" + 32 hex digits of the data hash of the canonical URL's
// UTF-16 bytes; the URL's safe file name when the hash fails (empty when
// it has none).
std::u16string UrlFileName(const std::u16string& url, const std::u16string& folder);
// The fields of a mailto address (empty for any other), split as written
// (ParseMailToText); nothing is decoded.
TMailToUrl ParseMailToUrl(const std::u16string& url);

// "" for 0; WinInet's own texts for its codes (its language resource file
// first), the system's for others, without trailing blanks and dots.
std::u16string GetInetErrorText(uint32_t code);
// The named proxy of the system's Internet settings, in lower case.
std::u16string GetSystemProxy();

// MIME sniffing: the file's first 256 bytes, else data; "text/plain" is
// proposed when none is given. Empty without an answer.
std::u16string FindMimeType(const std::u16string& file, const std::u16string& proposed, const std::string& data);
bool IsHtmlContent(const std::u16string& file);  // text/html or text/xml
bool IsApplicationContent(const std::u16string& file, const std::u16string& proposed, const std::string& data);

}  // namespace ReadWebData
