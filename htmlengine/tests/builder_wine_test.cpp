// The whole parse under Wine with the GDI fonts: the fuzz seeds, the mail
// fixtures, the generated corpus and the hostile shapes build, lay out and
// paint without a failure (the test's time-out is the time bound).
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

void BuildAll(const std::string& text, bool html, const std::string& name) {
  BuilderFixture f;
  if (html) f.Html(text);
  else f.Text(text);
  EXPECT_GT(f.Layout(800), 0) << name;
  f.Draw({0, 0, 800, 600});
  f.doc.SelB = 0;
  f.doc.SelE = 1 << 20;
  char16_t buffer[256];
  f.doc.GetSelTextBuf(buffer, 256);
}

std::string Repeat(const std::string& s, std::size_t n) {
  std::string r;
  r.reserve(s.size() * n);
  for (std::size_t i = 0; i < n; ++i) r += s;
  return r;
}

TEST(BuilderWine, HostileCorpus) {
  int files = 0;
  for (const char* folder : {"builder_fuzz", "mail"}) {
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(SUITE_TEST_DATA) / folder)) {
      std::ifstream in(e.path(), std::ios::binary);
      std::ostringstream s;
      s << in.rdbuf();
      BuildAll(s.str(), true, e.path().filename().string());
      BuildAll(s.str(), false, e.path().filename().string());
      ++files;
    }
  }
  EXPECT_GE(files, 7);
  for (const std::string& doc : MailCorpus()) BuildAll(doc, true, "generated mail");
}

TEST(BuilderWine, BoundedShapes) {
  BuildAll(Repeat("<div>", 100000) + "deep", true, "nested divisions");
  BuildAll(Repeat("<blockquote><b>", 100000) + "deep", true, "nested quotes");
  BuildAll(Repeat("<table><tr><td>", 2000) + "deep", true, "nested tables");
  BuildAll("<p" + Repeat(" a=1", 1000000) + ">x", true, "a million attributes");
  BuildAll("<p>" + Repeat("word ", 1u << 20), true, "a 5 MB text run");
  BuildAll("<table><col span=100><tr>" + Repeat("<td rowspan=2000000000 colspan=99999>x", 50) + "</table>", true,
           "hostile spans");
}

}  // namespace
