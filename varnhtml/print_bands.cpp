/*
 * Fills the header and footer bands of a printed page with HTML and starts the print run. Bits of
 * prtflags switch the bands on, and both take their font from the settings. The header comes from
 * the host, the footer is built here, and both functions adjust PrintMarginTop on the form's own
 * viewer, not on the band.
 */
#include "varnhtml/print_bands.h"

#include <cstring>
#include <vector>

#include "interfaces/renderer_api.h"
#include "varnhtml/varn_settings.h"
#include "varnhtml/viewer_form.h"

namespace {

// The host writes the header without a size: it gets a buffer of its own,
// as large as the other renderer offers for the same call.
constexpr size_t kHeaderBuffer = 65536;

size_t Count(const std::string& text, const char* what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

void BandFont(htmlengine::THTMLViewer& band) {
  const VarnSettings& s = varn_settings();
  band.DefFontSize = s.defaultfontsize;
  band.DefFontName = s.defaultfontname;
}

}  // namespace

std::string HeaderPage(std::string header) {
  // Tags are matched exactly and in lower case; a header without them stays as it is.
  if (const size_t body = header.find("<body>"); body != std::string::npos)
    header.insert(body, "<head><style type=\"text/css\">table {font-size: 100%}</style><title></title></head>");
  if (const size_t end = header.find("</html>"); end != std::string::npos) header.insert(end, "<hr>");
  return header;
}

void PrintHeaderBand(THVChild& form, htmlengine::THTMLViewer& band, int32_t page) {
  if (!(varn_settings().prtflags & 1)) return;
  BandFont(band);
  std::string header;
  // Only page 1 asks the host. On later pages the header stays empty and clears the band.
  if (page == 1) {
    LogLine("7CB: PrintHtmlHeader Getting page header from KV");
    std::vector<char> buffer(kHeaderBuffer, 0);
    CallHostRaw(form.slot, CB_PRINT_HEADER, 0, buffer.data());
    // Guarantees a terminator even if the host filled the buffer to its last byte.
    buffer.back() = 0;
    header.assign(buffer.data(), strnlen(buffer.data(), buffer.size()));
    LogLine("7PH Data: " + header);
  }
  if (!header.empty()) {
    const size_t rows = Count(header, "</tr");
    // Two table rows count as one unit, plus one: 5 rows give 5 / 2 + 1 = 3.
    form.HTMLViewer->PrintMarginTop = static_cast<double>(rows / 2 + 1);
    LogLine("5PH: header lines: " + std::to_string(rows));
    LogLine("7PH: header Cms: " + std::to_string(rows / 2 + 1));
    header = HeaderPage(std::move(header));
  }
  LogLine("7PH " + header);
  band.LoadFromString(header);
  form.HTMLViewer->PrintMarginTop = 1;
}

void PrintFooterBand(THVChild& form, htmlengine::THTMLViewer& band, int32_t page) {
  if (varn_settings().prtflags & 2) {
    BandFont(band);
    const std::string footer =
        "<html><body><table border=\"0\" cellspacing=\"2\" cellpadding=\"1\" width=\"100%\"><tr><td align=\"center\"> "
        "- " +
        std::to_string(page) + " - </td></tr></table></body></html>";
    band.LoadFromString(footer);
    LogLine("7PF " + footer);
  }
  // Set even with the footer switched off, whereas a switched-off header returns before touching
  // the margin.
  form.HTMLViewer->PrintMarginTop = 1;
}

void PrintViewer(THVChild& form, int32_t from_page, int32_t to_page) { form.HTMLViewer->Print(from_page, to_page); }
