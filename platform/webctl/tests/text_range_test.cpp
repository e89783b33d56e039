// Text ranges and the selection: true move counts, search with its flags,
// writing text, the markup of a range, and the document commands.
#include <gtest/gtest.h>

#include "platform/webctl/document.h"
#include "platform/webctl/text_range.h"
#include "platform/webctl/text_tools.h"

namespace webctl::standin {
namespace {

// Checks text ranges by the numbers they report. A range is a start and an end position in the
// document's text, and its moves return how far they really went, so moving back by a huge count
// reveals where a range stood. The tests use this to check selections, searches and text
// replacement. The recorder takes the place of the document's host for the command test: it
// refuses navigation and keeps clipboard text, saved bytes and effects for comparison.
class Recorder : public DocumentSite {
 public:
  bool Navigate(DomDocument&, const Text&, const Text&) override { return false; }
  bool HistoryGo(const Text&) override { return false; }
  std::vector<BrowserPtr> Frames(DomDocument&) override { return {}; }
  bool IsTop(DomDocument&) override { return true; }
  Text WindowName(DomDocument&) override { return {}; }
  ElementPtr ElementFromPoint(DomDocument&, Point) override { return nullptr; }
  void Effect(const std::string& what) override { effects.push_back(what); }
  void SetClipboard(const Text& text) override { clipboard = text; }
  bool WriteFile(const Text& path, const std::string& bytes) override {
    written = bytes;
    return true;
  }
  void Changed(DomDocument&) override {}
  std::vector<std::string> effects;
  Text clipboard;
  std::string written;
};

// This goes through the SelectAll command, so it replaces whatever selection the document had.
TextRangePtr All(const std::shared_ptr<DomDocument>& doc) {
  doc->ExecCommand(u"SelectAll", false, {});
  return doc->SelectionRange();
}

TEST(TextRange, MovesReportHowFarTheyWent) {
  // The paragraph break is one position, though GetText gives it as two characters, so the text
  // has 5 + 1 + 5 = 11 positions.
  const auto doc = DomDocument::Parse(u"x.htm", u"<p>Hello</p><p>world</p>");  // "Hello\nworld"
  const auto r = MakeTextRange(doc, 3, 3);
  EXPECT_EQ(r->Move(Unit::Character, -100), -3);
  EXPECT_EQ(r->Move(Unit::Character, -1), 0);
  EXPECT_EQ(r->MoveEnd(Unit::Character, 100), 11);
  EXPECT_EQ(r->GetText(), u"Hello\r\nworld");
  EXPECT_EQ(r->MoveStart(Unit::Character, 6), 6);
  EXPECT_EQ(r->GetText(), u"world");
  EXPECT_EQ(r->MoveStart(Unit::Character, 50), 5);  // the end follows the start
  EXPECT_EQ(r->GetText(), u"");
  // The range is empty at position 11 here. One step of this unit goes to the very start and
  // counts as 1, and the next has nowhere to go and gives 0.
  EXPECT_EQ(r->Move(Unit::TextEdit, -1), -1);
  EXPECT_EQ(r->Move(Unit::TextEdit, -1), 0);
  // From 0 one word forward lands on 6, past the break, and moving the end by a word then covers
  // "world".
  EXPECT_EQ(r->Move(Unit::Word, 1), 1);
  EXPECT_EQ(r->MoveEnd(Unit::Word, 1), 1);
  EXPECT_EQ(r->GetText(), u"world");
  EXPECT_EQ(r->Move(Unit::TextEdit, 1), 1);
  EXPECT_EQ(r->Move(Unit::Character, 1), 0);
}

// The host's SelStart and SelLength read the selection by moving copies
// backwards as far as they go.
TEST(TextRange, SelectionStartAndLengthFromBackwardMoves) {
  const auto doc = DomDocument::Parse(u"x.htm", u"<p>one two three</p>");
  MakeTextRange(doc, 4, 7)->Select();
  EXPECT_EQ(doc->Selection(), SelectionKind::Text);
  const auto range = doc->SelectionRange();
  EXPECT_EQ(range->GetText(), u"two");
  const auto copy = range->Duplicate();
  // The copy's end goes from 7 to 0 and the range's start from 4 to 0, so the length is 7 - 4 = 3.
  // A copy is needed because the first move would spoil the range for the second.
  EXPECT_EQ(-copy->MoveEnd(Unit::Character, -100000), 7);
  EXPECT_EQ(-range->MoveStart(Unit::Character, -100000), 4);
  // SelectionRange gives a new range each time, so the moves made above haven't shifted the
  // selection.
  EXPECT_EQ(-doc->SelectionRange()->Move(Unit::Character, -100000), 4);
  // A caret at the very start.
  MakeTextRange(doc, 0, 0)->Select();
  EXPECT_EQ(doc->Selection(), SelectionKind::None);
  EXPECT_EQ(doc->SelectionRange()->Move(Unit::Character, -100000), 0);
  EXPECT_EQ(doc->SelectionRange()->HtmlText(), u"");
}

TEST(TextRange, FindTextWithItsFlagsAndDirections) {
  const auto doc = DomDocument::Parse(u"x.htm", u"<p>Cat cat catalogue</p><p>the CAT</p>");
  struct Case {
    const char16_t* what;
    int32_t start;
    int32_t count;
    int32_t flags;
    // The start position of the hit. "cat" in some letter case stands at 0, 4, 8 (in "catalogue")
    // and 22, and the text ends at 25. Backwards from 23 the word at 22 would reach past the start
    // point, so 8 is found, or 4 for whole words. With a count of 2 the three letters from 0 don't
    // fit.
    int32_t found;  // -1: none
  };
  // clang-format off
  const Case cases[] = {
      {u"cat", 0, 1000, 0, 0},
      {u"cat", 1, 1000, 0, 4},
      {u"cat", 1, 1000, kFindMatchCase, 4},
      {u"Cat", 1, 1000, kFindMatchCase, -1},
      {u"cat", 5, 1000, kFindWholeWord, 22},
      {u"cat", 5, 1000, kFindWholeWord | kFindMatchCase, -1},
      {u"cat", 27, -1000, 0, 22},
      {u"cat", 23, -1000, 0, 8},
      {u"cat", 23, -1000, kFindWholeWord, 4},
      {u"cat", 0, 2, 0, -1},
      {u"catalogue\r\nthe", 0, 1000, 0, 8},
      {u"", 0, 1000, 0, -1},
  };
  // clang-format on
  for (const Case& c : cases) {
    const auto r = MakeTextRange(doc, c.start, c.start);
    const bool found = r->FindText(c.what, c.count, c.flags);
    EXPECT_EQ(found, c.found >= 0) << ToUtf8(c.what) << " from " << c.start;
    // A hit leaves the range on the match, so the distance back to the start of the text is the
    // match's position.
    if (found && c.found >= 0) EXPECT_EQ(-r->Move(Unit::Character, -100000), c.found) << ToUtf8(c.what);
  }
}

TEST(TextRange, ParentElementAndMarkupOfARange) {
  const auto doc =
      DomDocument::Parse(u"x.htm", u"<p id=p>aa <b id=b>bold</b> <span style=\"display:none\">hid</span></p>");
  const auto r = MakeTextRange(doc, 0, 0);
  ASSERT_TRUE(r->FindText(u"old", 100, 0));
  EXPECT_EQ(r->ParentElement()->Id(), u"b");
  EXPECT_EQ(r->HtmlText(), u"old");
  // Text under display:none is still found; a caller that wants only visible text has to look at
  // the parent's style.
  ASSERT_TRUE(r->FindText(u"hid", 100, 0));
  EXPECT_EQ(r->ParentElement()->CurrentStyle(StyleProp::Display), u"none");
  const auto wide = MakeTextRange(doc, 1, 6);
  EXPECT_EQ(wide->ParentElement()->Id(), u"p");
  // Positions 1 to 6 hold "a bol", so B is covered only in part. Its tags are still written in
  // full around that part.
  EXPECT_EQ(wide->HtmlText(), u"a <B id=\"b\">bol</B>");
}

TEST(TextRange, WritingTextReplacesAcrossNodes) {
  const auto doc = DomDocument::Parse(u"x.htm", u"<p>one <b>two</b> three</p>");
  const auto r = MakeTextRange(doc, 0, 0);
  ASSERT_TRUE(r->FindText(u"e tw", 100, 0));
  EXPECT_TRUE(r->SetText(u"E-TW"));
  // The new text goes into the node where the range began, and B keeps only the letter that lay
  // outside the range.
  EXPECT_EQ(ToUtf8(doc->Body()->InnerHtml()), "<P>onE-TW<B>o</B> three</P>");
  // The range now sits after the new text, so a search goes on from there.
  EXPECT_TRUE(r->FindText(u"e", 100, 0));
  // The search starts at 6, behind the new text, and so passes over the capital E at 2, which
  // would match without regard to case.
  EXPECT_EQ(-r->Move(Unit::Character, -1000), 11);
  // Replace all, as the host's find and replace does it.
  const auto all = MakeTextRange(doc, 0, 0);
  int replaced = 0;
  // The loop moves on because SetText leaves the range behind the "#" it wrote. The three hits are
  // the E of "E-TW" and both letters of "three".
  while (all->FindText(u"e", 1000000, 0)) {
    all->SetText(u"#");
    ++replaced;
  }
  EXPECT_EQ(replaced, 3);
  EXPECT_EQ(doc->Body()->InnerText(), u"on#-TWo thr##");
}

TEST(TextRange, CommandsOnTheSelection) {
  const auto doc = DomDocument::Parse(u"x.htm", u"<!DOCTYPE html><p>Copy me</p>");
  Recorder site;
  doc->site_ = &site;
  // Nothing is selected yet, so Copy is disabled and running it fails without reaching the site.
  EXPECT_FALSE(doc->QueryCommandEnabled(u"Copy"));
  EXPECT_FALSE(doc->ExecCommand(u"Copy", false, {}));
  EXPECT_TRUE(doc->ExecCommand(u"selectall", false, {}));
  EXPECT_EQ(All(doc)->GetText(), u"Copy me");
  EXPECT_TRUE(doc->ExecCommand(u"Copy", false, {}));
  EXPECT_EQ(site.clipboard, u"Copy me");
  EXPECT_TRUE(doc->ExecCommand(u"Unselect", false, {}));
  EXPECT_EQ(doc->Selection(), SelectionKind::None);
  for (const char16_t* editing : {u"Cut", u"Delete", u"Paste", u"Undo", u"Redo", u"Bold"}) {
    EXPECT_FALSE(doc->QueryCommandEnabled(editing)) << ToUtf8(editing);
    EXPECT_FALSE(doc->ExecCommand(editing, false, {})) << ToUtf8(editing);
  }
  EXPECT_EQ(doc->QueryCommandValue(u"Copy"), Variant(false));
  // A command that isn't supported gives an empty value, while Copy, which is, gives false.
  EXPECT_EQ(doc->QueryCommandValue(u"Bold"), Variant());
  EXPECT_TRUE(doc->ExecCommand(u"SaveAs", false, Text(u"C:\\out.htm")));
  // The saved bytes are UTF-8 and begin with a byte order mark.
  EXPECT_EQ(site.written, "\xEF\xBB\xBF<!DOCTYPE html>\r\n<HTML><HEAD></HEAD><BODY><P>Copy me</P></BODY></HTML>");
  EXPECT_TRUE(doc->ExecCommand(u"SaveAs", true, {}));
  EXPECT_TRUE(doc->ExecCommand(u"Open", true, {}));
  // The refused Copy and the SaveAs that was given a path leave no entry here.
  EXPECT_EQ(site.effects, (std::vector<std::string>{"copy", "save as dialog", "open dialog"}));
  // The site was declared after the document and is destroyed before it, so the document must drop
  // its pointer first.
  doc->site_ = nullptr;
}

}  // namespace
}  // namespace webctl::standin
