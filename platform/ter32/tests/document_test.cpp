/*
 * Checks the document model on its own: editing, positions, formatting runs, shared table ids,
 * undo and inserting one document into another. Most tests build a small document from text in
 * which a bar stands for a line break, apply an edit and compare the joined text, the runs or a
 * full dump with what is expected.
 */
#include "platform/ter32/model/document.h"
#include "platform/ter32/tests/doc_dump.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace ter;

namespace {

// Lines written as "a|b|c", with no undo history.
Document make(const std::u16string& text) {
  // Starts from one line, so empty text gives one empty line, and each bar opens another:
  // "abc|de||f" has four lines, the third of them empty. Only the text is filled in here; the
  // attributes are left to assign_lines.
  Document doc;
  std::vector<Line> lines(1);
  for (char16_t c : text) {
    if (c == u'|') lines.emplace_back();
    else lines.back().text += c;
  }
  doc.assign_lines(lines);
  return doc;
}

std::string joined(const Document& doc) {
  std::string out;
  for (int32_t l = 0; l < doc.line_count(); ++l) {
    if (l) out += '|';
    out += utf8(doc.line(l).text);
  }
  return out;
}

uint32_t bold_font(Document& doc) {
  Font f;
  f.style = kStyleBold;
  return doc.font_id(f);
}

}  // namespace

TEST(DocumentTest, EmptyDocumentHoldsOneEmptyLine) {
  Document doc;
  EXPECT_EQ(doc.line_count(), 1);
  EXPECT_EQ(doc.text_length(), 0u);
  EXPECT_EQ(doc.end(), (Pos{0, 0}));
}

TEST(DocumentTest, InsertAndEraseAcrossLines) {
  // clang-format off
  struct Case {
    const char16_t* start;
    bool insert;
    // Inserting uses only a; erasing takes a and b as its two ends.
    Pos a, b;
    // A lone CR, a lone LF and a CR LF pair each count as one break, so "1\r2\n3\r\n" typed after
    // "ab" gives four lines, the last one empty.
    const char16_t* text;
    const char* expected;
    // Where the inserted text ends; not checked for the erasing cases.
    Pos after;
  } cases[] = {
      {u"", true, {0, 0}, {}, u"abc", "abc", {0, 3}},
      {u"ab", true, {0, 1}, {}, u"x\r\ny", "ax|yb", {1, 1}},
      {u"abcd", true, {0, 2}, {}, u"\n", "ab|cd", {1, 0}},
      {u"ab", true, {0, 2}, {}, u"1\r2\n3\r\n", "ab1|2|3|", {3, 0}},
      {u"ab", true, {0, 99}, {}, u"c", "abc", {0, 3}},            // column past the end
      {u"a|b", true, {5, 0}, {}, u"x", "a|xb", {1, 1}},           // line past the last
      {u"a|b", true, {-3, -3}, {}, u"x", "xa|b", {0, 1}},
      {u"abc|def", false, {0, 1}, {1, 1}, nullptr, "aef", {}},
      {u"abc|def", false, {1, 1}, {0, 1}, nullptr, "aef", {}},   // ends in either order
      {u"abc|def", false, {0, 0}, {1, 0}, nullptr, "def", {}},   // line 0 with its end
      {u"abc|def|ghi", false, {0, 3}, {2, 0}, nullptr, "abcghi", {}},
      {u"a|b|c", false, {0, 0}, {9, 9}, nullptr, "", {}},
      {u"abc", false, {0, 1}, {0, 1}, nullptr, "abc", {}},
  };
  // clang-format on
  for (const Case& c : cases) {
    Document doc = make(c.start);
    if (c.insert) {
      Pos after = doc.insert(c.a, c.text, CharAttr{}, 0);
      EXPECT_EQ(after, c.after) << c.expected;
    } else {
      doc.erase(c.a, c.b);
    }
    EXPECT_EQ(joined(doc), c.expected);
    // Each character needs its own attribute, so the two lengths must agree on every line,
    // including those the edit did not touch.
    for (int32_t l = 0; l < doc.line_count(); ++l) EXPECT_EQ(doc.line(l).attrs.size(), doc.line(l).text.size());
  }
}

TEST(DocumentTest, PositionsAndRangeText) {
  // The line is clamped first and the column then against that line: {9, 9} becomes {3, 1}, but
  // {9, 0} keeps its column and becomes {3, 0}.
  Document doc = make(u"abc|de||f");
  struct Case {
    Pos in, clamped;
  } clamps[] = {{{0, 0}, {0, 0}}, {{0, 3}, {0, 3}}, {{0, 4}, {0, 3}}, {{1, 100}, {1, 2}},
                {{2, 1}, {2, 0}}, {{9, 0}, {3, 0}}, {{9, 9}, {3, 1}}, {{-1, -1}, {0, 0}}};
  for (const auto& c : clamps) EXPECT_EQ(doc.clamp(c.in), c.clamped) << c.in.line << ',' << c.in.column;
  EXPECT_EQ(doc.text(Pos{0, 1}, Pos{1, 1}), u"bc\r\nd");
  // The ends may come in either order. A range that stops at the start of a line includes the
  // break before it.
  EXPECT_EQ(doc.text(Pos{1, 0}, Pos{0, 0}), u"abc\r\n");
  EXPECT_EQ(doc.text(Pos{0, 0}, doc.end()), u"abc\r\nde\r\n\r\nf");
  // Six letters and three breaks of two units each: 6 + 3 * 2 = 12.
  EXPECT_EQ(doc.text_length(), 12u);
  // Absolute offsets: every line break counts two.
  struct Offset {
    size_t offset;
    Pos pos;
  } offsets[] = {{0, {0, 0}}, {3, {0, 3}},  {4, {1, 0}},  {5, {1, 0}},  {7, {1, 2}},
                 {9, {2, 0}}, {11, {3, 0}}, {12, {3, 1}}, {999, {3, 1}}};
  for (const auto& o : offsets) {
    EXPECT_EQ(doc.position_of(o.offset), o.pos) << o.offset;
    // These two do not survive the round trip. Offset 4 falls between the CR and the LF after
    // "abc" and moves on to {1, 0}, whose own offset is 5; 999 is cut to the end, at 12.
    if (o.offset != 4 && o.offset != 999) {
      EXPECT_EQ(doc.offset_of(o.pos), o.offset) << o.offset;
    }
  }
}

TEST(DocumentTest, FormattingRunsSplitAndMerge) {
  Document doc = make(u"hello world");
  uint32_t bold = bold_font(doc);
  auto to_bold = [&](uint32_t) { return bold; };
  auto to_plain = [](uint32_t) { return 0u; };
  // Writes each run as start+length with b for bold or p for any other font, so "2+3b" covers
  // columns 2 to 4.
  auto runs = [&] {
    std::string out;
    for (const ter::Run& r : line_runs(doc.line(0)))
      out += std::to_string(r.start) + "+" + std::to_string(r.length) + (r.font == bold ? "b " : "p ");
    return out;
  };
  doc.map_fonts(Pos{0, 2}, Pos{0, 5}, to_bold);
  EXPECT_EQ(runs(), "0+2p 2+3b 5+6p ");
  // The new range begins where the bold run ends, and the two must become one run: 2+3 and 5+6
  // make 2+9.
  doc.map_fonts(Pos{0, 5}, Pos{0, 11}, to_bold);
  EXPECT_EQ(runs(), "0+2p 2+9b ");
  doc.map_fonts(Pos{0, 0}, Pos{0, 1}, to_bold);
  EXPECT_EQ(runs(), "0+1b 1+1p 2+9b ");
  doc.map_fonts(Pos{0, 0}, doc.end(), to_plain);
  EXPECT_EQ(runs(), "0+11p ");
  // Text typed inside a run takes the attribute it is given.
  doc.insert(Pos{0, 5}, u"!!", CharAttr{bold, 0, 0}, 0);
  EXPECT_EQ(runs(), "0+5p 5+2b 7+6p ");
  // Deleting the bold part merges the plain runs.
  doc.erase(Pos{0, 5}, Pos{0, 7});
  EXPECT_EQ(runs(), "0+11p ");
}

TEST(DocumentTest, FontAndParagraphIdsAreSharedByValue) {
  Document doc;
  Font quote;
  quote.tag = 4660;
  quote.colour = 0x80;
  uint32_t a = doc.font_id(quote);
  // Id 0 belongs to the default font, so a font that differs from it must get another id.
  EXPECT_NE(a, 0u);
  EXPECT_EQ(doc.font_id(quote), a);
  EXPECT_EQ(doc.font_id(Font{}), 0u);
  ParaFormat p;
  p.tag = 4660;
  p.attribute = 16;
  uint32_t pid = doc.para_id(p);
  EXPECT_EQ(doc.para_id(p), pid);
  EXPECT_EQ(doc.para(pid).attribute, 16u);
  EXPECT_EQ(doc.font(9999), doc.font(0));  // unknown ids read as the default
}

TEST(DocumentTest, ParagraphOfMergedLines) {
  Document doc = make(u"abc|def");
  ParaFormat centred;
  centred.align = Align::centre;
  uint32_t c = doc.para_id(centred);
  doc.map_paras(1, 1, [&](uint32_t) { return c; });
  // Both erases work on copies, so each starts from the same two lines.
  Document joined_inside = doc;
  joined_inside.erase(Pos{0, 1}, Pos{1, 1});
  EXPECT_EQ(joined_inside.line(0).para, 0u);  // the first paragraph stays
  Document first_gone = doc;
  first_gone.erase(Pos{0, 0}, Pos{1, 0});
  EXPECT_EQ(first_gone.line(0).para, c);  // line 0 went with its end
  // Inserting with a paragraph id gives it to every line the text touches.
  Document given = make(u"xy");
  uint32_t c2 = given.para_id(centred);
  given.insert(Pos{0, 1}, u"1\r\n2", CharAttr{}, c2, false);
  EXPECT_EQ(given.line(0).para, c2);
  EXPECT_EQ(given.line(1).para, c2);
}

TEST(DocumentTest, UndoRestoresTextAndFormats) {
  Document doc = make(u"one|two|three");
  uint32_t bold = bold_font(doc);
  ParaFormat right;
  right.align = Align::right;
  uint32_t r = doc.para_id(right);
  uint32_t link = doc.add_link(u"http://example.org/");
  std::string start = dump(doc);
  // states[i] is the dump after i steps, with the starting document at 0. Undo is compared walking
  // down the list and redo walking up it.
  std::vector<std::string> states{start};
  // clang-format off
  std::vector<std::function<void()>> steps = {
      [&] { doc.insert(Pos{1, 1}, u"X\r\nY", CharAttr{bold, 0, 0}, 0); },
      [&] { doc.map_fonts(Pos{0, 0}, Pos{2, 2}, [&](uint32_t) { return bold; }); },
      [&] { doc.map_paras(0, 1, [&](uint32_t) { return r; }); },
      [&] { doc.set_link(Pos{0, 1}, Pos{0, 3}, link); },
      [&] { doc.erase(Pos{0, 2}, Pos{3, 1}); },
      [&] { doc.insert_object(Pos{0, 0}, doc.add_object(InlineObject{}), 0); },
      [&] { doc.erase_lines(0, 99); },
  };
  // clang-format on
  for (auto& step : steps) {
    step();
    states.push_back(dump(doc));
  }
  for (size_t i = states.size() - 1; i > 0; --i) {
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(dump(doc), states[i - 1]) << "undo to " << i - 1;
  }
  // Seven steps used up seven undos. One more must fail, which shows that each step made a single
  // entry and that building the document made none.
  EXPECT_FALSE(doc.undo());
  for (size_t i = 1; i < states.size(); ++i) {
    ASSERT_TRUE(doc.redo());
    EXPECT_EQ(dump(doc), states[i]) << "redo to " << i;
  }
  EXPECT_FALSE(doc.redo());
  // A new edit after undo drops the redo history.
  doc.undo();
  doc.insert(Pos{0, 0}, u"z", CharAttr{}, 0);
  EXPECT_FALSE(doc.can_redo());
}

TEST(DocumentTest, UndoPutsTheCaretBack) {
  Document doc = make(u"abc");
  // Undo must bring back this position from before the insert, and redo the one after it: column 1
  // plus three letters is 4.
  doc.caret = doc.anchor = Pos{0, 1};
  doc.caret = doc.insert(doc.caret, u"xyz", CharAttr{}, 0);
  doc.anchor = doc.caret;
  EXPECT_EQ(doc.caret, (Pos{0, 4}));
  doc.undo();
  EXPECT_EQ(doc.caret, (Pos{0, 1}));
  doc.redo();
  EXPECT_EQ(doc.caret, (Pos{0, 4}));
}

TEST(DocumentTest, InsertDocumentMapsTablesAndMergesLines) {
  Document part = make(u"PQ|RS");
  Font red;
  red.colour = 0xFF;
  uint32_t red_id = part.font_id(red);
  part.map_fonts(Pos{0, 0}, Pos{0, 1}, [&](uint32_t) { return red_id; });
  part.set_link(Pos{1, 0}, Pos{1, 2}, part.add_link(u"x.htm"));
  Picture pic;
  pic.name = u"a.gif";
  uint32_t pic_id = part.add_picture(pic);
  InlineObject o;
  o.picture = pic_id;
  part.insert_object(Pos{1, 2}, part.add_object(o), 0);

  Document doc = make(u"abc");
  doc.add_picture(Picture{});  // takes id 1, so the part's picture moves
  Pos after = doc.insert_document(Pos{0, 1}, part);
  // The three escaped bytes are the object's placeholder character in UTF-8. The literal is split
  // there because b and c are hex digits and would otherwise be read as part of the last escape.
  EXPECT_EQ(joined(doc),
            "aPQ|RS\xEF\xBF\xBC"
            "bc");
  // R, S and the object fill columns 0 to 2 of the last inserted line, so the position after them
  // is column 3, where the old "bc" goes on.
  EXPECT_EQ(after, (Pos{1, 3}));
  EXPECT_EQ(doc.font(doc.line(0).attrs[1].font).colour, 0xFFu);
  EXPECT_EQ(doc.link(doc.line(1).attrs[0].link)->target, u"x.htm");
  // Followed from the character to its object and on to the picture, because both ids belong to
  // the receiving document's tables and may differ from the part's.
  const InlineObject* placed = doc.object(doc.line(1).attrs[2].object);
  ASSERT_NE(placed, nullptr);
  ASSERT_NE(doc.picture(placed->picture), nullptr);
  EXPECT_EQ(doc.picture(placed->picture)->name, u"a.gif");
  EXPECT_EQ(doc.line(1).attrs[3].font, 0u);  // the old tail keeps its font
}
