// Reads any bytes as HTML and writes what it read: no step may crash, and
// the writer's output must read back to the same lines and text (a pre
// holds no no-break blank, so those may come back as blanks).
#include "platform/ter32/model/html_reader.h"
#include "platform/ter32/model/html_writer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

std::u16string text_of(const ter::Document& doc) {
  std::u16string text = doc.text(ter::Pos{}, doc.end());
  std::replace(text.begin(), text.end(), char16_t(0xA0), u' ');
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 64 * 1024) return 0;
  ter::Document doc;
  if (!ter::read_html(std::string_view(reinterpret_cast<const char*>(data), size), doc).ok) return 0;
  ter::Document again;
  if (!ter::read_html(ter::write_html(doc), again).ok) abort();
  if (again.line_count() != doc.line_count() || text_of(again) != text_of(doc)) abort();
  return 0;
}
