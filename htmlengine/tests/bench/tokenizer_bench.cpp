// Tokenizing mail-like HTML (tables, inline styles, entities, long
// paragraphs) of 5 KB to 1 MB; gumbo parses the same documents as the peer.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "htmlengine/tests/bench/bench_random.h"
#include "htmlengine/tokenizer.h"

#ifdef SUITE_HAVE_GUMBO
#include <gumbo.h>
#endif

using namespace htmlengine;
using htmlengine::testing::Lcg;

namespace {

// Eighteen words, the bound in each r.Next(18). Two have letters outside ASCII, so the tokenizer
// also meets bytes above 127.
const char* const kWords[] = {"the",       "meeting", "invoice",  "attached", "please", "regards",
                              "quarterly", "report",  "schedule", "tomorrow", "client", "delivery",
                              "München",   "café",    "numbers",  "and",      "of",     "to"};

std::string Paragraph(Lcg& r, int words) {
  std::string p;
  for (int i = 0; i < words; ++i) {
    if (i) p += r.Next(12) == 0 ? ",\r\n" : " ";
    // Cases 0 to 5 come up once in 40 words each, so about 34 of 40 words are plain text and the
    // rest are entities or inline tags.
    switch (r.Next(40)) {
      case 0: p += "&nbsp;"; break;
      case 1: p += "&amp;"; break;
      case 2: p += "&#8211;"; break;
      case 3: p += "<b>" + std::string(kWords[r.Next(18)]) + "</b>"; break;
      case 4:
        // One link brings together a quoted value with an entity inside it and an unquoted
        // attribute.
        p +=
            "<a href=\"https://example.com/p?id=" + std::to_string(r.Next(99999)) + "&amp;s=1\" target=_blank>link</a>";
        break;
      case 5:
        p += "<span style=\"color:#336699;font-weight:bold\">" + std::string(kWords[r.Next(18)]) + "</span>";
        break;
      default: p += kWords[r.Next(18)];
    }
  }
  return p;
}

// A message of about the given size, built the same way every run.
std::string MailHtml(std::size_t size) {
  // The size is the seed, so a given size yields the same document in BM_Tokenizer and BM_Gumbo,
  // while different sizes get different text.
  Lcg r{static_cast<uint32_t>(size)};
  std::string s =
      "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n<html><head>\r\n"
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\r\n"
      "<style type=\"text/css\">p { margin: 0 } td { font-family: Arial }</style>\r\n"
      "</head><body bgcolor=\"#ffffff\" style=\"font: 10pt Arial, sans-serif\">\r\n";
  // Whole pieces are added until the size is reached, so the result is longer than asked for by
  // part of the last piece and the closing tags.
  while (s.size() < size) {
    // One draw in four gives a table, one a quoted block, and the remaining two a long paragraph.
    switch (r.Next(4)) {
      case 0: {
        s += "<table border=0 cellpadding=\"2\" cellspacing=0 width=\"100%\" "
             "style=\"border-collapse:collapse\">\r\n";
        // 3 to 10 rows, each with four cells of 1 to 6 words, which makes this the part richest in
        // tags.
        int rows = 3 + r.Next(8);
        for (int i = 0; i < rows; ++i) {
          s += "<tr>";
          for (int j = 0; j < 4; ++j)
            s += "<td valign=top width=25% style=\"border:1px solid #cccccc;padding:2px 4px\">" +
                 Paragraph(r, 1 + r.Next(6)) + "</td>";
          s += "</tr>\r\n";
        }
        s += "</table>\r\n";
        break;
      }
      case 1:
        s += "<!-- quoted part -->\r\n<blockquote style=\"margin:0 0 0 .8ex;border-left:1px #ccc solid\">"
             "<div><font face=\"Courier New\" size=2>" +
             Paragraph(r, 40) + "</font></div></blockquote>\r\n";
        break;
      default: s += "<p class=MsoNormal style=\"margin-bottom:12pt\">" + Paragraph(r, 60 + r.Next(200)) + "</p>\r\n";
    }
  }
  return s + "</body></html>\r\n";
}

// Both answers are 1252, the charset named in the meta tag that MailHtml writes.
class BenchHost : public TTokenizerHost {
 public:
  int32_t InnermostCodePage() override { return 1252; }
  int32_t DocumentCodePage() override { return 1252; }
};

// One tokenizer serves all iterations; SetDocument and Start put it back at the beginning of the
// text each time.
void BM_Tokenizer(benchmark::State& state) {
  std::string html = MailHtml(static_cast<std::size_t>(state.range(0)));
  BenchHost host;
  THtmlTokenizer t(host);
  int64_t tokens = 0;
  for (auto _ : state) {
    t.SetDocument(html);
    t.Start();
    // Next must run once before Sy is tested, as Start alone is not relied on to deliver a token.
    // The end symbol stops the loop and is not counted.
    for (t.Next(); t.Sy != EofSy; t.Next()) ++tokens;
    benchmark::DoNotOptimize(t.Token.Count());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(html.size()));
  // The count has grown over all iterations, so it is divided by them to give the tokens of one
  // document.
  state.counters["tokens"] = static_cast<double>(tokens) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Tokenizer)->Arg(5 << 10)->Arg(50 << 10)->Arg(500 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

#ifdef SUITE_HAVE_GUMBO
// Gumbo builds a whole tree, and both building and freeing it are timed, whereas BM_Tokenizer only
// steps through tokens. The byte rates are for the same text but not for the same work.
void BM_Gumbo(benchmark::State& state) {
  std::string html = MailHtml(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    GumboOutput* out = gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size());
    benchmark::DoNotOptimize(out->root);
    gumbo_destroy_output(&kGumboDefaultOptions, out);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(html.size()));
}
BENCHMARK(BM_Gumbo)->Arg(5 << 10)->Arg(50 << 10)->Arg(500 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace

BENCHMARK_MAIN();
