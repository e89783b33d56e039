// The browser host's portable rules: the download-control answer, the
// document tools' text routines, the saved HTML's restored addresses and
// which addresses are local files.
#include <gtest/gtest.h>

#include <string>

#include "ombrel/dom_text.h"
#include "ombrel/download_control.h"
#include "ombrel/file_address.h"
#include "ombrel/saved_html.h"

namespace OmbrelHost {
namespace {

// Each row gets a new TDownloadFlags, so no flag leaks in from the row before. The expected
// answers are whole 32-bit values: media access adds 0x70 to the fresh host's 0x700CD780, while
// scripts clear 0x8780 of it and leave 0x700C5000.
TEST(DownloadControl, AnswerOfTheHostsSettings) {
  struct Case {
    const char* what;
    void (*set)(TDownloadFlags&);
    uint32_t answer;
  };
  const Case cases[] = {
      {"all false", [](TDownloadFlags&) {}, 0},
      {"fresh host", [](TDownloadFlags& f) { f = CreatedHostFlags(); }, 0x700CD780},
      {"media only",
       [](TDownloadFlags& f) {
         f = CreatedHostFlags();
         SetEnableMediaAccess(f, true);
       },
       0x700CD7F0},
      {"cache only",
       [](TDownloadFlags& f) {
         f = CreatedHostFlags();
         SetEnableCache(f, true);
       },
       0x500CB780},
      {"frames only",
       [](TDownloadFlags& f) {
         f = CreatedHostFlags();
         SetEnableFrames(f, true);
       },
       0x7004C780},
      {"scripts only",
       [](TDownloadFlags& f) {
         f = CreatedHostFlags();
         SetEnableScriptContent(f, true);
       },
       0x700C5000},
      {"every flag",
       [](TDownloadFlags& f) {
         // The list fills the members by position, so one more flag in TDownloadFlags leaves the
         // last one at its default until another true is added here.
         f = {true, true, true, true, true, true, true, true, true, true,
              true, true, true, true, true, true, true, true, true};
       },
       0x700FFFF0},
  };
  for (const Case& c : cases) {
    TDownloadFlags flags;
    c.set(flags);
    uint32_t answer = static_cast<uint32_t>(DownloadControlAnswer(flags));
    EXPECT_EQ(answer, c.answer) << c.what << std::hex << " gave 0x" << answer;
    // Checked apart from the exact answer, so a wrongly edited row that sets one of these bits
    // fails too. With every flag on, 0x700FFFF0 & 0x8FF0000F is still 0.
    EXPECT_EQ(answer & 0x8FF0000Fu, 0u) << c.what << ": bits 0-3, 20-27 and 31 are never set";
  }
}

TEST(DomText, AddressParts) {
  struct Case {
    std::u16string text, css, scheme, hash;
  };
  // A CSS address loses its quotes only as a pair: the lone opening quote of the third row stays.
  // A bracket inside the name does not end it, so url(f(1).png) gives f(1).png, and a missing or
  // misplaced bracket gives an empty string. A scheme needs "://", which mailto: lacks, and the
  // first one counts. The hash part runs from the first # to the end, as in #frag#2.
  const Case cases[] = {
      {u"url(\"a b.png\")", u"a b.png", u"", u""},
      {u"url(x.png)", u"x.png", u"", u""},
      {u"url(\"only-open)", u"\"only-open", u"", u""},
      {u"url()", u"", u"", u""},
      {u"url(x", u"", u"", u""},
      {u")url(", u"", u"", u""},
      {u"url(\"\")", u"", u"", u""},
      {u"url(f(1).png)", u"f(1).png", u"", u""},
      {u"http://h/p#frag#2", u"", u"http:", u"#frag#2"},
      {u"mailto:a@b", u"", u"", u""},
      {u"x://y://z", u"", u"x:", u""},
      {u"#", u"", u"", u"#"},
      {u"", u"", u"", u""},
  };
  for (const Case& c : cases) {
    std::string name(c.text.begin(), c.text.end());
    EXPECT_EQ(ExtractCssUrl(c.text), c.css) << name;
    EXPECT_EQ(UrlSchemePart(c.text), c.scheme) << name;
    EXPECT_EQ(UrlHashPart(c.text), c.hash) << name;
  }
  // The address goes in without quotes, which ExtractCssUrl accepts as well.
  EXPECT_EQ(MakeCssUrl(u"a.png"), u"url(a.png)");
}

TEST(DomText, WarnPageAndRefresh) {
  const std::u16string warn = u"res://ombrel.dll/warnpage.htm";
  // The page name is compared without regard to case, and the one character after it goes too, so
  // what is left starts at http. An address that does not begin with the warn page comes back
  // whole.
  EXPECT_EQ(StripWarnPage(u"RES://Ombrel.dll/WarnPage.htm#http://x/", warn), u"http://x/");
  EXPECT_EQ(StripWarnPage(u"http://x/", warn), u"http://x/");
  EXPECT_EQ(StripWarnPage(warn, warn), u"");
  // The character after the page need not be a #, and nothing has to follow it.
  EXPECT_EQ(StripWarnPage(warn + u"?", warn), u"");

  // The text after the last ; or = is the address. A ? does not separate, so a?b stays in one
  // piece, and a text with no separator, such as a bare delay of 10, is returned as it is.
  EXPECT_EQ(RefreshUrlOf(u"5; URL=http://x/a?b"), u"http://x/a?b");
  EXPECT_EQ(RefreshUrlOf(u"0;x.htm"), u"x.htm");
  EXPECT_EQ(RefreshUrlOf(u"10"), u"10");
  // The last separator wins, also inside the address.
  EXPECT_EQ(RefreshUrlOf(u"1; url=http://x/?a=b"), u"b");
}

TEST(DomText, ShiftStatesAndShortcuts) {
  EXPECT_EQ(ShiftStateOf(true, false, false, 0), 1u);
  EXPECT_EQ(ShiftStateOf(false, true, false, 0), 2u);
  EXPECT_EQ(ShiftStateOf(false, false, true, 0), 4u);
  EXPECT_EQ(ShiftStateOf(false, false, false, 1), 8u);
  EXPECT_EQ(ShiftStateOf(false, false, false, 2), 16u);
  EXPECT_EQ(ShiftStateOf(false, false, false, 4), 32u);
  // The buttons sit three bits above the keys: 7 for Shift, Alt and Ctrl plus 7 << 3 for all three
  // buttons makes 63.
  EXPECT_EQ(ShiftStateOf(true, true, true, 7), 63u);
  // Inside 1 Shift, 2 Alt, 4 Ctrl; the host's callback 1 Shift, 2 Ctrl, 4 Alt.
  const uint32_t callback[8] = {0, 1, 4, 5, 2, 3, 6, 7};
  // The added 8 is a mouse button, which must not reach the callback. Alt and Ctrl change places:
  // Shift+Alt is 3 inside and 5 outside, so 11 gives 5.
  for (uint32_t inner = 0; inner < 8; ++inner) EXPECT_EQ(CallbackShiftState(inner | 8), callback[inner]) << inner;

  // With Ctrl held a letter arrives as its place in the alphabet, so 19 + 64 is 83, the code of S.
  // 27 lies past Z and is left alone, and without Ctrl nothing is changed.
  EXPECT_EQ(KeyPressCode(19, true), 'S');
  EXPECT_EQ(KeyPressCode(19, false), 19);
  EXPECT_EQ(KeyPressCode(27, true), 27);
  EXPECT_EQ(CtrlShortcutCommand('s'), u"SaveAs");
  EXPECT_EQ(CtrlShortcutCommand('Z'), u"Undo");
  EXPECT_EQ(CtrlShortcutCommand('P'), u"Print");
  // A letter without a command gives an empty name, not an error.
  EXPECT_EQ(CtrlShortcutCommand('B'), u"");
}

TEST(SavedHtml, OriginalAddressesComeBack) {
  const std::string warn = "res://ombrel.dll/warnpage.htm";
  const std::string blank = "res://ombrel.dll/blankimg.bmp";
  struct Case {
    const char* what;
    std::string html, restored;
  };
  // The placeholder is swapped for the IMG-URL value of the same tag, before or after it, and the
  // IMG-URL attribute itself stays. With no usable value the placeholder is removed, leaving
  // src="". This holds inside img and body tags; a td or plain text keeps it. The warn page is cut
  // wherever it stands, together with the one character that follows, if there is one.
  const Case cases[] = {
      {"blocked picture", "<img src=\"res://ombrel.dll/blankimg.bmp\" IMG-URL=\"http://h/p.png\">",
       "<img src=\"http://h/p.png\" IMG-URL=\"http://h/p.png\">"},
      {"any letter case", "<IMG SRC=\"RES://OMBREL.DLL/BLANKIMG.BMP\" img-url=\"http://h/p.png\">",
       "<IMG SRC=\"http://h/p.png\" img-url=\"http://h/p.png\">"},
      {"attribute before", "<img img-url=\"cid:a@b\" src=\"res://ombrel.dll/blankimg.bmp\">",
       "<img img-url=\"cid:a@b\" src=\"cid:a@b\">"},
      {"without IMG-URL the placeholder goes", "<img src=\"res://ombrel.dll/blankimg.bmp\" alt=x>",
       "<img src=\"\" alt=x>"},
      {"a value of two characters is too short", "<img src=\"res://ombrel.dll/blankimg.bmp\" IMG-URL=\"ab\">",
       "<img src=\"\" IMG-URL=\"ab\">"},
      {"body background", "<body background=\"res://ombrel.dll/blankimg.bmp\" IMG-URL=\"http://h/bg.gif\">",
       "<body background=\"http://h/bg.gif\" IMG-URL=\"http://h/bg.gif\">"},
      {"other tags keep it", "<td background=\"res://ombrel.dll/blankimg.bmp\" IMG-URL=\"http://h/x\">",
       "<td background=\"res://ombrel.dll/blankimg.bmp\" IMG-URL=\"http://h/x\">"},
      {"text keeps it", "<p>res://ombrel.dll/blankimg.bmp</p>", "<p>res://ombrel.dll/blankimg.bmp</p>"},
      {"the IMG-URL of the next tag is not this one's",
       "<img src=\"res://ombrel.dll/blankimg.bmp\"><img IMG-URL=\"http://h/2\">",
       "<img src=\"\"><img IMG-URL=\"http://h/2\">"},
      {"two pictures",
       "<img src=\"res://ombrel.dll/blankimg.bmp\" IMG-URL=\"http://a/1\"><img src=\"res://ombrel.dll/blankimg.bmp\" "
       "IMG-URL=\"http://a/2\">",
       "<img src=\"http://a/1\" IMG-URL=\"http://a/1\"><img src=\"http://a/2\" IMG-URL=\"http://a/2\">"},
      {"warn page with its separator", "<frame src=\"res://ombrel.dll/warnpage.htm#http://h/f.htm\">",
       "<frame src=\"http://h/f.htm\">"},
      {"warn page at the end", "x RES://OMBREL.DLL/WARNPAGE.HTM", "x "},
      {"IMG-URL at the end of the text",
       "<img src=\"res://ombrel.dll/blankimg.bmp\" IMG-URL=", "<img src=\"\" IMG-URL="},
      {"nothing to do", "<html><body>x</body></html>", "<html><body>x</body></html>"},
  };
  for (const Case& c : cases) EXPECT_EQ(RestoreOriginalUrls(c.html, warn, blank), c.restored) << c.what;
}

TEST(FileAddress, OnlyLocalDrivesAreFiles) {
  struct Case {
    std::u16string address;
    TFileAddress kind;
  };
  const Case cases[] = {
      {u"\\\\h\\s\\x", TFileAddress::RemoteFile},
      {u"//h/s", TFileAddress::RemoteFile},
      {u"file://h/s/x", TFileAddress::RemoteFile},
      {u"FILE://127.0.0.1/c$/x", TFileAddress::RemoteFile},
      {u"file:////h/s/x", TFileAddress::RemoteFile},
      {u"file:///\\\\h\\s", TFileAddress::RemoteFile},
      {u"file:%5C%5Ch%5Cs", TFileAddress::RemoteFile},
      {u"file:%2f%2fh/s", TFileAddress::RemoteFile},
      {u"  \\\\h\\s", TFileAddress::RemoteFile},
      // Device and long-path forms are never taken as files.
      {u"\\\\?\\C:\\x", TFileAddress::RemoteFile},
      {u"file:///C:/x", TFileAddress::LocalFile},
      {u"file://localhost/C:/x", TFileAddress::LocalFile},
      {u"file://LOCALHOST/C:/x", TFileAddress::LocalFile},
      {u"file:C:\\x", TFileAddress::LocalFile},
      {u"file://C:\\x", TFileAddress::LocalFile},
      {u"file://C:/x", TFileAddress::LocalFile},
      {u"file://C:", TFileAddress::RemoteFile},
      {u"file://Cx/s", TFileAddress::RemoteFile},
      {u"C:\\x", TFileAddress::LocalFile},
      {u"c:/x", TFileAddress::LocalFile},
      {u"http://h/x", TFileAddress::NotFile},
      {u"res://ombrel.dll/x", TFileAddress::NotFile},
      {u"x.htm", TFileAddress::NotFile},
      {u"C:", TFileAddress::NotFile},
      {u"", TFileAddress::NotFile},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ClassifyFileAddress(c.address), c.kind) << std::string(c.address.begin(), c.address.end());
}

}  // namespace
}  // namespace OmbrelHost
