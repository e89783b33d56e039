// The print header: split before it is made plain, markup in a value kept
// as text, one style attribute on the table.
#include <gtest/gtest.h>

#include <string>

#include "ombrel/print_header.h"

namespace Ombrel {
namespace {

std::string U8(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

std::string Rows(const TPrintHeader& header) {
  std::string out;
  for (const THeaderRow& row : header.Rows) out += "[" + U8(row.Name) + "|" + U8(row.Value) + "]";
  return out;
}

TEST(PrintHeader, SplitsTheHostsTextBeforeMakingItPlain) {
  struct Row {
    const char16_t* header;
    const char* title;
    const char* rows;
  } rows[] = {
      {u"Greetings<BR><BR>From:\tAnn <a@example.com><BR>To: Bob", "Greetings", "[From:|Ann][To:|Bob]"},
      // A cleaner's lower-case tags and line breaks.
      {u"Greetings<br>\r\n<br>\r\nFrom: Ann &lt;a@example.com&gt;<br>\r\nDate:\t\t1 Jan", "Greetings",
       "[From:|Ann &lt;a@example.com&gt;][Date:|1 Jan]"},
      // Markup in a value is text on the page, not a tag.
      {u"S<BR><BR>Subject: <b>bold</b> &lt;script&gt;<BR>X-Note: a & b", "S",
       "[Subject:|bold &lt;script&gt;][X-Note:|a &amp; b]"},
      {u"From: Ann<BR>To: Bob", "", "[From:|Ann][To:|Bob]"},
      {u"<BR><BR>From: Ann", "", "[From:|Ann]"},
      {u"\tNo colon here<BR>Time: 10:30", "", "[No colon here|][Time:|10:30]"},
      {u"", "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(U8(row.header));
    TPrintHeader header = SplitPrintHeader(row.header);
    EXPECT_EQ(U8(header.Title), row.title);
    EXPECT_EQ(Rows(header), row.rows);
  }
}

TEST(PrintHeader, TableHasOneStyleAttributeWithTheFont) {
  const std::u16string html =
      HeaderTableHtml({{u"From:", u"Ann &amp; Bob"}}, u"style=\"font-family:Tahoma; font-size:10pt; %s\"");
  const std::string text = U8(html);
  EXPECT_EQ(text.rfind("<table style=\"border:0; border-collapse:collapse; font-family:Tahoma; font-size:10pt; "
                       "line-height:120%\">",
                       0),
            0u)
      << text;
  const std::string table_tag = text.substr(0, text.find('>') + 1);
  EXPECT_EQ(table_tag.find("style="), table_tag.rfind("style=")) << table_tag;
  EXPECT_NE(text.find("<td nowrap valign=\"top\" style=\"margin:0; padding:0\">From:&nbsp;&nbsp;</td>"),
            std::string::npos);
  EXPECT_NE(text.find(">Ann &amp; Bob</td>"), std::string::npos);
  EXPECT_NE(text.find("</table><hr size=\"1\" style=\"margin-bottom:4px\">"), std::string::npos);
}

TEST(PrintHeader, PlainTextDecodesEntitiesAndDropsTags) {
  EXPECT_EQ(PlainText(u"a<i>b</i>&amp;&#65;&#x42;&lt;&unknown;&"), u"ab&AB<&unknown;&");
  EXPECT_EQ(PlainText(u"cut <unclosed"), u"cut ");
}

}  // namespace
}  // namespace Ombrel
