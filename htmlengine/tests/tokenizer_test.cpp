// The HTML tokenizer: token streams, input preparation, references,
// source positions, content readers, includes and progress.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "htmlengine/japanese.h"
#include "htmlengine/tokenizer.h"
#include "htmlengine/tests/token_stream.h"

using namespace htmlengine;
using namespace htmlengine::testing;

namespace {

struct StreamCase {
  const char* name;
  std::string html;
  std::string stream;
  int innermost = 1252;
  bool positions = false;
};

void RunCases(const std::vector<StreamCase>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeTokenizerHost host;
    host.innermost = c.innermost;
    EXPECT_EQ(TokenStream(c.html, host, c.positions), c.stream);
  }
}

}  // namespace

TEST(Tokenizer, InputPreparation) {
  std::string nuls = "a" + std::string(150, '\0') + "b";
  RunCases({
      // The first 100 NULs become spaces; the document ends before the 101st.
      {"150 NULs", nuls, "'a '@0,1", 1252, true},
      // The mark alone stays text; before more it goes and positions
      // still count from the file's first byte.
      {"bare BOM", "\xEF\xBB\xBF", "'\\u00ef\\u00bb\\u00bf'"},
      {"BOM", "\xEF\xBB\xBF<b>ab", "<6> 'ab'@6,7", 65001, true},
  });
  FakeTokenizerHost host;
  THtmlTokenizer t(host);
  t.SetDocument("\xEF\xBB\xBFx");
  EXPECT_TRUE(t.BOMFound);
  EXPECT_EQ(t.SourcePos, 2);
  t.SetDocument("\xEF\xBB\xBF");
  EXPECT_FALSE(t.BOMFound);
}

TEST(Tokenizer, ReadsTheCallersTextInPlaceAndNeverChangesIt) {
  // Preparation and the EUC-JP conversion work on a copy of their own; the
  // tokens are those of a document handed over.
  const std::string docs[] = {"a" + std::string(150, '\0') + "b", "\xEF\xBB\xBF<b>ab", "\x1B$B\x46\x7C\x1B(B",
                              "<b>\xC6\xFC\xCB\xDC<i>x"};
  for (const std::string& doc : docs) {
    SCOPED_TRACE(Bytes(doc));
    const std::string kept = doc;
    FakeTokenizerHost host;
    THtmlTokenizer owned(host), viewed(host);
    owned.SetDocument(doc);
    viewed.SetDocumentView(doc);
    owned.ConvertEucJp();
    viewed.ConvertEucJp();
    EXPECT_EQ(TokenStream(viewed), TokenStream(owned));
    EXPECT_EQ(doc, kept);
  }
}

TEST(Tokenizer, LineEnds) {
  // CR LF and LF CR are one line end; two LFs are two. The script reader
  // shows each line end as a token.
  RunCases({
      {"pairs", "<script>a\r\nb\n\rc\rd\ne\n\nf\r\n\r\ng</script>",
       "<153> s'a' s218 s'b' s218 s'c' s218 s'd' s218 s'e' s218 s218 s'f' s218 s218 s'g' "
       "s154'</script>'"},
      // In text a run of white space is one space; tabs are spaces.
      {"white space", "a \t\r\n\n b\tc", "'a b c'@0,1,7,8,9", 1252, true},
  });
}

TEST(Tokenizer, CommentsAndDeclarations) {
  RunCases({
      {"several in a row", "a<!--x--><!-- y --><!---->b", "'ab'"},
      {"dashes and spaces before >", "<!-- a -- >b<!-- c --!>d", "'bd'"},
      {"opening pair does not close", "<!-->a-->b", "'b'"},
      {"doctype", "<!DOCTYPE html>a", "'a'"},
      {"processing instruction", "<?xml version=\"1.0\"?>a", "<69> 'a'"},
      {"server script", "<% if a > b %>x<%%>y", "'xy'"},
      {"unterminated comment keeps the text before it", "<b>a<!-- b", "<6> 'a' !Open Comment at End of HTML File"},
      {"unterminated comment after a tag keeps the tag", "<img src=x><!-- y",
       "<56 64:src=\"x\"/0> !Open Comment at End of HTML File"},
      {"unterminated declaration", "<!DOCTYPE", "!Open Comment at End of HTML File"},
      {"ends after <!", "x<!", "'x' !Open Comment at End of HTML File"},
  });
}

TEST(Tokenizer, TagsAndNames) {
  std::string longName = "<" + std::string(300, 'x') + " src=1>z";
  RunCases({
      {"end tag", "<B>x</b>", "<6> 'x' <7>"},
      {"self-closing", "<br/>", "<14>"},
      {"heading levels", "<h2>x</H2><h7>", "<15 h2> 'x' <16 h2> <69>"},
      {"unknown and end of a tag without one", "<blink></li>", "<69> <69>"},
      {"a lone < is text", "a < b", "'a ' '<' ' b'"},
      {"</ and a digit", "</3", "'<' '3'"},
      {"long name read and dropped", longName, "<69 64:src=\"1\"/1> 'z'"},
      {"control character",
       "a\x01"
       "b",
       "'a' '?b'"},
      {"tag start", "ab<i>c", "'ab'@0,1 <8> 'c'@5", 1252, true},
  });
}

TEST(Tokenizer, Attributes) {
  RunCases({
      {"bare BORDER", "<table border>", "<75 85:border=\"\"/1>"},
      {"BORDER=0", "<table BORDER=0>", "<75 85:BORDER=\"0\"/0>"},
      {"percent unquoted", "<td width=50%>", "<77 89:width=\"50%\"/50>"},
      {"percent quoted", "<td width=\"50%\">", "<77 89:width=\"50%\"/50>"},
      {"percent before blanks", "<td width=50 %>", "<77 89:width=\"50%\"/50>"},
      {"rounding half to even", "<td width=\" 50.5 \" height='51.5'>",
       "<77 89:width=\" 50.5 \"/50 140:height=\"51.5\"/52>"},
      {"not a number", "<td width=\"abc\" height=\"\">", "<77 89:width=\"abc\"/0 140:height=\"\"/0>"},
      {"out of range", "<td width=99999999999>", "<77 89:width=\"99999999999\"/0>"},
      {"signed", "<font size=-1 color=+2>", "<116 104:size=\"-1\"/-1 118:color=\"+2\"/2>"},
      {"HREF joins a broken line, ALT keeps it", "<img src=\"a\r\nb\" alt=\"p\nq\">",
       "<56 64:src=\"ab\"/0 65:alt=\"p\\x0d\\x0aq\"/0>"},
      {"single quotes and unquoted", "<a href='x y' target=_top>", "<60 62:href=\"x y\"/0 145:target=\"_top\"/0>"},
      {"unknown attribute", "<p data-x=\"1\">", "<4 59:data-x=\"1\"/1>"},
      {"xml:lang ends the list", "<html xml:lang=\"en\" lang=x>a", "<0 59:xml=\"\"/0> 'a'"},
      {"unterminated quote", "<a title=\"x", "<60 1:title=\"x\"/0>"},
  });
}

TEST(Tokenizer, ReferencesInText) {
  RunCases({
      {"amp without ;", "a&amp b", "'a& b'"},
      {"decimal", "&#65;", "'A'"},
      {"hex without ;", "&#x41-", "'A-'"},
      {"&#x without hex", "&#xZ", "'&xZ'"},
      {"&# without digits", "&#Q", "'&Q'"},
      {"unknown name", "&nosuch; &", "'&nosuch; &'"},
      {"case-sensitive names", "&Alpha;&alpha;&apos;", "'\\u0391\\u03b1\\u2019'"},
      {"150 in the document's code page", "&#150;", "'\\u2013'"},
      {"tab and controls", "a&#9;b&#7;c&#0;", "'a b?c?'"},
      {"above the BMP", "&#128512;x", "'\\ud83d\\ude00x'@0,0,9", 1252, true},
      {"too long", "&#99999999999;", "'\\ufffd'"},
      {"surrogate code", "&#xD800;&#x110000;", "'\\ufffd\\ufffd'"},
      {"unknown name positions", "&zz;", "'&zz;'@0,1,2,3", 1252, true},
      {"eleven characters at most", "&abcdefghijklm;", "'&abcdefghijklm;'"},
  });
}

TEST(Tokenizer, ReferencesInAttributes) {
  RunCases({
      // Quoted values use the system code page, the others the innermost.
      {"quoted, code page 0", "<a title=\"&#128512;\">", "<60 1:title=\"??\"/0>", 65001},
      {"unquoted, UTF-8", "<a name=&#128512;>", "<60 63:name=\"\\xf0\\x9f\\x98\\x80\"/0>", 65001},
      {"invalid codes", "<a name=&#99999999999;&#xd800;>", "<60 63:name=\"\\xef\\xbf\\xbd\\xef\\xbf\\xbd\"/0>", 65001},
      {"named above 255 needs ;", "<a title=\"&euro x &euro;\">", "<60 1:title=\"&euro x \\x80\"/0>"},
      {"named Latin-1 without ;", "<a title=\"&copy x\">", "<60 1:title=\"\\xa9 x\"/0>"},
      {"literal when not decoded", "<a title=\"&#Q &#xZ &zz; &\">", "<60 1:title=\"&#Q &#xZ &zz; &\"/0>"},
      {"numeric 150 is the byte", "<a title=\"&#150;&#9;&#1;\">", "<60 1:title=\"\\x96 ?\"/0>"},
  });
}

TEST(Tokenizer, ContentReaders) {
  RunCases({
      // Comments are not skipped; a tag-like text is its name, and what
      // follows it script text, line ends and all. The end tag takes up
      // to six more characters up to its ">".
      {"script", "<script type=x>a<!--b-->c<3</scriptx><b c=1>x</Script >d",
       "<153 96:type=\"x\"/0> s'a' s'<' s'!--b-->c' s'<' s'3' s69'</scriptx' s'>' s69'<b' s' c=1>x' "
       "s154'</Script >' 'd'"},
      {"script tag-like text before a line end", "<script>x=a<b\r\ny=2</script>",
       "<153> s'x=a' s69'<b' s218 s'y=2' s154'</script>'"},
      {"script end without > within six", "<script></script        >z", "<153> s154'</script      ' ' >z'"},
      // A "<" within the six ends the look: the end tag after it is found.
      {"script comparison before its end", "<script>a<b</script>z", "<153> s'a' s69'<b' s154'</script>' 'z'"},
      {"style leaves > current", "<style>a</style>", "<183> '>a' <184>"},
      {"textarea", "<textarea>a&amp;b\r\n<b>x<!-- c -->\x02</TEXTAREA >y",
       "<106> t'a' t69'&' t'b' t218 t69'<b' t'>x' t67'?' t107 'y'"},
      {"textarea runs of 100", "<textarea>" + std::string(150, 'x'),
       "<106> t'" + std::string(100, 'x') + "' t'" + std::string(50, 'x') + "'"},
  });
}

TEST(Tokenizer, SourcePositionsOfMultibyteText) {
  // A four-byte UTF-8 character maps both units to its lead byte.
  RunCases({
      {"UTF-8",
       "a\xF0\x9F\x98\x80\xC3\xA9"
       "b",
       "'a\\ud83d\\ude00\\u00e9b'@0,1,1,5,7", 65001, true},
      {"reference between text", "x&lt;y", "'x<y'@0,1,5", 1252, true},
  });
}

TEST(Tokenizer, IdsIncludesAndProgress) {
  FakeTokenizerHost host;
  THtmlTokenizer t(host);
  t.SetDocument("<p id=\"Top\"><a id=\"\" name=x>");
  TokenStream(t);
  ASSERT_EQ(host.ids.size(), 1u);
  EXPECT_EQ(host.ids[0].first, "Top");
  EXPECT_EQ(host.ids[0].second, 11);  // read up to the ">"

  // Include text is read in place of the comment and does not advance the
  // source position; includes inside it are run too.
  std::vector<std::string> commands;
  host.include = [&](const std::string& cmd, const std::vector<std::string>& params) {
    std::string line = cmd;
    for (const auto& p : params) line += " " + p;
    commands.push_back(line);
    return cmd == "outer" ? std::string("<b>in<!--#inner-->x</b>") : std::string("!");
  };
  EXPECT_EQ(TokenStream("a<!--#outer file=\"x&amp;y\" n=2 bare-->z", host, true),
            "'a'@0 <6> 'in!x'@37,37,37,37 <7> 'z'@38");
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0], "outer file=x&y n=2 bare=");
  EXPECT_EQ(commands[1], "inner");

  // Progress at every 4,096 bytes read, from the progress start.
  host.include = nullptr;
  host.progressStart = 75;
  std::string doc(10000, 'a');
  t.SetDocument(doc);
  TokenStream(t);
  EXPECT_EQ(host.progress, (std::vector<int>{75 * 4096 / 10000, 75 * 8192 / 10000}));
}

TEST(Tokenizer, CountsLinkTagsAsItReadsThem) {
  // A tags with an HREF; A end tags, NAME anchors and text that only looks
  // like a link do not count, and a new document starts from none.
  FakeTokenizerHost host;
  THtmlTokenizer t(host);
  for (int round = 0; round < 2; ++round) {
    t.SetDocument("<p id=a><a href=\"u\">l</a><a name=n>&lt;a href=x&gt;<A HREF=v><a>");
    TokenStream(t);
    EXPECT_EQ(t.LinkTags, 2);
  }
  t.SetDocument("<a href=x>y<!--");
  EXPECT_EQ(TokenStream(t), "<60 62:href=\"x\"/0> 'y' !Open Comment at End of HTML File");
  EXPECT_EQ(t.LinkTags, 1);
}

TEST(Tokenizer, JapaneseConversions) {
  // JIS X 0208 46 7C 4B 5C in both encodings gives Shift-JIS 93 FA 96 7B.
  EXPECT_EQ(ReadHTML::Iso2022JpToShiftJis("a\x1B$B\x46\x7C\x4B\x5C\x1B(Bb"),
            "a\x93\xFA\x96\x7B"
            "b");
  EXPECT_EQ(ReadHTML::Iso2022JpToShiftJis("\x1B$@\x5F\x21\x7E\x60\x1B(J\xC1"),
            "\xE0\x40\xEF\xDE"
            "A");  // rows past 0x5E; single bytes keep 7 bits
  std::string euc = "x\xC6\xFC\xCB\xDC\x8E y";
  ReadHTML::EucJpToShiftJis(euc);
  EXPECT_EQ(euc, "x\x93\xFA\x96\x7B\x8E y");

  struct Row {
    const char* name;
    std::string doc;
    bool converted;
  } rows[] = {
      {"ESC $ B then ESC ( B", "\x1B$B\x46\x7C\x1B(B", true},
      {"ESC $ @ then ESC ( J", "\x1B$@\x46\x7C\x1B(J", true},
      {"no way back", "\x1B$B\x46\x7C", false},
      {"back only before", "\x1B(B\x1B$B\x46\x7C", false},
      {"after the later of the two", "\x1B$@\x1B(B\x1B$B\x46\x7C", false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(ReadHTML::HasIso2022JpEscapes(r.doc), r.converted);
  }

  // In the tokenizer: converted at preparation, or from EUC-JP on demand
  // with the read offset kept.
  FakeTokenizerHost host;
  THtmlTokenizer t(host);
  t.SetDocument("\x1B$B\x46\x7C\x1B(B");
  EXPECT_TRUE(t.JapaneseConverted);
  t.SetDocument("<b>\xC6\xFC\xCB\xDC");
  t.Start();
  t.Next();
  t.ConvertEucJp();
  t.ConvertEucJp();  // once per document
  t.Next();
  EXPECT_EQ(t.Token.Count(), 4);
  EXPECT_EQ(t.Token.Chars()[0], u'\x201C');  // 0x93 in code page 1252
  EXPECT_EQ(t.Token.Indices()[0], 3);
}
