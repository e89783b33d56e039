// Mail-like documents the project makes (mail_corpus.h) and a few written
// by hand (tests/data/mail): they build whole and lay out at two widths.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "htmlengine/tests/builder_fixture.h"
#include "htmlengine/tests/mail_corpus.h"

using namespace htmlengine;
using namespace htmlengine::testing;

namespace {

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

void BuildAndLayOut(BuilderFixture& f, const std::string& html, const std::string& name) {
  EXPECT_FALSE(f.Html(html).Ended) << name;
  int32_t wide = f.Layout(800);
  int32_t narrow = f.Layout(300);
  EXPECT_GT(wide, 0) << name;
  EXPECT_GE(narrow, wide) << name;
  f.Draw({0, 0, 800, 2000});
}

TEST(BuilderMail, GeneratedKinds) {
  struct {
    TMailKind kind;
    const char* name;
    const char* mustHold;  // a line of the dump that only this kind makes
  } cases[] = {
      {TMailKind::Newsletter, "newsletter", "'Buy now '@https://shop.example/buy"},
      {TMailKind::QuotedReply, "reply", "blockquote"},
      {TMailKind::Signature, "signature", "pre 9.8'Jane Doe  Sales '"},
      {TMailKind::Broken, "broken", "text 12'stray '"},
  };
  for (const auto& c : cases) {
    BuilderFixture f;
    BuildAndLayOut(f, MailDocument(c.kind, 20000), c.name);
    EXPECT_NE(f.Dump().find(c.mustHold), std::string::npos) << c.name;
  }
}

TEST(BuilderMail, ShapesOfTheKinds) {
  BuilderFixture news, reply;
  news.Html(MailDocument(TMailKind::Newsletter, 20000));
  reply.Html(MailDocument(TMailKind::QuotedReply, 20000));
  std::string n = news.Dump(), r = reply.Dump();
  // The outer layout table holds every article table, each with its button.
  EXPECT_EQ(Count(n, "table mt"), 1 + 2 * Count(n, "'Buy now '"));
  EXPECT_NE(n.find("table mt=0 mb=0 center"), std::string::npos);
  // Quotes nest: a blockquote inside a blockquote.
  EXPECT_NE(r.find("  blockquote"), std::string::npos);
}

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(BuilderMail, HandWrittenFixtures) {
  BuilderFixture reply, news;
  BuildAndLayOut(reply, ReadFile(std::filesystem::path(SUITE_TEST_DATA) / "mail/reply.html"), "reply.html");
  BuildAndLayOut(news, ReadFile(std::filesystem::path(SUITE_TEST_DATA) / "mail/newsletter.html"), "newsletter.html");
  std::string r = reply.Dump(), n = news.Dump();
  // The never-closed quotes still nest three deep.
  EXPECT_NE(r.find("      blockquote"), std::string::npos) << r;
  EXPECT_NE(r.find("'Oldest, never closed '"), std::string::npos) << r;
  // The price cells keep their alignment and the no-break space.
  EXPECT_NE(n.find("'49,00~\\u20ac ' right"), std::string::npos) << n;
  EXPECT_NE(news.doc.IDNames.Find("A2"), nullptr);
}

}  // namespace
