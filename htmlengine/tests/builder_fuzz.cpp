// Random bytes as an HTML document and as a text document: tokenized,
// built and laid out at a random width with the fake fonts, painted and
// asked for the selected text. Nothing may fail.
#include <cstddef>
#include <cstdint>
#include <string>

#include "htmlengine/html_builder.h"
#include "htmlengine/tests/builder_fixture.h"

using namespace htmlengine;
using namespace htmlengine::testing;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 1 || size > 200000) return 0;
  const int32_t width = 50 + data[0] * 4;
  std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  for (bool html : {true, false}) {
    BuilderFixture f;
    if (html) f.Html(text);
    else f.Text(text);
    f.Layout(width);
    f.Draw({0, 0, width, 2000});
    f.doc.SelB = 0;
    f.doc.SelE = 1 << 20;
    char16_t buffer[256];
    f.doc.GetSelTextBuf(buffer, 256);
  }
  return 0;
}
