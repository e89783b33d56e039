// The viewer's mouse, selection, links, find and copy under Wine:
// synthetic mouse messages to the paint panel, a fake owner recording the
// events, and the clipboard read back.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "htmlengine/tests/clip_html_header.h"
#include "htmlengine/tests/viewer_fixture.h"

using namespace htmlengine;
using namespace htmlengine::testing;

namespace {

// The target of #end stands behind forty generated paragraphs, so following the link must move the
// vertical bar off zero. The tests search this same string for byte offsets, so it serves both as
// the page and as the map for finding points on it.
const std::string kLinks =
    "<html><body><p>Before <a href=\"#end\">the link</a> after it.</p>"
    "<p>Second paragraph here.</p><p>Third paragraph here.</p>" +
    std::string(40, ' ') + Paragraphs(40) + "<p><a name=\"end\">End</a> of the page.</p></body></html>";

// Turns a byte offset in the source into a document position. The first occurrence counts, so a
// caller wanting a later one passes more context: "fish" finds the first match, "fish</p>" the one
// that closes its paragraph. Text that is absent would pass -1 to FindDocPos.
int32_t DocPosOf(THTMLViewer& v, const std::string& source, const std::string& text) {
  return v.FindDocPos(static_cast<int32_t>(source.find(text)), false);
}

// The clipboard's data in that format up to its terminating zero.
template <typename Char>
std::basic_string<Char> Clipboard(UINT format) {
  std::basic_string<Char> out;
  // A clipboard that cannot be opened, or that lacks the format, gives an empty string, so the
  // comparison in the test fails rather than the helper.
  if (!OpenClipboard(nullptr)) return out;
  if (HANDLE h = GetClipboardData(format)) {
    if (auto* p = static_cast<const Char*>(GlobalLock(h))) {
      // The copy is made while the memory is locked. The handle belongs to the clipboard, so it is
      // unlocked here but not freed.
      out = p;
      GlobalUnlock(h);
    }
  }
  CloseClipboard();
  return out;
}

}  // namespace

TEST(ViewerMouse, DraggingSelectsEitherWay) {
  ViewerFixture f(400, 200);
  const std::string html = "<p>alpha beta gamma delta</p>";
  f.viewer->LoadFromString(html);
  f.Paint();
  int32_t a = DocPosOf(*f.viewer, html, "beta"), b = DocPosOf(*f.viewer, html, "delta");
  f.Drag(f.At(a), f.At(b));
  // SelStart is the lower end whichever way the mouse went; the direction shows in the sign of
  // SelLength. "beta gamma " has 11 characters, so the forward drag gives -11 and the backward one
  // 11.
  EXPECT_EQ(f.viewer->SelStart(), a);
  EXPECT_EQ(f.viewer->Document().SelE, b);
  EXPECT_EQ(f.viewer->SelText(), u"beta gamma ");
  EXPECT_EQ(f.viewer->SelLength(), a - b) << "the caret at the end: negative";
  f.Drag(f.At(b), f.At(a));
  EXPECT_EQ(f.viewer->SelStart(), a);
  EXPECT_EQ(f.viewer->Document().SelE, b);
  EXPECT_EQ(f.viewer->SelLength(), b - a);
  // A negative length written selects back from the caret.
  f.viewer->SetCaretPos(b);
  // The caret at b becomes the upper end, so -3 selects b - 3 up to b.
  f.viewer->SetSelLength(-3);
  EXPECT_EQ(f.viewer->SelStart(), b - 3);
}

TEST(ViewerMouse, ClicksOnLinksFollowDragsDoNot) {
  ViewerFixture f(400, 200);
  f.viewer->LoadFromString(kLinks);
  f.Paint();
  std::vector<std::string> clicks, covered;
  // The handler records the link and leaves its bool alone, so the viewer goes on to follow the
  // link itself. The scroll check after the click depends on that.
  f.viewer->OnHotSpotClick = [&](THTMLViewer*, const std::string& src, bool&) { clicks.push_back(src); };
  f.viewer->OnHotSpotCovered = [&](THTMLViewer*, const std::string& src) { covered.push_back(src); };
  // Two characters into "the link", so the point lies within the link and not on its edge.
  POINT on = f.At(DocPosOf(*f.viewer, kLinks, "the link") + 2);
  f.Mouse(WM_MOUSEMOVE, on.x, on.y);
  EXPECT_EQ(covered, (std::vector<std::string>{"#end"}));
  EXPECT_EQ(f.viewer->CurrentURL(), "#end");
  f.Mouse(WM_LBUTTONDOWN, on.x, on.y, MK_LBUTTON);
  f.Mouse(WM_LBUTTONUP, on.x, on.y);
  EXPECT_EQ(clicks, (std::vector<std::string>{"#end"}));
  EXPECT_GT(f.viewer->VScrollBarPosition(), 0) << "the anchor is followed";
  // The point was worked out with the page at the top. Following the link scrolled away from it,
  // so the page must go back before the same coordinates hit the link again.
  f.viewer->ScrollToY(0);
  f.Paint();
  // A drag that selects across the link does not follow it.
  clicks.clear();
  f.Drag(f.At(DocPosOf(*f.viewer, kLinks, "Before")), on);
  EXPECT_TRUE(clicks.empty());
  EXPECT_GT(f.viewer->Document().SelE, f.viewer->Document().SelB);
  // With link highlighting off, a press on a link starts no selection.
  f.viewer->SetHtOptions(f.viewer->htOptions() | htNoLinkHilite);
  // Collapses the selection left by the previous drag; otherwise the last check would compare the
  // ends of that older one.
  f.viewer->SetSelStart(0);
  f.Drag(on, f.At(DocPosOf(*f.viewer, kLinks, "after it")));
  EXPECT_EQ(f.viewer->Document().SelB, f.viewer->Document().SelE);
}

TEST(ViewerMouse, ReceivedLinksToFilesAndSharesAreNotFollowed) {
  ViewerFixture f(400, 200);
  // One relative path, which would resolve against C:\mail, and one share: two different ways a
  // page loaded from a string could reach a file.
  const std::string html = "<p><a href=\"..\\x.htm\">up</a> and <a href=\"\\\\host\\share\\x.htm\">share</a></p>";
  f.viewer->LoadFromString(html, "C:\\mail\\msg.htm");
  f.Paint();
  std::vector<std::string> read;
  struct Spy : IContentFiles {
    std::vector<std::string>* log;
    bool Read(const std::string& path, std::vector<uint8_t>&) override {
      log->push_back(path);
      // Reporting failure keeps the test independent of real files. The attempt itself is what
      // counts, and it is logged before the return.
      return false;
    }
  } spy;
  spy.log = &read;
  SetContentFiles(&spy);
  int clicks = 0;
  f.viewer->OnHotSpotClick = [&](THTMLViewer*, const std::string&, bool& handled) {
    ++clicks;
    // Leaves the decision to the viewer, so an empty log shows that the viewer itself declined and
    // not that the handler took the click over.
    handled = false;
  };
  for (const char* word : {"up", "share"}) {
    // The first "share" in the source stands inside the href, so FindDocPos gets an offset within
    // a tag here. The point still lands on the link, as the count of two clicks shows.
    POINT p = f.At(DocPosOf(*f.viewer, html, word));
    f.Mouse(WM_LBUTTONDOWN, p.x, p.y, MK_LBUTTON);
    f.Mouse(WM_LBUTTONUP, p.x, p.y);
  }
  // The spy lives on this test's stack, so it is taken out before it goes away and before later
  // tests load anything.
  SetContentFiles(nullptr);
  // Both clicks reach the owner although neither link is followed.
  EXPECT_EQ(clicks, 2);
  EXPECT_TRUE(read.empty());
  EXPECT_EQ(f.viewer->CurrentFile(), "C:\\mail\\msg.htm") << "nothing was loaded";
}

TEST(ViewerMouse, DoubleClickSelectsAWord) {
  ViewerFixture f(500, 200);
  // "at" is searched for in the source to place the mouse, and "word" is the whole selection
  // expected. Pointing at "123" must select "foo123bar", so digits and letters belong to one word,
  // while a comma or full stop ends it.
  struct Row {
    const char* html;
    const char* at;
    const char16_t* word;
  } rows[] = {
      {"<p>say foo123bar now</p>", "123", u"foo123bar"},
      {"<p>un \xE9lan vital</p>", "lan", u"\u00E9lan"},
      {"<p>one,two.three</p>", "two", u"two"},
      {"<p>split<b>bold</b>ending</p>", "bold", u"splitboldending"},               // one section
      {"<table><tr><td>left</td><td>right</td></tr></table>", "right", u"right"},  // cells end words
  };
  for (const Row& r : rows) {
    std::string html = r.html;
    f.viewer->LoadFromString(html);
    f.Paint();
    POINT p = f.At(DocPosOf(*f.viewer, html, r.at));
    std::u16string word;
    int32_t after = 0, before = 0;
    // WordAtPoint is asked before the double click, so it has to find a word from the point alone,
    // with no selection made yet.
    EXPECT_TRUE(f.viewer->WordAtPoint(p.x, p.y, word, after, before)) << r.html;
    f.Mouse(WM_LBUTTONDBLCLK, p.x, p.y, MK_LBUTTON);
    EXPECT_EQ(f.viewer->SelText(), r.word) << r.html;
  }
}

TEST(ViewerMouse, TheLinkIsForgottenWhenTheMouseLeaves) {
  ViewerFixture f(400, 200);
  f.viewer->LoadFromString(kLinks);
  f.Paint();
  std::vector<std::string> covered;
  f.viewer->OnHotSpotCovered = [&](THTMLViewer*, const std::string& src) { covered.push_back(src); };
  POINT on = f.At(DocPosOf(*f.viewer, kLinks, "the link") + 2);
  POINT screen = on;
  ClientToScreen(f.Panel(), &screen);
  // The real cursor is put over the link as well as sending the message, so that moving it away
  // later is a change the viewer can notice.
  SetCursorPos(screen.x, screen.y);
  f.Mouse(WM_MOUSEMOVE, on.x, on.y);
  ASSERT_EQ(covered, (std::vector<std::string>{"#end"}));
  SetCursorPos(900, 900);
  // The test sends no leave message; the viewer gets a quarter of a second of pumped messages to
  // notice by itself. The unsigned subtraction stays right if the tick count wraps.
  DWORD start = GetTickCount();
  while (GetTickCount() - start < 250) PumpMessages(1);
  // Leaving is reported as one more covered event with an empty link.
  EXPECT_EQ(covered, (std::vector<std::string>{"#end", ""}));
  EXPECT_EQ(f.viewer->CurrentURL(), "");
}

TEST(ViewerText, FindForwardAndBackward) {
  ViewerFixture f(400, 200);
  const std::string html = "<p>one fish two Fish red fish</p>" + Paragraphs(60) + "<p>deep fish</p>";
  f.viewer->LoadFromString(html);
  f.Paint();
  // The second argument asks for matching case, and a third, true, searches backwards. Each
  // successful search starts from where the one before left the caret, so the order of these calls
  // matters.
  ASSERT_TRUE(f.viewer->Find(u"fish", false));
  int32_t first = DocPosOf(*f.viewer, html, "fish");
  EXPECT_EQ(f.viewer->SelStart(), first);
  EXPECT_EQ(f.viewer->CaretPos(), first + 4) << "forwards: the caret at the match's end";
  ASSERT_TRUE(f.viewer->Find(u"fish", false));
  EXPECT_EQ(f.viewer->SelStart(), DocPosOf(*f.viewer, html, "Fish")) << "case ignored";
  // With case respected and the caret behind "Fish", the next match is the one ending the
  // paragraph.
  ASSERT_TRUE(f.viewer->Find(u"fish", true));
  EXPECT_EQ(f.viewer->SelStart(), DocPosOf(*f.viewer, html, "fish</p>"));
  // Far down: the view scrolls to the match.
  ASSERT_TRUE(f.viewer->Find(u"deep", true));
  EXPECT_GT(f.viewer->VScrollBarPosition(), 0);
  // Backwards twice from the end: the previous matches, caret at their start.
  f.viewer->SetSelStart(f.viewer->Document().Len);
  ASSERT_TRUE(f.viewer->Find(u"fish", false, true));
  EXPECT_EQ(f.viewer->SelStart(), f.viewer->FindDocPos(static_cast<int32_t>(html.rfind("fish")), false));
  EXPECT_EQ(f.viewer->CaretPos(), f.viewer->SelStart());
  ASSERT_TRUE(f.viewer->Find(u"fish", false, true));
  EXPECT_EQ(f.viewer->SelStart(), DocPosOf(*f.viewer, html, "fish</p>"));
  EXPECT_FALSE(f.viewer->Find(u"", false));
  EXPECT_FALSE(f.viewer->Find(u"absent", false));
}

TEST(ViewerText, SelectedTextAcrossParagraphsMatchesTheBuffer) {
  ViewerFixture f(400, 300);
  const std::string html = "<p>first para</p><p>second para</p><p>third para</p>";
  f.viewer->LoadFromString(html);
  f.Paint();
  // The offset of the second "para" plus 2 stops the drag inside that word, so the selection ends
  // in "second pa".
  f.Drag(f.At(DocPosOf(*f.viewer, html, "first")), f.At(DocPosOf(*f.viewer, html, "para</p><p>third") + 2));
  ASSERT_LT(f.viewer->SelLength(), 0) << "a forward drag";
  std::u16string text = f.viewer->SelText();
  // One element more than the selection's length, for the terminating zero; the size handed over
  // counts it too.
  std::vector<char16_t> buffer(static_cast<std::size_t>(f.viewer->Document().GetSelLength()) + 1);
  f.viewer->Document().GetSelTextBuf(buffer.data(), static_cast<int32_t>(buffer.size()));
  EXPECT_EQ(text, std::u16string(buffer.data()));
  EXPECT_EQ(text.substr(0, 12), u"first para\r\n");
  // The tail is 11 characters: CR LF and the nine of "second pa".
  EXPECT_EQ(text.substr(text.size() - 11), u"\r\nsecond pa") << "each paragraph ends in CR LF";
}

TEST(ViewerText, CopyPutsPlainTextAndHtmlFormat) {
  ViewerFixture f(400, 300);
  const std::string html =
      "<html><head><meta charset=windows-1252><title>T</title></head>"
      "<body><p>caf\xE9 <b>bold</b> end</p></body></html>";
  f.viewer->LoadFromString(html);
  f.Paint();
  f.Drag(f.At(DocPosOf(*f.viewer, html, "caf")), f.At(DocPosOf(*f.viewer, html, "end")));
  f.viewer->CopyToClipboard();
  // The drag stops just before "end", so the blank in front of it belongs to the plain text.
  EXPECT_EQ(Clipboard<wchar_t>(CF_UNICODETEXT), L"caf\u00E9 bold ");
  UINT format = RegisterClipboardFormatW(L"HTML Format");
  std::string payload = Clipboard<char>(format);
  TClipHtmlHeader h;
  ASSERT_TRUE(ParseClipHtmlHeader(payload, h)) << payload;
  EXPECT_EQ(h.SourceURL, "unsaved:///ThtmlViewer.htm");
  // The header's offsets count bytes from the start of the payload, so EndHTML equals its whole
  // size.
  EXPECT_EQ(h.EndHTML, static_cast<int64_t>(payload.size()));
  std::string fragment = payload.substr(static_cast<std::size_t>(h.StartFragment),
                                        static_cast<std::size_t>(h.EndFragment - h.StartFragment));
  // UTF-8, offsets counted after the conversion; the trailing tag and blank go.
  EXPECT_EQ(fragment, "caf\xC3\xA9 <b>bold");
  // The marker is 18 characters long and must begin exactly at EndFragment.
  EXPECT_EQ(payload.compare(static_cast<std::size_t>(h.EndFragment), 18, "<!--EndFragment-->"), 0);
  // The page's meta tag names windows-1252, which would contradict the UTF-8 payload, so it must
  // not be copied.
  EXPECT_EQ(payload.find("<meta"), std::string::npos);
  // A document from a file names it.
  f.viewer->LoadFromString(html, "C:\\mail\\m.htm");
  f.Paint();
  f.viewer->SelectAll();
  f.viewer->CopyToClipboard();
  ASSERT_TRUE(ParseClipHtmlHeader(Clipboard<char>(format), h));
  EXPECT_EQ(h.SourceURL, "file://C:\\mail\\m.htm");
}

TEST(ViewerMouse, RightClickAndPictureEvents) {
  ViewerFixture f(400, 200);
  // A 20 x 20 picture the owner supplies.
  f.viewer->OnImageRequest = [](THTMLViewer*, const std::string&) {
    TPictureStream s;
    s.Kind = TPictureStream::Bytes;
    std::vector<uint8_t> bmp = {'B', 'M', 0, 0, 0,  0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0,
                                20,  0,   0, 0, 20, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0,  0, 0, 0,
                                0,   0,   0, 0, 0,  0, 0, 0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0};
    // Twenty rows of 60 bytes follow the 54 listed: 20 pixels of three bytes are already a
    // multiple of four, so the rows need no padding.
    bmp.resize(54 + 20 * 60, 0x80);
    s.Data = bmp;
    return s;
  };
  const std::string html = "<p><img src=\"p.bmp\" width=20 height=20> <a href=\"http://x/\">link word</a> plain</p>";
  std::vector<TRightClickParameters> clicks;
  std::vector<std::string> pictures;
  f.viewer->OnRightClick = [&](THTMLViewer*, const TRightClickParameters& p) { clicks.push_back(p); };
  f.viewer->OnImageClick = [&](THTMLViewer*, TImageObj*, comp::TMouseButton, comp::TShiftState, int32_t x, int32_t y) {
    pictures.push_back(std::to_string(x) + "," + std::to_string(y));
  };
  f.viewer->LoadFromString(html);
  f.Paint();
  POINT pic = f.At(0), link = f.At(DocPosOf(*f.viewer, html, "word")), plain = f.At(DocPosOf(*f.viewer, html, "plain"));
  // The text stands at the bottom of the picture's line.
  link.y += 10;
  plain.y += 10;
  f.Mouse(WM_RBUTTONUP, pic.x + 4, pic.y + 2);
  f.Mouse(WM_RBUTTONUP, link.x, link.y);
  f.Mouse(WM_RBUTTONUP, plain.x, plain.y);
  // The events arrive in the order of the clicks: picture, link, plain text.
  ASSERT_EQ(clicks.size(), 3u);
  EXPECT_NE(clicks[0].Image, nullptr);
  EXPECT_EQ(clicks[0].URL, "");
  EXPECT_EQ(clicks[1].Image, nullptr);
  EXPECT_EQ(clicks[1].URL, "http://x/");
  EXPECT_EQ(clicks[1].ClickWord, u"word");
  EXPECT_EQ(clicks[2].URL, "");
  EXPECT_EQ(clicks[2].ClickWord, u"plain");
  ASSERT_EQ(pictures.size(), 1u) << "the picture's own click, with the point inside it";
  // The picture's own click and the general right click must report the same point.
  EXPECT_EQ(pictures[0], std::to_string(clicks[0].ImageX) + "," + std::to_string(clicks[0].ImageY));
}
