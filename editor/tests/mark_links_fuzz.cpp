// Link marking and paragraph reflow over arbitrary lines: no crash, no
// endless loop, every link inside its line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/link_marking.h"
#include "editor/reflow_paste.h"
#include "editor/tests/text_model.h"

// Takes the first two bytes as wrap width and caret line and the rest as text, splits it at line
// feeds, then drives link search, marking, reflow and quoted pasting. A wrong link range traps so
// the fuzzer reports it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int width = data[0];
  const int caret = data[1];
  std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
  std::vector<std::string> lines;
  size_t at = 0;
  // Using <= yields the last piece even when empty: "a\n" gives "a" and "", and empty text gives
  // one line, so the modulo below never divides by zero.
  while (at <= text.size()) {
    size_t lf = text.find('\n', at);
    if (lf == std::string::npos) lf = text.size();
    lines.push_back(text.substr(at, lf - at));
    at = lf + 1;
  }
  for (const std::string& line : lines) {
    size_t from = 0, start = 0, end = 0;
    while (find_next_link(line, from, &start, &end)) {
      if (start < from || end > line.size() || end <= start) __builtin_trap();
      from = end;
    }
  }
  TextModel links(lines);
  mark_links(links, TextDefaults{});
  TextModel model(lines);
  model.set_caret(caret % int(lines.size()), 0, false);
  reflow_paragraph(model, width, TextDefaults{});
  TextModel pasted;
  paste_as_quotation(pasted, text, width, TextDefaults{});
  return 0;
}
