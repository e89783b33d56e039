/*
 * Builds clipboard text by cutting the source into the part before the selection and the selection
 * itself, then cleaning, styling and converting the two separately. Keeping them apart to the end
 * gives the byte position of the fragment from plain string sizes, with no search for the marks.
 * The description header comes last because its numbers depend on the final sizes, and it counts
 * its own length in each offset.
 */
#include "htmlengine/clip_html.h"

#include <algorithm>
#include <cstdio>

#include "base/ascii_case.h"

namespace htmlengine {
namespace {

constexpr char kStartMark[] = "<!--StartFragment-->";
constexpr char kEndMark[] = "<!--EndFragment-->";
constexpr char kDocType[] = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n";

std::size_t FindNoCase(const std::string& text, const char* needle, std::size_t from = 0) {
  std::string_view n(needle);
  if (n.size() > text.size()) return std::string::npos;
  for (std::size_t i = from; i + n.size() <= text.size(); ++i)
    if (ascii_equal_nocase(std::string_view(text).substr(i, n.size()), n)) return i;
  return std::string::npos;
}

// Removes every element that starts with the opener, up to its ">".
void RemoveElements(std::string& text, const char* opener) {
  // The search resumes at the same position because the erase moves the following text there. An
  // element without a closing bracket takes the rest of the text with it.
  for (std::size_t at = FindNoCase(text, opener); at != std::string::npos; at = FindNoCase(text, opener, at)) {
    std::size_t close = text.find('>', at);
    text.erase(at, close == std::string::npos ? std::string::npos : close - at + 1);
  }
}

// What the receiver should not see: meta tags, declarations and
// page-break properties (they lose their first letter).
void Clean(std::string& text) {
  RemoveElements(text, "<meta");
  RemoveElements(text, "<!doctype");
  for (std::size_t at = FindNoCase(text, "page-break-"); at != std::string::npos;
       at = FindNoCase(text, "page-break-", at))
    text.erase(at, 1);
}

// The end of the fragment with trailing blanks and whole tags left off;
// the character at start always stays.
std::size_t TrimmedEnd(const std::string& s, std::size_t start, std::size_t end) {
  // Needs end greater than start. With "Hi" at 3 and 4, a four-byte end tag at 5 to 8 and a blank
  // at 9, an end of 10 steps through 9, 8 and 4 and returns 5.
  std::size_t i = end - 1;
  while (i > start) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 1 && c <= 32) {
      --i;
    } else if (c == '>') {
      std::size_t open = s.rfind('<', i);
      if (open == std::string::npos || open <= start) return start + 1;
      i = open - 1;
    } else {
      return i + 1;
    }
  }
  return start + 1;
}

std::string Number(int64_t v) {
  // BuildClipHtml counts on exactly eight digits, which holds for values up to 99999999.
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%08lld", static_cast<long long>(v));
  return buffer;
}

}  // namespace

std::string BuildClipHtml(const TClipHtmlInput& in) {
  const std::string& src = in.Source;
  const int64_t len = static_cast<int64_t>(src.size());
  if (in.StartSource < 0 || len == 0) return std::string();
  // Document order is not source order (moved table feet, floats): the
  // two ends may come in either order.
  int64_t start = in.StartSource, end = len;
  if (in.EndSource >= 0) {
    // Must come before start is lowered: start 40 and EndSource 10 give end 40 and start 10, while
    // the other order would leave an empty range.
    end = std::max<int64_t>(start, in.EndSource);
    start = std::min<int64_t>(start, in.EndSource);
  }
  // Positions past the source are pulled back to its length, so the substr calls below stay in
  // range.
  start = std::clamp<int64_t>(start, 0, len);
  end = std::clamp<int64_t>(end, 0, len);
  if (end <= start) return std::string();
  std::size_t s = static_cast<std::size_t>(start);
  std::size_t e = TrimmedEnd(src, s, static_cast<std::size_t>(end));

  // Both positions refer to the untouched source, so the cut has to precede the cleaning, which
  // shortens the text.
  std::string head = src.substr(0, s), fragment = src.substr(s, e - s);
  Clean(head);
  Clean(fragment);

  std::string style = "<style> body {font-size: " + std::to_string(in.DefFontSize) + "pt; font-family: \"" +
                      in.DefFontName + "\"; }</style>";
  std::size_t at;
  // The part before the selection is searched first, then the fragment. The search text includes
  // the closing bracket, so a tag with attributes does not match.
  if ((at = FindNoCase(head, "<head>")) != std::string::npos) {
    head.insert(at, style);
  } else if ((at = FindNoCase(fragment, "<head>")) != std::string::npos) {
    fragment.insert(at, style);
  } else {
    std::string wrapped = "<head>" + style + "</head>";
    if ((at = FindNoCase(head, "<html>")) != std::string::npos) head.insert(at, wrapped);
    else if ((at = FindNoCase(fragment, "<html>")) != std::string::npos) fragment.insert(at, wrapped);
    else head.insert(0, wrapped);
  }
  if (in.ToUtf8) {
    // Conversion can change the byte count, so it has to be done before any size is taken for the
    // header.
    head = in.ToUtf8(head);
    fragment = in.ToUtf8(fragment);
  }

  std::string text = kDocType + head + kStartMark + fragment + kEndMark;
  std::string url = in.CurrentFile.empty()                            ? "unsaved:///ThtmlViewer.htm"
                    : in.CurrentFile.find("://") != std::string::npos ? in.CurrentFile
                                                                      : "file://" + in.CurrentFile;
  std::string urlLine = "SourceURL:" + url;
  // 99 is the header without urlLine: 13 bytes for the version line, 20, 18, 24 and 22 for the
  // four offset lines, and 2 for the last line break. An unsaved document has a 36-byte urlLine
  // and thus a header of 135 bytes.
  const int64_t headerLength = static_cast<int64_t>(urlLine.size()) + 99;
  // Points just behind the start mark; EndFragment below points just before the end mark, so
  // neither mark is counted in the fragment.
  const int64_t fragmentStart = headerLength + static_cast<int64_t>(std::string_view(kDocType).size() + head.size() +
                                                                    std::string_view(kStartMark).size());
  const int64_t textLength = static_cast<int64_t>(text.size());
  std::string header =
      "Version:1.0\r\nStartHTML:" + Number(headerLength) + "\r\nEndHTML:" + Number(headerLength + textLength) +
      "\r\nStartFragment:" + Number(fragmentStart) +
      "\r\nEndFragment:" + Number(headerLength + textLength - static_cast<int64_t>(std::string_view(kEndMark).size())) +
      "\r\n" + urlLine + "\r\n";
  return header + text;
}

}  // namespace htmlengine
