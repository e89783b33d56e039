/*
 * Generates mail-like HTML from a seeded random source, so that equal arguments give equal text. A
 * Writer owns both the generator and the growing output string; MailDocument writes the page
 * opening, appends parts of one kind until the string reaches the requested size, then closes the
 * page. MailCorpus runs that over every pairing of four sizes and four kinds, each with its own
 * seed. The order of random draws is shared state: one draw more or less in any helper changes all
 * the text after it.
 */
#include "htmlengine/tests/mail_corpus.h"

#include "htmlengine/tests/bench/bench_random.h"

namespace htmlengine::testing {
namespace {

// clang-format off
const char* const kWords[] = {"the",     "meeting", "invoice", "attached", "please",   "regards", "quarterly",
                              "report",  "offer",   "today",   "tomorrow", "client",   "delivery", "M\xc3\xbcnchen",
                              "caf\xc3\xa9", "numbers", "and",  "of",       "to",       "your",    "account"};
// clang-format on
constexpr unsigned kWordCount = sizeof(kWords) / sizeof(kWords[0]);

class Writer {
 public:
  explicit Writer(unsigned seed) { r_.s = seed; }
  std::string out;

  // A separator is drawn before each word but the first. Draws 0 to 6 out of 30 add an entity or a
  // marked-up word, the rest a plain word; the entity cases take the place of a word, so n counts
  // items rather than dictionary words.
  void Words(int n) {
    for (int i = 0; i < n; ++i) {
      if (i) out += r_.Next(15) == 0 ? ",\r\n" : " ";
      switch (r_.Next(30)) {
        case 0: out += "&nbsp;"; break;
        case 1: out += "&amp;"; break;
        case 2: out += "&#8211;"; break;
        case 3: out += "<b>" + Word() + "</b>"; break;
        case 4:
          out +=
              "<a href=\"https://shop.example/p?id=" + std::to_string(r_.Next(99999)) + "&amp;u=7\">" + Word() + "</a>";
          break;
        case 5: out += "<span style=\"color:#336699;font-weight:bold\">" + Word() + "</span>"; break;
        case 6: out += "<font face=\"Arial, Helvetica\" size=2 color=#cc0000>" + Word() + "</font>"; break;
        default: out += Word();
      }
    }
  }
  std::string Word() { return kWords[r_.Next(kWordCount)]; }
  unsigned Next(unsigned n) { return r_.Next(n); }

  // One newsletter article: a layout table of picture, headline and text.
  void Article() {
    out +=
        "<table width=\"100%\" cellpadding=\"8\" cellspacing=\"0\" border=\"0\" bgcolor=\"#f4f4f4\"><tr>"
        "<td width=\"120\" valign=\"top\"><img src=\"cid:img" +
        std::to_string(Next(1000)) +
        "\" width=\"120\" height=\"90\" alt=\"\"></td><td valign=\"top\">"
        "<h2 style=\"font-family:Arial;margin:0\">";
    // Words appends to the same string, so the headline and text must be written between the
    // literals that open and close their tags.
    Words(5);
    out += "</h2><p style=\"font-size:13px\">";
    Words(60);
    out +=
        "</p><table cellpadding=4><tr><td bgcolor=#0066cc><a href=\"https://shop.example/buy\" "
        "style=\"color:#ffffff;text-decoration:none\">Buy now</a></td></tr></table></td></tr></table>\r\n";
  }

  // Recursion nests the quotes: depth n gives n blockquotes and n + 1 paragraphs. Quote(2) writes
  // a paragraph, then a blockquote holding a paragraph and a second blockquote with the last
  // paragraph.
  void Quote(int depth) {
    out += "<p>";
    Words(30);
    out += "</p>\r\n";
    if (depth == 0) return;
    out += "<div>On Monday, " + Word() +
           " wrote:</div>\r\n<blockquote type=\"cite\" style=\"border-left:2px solid "
           "#1010ff;margin-left:5px;padding-left:5px\">";
    // The inner level has to be complete before the end tag below is added, which keeps the
    // nesting balanced.
    Quote(depth - 1);
    out += "</blockquote>\r\n";
  }

 private:
  Lcg r_;
};

}  // namespace

std::string MailDocument(TMailKind kind, std::size_t bytes, unsigned seed) {
  Writer w(seed);
  // An alias of the writer's own string: text added here and text added by the writer's methods
  // land in one sequence, and size() sees both.
  std::string& o = w.out;
  o = "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
      "<style>body{font-family:Arial} .small{font-size:11px;color:#666666} td p{margin:0}</style></head>"
      "<body bgcolor=\"#ffffff\" marginwidth=0 leftmargin=0>\r\n";
  switch (kind) {
    case TMailKind::Newsletter:
      o += "<center><table width=\"600\" cellpadding=\"0\" cellspacing=\"0\" border=\"0\"><tr><td>";
      while (o.size() < bytes) w.Article();
      o += "<p class=small>You receive this mail because you subscribed. <a href=\"https://shop.example/u\">"
           "Unsubscribe</a></p></td></tr></table></center>";
      break;
    case TMailKind::QuotedReply:
      while (o.size() < bytes) w.Quote(1 + static_cast<int>(w.Next(6)));
      break;
    case TMailKind::Signature:
      while (o.size() < bytes) {
        o += "<p>";
        w.Words(40);
        o += "</p><pre>-- \r\nJane Doe\t\tSales\r\nPhone +49 89 1234-" + std::to_string(w.Next(9999)) +
             "\r\n</pre><ul><li>";
        w.Words(8);
        o += "<li>";
        w.Words(8);
        o += "</ul>\r\n";
      }
      break;
    case TMailKind::Broken:
      while (o.size() < bytes) {
        // Missing end tags, misnesting, stray cells and unclosed tables.
        o += "<p><b>";
        w.Words(10);
        o += "<i>";
        w.Words(10);
        o += "</b> ";
        w.Words(5);
        o += "</i><table><td>";
        w.Words(6);
        o += "<td><ul><li>";
        w.Words(6);
        o += "<tr>stray <td colspan=3>";
        w.Words(4);
        o += "</p><font size=+1><div align=center>";
        w.Words(12);
        o += "</font></span></table></div>\r\n";
      }
      break;
  }
  o += "</body></html>\r\n";
  return o;
}

std::vector<std::string> MailCorpus() {
  std::vector<std::string> corpus;
  unsigned seed = 1;
  // Seeds run from 1 to 16 with the kinds as the inner loop: the 20000 byte QuotedReply gets seed
  // 6. A size or kind put in the middle shifts the seeds of all documents after it.
  for (std::size_t size : {5000u, 20000u, 60000u, 200000u})
    for (TMailKind kind : {TMailKind::Newsletter, TMailKind::QuotedReply, TMailKind::Signature, TMailKind::Broken})
      corpus.push_back(MailDocument(kind, size, seed++));
  return corpus;
}

}  // namespace htmlengine::testing
