// The text steps of a received message's preparation that need neither
// the HTML library nor the system: each makes one pass over its input into
// one output sized from it, and never scans from the start again.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace TidyTools {

// The page an empty message gets.
constexpr const char* kEmptyPage = "<html></html>";

// The text between the first "<title...>" and the next "</title" removed.
std::string ClearTitle(const std::string& page);

// With allow, the double-quoted src of every frame and iframe tag that
// is_web_url accepts becomes warn_page + "#" + the source; frameset tags,
// single-quoted and unquoted sources stay. Without allow the page stays.
using TUrlTest = std::function<bool(const std::string& url)>;
std::string RedirectFrames(const std::string& page, bool allow, const std::string& warn_page,
                           const TUrlTest& is_web_url);

// In every img tag, the first of: src="// loses its second slash; else a
// "/data:" loses what stands between the nearest double quote before it
// and the "data:".
std::string FixPictureSources(const std::string& page);

// Conditional-comment markers ("<![if ...]>", "<!--[if ...]>") blanked
// after their "[" up to their "]", in place; the length stays. CDATA
// sections, and a "[" whose marker ends (">") before any "]", stay.
void BlankConditionalMarkers(std::string& page);

// A leading "<?xml ...>" (after a UTF-8 byte order mark, which stays)
// removed with the control characters and blanks after it.
std::string RemoveXmlDeclaration(const std::string& text);

// Quotes and quote references (&#34; &#39; &#x22; &#x27; &quot; &apos;)
// removed from quoted style attributes inside tags.
std::string CleanStyleAttributes(const std::string& text);

// "&#160;" and "&nbsp;" as the no-break space: C2 A0 in UTF-8, else A0.
std::string ReplaceNbsp(const std::string& text, bool utf8);

bool IsValidUtf8(const std::string& text);  // pure ASCII is valid UTF-8
bool HasHighBytes(const std::string& text);

// A meta content value's character set, upper-cased: after "CHARSET="
// and blanks, up to a blank, ";" or the end; empty without one.
std::string CharsetOfContentType(const std::string& content);

// Whether text under the label may be taken as it is when it is pure
// ASCII or valid UTF-8: not for the 7-bit sets whose bytes are ASCII but
// whose text is not (UTF-7, ISO-2022-*, HZ).
bool AsciiCompatibleLabel(const std::string& normalized_name);

// folder (with a trailing backslash added) + 8 hex digits of viewer +
// digest + ".htm".
std::u16string CacheFileName(const std::u16string& folder, uint32_t viewer, const std::u16string& digest);

// The red error page around text.
std::string ErrorPage(const std::string& text);

}  // namespace TidyTools
