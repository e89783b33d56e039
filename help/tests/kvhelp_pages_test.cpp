// Link targets of help pages and the HTML export's page copy.
#include <gtest/gtest.h>

#include <cstring>

#include "help/kvhelp_link.h"
#include "help/kvhelp_records.h"
#include "help/kvhelp_page_copy.h"

namespace {

// Plain calls, with no help window, check four steps: sorting a link into jump, popup, shell or
// ignore, gathering a page's keywords from the index, copying a saved page with those keywords in
// a comment, and judging a file name. The joined string from kvhelp_page_keywords has the form
// that kvhelp_copy_page takes as its second argument. The keyword tests share a list that is set
// up and freed around each one.
TEST(HelpLinks, RoutingByTarget) {
  struct Case {
    std::string text;
    kvhelp_link_kind kind;
    std::string target;
  } cases[] = {
      {"<a href=\"JUMP:setup\">", kvhelp_link_kind::jump, "setup"},
      {"JUMP:setup", kvhelp_link_kind::jump, "setup"},
      {"jump:setup", kvhelp_link_kind::jump, "setup"},
      {"HREF=http://x", kvhelp_link_kind::shell, "http://x"},
      {"mailto:a@b", kvhelp_link_kind::shell, "mailto:a@b"},
      {"https://x", kvhelp_link_kind::ignore, ""},
      {"POPUP:setup", kvhelp_link_kind::popup, "setup"},
      {"a href=\"POPUP:x\" href=\"JUMP:y\"", kvhelp_link_kind::popup, "x"},
      {"href=\"JUMP:open", kvhelp_link_kind::jump, "open"},
      {"file:c:\\x", kvhelp_link_kind::ignore, ""},
  };
  for (const Case& c : cases) {
    kvhelp_link link = kvhelp_parse_link(c.text.c_str());
    EXPECT_EQ(link.kind, c.kind) << c.text;
    EXPECT_EQ(link.target, c.target) << c.text;
  }
  EXPECT_EQ(kvhelp_parse_link(nullptr).kind, kvhelp_link_kind::ignore);
}

TEST(HelpLinks, LongHrefIsCutAt1023) {
  // The five characters of "JUMP:" count towards the limit: 1100 are cut to 1023, which leaves
  // 1018 for the topic.
  std::string value = "JUMP:" + std::string(1095, 't');
  kvhelp_link link = kvhelp_parse_link(("href=\"" + value + "\"").c_str());
  EXPECT_EQ(link.target.size(), 1023u - 5);
  kvhelp_link bare = kvhelp_parse_link(value.c_str());
  EXPECT_EQ(bare.target.size(), 1023u - 5);
}

TEST(HelpLinks, QueryAnswersZeroForWebAndMail) {
  EXPECT_EQ(kvhelp_link_query(nullptr), 0);
  // Case does not matter and the colon is enough, so "http:x" counts; "https" does not.
  for (const char* text : {"HTTP://x", "http:x", "MAILTO:a", "Mailto:b"}) EXPECT_EQ(kvhelp_link_query(text), 0) << text;
  for (const char* text : {"https://x", "JUMP:setup", "", "POPUP:a"}) EXPECT_EQ(kvhelp_link_query(text), 1) << text;
}

// The zeroed entry keeps its last text byte as the terminator, and unused ids stay 0. Callers pass
// no more ids than page_ids holds.
kvhelp_index_entry entry(const char* text, std::initializer_list<int32_t> ids) {
  kvhelp_index_entry e{};
  std::strncpy(e.text, text, sizeof e.text - 1);
  int i = 0;
  for (int32_t id : ids) e.page_ids[i++] = id;
  return e;
}

class Keywords : public testing::Test {
 protected:
  // Entries are copied into the list, which is what lets add take a temporary.
  void SetUp() override { list_init(&index_, sizeof(kvhelp_index_entry), LIST_MODE_COPY, 0); }
  void TearDown() override { list_free_all(&index_); }
  void add(const kvhelp_index_entry& e) { list_append(&index_, &e); }
  LinkedList index_{};
};

TEST_F(Keywords, JoinedInIndexOrderWithTheModelsCountLeftOut) {
  add(entry("setup", {2}));
  add(entry("setup, disk (3)", {1, 2, 3}));
  add(entry("other", {5}));
  add(entry("twice (2)", {2, 2}));
  // Page 2 is listed twice under "twice", so the keyword comes twice. Page 4 is under none, which
  // gives an empty string.
  EXPECT_EQ(kvhelp_page_keywords(index_, 2), "setup;setup, disk;twice;twice");
  EXPECT_EQ(kvhelp_page_keywords(index_, 4), "");
}

TEST_F(Keywords, ParenthesesOfTheKeywordItselfStay) {
  add(entry("Windows (2000)", {7}));
  // Only a final number equal to the entry's id count is dropped: (3) goes because there are three
  // ids, (2000) stays.
  add(entry("Windows (2000) (3)", {7, 8, 9}));
  add(entry("Windows (2000)", {7, 8, 9}));  // a count cut off by the 79-character text is not there to strip
  EXPECT_EQ(kvhelp_page_keywords(index_, 7), "Windows (2000);Windows (2000);Windows (2000)");
}

TEST_F(Keywords, AllThirtyTwoIdsAreSearched) {
  kvhelp_index_entry full = entry("full (32)", {});
  // Id 32 lands in the last slot, so a search that stops one short would find nothing.
  for (int i = 0; i < KVHELP_INDEX_IDS; ++i) full.page_ids[i] = i + 1;
  add(full);
  EXPECT_EQ(kvhelp_page_keywords(index_, 32), "full");
}

TEST(PageCopy, CommentAfterBareBodyOnly) {
  const std::string comment = "\r\n<!-- kvhindex=\"k\" -->";
  std::string long_tag = "<img src=\"" + std::string(2000, 'a') + "\">";
  // Longer than a tag name check needs, and still not a bare "<body>", so it is copied without a
  // comment.
  std::string long_body_like = "<body" + std::string(1500, ' ') + ">";
  // Only the exact tag, in either case, gets the comment; attributes rule it out. The case with a
  // zero byte gives its length, as a plain literal would end there.
  struct Case {
    std::string saved, expected;
  } cases[] = {
      {"<html><BODY>x</BODY></html>", "<html><BODY>" + comment + "x</BODY></html>"},
      {"<body class=\"x\">y", "<body class=\"x\">y"},
      {"<p>" + long_tag + "</p>", "<p>" + long_tag + "</p>"},
      {long_body_like + "z", long_body_like + "z"},
      {"<body>a<img src=\"tail", "<body>" + comment + "a<img src=\"tail"},
      {"a > b <bod>", "a > b <bod>"},
      {std::string("<body>\0x", 8), "<body>" + comment + std::string("\0x", 2)},
  };
  for (const Case& c : cases) EXPECT_EQ(kvhelp_copy_page(c.saved, "k"), c.expected) << c.saved.substr(0, 40);
  EXPECT_EQ(kvhelp_copy_page("<body>x", ""), "<body>x") << "no keywords, no comment";
}

TEST(PageCopy, LongKeywordListsAreWrittenWhole) {
  std::string keywords(5000, 'k');
  std::string out = kvhelp_copy_page("<body>", keywords);
  // Finding the closing mark right behind all 5000 characters shows that the list was not cut.
  EXPECT_NE(out.find(keywords + "\" -->"), std::string::npos);
}

TEST(PageCopy, ExportNames) {
  // Two dots are refused anywhere in the name, so "a..b" fails while "a.b" passes.
  for (const char* bad : {"..\\x", "a/b", "c:x", "..", "a..b", "", "x\\y"})
    EXPECT_FALSE(kvhelp_export_name_safe(bad)) << bad;
  for (const char* good : {"setup", "12", "a.b", "intro-page"}) EXPECT_TRUE(kvhelp_export_name_safe(good)) << good;
}

}  // namespace
