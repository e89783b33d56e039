/*
 * Tests the RTF reader and writer against the document model. The read tests turn literal strings
 * or stored files into a Document and check its lines, formats, cells and objects, taking the
 * status from read_rtf itself where bad input is the point. The round-trip tests write a document,
 * read the result and compare the two dumps; several also write once more and demand identical
 * text. everything() supplies the rich document that three of them share, so a change to its lines
 * also moves the positions those tests use.
 */
#include "platform/ter32/model/rtf_reader.h"
#include "platform/ter32/model/rtf_writer.h"
#include "platform/ter32/tests/doc_dump.h"

#include <gtest/gtest.h>

using namespace ter;

namespace {

// A character holds only a font id, which the document resolves. at() throws on a column past the
// end of the line, so a line read too short fails the test instead of reading stray memory.
const Font& font_at(const Document& doc, int32_t line, size_t column) {
  return doc.font(doc.line(line).attrs.at(column).font);
}

// A document holding every kind of thing the model knows.
Document everything() {
  Document doc;
  Font title;
  title.face = u"Times New Roman";
  title.half_points = 32;
  title.style = kStyleBold | kStyleItalic | kStyleUnderline;
  title.colour = 0x0000FF;
  title.background = 0xFFFFFF;
  Font quote;
  quote.face = u"Courier New";
  quote.colour = 0x80;
  // SelectionCopyAndReinsert recognises the quotation font by this tag after the text has moved to
  // another document.
  quote.tag = 4660;
  Font linkish;
  linkish.style = kStyleLink | kStyleUnderline;
  linkish.colour = 0x800000;
  uint32_t t = doc.font_id(title), q = doc.font_id(quote), l = doc.font_id(linkish);
  doc.font_id(Font{u"Unused face", 18});  // kept though no text uses it
  ParaFormat centred;
  centred.align = Align::centre;
  centred.space_before = 120;
  ParaFormat quoted;
  quoted.tag = 4660;
  quoted.attribute = 16;
  quoted.left_indent = 360;
  // A negative first indent makes sure that signed values are written and read with their sign.
  quoted.first_indent = -180;
  ParaFormat bullet;
  bullet.bullet = true;
  bullet.align = Align::justify;
  bullet.right_indent = 99;
  bullet.space_after = 60;
  ParaFormat tagged;
  tagged.tag = 9029;
  tagged.number = 3;
  uint32_t pc = doc.para_id(centred), pq = doc.para_id(quoted), pb = doc.para_id(bullet), pt = doc.para_id(tagged);

  // Braces and backslashes are RTF syntax, so the writer has to escape them in text.
  Pos at = doc.insert(Pos{}, u"Title {with} \\braces\\\r\n", CharAttr{t, 0, 0}, pc, false);
  // These characters need different treatment: accented and currency signs, one outside the
  // Western code pages, a control character and a tab.
  at = doc.insert(at, u"> quoted \u00E9\u20AC\u4E2D\u0001\ttab\r\n", CharAttr{q, 0, 0}, pq, false);
  at = doc.insert(at, u"see ", CharAttr{}, pb, false);
  // Quotation marks also delimit the target inside a HYPERLINK instruction, so those within it
  // must not end it early.
  uint32_t link = doc.add_link(u"http://example.org/a?b=\"c\"&d");
  at = doc.insert(at, u"the site", CharAttr{l, link, 0}, pb, false);
  at = doc.insert(at, u" now", CharAttr{}, pb, false);
  Picture by_name;
  by_name.name = u"C:\\pics\\logo.gif";
  by_name.link_name = u"12-image1\t.gif";  // a tab in a name is written as a control word
  by_name.width = 1440;
  by_name.height = 720;
  uint32_t p1 = doc.add_picture(by_name);
  Picture with_data;
  with_data.format = "png";
  // The length is given because the data holds a zero byte: built from the bare literal, the
  // string would stop after 8 of the 10 bytes.
  with_data.data = std::string("\x89PNG\r\n\x1a\n\0\xff", 10);
  uint32_t p2 = doc.add_picture(with_data, 7);
  Picture background;
  background.name = u"paper.bmp";
  doc.background_picture = doc.add_picture(background);
  Picture unplaced;
  // No object in the text refers to this picture, so it survives a round trip only if the writer
  // stores pictures apart from their places in the text.
  unplaced.name = u"imported only";
  doc.add_picture(unplaced);
  at = doc.insert(at, u"\r\n", CharAttr{}, pt, false);
  InlineObject o1;
  o1.picture = p1;
  at = doc.insert_object(at, doc.add_object(o1), t);
  InlineObject o2;
  o2.picture = p2;
  at = doc.insert_object(at, doc.add_object(o2), 0, doc.add_link(u"JUMP:pictures"));
  InlineObject object;
  object.kind = ObjectKind::object_file;
  object.number = 7;
  at = doc.insert_object(at, doc.add_object(object), 0);
  InlineObject button;
  button.kind = ObjectKind::control;
  button.number = 1200;
  button.text = u"BUTTON";
  // Braces in a caption need the same escaping as braces in text.
  button.caption = u"Press {me}";
  button.width = 1200;
  button.height = 400;
  at = doc.insert_object(at, doc.add_object(button), 0);
  InlineObject rule;
  rule.kind = ObjectKind::rule;
  rule.a = 0;
  rule.b = -100;
  rule.c = 6;
  at = doc.insert_object(at, doc.add_object(rule), 0);
  at = doc.insert(at, u"\r\n", CharAttr{}, 0, false);

  // A 2 x 2 table, the second cell holding two lines.
  uint32_t table = doc.new_table_number();
  // The table's lines are gathered here and inserted together: one for each cell and an extra one
  // for the second cell of row 0.
  std::vector<Line> rows;
  for (uint32_t r = 0; r < 2; ++r)
    for (uint32_t c = 0; c < 2; ++c) {
      Cell cell;
      cell.table = table;
      cell.row = r;
      cell.column = c;
      cell.width = 1000 + 500 * c;
      // Only the first row is shaded and bordered, so formatting that leaks into the next row
      // shows. The four sides differ in width (20 to 23) and colour (0x10203 to 0x4080C), so
      // swapped sides show as well.
      if (r == 0) {
        cell.shading = 0xDDDDDD;
        for (int s = 0; s < 4; ++s) {
          cell.border[s] = 20 + s;
          cell.border_colour[s] = 0x10203 * (s + 1);
        }
      }
      uint32_t id = doc.add_cell(cell);
      Line line;
      line.text = u"r" + std::u16string(1, char16_t(u'0' + r)) + u"c" + std::u16string(1, char16_t(u'0' + c));
      // attrs runs parallel to text, one entry per character, and has to be sized with it.
      line.attrs.assign(line.text.size(), CharAttr{c ? q : 0u, 0, 0});
      line.cell = id;
      line.para = c ? pc : 0;
      rows.push_back(line);
      // The same Line is used again with new text and attributes. Its cell id stays, and that is
      // what makes this a second line of the same cell rather than a new cell.
      if (r == 0 && c == 1) {
        line.text = u"second";
        line.attrs.assign(6, CharAttr{});
        rows.push_back(line);
      }
    }
  // at stands on the empty line left by the last break. The table goes in before it, so that the
  // document ends with an empty line outside the table.
  doc.insert_lines(at.line, rows);
  return doc;
}

}  // namespace

TEST(RtfReadTest, HelpPage) {
  // A help page arrives as the file's prologue, the page body and "}".
  Document doc = read_good_rtf(test_file("help_prologue.rtf") + test_file("help_body.rtf") + "}");
  ASSERT_EQ(doc.line_count(), 5);
  EXPECT_EQ(doc.line(0).text, u"Setting up the mail box");
  EXPECT_EQ(doc.para(doc.line(0).para).align, Align::centre);
  EXPECT_EQ(font_at(doc, 0, 0).face, u"Tahoma");
  // Sizes are in half points, so 28 is 14 points.
  EXPECT_EQ(font_at(doc, 0, 0).half_points, 28);
  EXPECT_EQ(font_at(doc, 0, 0).style, kStyleBold);
  // Red is the low byte of a colour, so 0x800000 is a dark blue and the link's 0x000080 further
  // down a dark red.
  EXPECT_EQ(font_at(doc, 0, 0).colour, 0x800000u);

  EXPECT_EQ(doc.line(1).text, u"Choose Options and then Setup.");
  EXPECT_EQ(font_at(doc, 1, 0).style, 0u);
  // Column 7 is the "O" of "Options" and column 24 the "S" of "Setup"; the link covers 24 to 28
  // and the full stop is at 29.
  EXPECT_EQ(font_at(doc, 1, 7).style, kStyleBold);
  EXPECT_EQ(font_at(doc, 1, 24).style, kStyleUnderline);
  EXPECT_EQ(font_at(doc, 1, 24).colour, 0x000080u);
  const Link* link = doc.link(doc.line(1).attrs[24].link);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->target, u"JUMP:setup");
  EXPECT_EQ(doc.line(1).attrs[29].link, 0u);  // the full stop after the field

  const Line& objects = doc.line(2);
  // An object takes one character of the text, U+FFFC, and its attribute names the object. With
  // the space between them, the two objects are at columns 0 and 2.
  EXPECT_EQ(objects.text, u"\uFFFC \uFFFC");
  EXPECT_EQ(doc.para(objects.para).left_indent, 360);
  const InlineObject* picture = doc.object(objects.attrs[0].object);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->kind, ObjectKind::picture);
  EXPECT_EQ(doc.picture(picture->picture)->name, u"setup.gif");
  const InlineObject* object = doc.object(objects.attrs[2].object);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->kind, ObjectKind::object_file);
  EXPECT_EQ(object->number, 7);

  EXPECT_EQ(doc.line(3).text, u"C:\\KORVO\\MAIL\t\u00E9t\u00E9 \u20AC");
  EXPECT_EQ(font_at(doc, 3, 0).face, u"Courier New");
  EXPECT_EQ(doc.line(4).text, u"");
}

TEST(RtfReadTest, EditorOutputWithTableAndBullet) {
  Document doc = read_good_rtf(test_file("editor_table.rtf"));
  const char16_t* texts[] = {u"Before", u"Name", u"Value", u"second", u"red", u"x", u"After item", u""};
  ASSERT_EQ(doc.line_count(), 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(doc.line(i).text, texts[i]) << i;
  EXPECT_EQ(doc.para(doc.line(0).para).space_after, 200);
  EXPECT_EQ(doc.line(0).cell, 0u);
  // RTF gives the right edge of a cell where the model keeps its width: edges at 2000 and 5000,
  // counted from 0, make widths of 2000 and 3000.
  struct Expect {
    int line;
    uint32_t row, column;
    int32_t width;
  } cells[] = {{1, 0, 0, 2000}, {2, 0, 1, 3000}, {3, 0, 1, 3000}, {4, 1, 0, 2000}, {5, 1, 1, 3000}};
  for (const auto& e : cells) {
    const Cell* c = doc.cell(doc.line(e.line).cell);
    ASSERT_NE(c, nullptr) << e.line;
    EXPECT_EQ(c->row, e.row) << e.line;
    EXPECT_EQ(c->column, e.column) << e.line;
    EXPECT_EQ(c->width, e.width) << e.line;
  }
  // A paragraph break inside a cell starts a new line with the same cell id; only the end of the
  // cell moves on to the next column.
  EXPECT_EQ(doc.line(2).cell, doc.line(3).cell);
  const Cell* first = doc.cell(doc.line(1).cell);
  EXPECT_EQ(first->shading, 0xDDDDDDu);
  for (int s = 0; s < 4; ++s) EXPECT_EQ(first->border[s], 20);
  // This cell has a border on side 0 alone, so the first cell's other borders must not carry over
  // to it.
  EXPECT_EQ(doc.cell(doc.line(2).cell)->border[0], 20);
  EXPECT_EQ(doc.cell(doc.line(2).cell)->border[1], 0);
  // A cell without shading reads as kNoColour, not as black and not as the shading of the row
  // above.
  EXPECT_EQ(doc.cell(doc.line(4).cell)->shading, kNoColour);
  EXPECT_EQ(doc.para(doc.line(1).para).align, Align::centre);
  EXPECT_EQ(font_at(doc, 4, 0).colour, 0x0000FFu);
  EXPECT_EQ(font_at(doc, 5, 0).style, kStyleItalic);
  const ParaFormat& item = doc.para(doc.line(6).para);
  EXPECT_TRUE(item.bullet);
  EXPECT_EQ(item.first_indent, -360);
  EXPECT_EQ(item.left_indent, 720);
  EXPECT_EQ(doc.line(6).cell, 0u);
  EXPECT_EQ(doc.line(7).cell, 0u);
}

TEST(RtfReadTest, UnknownWordsAndSpecialCharacters) {
  struct Case {
    const char* rtf;
    const char16_t* text;
  } cases[] = {
      {"{\\rtf1 a\\foo123 b{\\*\\unknown zzz}c}", u"abc"},
      {"{\\rtf1 {\\info{\\title T}}x{\\stylesheet{\\s1 Normal;}}y}", u"xy"},
      {"{\\rtf1 \\lquote q\\rquote \\emdash\\~\\bullet}", u"\u2018q\u2019\u2014\u00A0\u2022"},
      {"{\\rtf1\\uc2 \\u20013\\'3f\\'3fz \\u-3?}", u"\u4E2Dz \uFFFD"},
      {"{\\rtf1 \\{\\}\\\\}", u"{}\\"},
      {"{\\rtf1 a{\\*\\shppict{\\pict\\pngblip 00}}{\\nonshppict{\\pict\\wmetafile8 00}}b}", u"a\uFFFCb"},
  };
  for (const Case& c : cases) {
    Document doc = read_good_rtf(c.rtf);
    EXPECT_EQ(doc.text(Pos{}, doc.end()), c.text) << c.rtf;
  }
}

TEST(RtfReadTest, SectionsHiddenTextObjectsListsAndNestedCells) {
  // The space after a control word ends the word and is not text. The end of a group, \v0 and
  // \plain all bring text back from hidden. A nested row puts a tab between its cells but none
  // after the last, and \nestrow ends the line. The \par in \nonesttables adds nothing, since that
  // group is for readers that do not know nested tables.
  struct Case {
    const char* rtf;
    const char16_t* text;
  } cases[] = {
      {"{\\rtf1 one\\sect\\sectd two}", u"one\r\ntwo"},
      // The model has no hidden text: \v text is dropped, pictures too.
      {"{\\rtf1 a{\\v hidden}b\\v c\\v0 d\\v e\\plain f}", u"abdf"},
      {"{\\rtf1 a{\\v{\\pict\\pngblip 00}}b}", u"ab"},
      // An object shows its result; its data and class are no text.
      {"{\\rtf1 a{\\object\\objemb{\\*\\objclass Sketch}\\objw20\\objh20{\\*\\objdata 01050000}"
       "{\\result{\\pict\\wmetafile8 0100}}}b}",
       u"a\uFFFCb"},
      {"{\\rtf1 {\\object\\objlink{\\*\\objdata 0105}{\\result linked text}}}", u"linked text"},
      {"{\\rtf1 {\\object{\\objdata 0105 words}{\\objclass X}stray}x}", u"x"},
      // List text: numbers stay, as \listtext's do; a bullet paragraph
      // shows its own bullet.
      {"{\\rtf1 {\\pntext\\f0 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec{\\pntxta.}}First}", u"1.\tFirst"},
      {"{\\rtf1 {\\listtext\\pard\\plain 2.\\tab}Second}", u"2.\tSecond"},
      {"{\\rtf1 {\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}Point\\par{\\pntext\\'b7\\tab}Next}",
       u"Point\r\nNext"},
      // A nested row is a line of its outer cell, its cells apart by tabs.
      {"{\\rtf1\\trowd\\cellx1000\\cellx2000\\intbl A\\cell\\intbl x\\nestcell y\\nestcell"
       "{\\*\\nesttableprops\\trowd\\cellx500\\nestrow}{\\nonesttables\\par}\\cell\\row}",
       u"A\r\nx\ty\r\n"},
      {"{\\rtf1\\intbl p\\nestcell q\\nestcell\\nestrow r\\cell\\row}", u"p\tq\r\nr"},
  };
  for (const Case& c : cases) {
    Document doc = read_good_rtf(c.rtf);
    EXPECT_EQ(doc.text(Pos{}, doc.end()), c.text) << c.rtf;
  }
}

TEST(RtfReadTest, WordPadListsAndEmbeddedPicture) {
  Document doc = read_good_rtf(test_file("wordpad_lists.rtf"));
  // clang-format off
  struct Expect {
    const char16_t* text;
    bool bullet;
  } lines[] = {{u"Steps:", false},     {u"1.\tOpen the file.", false}, {u"2.\tSave it.", false},
               {u"First point", true}, {u"Second point", true},       {u"\uFFFC", false},
               {u"", false}};
  // clang-format on
  ASSERT_EQ(doc.line_count(), 7) << dump(doc);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(doc.line(i).text, lines[i].text) << i;
    EXPECT_EQ(doc.para(doc.line(i).para).bullet, lines[i].bullet) << i;
  }
  EXPECT_EQ(doc.para(doc.line(1).para).left_indent, 720);
  // The single entry matches the single placeholder character, and the assertion guards attrs[0]
  // on the next line.
  ASSERT_EQ(doc.line(5).attrs.size(), 1u);
  const InlineObject* object = doc.object(doc.line(5).attrs[0].object);
  ASSERT_NE(object, nullptr);
  ASSERT_EQ(object->kind, ObjectKind::picture);
  const Picture* picture = doc.picture(object->picture);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->format, "wmf");
  EXPECT_EQ(picture->data.size(), 12u);
  // 1440 twips, one inch.
  EXPECT_EQ(picture->width, 1440);
}

TEST(RtfReadTest, NestedTableSectionAndHiddenText) {
  Document doc = read_good_rtf(test_file("nested_table.rtf"));
  // clang-format off
  struct Expect {
    const char16_t* text;
    int column;  // of the outer table, -1 = outside it
  } lines[] = {{u"Before", -1},          {u"Outer one", 0}, {u"Inner a\tInner b", 1}, {u"Inner c\tInner d", 1},
               {u"", 1},                 {u"After", -1},    {u"Next section", -1},    {u"shown", -1}};
  // clang-format on
  ASSERT_EQ(doc.line_count(), 8) << dump(doc);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(doc.line(i).text, lines[i].text) << i;
    // doc.cell gives null for a line outside a table, which the next check turns into -1.
    const Cell* cell = doc.cell(doc.line(i).cell);
    EXPECT_EQ(cell ? int(cell->column) : -1, lines[i].column) << i;
    // The nested row's own widths do not replace the outer row's.
    if (cell) {
      EXPECT_EQ(cell->width, 3000) << i;
    }
  }
  // Both nested rows and the empty line after them lie in one cell of the outer table.
  EXPECT_EQ(doc.line(2).cell, doc.line(4).cell);
}

TEST(RtfReadTest, MalformedInputGivesErrorOrBestEffort) {
  struct Case {
    std::string rtf;
    // ok is false only where the input is not RTF at all, as with an empty string or plain words.
    // damaged marks input that stops too early: an open group, an unfinished escape, or a \bin
    // count larger than what is left. Surplus closing braces are no damage, since reading ends
    // with the brace that closes the document.
    bool ok, damaged;
    const char16_t* text;  // nullptr: not checked
  } cases[] = {
      {"", false, false, u""},
      {"plain words", false, false, u""},
      {"{\\rtf1 abc", true, true, u"abc"},
      {"{\\rtf1 {\\b abc", true, true, u"abc"},
      {"{\\rtf1 a}}}}b", true, false, u"a"},
      {"{\\rtf1 x\\", true, true, u"x"},
      {"{\\rtf1 x\\'", true, true, u"x"},
      {"{\\rtf1 x\\'4", true, true, u"x"},
      {"{\\rtf1\\fs99999999999999999999999 big\\li-99999999999999 x}", true, false, u"bigx"},
      {"{\\rtf1\\u99999999999 \\u-99999999999 z}", true, false, nullptr},
      {"{\\rtf1 a\\bin999999999 xx}", true, true, u"a"},
      {"{\\rtf1 a{\\pict\\bin4 }}}}}b}", true, false, u"a\uFFFCb"},  // \bin bytes are data
      {"{\\rtf1{\\*\\terpictref5}{\\*\\terbackground9}q}", true, false, u"q"},
      {"{\\rtf1{\\pict\\pngblip 0g1z}}", true, false, u"\uFFFC"},
      {"{\\rtf1\\trowd\\cellx-5 a\\cell\\row\\cell\\cell}", true, false, nullptr},
      {"{\\rtf1\\trowd\\cellx2147483647\\cellx-2147483648 a\\cell b\\cell\\row}", true, false, u"a\r\nb"},
      {"{\\rtf1\\intbl a\\par b}", true, false, u"a\r\nb"},
      {"{\\rtf1{\\field{\\*\\fldinst HYPERLINK}{\\fldrslt t}}{\\field{\\*\\fldinst INCLUDEPICTURE}}}", true, false,
       u"t\uFFFC"},
      {"{\\rtf1{\\field{\\fldrslt{\\field{\\*\\fldinst HYPERLINK \"a\"}{\\fldrslt in}}}}}", true, false, u"in"},
      {"{\\rtf1{\\fonttbl{\\f0 A}{\\f1 B;}}{\\colortbl\\red300;;}\\f7\\cf99\\cb-1 z}", true, false, u"z"},
      {"{\\rtf1{\\*\\terobj\\terkind9}{\\*\\terobj\\terkind2{\\*\\terclass B}}}", true, false, u"\uFFFC"},
  };
  // Among these cases, \bin4 takes four of the five braces as data and the fifth closes the
  // picture. The cell edges 2147483647 and -2147483648 differ by more than 32 bits can hold, so a
  // width cannot be a plain 32-bit subtraction.
  for (const Case& c : cases) {
    Document doc;
    RtfStatus status = read_rtf(c.rtf, doc);
    EXPECT_EQ(status.ok, c.ok) << c.rtf;
    EXPECT_EQ(status.damaged, c.damaged) << c.rtf;
    if (c.text) {
      EXPECT_EQ(doc.text(Pos{}, doc.end()), c.text) << c.rtf;
    }
    // Even input that is refused leaves a document with at least one line.
    EXPECT_GE(doc.line_count(), 1);
  }
}

TEST(RtfReadTest, DeepNestingDoesNotExhaustTheStack) {
  // The braces balance, so this counts as good input. Only the first and last characters are
  // checked; what becomes of the "b" at the bottom is left open.
  std::string deep = "{\\rtf1 a" + std::string(200000, '{') + "b" + std::string(200000, '}') + "c}";
  Document doc = read_good_rtf(deep);
  EXPECT_EQ(doc.line(0).text.front(), u'a');
  EXPECT_EQ(doc.line(0).text.back(), u'c');
  std::string open_only = "{\\rtf1 " + std::string(100000, '{') + "x";
  Document doc2;
  EXPECT_TRUE(read_rtf(open_only, doc2).damaged);
}

TEST(RtfRoundTripTest, WriterOutputReadsBackLosslessly) {
  Document original = everything();
  std::string rtf = write_rtf(original);
  Document back;
  RtfStatus status = read_rtf(rtf, back);
  ASSERT_TRUE(status.ok);
  EXPECT_FALSE(status.damaged);
  EXPECT_EQ(dump(back), dump(original)) << rtf;
  // Ids survive too: tables, pictures and the background.
  ASSERT_EQ(back.font_count(), original.font_count());
  // Formats are compared id by id, which covers the font no text uses and shows that numbering
  // stays put as well as content.
  for (uint32_t i = 0; i < original.font_count(); ++i) EXPECT_EQ(back.font(i), original.font(i)) << i;
  ASSERT_EQ(back.para_count(), original.para_count());
  for (uint32_t i = 0; i < original.para_count(); ++i) EXPECT_EQ(back.para(i), original.para(i)) << i;
  EXPECT_EQ(back.picture_ids(), original.picture_ids());
  for (uint32_t id : original.picture_ids()) {
    EXPECT_EQ(back.picture(id)->name, original.picture(id)->name);
    EXPECT_EQ(back.picture(id)->link_name, original.picture(id)->link_name);
    EXPECT_EQ(back.picture(id)->data, original.picture(id)->data);
  }
  for (int32_t l = 0; l < original.line_count(); ++l) {
    EXPECT_EQ(back.line(l).para, original.line(l).para) << l;
    for (size_t c = 0; c < original.line(l).attrs.size(); ++c)
      EXPECT_EQ(back.line(l).attrs[c].font, original.line(l).attrs[c].font) << l << ',' << c;
  }
  // The writer is a fixed point of reading its own output.
  EXPECT_EQ(write_rtf(back), rtf);
}

TEST(RtfRoundTripTest, FixturesSurviveWriteAndRead) {
  // The help page is stored in two parts and needs the closing brace to be a whole document.
  for (std::string rtf :
       {test_file("help_prologue.rtf") + test_file("help_body.rtf") + "}", test_file("editor_table.rtf"),
        test_file("wordpad_lists.rtf"), test_file("nested_table.rtf")}) {
    Document first = read_good_rtf(rtf);
    // The first read drops what the model cannot hold, so the written text is compared through the
    // model and not with the file's own bytes.
    std::string written = write_rtf(first);
    Document second = read_good_rtf(written);
    EXPECT_EQ(dump(second), dump(first));
    EXPECT_EQ(write_rtf(second), written);
  }
}

TEST(RtfRoundTripTest, SelectionCopyAndReinsert) {
  Document doc = everything();
  Document part = doc.copy(Pos{1, 2}, Pos{3, 2});
  Document target;
  target.insert(Pos{}, u"[]", CharAttr{}, 0);
  Document read_part = read_good_rtf(write_rtf(part));
  target.insert_document(Pos{0, 1}, read_part);
  // Ids mean something only within their own document, so the inserted text has to bring its
  // formats with it. Column 1 below is the first copied character, right after the bracket.
  EXPECT_EQ(target.text(Pos{}, target.end()), u"[" + doc.text(Pos{1, 2}, Pos{3, 2}) + u"]");
  // The quotation font of the copied text came along by value.
  EXPECT_EQ(target.font(target.line(0).attrs[1].font).tag, 4660);
}

TEST(RtfRoundTripTest, EndsWithTableAndEmptyDocument) {
  Document empty;
  EXPECT_EQ(dump(read_good_rtf(write_rtf(empty))), dump(empty));
  Document doc = everything();
  // This takes away the empty line that everything() leaves after the table. The comparison below
  // then fails if writing or reading adds a line behind the table.
  doc.erase_lines(doc.line_count() - 1, 1);  // the table is now last
  ASSERT_NE(doc.line(doc.line_count() - 1).cell, 0u);
  EXPECT_EQ(dump(read_good_rtf(write_rtf(doc))), dump(doc));
}

TEST(RtfRoundTripTest, AdjacentTablesStayApart) {
  // Two tables with nothing between them, as a second table made on the
  // empty line after the first gives.
  Document doc;
  std::vector<Line> lines;
  // The first table gets one cell and the second gets two, which makes three lines, each in a cell
  // of row 0.
  for (uint32_t t = 0; t < 2; ++t) {
    uint32_t table = doc.new_table_number();
    for (uint32_t c = 0; c <= t; ++c) {
      Cell cell;
      cell.table = table;
      cell.column = c;
      Line line;
      line.text = u"t" + std::u16string(1, char16_t(u'0' + t));
      line.cell = doc.add_cell(cell);
      lines.push_back(line);
    }
  }
  doc.insert_lines(0, lines);
  Document back = read_good_rtf(write_rtf(doc));
  ASSERT_EQ(back.line_count(), doc.line_count());
  const Cell* first = back.cell(back.line(0).cell);
  const Cell* second = back.cell(back.line(1).cell);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Consecutive rows in RTF read as one table unless something marks the boundary. The second
  // table has to keep its own number and start again at row 0 instead of going on as row 1 of the
  // first.
  EXPECT_NE(first->table, second->table);
  EXPECT_EQ(second->row, 0u);
  EXPECT_EQ(back.cell(back.line(2).cell)->table, second->table);
  EXPECT_EQ(dump(back), dump(doc));
}

TEST(RtfRoundTripTest, BitFieldsWithTheHighBitSurvive) {
  Document doc;
  Font font;
  // RTF numbers are signed: taken as signed 32-bit values, 0x80000000 is -2147483648 and the
  // attribute 0x80000010 is -2147483632. Both must come back as the same bits.
  font.style = 0x80000000u | kStyleLink | kStyleBold;
  ParaFormat para;
  para.attribute = 0x80000010u;
  doc.insert(Pos{}, u"x", CharAttr{doc.font_id(font), 0, 0}, doc.para_id(para), false);
  Document back = read_good_rtf(write_rtf(doc));
  EXPECT_EQ(back.font(back.line(0).attrs[0].font).style, font.style);
  EXPECT_EQ(back.para(back.line(0).para).attribute, para.attribute);
}

TEST(RtfRoundTripTest, NumbersAtTheEndsOfTheRangeReadBackTheSame) {
  // In the first case the highest id is taken, so the next two pictures cannot get theirs by
  // adding one to it. In the second, b has no edge of its own and follows a cell that already uses
  // the whole range.
  const char* cases[] = {
      // A picture id at the top of the range, then pictures that need new ids.
      "{\\rtf1{\\*\\terpicttbl{\\terpict\\terid2147483647{\\*\\tername a}}}"
      "{\\pict{\\*\\terpictref2147483647}\\pngblip 00}{\\pict\\pngblip 11}"
      "{\\field{\\*\\fldinst INCLUDEPICTURE \"b\"}{\\fldrslt}}}",
      // Cells as wide as the range allows.
      "{\\rtf1\\trowd\\cellx2147483647 a\\cell b\\cell\\row}",
  };
  for (const char* rtf : cases) {
    Document first = read_good_rtf(rtf);
    std::string written = write_rtf(first);
    Document second = read_good_rtf(written);
    EXPECT_EQ(dump(second), dump(first)) << rtf;
    EXPECT_EQ(write_rtf(second), written) << rtf;
    // An id above INT32_MAX would not fit the signed number it is written as.
    for (uint32_t id : first.picture_ids()) EXPECT_LE(id, uint32_t(INT32_MAX)) << rtf;
  }
}

TEST(RtfRoundTripTest, SelectionCarriesOnlyItsOwnPictures) {
  // A long-lived editor converts one text after another: what an earlier
  // text held must not come along with the next one.
  Document doc;
  // Appends one named picture at the end of the document.
  auto place = [&](const char16_t* name) {
    Picture p;
    p.name = name;
    InlineObject o;
    o.picture = doc.add_picture(p);
    doc.insert_object(doc.end(), doc.add_object(o), 0);
  };
  place(u"earlier.gif");
  doc.erase(Pos{}, doc.end());
  place(u"now.gif");
  doc.insert(doc.end(), u"\r\n", CharAttr{}, 0);
  place(u"later line.gif");
  Picture paper;
  paper.name = u"paper.bmp";
  doc.background_picture = doc.add_picture(paper);
  Document part = doc.copy(Pos{}, Pos{0, 1});
  std::string rtf = write_rtf(part);
  EXPECT_EQ(rtf.find("earlier.gif"), std::string::npos) << rtf;
  EXPECT_EQ(rtf.find("later line.gif"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("now.gif"), std::string::npos) << rtf;
  // The background comes along although no character in the range refers to it, because it belongs
  // to the document as a whole.
  EXPECT_NE(rtf.find("paper.bmp"), std::string::npos) << rtf;
  Document back = read_good_rtf(rtf);
  EXPECT_EQ(dump(back), dump(part));
}
