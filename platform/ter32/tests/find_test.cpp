/*
 * Searches small documents and compares the position found with a table of expected ones. The rows
 * differ in start, direction, case matching and whole-word matching, and each search runs on the
 * same unchanged document.
 */
#include "platform/ter32/model/find.h"

#include <gtest/gtest.h>

using namespace ter;

namespace {
// Builds the document by one insertion at the start; "\r\n" in the text separates its lines.
Document lines(std::u16string_view text) {
  Document doc;
  doc.insert(Pos{0, 0}, text, CharAttr{}, 0);
  return doc;
}
}  // namespace

TEST(FindTest, ForwardAndBackwardWithOptions) {
  Document doc = lines(u"The cat sat.\r\nconcatenate CAT\r\n\r\ncat");
  // clang-format off
  struct Case {
    const char16_t* what;
    Pos from;
    bool forward, match_case, whole_word;
    bool found;
    // Compared just when found is true; rows that expect nothing leave it at its default.
    Pos at;
  } cases[] = {
      {u"cat", {0, 0}, true, false, false, true, {0, 4}},
      {u"cat", {0, 5}, true, false, false, true, {1, 3}},     // inside "concatenate"
      {u"cat", {0, 5}, true, false, true, true, {1, 12}},     // whole word: "CAT"
      {u"cat", {0, 5}, true, true, true, true, {3, 0}},       // case and word
      {u"CAT", {0, 0}, true, true, false, true, {1, 12}},
      {u"cat", {3, 1}, true, false, false, false, {}},
      {u"cat", {3, 3}, false, false, false, true, {3, 0}},    // backward from the end
      {u"cat", {3, 0}, false, false, false, true, {1, 12}},   // strictly before the start
      {u"cat", {1, 12}, false, false, false, true, {1, 3}},
      {u"cat", {1, 12}, false, false, true, true, {0, 4}},
      {u"cat", {0, 4}, false, false, false, false, {}},
      {u"sat.", {0, 0}, true, false, true, true, {0, 8}},     // punctuation ends the word
      {u"", {0, 0}, true, false, false, false, {}},
      {u"x", {99, 99}, false, false, false, false, {}},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Tested for a value before it is read, so a failed search stops here with its start position.
    auto at = find(doc, c.what, c.from, FindOptions{c.forward, c.match_case, c.whole_word});
    ASSERT_EQ(at.has_value(), c.found) << "find " << int(c.what[0]) << " from " << c.from.line << ',' << c.from.column;
    if (c.found) {
      EXPECT_EQ(*at, c.at) << c.from.line << ',' << c.from.column;
    }
  }
}

TEST(FindTest, CaseFoldingBeyondAscii) {
  Document doc = lines(u"GR\u00DCN \u0160kola \u0414\u043E\u043C");
  // Default options ignore case, so the lower-case ü finds the capital.
  EXPECT_TRUE(find(doc, u"gr\u00FCn", Pos{}, FindOptions{}).has_value());
  EXPECT_TRUE(find(doc, u"\u0161KOLA", Pos{}, FindOptions{}).has_value());
  EXPECT_TRUE(find(doc, u"\u0434\u043E\u043C", Pos{}, FindOptions{true, false, true}).has_value());
  // The second option asks for matching case, and the same word is no longer found.
  EXPECT_FALSE(find(doc, u"gr\u00FCn", Pos{}, FindOptions{true, true, false}).has_value());
}
