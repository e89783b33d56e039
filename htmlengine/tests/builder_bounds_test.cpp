// Input no message needs: nesting 100,000 deep, a million attributes, a
// text run of many megabytes. Each builds, lays out and paints in bounded
// time and memory (no timing is asserted; the test's time-out is the
// bound). The full sizes run optimised in engine_bench --bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "htmlengine/builder_internal.h"
#include "htmlengine/tests/builder_fixture.h"

using namespace htmlengine;
using namespace htmlengine::testing;

namespace {

std::string Repeat(const std::string& s, int n) {
  std::string r;
  r.reserve(s.size() * static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

// The deepest line of a dump, in levels.
int DumpDepth(const std::string& dump) {
  std::istringstream in(dump);
  int deepest = 0;
  for (std::string line; std::getline(in, line);)
    deepest = std::max(deepest, static_cast<int>(line.find_first_not_of(' ') / 2));
  return deepest;
}

TEST(BuilderBounds, NestedHundredThousandDeep) {
  // Past the nesting bound list items and table rows are elements of their
  // own (siblings in the innermost list or table): those documents are
  // bounded by their element count, which the smaller count keeps quick
  // under the sanitizers.
  // clang-format off
  struct {
    const char* opener;
    int count;
  } cases[] = {
      {"<div>", 100000},    {"<blockquote>", 100000}, {"<center>", 100000},   {"<form>", 100000},
      {"<b><i>", 100000},   {"<font size=+1><span>", 100000}, {"<ul><li>", 2000}, {"<dl><dd>", 2000},
      {"<ol><li><p>", 2000}, {"<table><tr><td>", 2000},
  };
  // clang-format on
  for (const auto& c : cases) {
    BuilderFixture f;
    f.Html(Repeat(c.opener, c.count) + "deep");
    std::string dump = f.Dump();
    EXPECT_NE(dump.find("deep"), std::string::npos) << c.opener;
    // Lists and tables take two and three dump levels a level.
    EXPECT_LE(DumpDepth(dump), 3 * THtmlBuilder::kMaxNesting) << c.opener;
    EXPECT_GT(f.Layout(800), 0) << c.opener;
    f.Draw({0, 0, 800, 600});
  }
}

TEST(BuilderBounds, AMillionAttributes) {
  for (const char* tag : {"<p", "<img src=a.gif"}) {
    BuilderFixture f;
    f.Html(std::string(tag) + Repeat(" a=1", 1000000) + " id=last>x");
    EXPECT_NE(f.Dump().find("x"), std::string::npos) << tag;
    // Past the bound the attributes are read and dropped.
    EXPECT_EQ(f.doc.IDNames.Find("last"), nullptr) << tag;
    EXPECT_GT(f.Layout(800), 0) << tag;
  }
}

TEST(BuilderBounds, LongTextRuns) {
  // The 100 MB run is measured by engine_bench --bounds (optimised).
  const std::size_t size = std::size_t{2} << 20;
  std::string words;
  words.reserve(size);
  while (words.size() < size) words += "word\xc3\xa9 ";
  struct {
    std::string html;
    int32_t codePage;
  } cases[] = {
      {"<p>" + words, 65001},
      {"<p>" + std::string(size, 'x'), 1252},
      {"<pre>" + words, 65001},
  };
  for (const auto& c : cases) {
    BuilderFixture f;
    // UTF-8 through a byte-order mark: the cut between tokens never
    // splits a character.
    f.Html((c.codePage == 65001 ? "\xef\xbb\xbf" : "") + c.html);
    auto* body = dynamic_cast<TBlock*>(f.doc.Items(0));
    ASSERT_NE(body, nullptr);
    auto* block = dynamic_cast<TBlock*>(body->MyCell->Items(0));
    ASSERT_NE(block, nullptr);
    auto* text = dynamic_cast<TSection*>(block->MyCell->Items(0));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Buff.find(u'\ufffd'), std::u16string::npos);
    if (c.codePage == 65001) EXPECT_EQ(text->Buff.substr(0, 12), u"word\u00e9 word\u00e9 ");
    EXPECT_GT(f.Layout(800), 0);
    f.Draw({0, 0, 800, 600});
  }
}

}  // namespace
