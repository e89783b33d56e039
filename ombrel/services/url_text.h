// The text rules of the URL routines that need no system call: safe file
// names, mailto queries, the proxy list, stripped and prefixed URLs.
#pragma once

#include <string>

namespace ReadWebData {

struct TMailToUrl {
  std::u16string Address, Subject, Body, BCC, CC;
};

// WinInet's scheme numbers that count as web: ftp, gopher, http, https,
// socks, javascript, vbscript.
constexpr bool IsWebScheme(int scheme) { return (scheme >= 1 && scheme <= 4) || (scheme >= 8 && scheme <= 10); }

// The last path segment of url (after the last "/", without a query or
// fragment) with the characters a file name cannot hold replaced by "_".
// Empty when the result is no safe name: empty, "." or "..", a device
// name (CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9, with or without an
// extension), or a name ending in a dot or a blank.
std::u16string SafeUrlFileName(const std::u16string& url);

// The fields of a canonical "mailto:" text: the address up to "?", then
// "TO" (only while the address is empty), "SUBJECT", "BODY", "BCC" and
// "CC" from the query, each name found ignoring case after "?" or "&"; a
// value runs to the next "&", is not decoded, and an empty one counts as
// absent. A text without "mailto:" gives empty fields.
TMailToUrl ParseMailToText(const std::u16string& canonical);

// A proxy list in lower case; with "http=" only its value up to a blank.
std::u16string ProxyFromList(const std::u16string& list);

// url without leading characters 1-32 and 160, raw or percent-escaped.
std::u16string StripLeadingBlanks(const std::u16string& url);

// "http://" + text when text begins with "www." (any case).
std::u16string AddHttpPrefix(const std::u16string& text);
// The first and the last character are decimal digits.
bool IsNumericHost(const std::u16string& host);

}  // namespace ReadWebData
