// The tokenizer over arbitrary documents, handed over or read in place
// (and then never changed): every token with the content readers as the
// parser runs them, up to end of file or the parse error of an open
// comment.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "htmlengine/tests/token_stream.h"

using namespace htmlengine;
using namespace htmlengine::testing;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  FakeTokenizerHost host;
  // The first byte picks the code pages, whether includes run, how the
  // text is given and whether it is read as EUC-JP.
  host.innermost = (data[0] & 1) ? 65001 : 1252;
  host.document = (data[0] & 2) ? 65001 : 1252;
  host.progressStart = 75;
  if (data[0] & 4)
    host.include = [](const std::string& cmd, const std::vector<std::string>&) {
      return cmd.empty() ? std::string() : "<b title='" + cmd + "'>&#128512;</b>";
    };
  THtmlTokenizer t(host);
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string kept = text;
  if (data[0] & 8) t.SetDocumentView(text);
  else t.SetDocument(text);
  if (data[0] & 16) t.ConvertEucJp();
  TokenStream(t, true);
  // Whatever happened, reading ends at the end of the document.
  if (t.Ch() != 0 || text != kept) std::abort();
  return 0;
}
