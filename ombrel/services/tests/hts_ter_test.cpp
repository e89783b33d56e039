// HTML and RTF through the editor control stand-in, loaded by name: mail
// both ways, the editor left empty after every conversion, picture link
// names, the editor's width, missing libraries and the hidden windows.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "ombrel/services/hts_ter.h"
#include "ombrel/services/tests/services_test_support.h"

using namespace services_test;
using HtsTer::THtsTerConverter;

namespace {

// Mail goes from HTML to RTF and back through THtsTerConverter, and the result is searched for the
// parts that must survive. After the conversions TextLength asks the editor window itself whether
// anything was left behind. The Converter tests each get a new converter from the fixture. The
// ConverterSetUp tests build their own, because they look at what construction and destruction do
// or replace the library loader, which has to be in place before the constructor runs.
std::string Fixture(const char* name) {
  // Binary mode keeps the line ends of the mail as they are in the file.
  std::ifstream in(std::string(SUITE_TEST_DATA) + "/mail/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string BinFolder() {
  // The one-letter name is only there to be cut off again. What remains is the folder with its
  // trailing backslash, which is needed because file names are appended to it directly.
  std::string path = Narrow(BinFile("x"));
  return path.substr(0, path.size() - 1);
}

// The editor's text length, which the stand-in tells.
long TextLength(HWND editor) {
  using Length = long(WINAPI*)(HWND);
  // GetModuleHandleA finds the library only if it is already loaded and takes no reference to it.
  // The -1 for a missing export cannot be confused with the 0 of an empty editor.
  auto length = reinterpret_cast<Length>(GetProcAddress(GetModuleHandleA("TER32.DLL"), "TerGetTextLength"));
  return length ? length(editor) : -1;
}

RECT WorkArea() {
  RECT work{};
  // This is the primary monitor's area without the taskbar, so the expected sizes depend on the
  // machine and are worked out at run time.
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  return work;
}

class Converter : public testing::Test {
 protected:
  Converter() : converter(BinFolder()) {}
  THtsTerConverter converter;
};

TEST_F(Converter, MailComesBackWithTextLinksListsTablesAndPictureNames) {
  struct Case {
    const char* file;
    // The parts are searched for one by one, so the rest of the markup may change on the way.
    // Non-ASCII letters are expected as numeric entities: U+00E4 becomes &#228;.
    std::vector<const char*> kept;  // in the HTML after RTF and back
  } cases[] = {
      {"newsletter.html",
       {"Dear members,", "<b>14 March", "<i>town hall</i>", "M&#228;rz",
        "href=\"http://club.example.org/meeting?id=12&amp;lang=en\"", "our web site",
        "href=\"mailto:board@club.example.org\"", "<ul>", "Walk in the park", "<ol>", "Pay at the door", "<table",
        "<td", "src=\"cid:logo.gif@club\"", "src=\"cid:map.png@club\""}},
      {"reply.html",
       {"Hi Tom,", "href=\"https://files.example.com/q1/slides.pdf\"", "<table", "<b>Quarter</b>", "1,450", "Regards,",
        "Anna", "src=\"cid:image001.png@01D5A1B2.C3D4E5F0\"", "Q1 figures"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string html = Fixture(c.file);
    // Fixture returns an empty string for a file it cannot open, and an empty page converts to an
    // empty string, so this check names the real cause early.
    ASSERT_FALSE(html.empty());
    const std::string rtf = converter.HtmlToRtf(html, 0);
    ASSERT_EQ(rtf.rfind("{\\rtf", 0), 0u) << rtf.substr(0, 80);
    // Zero means that nothing of this mail is left in the editor for the next conversion to pick
    // up.
    EXPECT_EQ(TextLength(converter.TerWindow()), 0);
    const std::string back = converter.RtfToHtml(rtf, 0);
    EXPECT_EQ(TextLength(converter.TerWindow()), 0);
    for (const char* part : c.kept) EXPECT_NE(back.find(part), std::string::npos) << part << "\n" << back;
    EXPECT_EQ(back.find("MsoNormal"), std::string::npos);  // a style sheet is no text
  }
}

TEST_F(Converter, TheEditorIsEmptyAfterEveryConversionAndStaysUsable) {
  ASSERT_NE(converter.TerWindow(), nullptr);
  EXPECT_EQ(converter.RtfToHtml("not rtf at all", 0), "");  // refused
  for (const char* text : {"not rtf at all", "{\\rtf1 {\\b cut short", "{\\rtf1 \\'"}) {
    // The result is ignored on purpose: for damaged input only the emptied editor is laid down,
    // not what the conversion returns.
    converter.RtfToHtml(text, 0);
    EXPECT_EQ(TextLength(converter.TerWindow()), 0) << text;
  }
  for (const char* text : {"<p>unclosed <b>bold", "\x01\x02 binary <<<>>>"}) {
    converter.HtmlToRtf(text, 0);
    EXPECT_EQ(TextLength(converter.TerWindow()), 0) << text;
  }
  EXPECT_EQ(converter.HtmlToRtf("", 0), "");
  EXPECT_EQ(converter.RtfToHtml("", 0), "");
  // The same converter has been through the bad input above and must still give a proper result.
  const std::string rtf = converter.HtmlToRtf("<p>still <b>works</b></p>", 0);
  EXPECT_NE(converter.RtfToHtml(rtf, 0).find("<b>works</b>"), std::string::npos);
  EXPECT_EQ(TextLength(converter.TerWindow()), 0);
}

TEST_F(Converter, PictureLinkNamesAreAppliedAfterAnHtmlReadAndForgotten) {
  const std::string html = "<p><img src=\"cid:first@x\"> and <img src=\"cid:second@x\"></p>";
  // Names are handed out in the order of the pictures: the first entry replaces cid:first@x, the
  // second cid:second@x.
  converter.ImageList().AddObject("12-image1.gif", 1);
  converter.ImageList().AddObject("12-image2.png", 2);
  const std::string rtf = converter.HtmlToRtf(html, 0);
  // The names belong to one read only, so the list must be empty as soon as it is done.
  EXPECT_EQ(converter.ImageList().Count(), 0);
  const std::string back = converter.RtfToHtml(rtf, 0);
  EXPECT_NE(back.find("src=\"12-image1.gif\""), std::string::npos) << back;
  EXPECT_NE(back.find("src=\"12-image2.png\""), std::string::npos) << back;
  // The next read has no names to give.
  const std::string again = converter.RtfToHtml(converter.HtmlToRtf(html, 0), 0);
  EXPECT_NE(again.find("src=\"cid:first@x\""), std::string::npos) << again;
}

TEST_F(Converter, TheEditorTakesTheWidthAskedOrTheWorkArea) {
  const RECT work = WorkArea();
  const int work_width = work.right - work.left;
  struct Case {
    int max_width;
    // Zero, a negative width and a width beyond the work area all mean the full work area. On a
    // 1920 pixel area, asking for 2420 gives 1920, while 466 is taken as it is.
    int want;
  } cases[] = {{0, work_width}, {466, 466}, {work_width, work_width}, {work_width + 500, work_width}, {-5, work_width}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.max_width);
    // The conversion itself sizes the editor, so the window is measured afterwards.
    converter.HtmlToRtf("<p>x</p>", c.max_width);
    RECT r{};
    GetWindowRect(converter.TerWindow(), &r);
    EXPECT_EQ(r.right - r.left, c.want);
    EXPECT_EQ(r.bottom - r.top, work.bottom - work.top);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
  }
}

TEST(ConverterSetUp, TheHiddenWindowsAndTheirPropertyGoWithTheConverter) {
  // The handles live outside the block so that they can still be examined once the converter is
  // gone.
  HWND host = nullptr, editor = nullptr;
  {
    THtsTerConverter converter(BinFolder());
    host = converter.HostWindow();
    editor = converter.TerWindow();
    ASSERT_NE(host, nullptr);
    ASSERT_NE(editor, nullptr);
    wchar_t name[16] = {};
    GetClassNameW(host, name, 16);
    // #32770 is the system's window class for dialogs.
    EXPECT_STREQ(name, L"#32770");
    EXPECT_FALSE(IsWindowVisible(host));
    EXPECT_EQ(GetParent(host), nullptr);
    EXPECT_EQ(GetParent(editor), host);
    EXPECT_EQ(GetPropA(host, "HTSTER"), &converter);
    GetClassNameW(editor, name, 16);
    EXPECT_STREQ(name, L"Ter18Class");
  }
  EXPECT_FALSE(IsWindow(host));
  EXPECT_FALSE(IsWindow(editor));
}

// One library is reported as missing and the other loads normally, so each failure can be tried
// alone.
HMODULE WithoutHts(const char* name, const std::string& module_path) {
  return std::string(name) == "HTS32.DLL" ? nullptr : LoadLibraryA(name);
}
HMODULE WithoutTer(const char* name, const std::string& module_path) {
  return std::string(name) == "TER32.DLL" ? nullptr : LoadLibraryA(name);
}
HMODULE FromModulePathOnly(const char* name, const std::string& module_path) {
  return LoadLibraryA((module_path + name).c_str());
}

TEST(ConverterSetUp, WithoutEitherLibraryNothingConverts) {
  for (HtsTer::TLibraryLoader loader : {WithoutHts, WithoutTer}) {
    HtsTer::SetLibraryLoader(loader);
    THtsTerConverter converter(BinFolder());
    // The loader is shared by the whole process and is put back right after construction. The
    // conversions below run with the usual loader again and still give nothing, so loading is not
    // tried a second time.
    HtsTer::SetLibraryLoader(nullptr);
    EXPECT_EQ(converter.TerWindow(), nullptr);
    EXPECT_EQ(converter.HostWindow(), nullptr);
    EXPECT_EQ(converter.HtmlToRtf("<b>x</b>", 0), "");
    EXPECT_EQ(converter.RtfToHtml("{\\rtf1 x}", 0), "");
  }
  // The module path is the second place to look.
  HtsTer::SetLibraryLoader(FromModulePathOnly);
  THtsTerConverter from_base(BinFolder());
  HtsTer::SetLibraryLoader(nullptr);
  EXPECT_NE(from_base.TerWindow(), nullptr);
  THtsTerConverter nowhere("C:\\no such folder\\");
  EXPECT_NE(nowhere.TerWindow(), nullptr);  // the search path still finds them beside the program
}

TEST(ConverterSetUp, TheDefaultBitmapOnlyWhenItExists) {
  TScratchFolder folder;
  const std::string base = Narrow(folder.Path());
  // Each check builds a converter of its own, one before the file exists and one after.
  EXPECT_EQ(THtsTerConverter(base).DefaultBmp(), "");
  // An empty file will do, since only its existence counts here.
  HANDLE file = CreateFileA((base + "DEFAULT.BMP").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  CloseHandle(file);
  EXPECT_EQ(THtsTerConverter(base).DefaultBmp(), base + "DEFAULT.BMP");
}

}  // namespace
