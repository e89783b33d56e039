// Style sheets and style attributes from arbitrary bytes: the first byte
// picks the entry point and the base, the rest is the text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "htmlengine/prop_stack.h"
#include "htmlengine/style_list.h"
#include "htmlengine/style_pars.h"
#include "htmlengine/style_props.h"

using namespace htmlengine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  uint8_t mode = data[0];
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  if (mode & 1) {
    TProperties p;
    StylePars::ParseStyleAttribute(text, p);
    return 0;
  }
  static const char* const kBases[] = {"", "http://host/dir/", "c:\\sheets\\", "file:///c|/x/"};
  bool hover = false;
  TStyleList styles(&hover);
  // The default sheet costs more than most inputs: only some runs get it.
  if (mode & 16) styles.Initialize("Arial", "Courier New", 10, 5, 1, true, 0xFF, 0xFF00, 0xFF0000, 0, 12);
  std::size_t pos = 0;
  auto reader = [&]() -> char { return pos < text.size() ? text[pos++] : '\0'; };
  char ch = reader();
  StylePars::ParseStyleText(styles, ch, reader, (mode & 2) != 0, kBases[(mode >> 2) & 3]);

  // Run the cascade over what was read, for a small element path.
  TPropStack stack;
  auto& def = stack.Push(std::make_unique<TProperties>());
  if (styles.DefProp) def.CopyFrom(*styles.DefProp);
  const char* const tags[] = {"div", "p", "a"};
  for (int i = 0; i < 3; ++i) {
    auto& e = stack.Push(std::make_unique<TProperties>());
    e.Inherit(tags[i], stack[stack.Count() - 2]);
    e.ApplyStyleRules(styles, stack, tags[i], nullptr, nullptr, i == 2 ? "link" : "", i == 0 ? "main" : "",
                      i == 1 ? "a.b" : "x");
    TMarginArray m{};
    int autos;
    StyleUn::ConvertMargins(e.GetBoxArray(), 500, 400, 16, 8, m, autos);
  }
  return 0;
}
