// Message preparation through the real LibTidy.dll and iconv.dll, from
// small message fixtures; Tidy's entries are counted and broken through
// the binding table.
#include <windows.h>
#include <shlwapi.h>

#include <gtest/gtest.h>

#include "ombrel/services/charsets.h"
#include "ombrel/services/file_tools.h"
#include "ombrel/services/html_filters.h"
#include "ombrel/services/str_hash.h"
#include "ombrel/services/str_platform.h"
#include "ombrel/services/sys_error_text.h"
#include "ombrel/services/tidy_binding.h"
#include "ombrel/services/tidy_tools.h"
#include "ombrel/services/tests/services_test_support.h"

using namespace TidyTools;
using namespace services_test;

namespace {

// Runs small messages from memory or a scratch folder through page building, file preparation and
// the Tidy passes, and compares the bytes that come out. To provoke failures, a test copies the
// iconv or Tidy binding table, swaps entries in the copy and installs it; installing null brings
// the real entries back. An installed table outlives the call that set it, so a test that swaps
// one restores it before it ends. Pages for failed conversions are compared with a text built at
// run time, because the wording comes from the system.
std::string Utf16Le(const std::string& ascii_or_latin1) {
  std::string out;
  for (char c : ascii_or_latin1) {
    out += c;
    out += '\0';
  }
  return out;
}

// The red page as the system's own text of the generic failure makes it
// (Wine has none, so its page reads "()").
std::string ExpectedErrorPage() {
  wchar_t* buffer = nullptr;
  // With ALLOCATE_BUFFER the function allocates the text itself and stores its address in the
  // pointer passed as the buffer, hence the cast; LocalFree releases it. IGNORE_INSERTS is needed
  // because no insert arguments are passed.
  DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                           nullptr, 0x80000008, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  // On failure n is 0 and buffer is still null, so the text is empty and LocalFree has nothing to
  // release.
  std::u16string text = n ? U16(std::wstring(buffer, n)) : u"";
  LocalFree(buffer);
  while (!text.empty() && (text.back() <= u' ' || text.back() == u'.')) text.pop_back();
  return ErrorPage(StrTools::ToAnsi(text));
}

TEST(TidyTools, EmptyMessageGetsItsPageUnderItsCacheName) {
  TScratchFolder folder;
  const std::u16string source = folder.File(u"empty.htm");
  ASSERT_TRUE(FileTools::WriteFileStr(source, ""));
  std::u16string result, hash;
  PrepareHtmlFile(source, folder.Path(), "", result, hash, 0x01A2B3C4, {});
  BYTE digest[12];
  // 13 is the length of the page without its closing zero. The 12 digest bytes become 24 hex
  // digits below.
  ASSERT_EQ(HashData(reinterpret_cast<BYTE*>(const_cast<char*>("<html></html>")), 13, digest, 12), S_OK);
  std::u16string expected;
  for (BYTE b : digest) {
    const char16_t* hex = u"0123456789ABCDEF";
    // High half first: a byte 0x4F becomes 4, then F.
    expected += hex[b >> 4];
    expected += hex[b & 15];
  }
  EXPECT_EQ(hash, expected);
  // The cache name is the number as eight hex digits, leading zero included, then the hash and
  // .htm.
  EXPECT_EQ(result, folder.Path() + u"01A2B3C4" + expected + u".htm");
  EXPECT_EQ(ReadBytes(result), "<html></html>");
  // An empty source name changes nothing.
  PrepareHtmlFile(u"", folder.Path(), "", result, hash, 1, {});
  // Both strings still held the previous call's values, so the empty results show that the call
  // clears them.
  EXPECT_EQ(result, u"");
  EXPECT_EQ(hash, u"");
}

TEST(TidyTools, MessagesInTheirCharacterSets) {
  const struct {
    const char* what;
    // A std::string keeps the zero bytes of UTF-16. The big-endian row passes its length, 12,
    // because a bare literal would end at its first zero. In the Big5 row 0x4F cannot be a second
    // byte of GB2312, where both bytes have the high bit set.
    std::string text;
    const char* label;
    std::string present;
    // Empty means nothing to look for. In the ISO-8859-1 row, C3 83 would appear if the UTF-8 byte
    // C3 had been read as Latin-1 and encoded a second time.
    std::string absent;
  } rows[] = {
      {"UTF-16 LE without a mark", Utf16Le("<p>h\xE9llo</p>"), "utf-16", "h\xC3\xA9llo", ""},
      {"UTF-16 BE", std::string("\0<\0p\0>\0h\0\xE9\0x", 12), "UTF-16", "h\xC3\xA9x", ""},
      {"ISO-8859-1 label on UTF-8", "<p>caf\xC3\xA9</p>", "iso-8859-1", "caf\xC3\xA9", "\xC3\x83"},
      {"GB2312 label on Big5", "<p>\xAC\x4F</p>", "gb2312", "\xE6\x98\xAF", ""},
      {"unknown label, meta charset",
       "<html><head><meta http-equiv=\"content-type\" content=\"text/html; charset=windows-1251\"></head>"
       "<body><p>\xCF\xF0\xE8</p></body></html>",
       "x-none", "\xD0\x9F\xD1\x80\xD0\xB8", ""},
      {"unknown label, XML declaration",
       "<?xml version=\"1.0\" encoding=\"windows-1251\"?><html><body><p>\xCF\xF0\xE8</p></body></html>", "x-none",
       "\xD0\x9F\xD1\x80\xD0\xB8", "<?xml"},
      {"ISO-2022-JP", "<p>\x1B$BF|K\\8l\x1B(B</p>", "iso-2022-jp", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", "\x1B"},
      {"title", "<html><head><title>Private</title></head><body>x</body></html>", "", "<title></title>", "Private"},
      {"protocol-relative picture", "<p><img src=\"//remote/p.gif\" alt=\"\"></p>", "", "src=\"/remote/p.gif\"",
       "\"//remote"},
      {"markers", "<p>a</p><!--[if gte mso 9]><xml>x</xml><![endif]--><p><![CDATA[c]]></p>", "", "<!--[            ]>",
       "gte mso"},
  };
  TFrameInfo frames;
  for (const auto& row : rows) {
    std::string page = BuildPage(row.text, UTF8::NormalizeCharset(row.label), frames);
    // Edits the page in place and keeps its length: the twelve characters of "if gte mso 9" turn
    // into twelve blanks between the brackets.
    BlankConditionalMarkers(page);
    EXPECT_NE(page.find(row.present), std::string::npos) << row.what << ":\n" << page;
    if (!row.absent.empty()) EXPECT_EQ(page.find(row.absent), std::string::npos) << row.what << ":\n" << page;
    EXPECT_NE(page, ExpectedErrorPage()) << row.what;
  }
}

TEST(TidyTools, RemoteFramesOnlyWhenAllowed) {
  TFrameInfo frames;
  frames.WarnPage = "res://ombrel.dll/warnpage.htm";
  const std::string text = "<html><body><iframe src=\"http://remote/x\"></iframe><iframe src=\"local.htm\"></iframe>";
  frames.AllowFrames = 1;
  std::string page = BuildPage(text, "", frames);
  // With AllowFrames at 1 the remote address moves behind the warning page's address as its
  // fragment, while the relative one stays as it was.
  EXPECT_NE(page.find("src=\"res://ombrel.dll/warnpage.htm#http://remote/x\""), std::string::npos) << page;
  EXPECT_NE(page.find("src=\"local.htm\""), std::string::npos) << page;
  frames.AllowFrames = 0;
  page = BuildPage(text, "", frames);
  // With 0 the remote address is expected unchanged.
  EXPECT_NE(page.find("src=\"http://remote/x\""), std::string::npos) << page;
}

// Fails every conversion.
iconv_handle ICONV_CALL RefuseOpen(const char*, const char*) { return iconv_failed_handle(); }

TEST(TidyTools, EveryCandidateFailingGivesTheErrorPage) {
  // Starts as a copy of the live table, so just Open changes. The check in between is an EXPECT
  // because a failing ASSERT would leave the test before the table is restored.
  UTF8::TIconvBinding refusing = UTF8::IconvBinding();
  refusing.Open = RefuseOpen;
  UTF8::SetIconvBinding(&refusing);
  // E9 followed by a tag is not valid UTF-8 and X-NONE names no character set, so the text cannot
  // be read without a conversion.
  EXPECT_EQ(BuildPage("<p>caf\xE9</p>", "X-NONE", {}), ExpectedErrorPage());
  UTF8::SetIconvBinding(nullptr);
  // With the converter back, the ANSI code page reads it.
  EXPECT_NE(BuildPage("<p>caf\xE9</p>", "X-NONE", {}), ExpectedErrorPage());
}

TEST(TidyTools, NoBreakSpacesStayValidUtf8) {
  TScratchFolder folder;
  const std::u16string source = folder.File(u"reply.htm"), target = folder.File(u"out.htm");
  ASSERT_TRUE(FileTools::WriteFileStr(source, "<html><body><p>caf\xC3\xA9&nbsp;x&#160;y</p></body></html>"));
  ASSERT_TRUE(TidyHtmlFile(source, target));
  std::string out = ReadBytes(target);
  EXPECT_TRUE(IsValidUtf8(out)) << out;
  // The named and the numeric entity both come out as C2 A0, the UTF-8 form of the no-break space.
  EXPECT_NE(out.find("caf\xC3\xA9\xC2\xA0x\xC2\xA0y"), std::string::npos) << out;
  // A pure ASCII file keeps the single byte; an empty target writes back.
  ASSERT_TRUE(FileTools::WriteFileStr(source, "<html><body><p style=\"a:&quot;b&quot;\">a&nbsp;b</p></body></html>"));
  ASSERT_TRUE(TidyHtmlFile(source, u""));
  out = ReadBytes(source);
  // The literal is split because in one piece the b would be read as a further hex digit of the
  // escape.
  EXPECT_NE(out.find("a\xA0"
                     "b"),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("&quot;"), std::string::npos) << out;
  EXPECT_FALSE(TidyHtmlFile(u"", target));
}

TEST(TidyTools, TextPass) {
  std::u16string out = TidyHtmlText(u"<p>Hello <b>there</p>", true);
  // The closing tag missing from the input has been supplied.
  EXPECT_NE(out.find(u"<b>there</b>"), std::u16string::npos);
  EXPECT_EQ(out.find(u"<html"), std::u16string::npos);
  EXPECT_EQ(TidyHtmlText(u"", true), u"");
}

TEST(TidyTools, TargetsAndFailedWrites) {
  TScratchFolder folder;
  // The target may be a file name as well as a folder; a file name is used as it stands.
  const std::u16string source = folder.File(u"m.htm"), target = folder.File(u"part.htm.htm");
  ASSERT_TRUE(FileTools::WriteFileStr(source, "<p>x</p>"));
  std::u16string result, hash;
  PrepareHtmlFile(source, target, "", result, hash, 2, {});
  EXPECT_EQ(result, target);
  EXPECT_FALSE(ReadBytes(target).empty());
  {
    // Held open without sharing: neither the file target nor its cache
    // name can be written.
    HANDLE held =
        CreateFileW(Wide(target).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    PrepareHtmlFile(source, target, "", result, hash, 2, {});
    // With a file as the target, a failed write hands back the source, so the caller still has
    // something to show.
    EXPECT_EQ(result, source);
    CloseHandle(held);
  }
  PrepareHtmlFile(source, folder.Path(), "", result, hash, 3, {});
  ASSERT_FALSE(result.empty());
  HANDLE held = CreateFileW(Wide(result).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  // Same source and number, hence the same cache name, which is now locked. With a folder as the
  // target the result is empty instead of the source.
  PrepareHtmlFile(source, folder.Path(), "", result, hash, 3, {});
  EXPECT_EQ(result, u"");
  CloseHandle(held);
  // No temporary file stays behind.
  WIN32_FIND_DATAW found;
  // FindFirstFileW returns the invalid handle when nothing matches, which is the wanted outcome
  // here.
  HANDLE find = FindFirstFileW(Wide(folder.Path() + u"kvt*").c_str(), &found);
  EXPECT_EQ(find, INVALID_HANDLE_VALUE);
  if (find != INVALID_HANDLE_VALUE) FindClose(find);
}

// The real entries, counted, and made to fail on request.
TTidyBinding g_real;
// Globals, because the binding's entries are plain function pointers and cannot carry state of
// their own.
int g_created = 0, g_released = 0;
bool g_parse_fails = false, g_save_refuses = false;
TidyDoc TIDY_CALL CountingCreate() {
  ++g_created;
  return g_real.Create();
}
void TIDY_CALL CountingRelease(TidyDoc doc) {
  ++g_released;
  g_real.Release(doc);
}
int TIDY_CALL MaybeFailingParse(TidyDoc doc, ctmbstr text) {
  // Tidy reports a severe failure with a negative number; warnings and ordinary errors are
  // positive.
  return g_parse_fails ? -1 : g_real.ParseString(doc, text);
}
int TIDY_CALL MaybeRefusingSave(TidyDoc doc, tmbstr buffer, uint* length) {
  // With too small a buffer SaveString normally returns a negative code and stores the needed size
  // in length. Returning 0 at once leaves length untouched.
  return g_save_refuses ? 0 : g_real.SaveString(doc, buffer, length);
}

TEST(TidyTools, EveryDocumentIsReleased) {
  // Must be read before the counting table is installed: the wrappers call through g_real, and if
  // it held the wrappers they would call themselves without end.
  g_real = TidyBinding();
  ASSERT_NE(g_real.Create, nullptr);
  TTidyBinding counting = g_real;
  counting.Create = CountingCreate;
  counting.Release = CountingRelease;
  counting.ParseString = MaybeFailingParse;
  counting.SaveString = MaybeRefusingSave;
  const struct {
    const char* what;
    std::string text;
    const char* label;
    bool parse_fails, save_refuses;
    bool error_page;
  } rows[] = {
      {"empty", "", "", false, false, false},
      {"ordinary", "<p>x</p>", "", false, false, false},
      {"negative parse", "<p>x</p>", "", true, false, true},
      {"save not asking for room", "<p>x</p>", "", false, true, true},
      {"every fallback", "<p>caf\xE9</p>", "X-NONE", false, false, false},
      {"UTF-16", Utf16Le("<p>x</p>"), "UTF-16", false, false, false},
  };
  for (const auto& row : rows) {
    g_created = g_released = 0;
    g_parse_fails = row.parse_fails;
    g_save_refuses = row.save_refuses;
    SetTidyBinding(&counting);
    std::string page = BuildPage(row.text, row.label, {});
    SetTidyBinding(nullptr);
    // Compares the two counters instead of a fixed number, so a row may create as many documents
    // as its fallbacks need.
    EXPECT_EQ(g_created, g_released) << row.what;
    EXPECT_EQ(page == ExpectedErrorPage(), row.error_page) << row.what << ": " << page;
    // Empty text gets its page without a Tidy document.
    if (row.text.empty()) EXPECT_EQ(g_created, 0);
  }
  g_parse_fails = g_save_refuses = false;
}

TEST(TidyTools, WithoutTheLibrary) {
  // A default table has no entry points. Preparation then still writes a file, holding the error
  // page, the text pass returns its input, and the file pass reports failure.
  const TTidyBinding none;
  SetTidyBinding(&none);
  TScratchFolder folder;
  const std::u16string source = folder.File(u"m.htm");
  ASSERT_TRUE(FileTools::WriteFileStr(source, "<p>x</p>"));
  std::u16string result, hash;
  PrepareHtmlFile(source, folder.Path(), "", result, hash, 1, {});
  EXPECT_EQ(ReadBytes(result), ExpectedErrorPage());
  EXPECT_EQ(TidyHtmlText(u"<p>x", true), u"<p>x");
  EXPECT_FALSE(TidyHtmlFile(source, u""));
  SetTidyBinding(nullptr);
}

}  // namespace
