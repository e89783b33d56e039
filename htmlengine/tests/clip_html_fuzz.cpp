// The clipboard's HTML text over arbitrary sources and selection ends: the
// first 8 bytes are the two source positions, the rest the source. The
// header's offsets must always point at the payload's own markers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "htmlengine/clip_html.h"
#include "htmlengine/tests/clip_html_header.h"

using namespace htmlengine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 8) return 0;
  int32_t ends[2];
  std::memcpy(ends, data, sizeof ends);
  TClipHtmlInput in;
  in.Source.assign(reinterpret_cast<const char*>(data + 8), size - 8);
  in.StartSource = ends[0] % 4096;
  in.EndSource = ends[1] % 4096;
  in.DefFontName = "Times New Roman";
  in.CurrentFile = size % 2 ? "" : "C:\\a.htm";
  std::string out = BuildClipHtml(in);
  if (out.empty()) return 0;
  testing::TClipHtmlHeader h;
  if (!testing::ParseClipHtmlHeader(out, h)) std::abort();
  int64_t n = static_cast<int64_t>(out.size());
  if (h.EndHTML != n || h.StartFragment < h.StartHTML || h.EndFragment < h.StartFragment || h.EndFragment > n)
    std::abort();
  if (out.compare(static_cast<std::size_t>(h.StartFragment) - 20, 20, "<!--StartFragment-->") != 0) std::abort();
  if (out.compare(static_cast<std::size_t>(h.EndFragment), 18, "<!--EndFragment-->") != 0) std::abort();
  return 0;
}
