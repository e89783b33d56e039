// The URL routines over the system's cracker and canonical form. Wine's
// canonical form differs from Windows, so expectations come from it.
#include <windows.h>
#include <shlwapi.h>
#include <wininet.h>

#include <gtest/gtest.h>

#include "ombrel/services/file_tools.h"
#include "ombrel/services/read_web_data.h"
#include "ombrel/services/str_hash.h"
#include "ombrel/services/sys_error_text.h"
#include "ombrel/services/url_routines.h"
#include "ombrel/services/tests/services_test_support.h"

using namespace ReadWebData;
using namespace services_test;

namespace {

std::u16string SystemCanonical(const std::u16string& url, DWORD flags) {
  wchar_t buffer[2048];
  DWORD length = 2048;
  if (!InternetCanonicalizeUrlW(Wide(url).c_str(), buffer, &length, flags)) return url;
  return U16(std::wstring(buffer, length));
}

TEST(UrlRoutines, SchemesAndParts) {
  // clang-format off
  const struct {
    const char16_t* url;
    int scheme;
  } rows[] = {
      {u"ftp://h/f", 1},         {u"gopher://h/", 2},         {u"http://h/p", 3},   {u"https://h/p", 4},
      {u"file:///c:/x.txt", 5},  {u"news:comp.lang", 6},      {u"mailto:a@b", 7},   {u"socks://h/", 8},
      {u"javascript:alert(1)", 9}, {u"vbscript:msgbox", 10}, {u"res://x.dll/p.htm", 11}, {u"cid:part1@x", -1},
  };
  // clang-format on
  for (const auto& row : rows) EXPECT_EQ(UrlScheme(row.url), row.scheme) << Narrow(row.url);
  EXPECT_TRUE(IsWebUrl(u"https://h/p"));
  EXPECT_TRUE(IsScriptUrl(u"javascript:x"));
  EXPECT_FALSE(IsWebUrl(u"mailto:a@b"));
  EXPECT_TRUE(IsMailToUrl(u"mailto:a@b"));
  EXPECT_TRUE(IsResUrl(u"res://x.dll/p.htm"));
  EXPECT_TRUE(IsFileUrl(u"file:///c:/x.txt"));
  EXPECT_TRUE(IsFileUrl(BinFile("ombrel_services_tests.exe")));
  EXPECT_EQ(UrlHostName(u"http://host.example:81/a/b.gif?q=1#f"), u"host.example");
  EXPECT_EQ(UrlPath(u"http://h/a/b.gif?q=1"), u"/a/b.gif");
  EXPECT_EQ(UrlExtraInfo(u"http://h/a?q=1#f"), u"?q=1#f");
  EXPECT_EQ(UrlPathFileName(u"http://h/a/b%20c.gif"), u"b c.gif");
  EXPECT_EQ(UrlToLocalPath(u"http://h/a/b.gif"), u"\\\\a\\b.gif");
  EXPECT_EQ(CanonicalizeUrl(u"x", false), u"");
  EXPECT_EQ(CanonicalizeUrl(u"%20%0A http://h/", false), SystemCanonical(u"http://h/", ICU_DECODE | ICU_BROWSER_MODE));
  EXPECT_EQ(AddHttpPrefix(u"www.x.org"), u"http://www.x.org");
  EXPECT_TRUE(IsEscapedUrl(u"http://h/a%41"));
  EXPECT_FALSE(IsEscapedUrl(u"http://h/a"));
  EXPECT_EQ(MailToAddress(u"mailto:a%40b?subject=x"), u"a@b");
}

TEST(UrlRoutines, DecodeKeepsBlanksAndQueriesOfWebUrls) {
  const std::u16string web = SystemCanonical(u"http://h/a%41%20b?x=%41", ICU_DECODE | ICU_BROWSER_MODE);
  const size_t query = web.find(u'?');
  ASSERT_NE(query, std::u16string::npos);
  std::u16string expected = web.substr(0, query);
  // Whatever the system left escaped is decoded here, blanks excepted.
  for (size_t at; (at = expected.find(u"%41")) != std::u16string::npos;) expected.replace(at, 3, u"A");
  EXPECT_EQ(DecodeUrl(u"http://h/a%41%20b?x=%41"), expected + web.substr(query));
  EXPECT_EQ(DecodeUrl(u"news:a%41b"), u"news:aAb");
}

TEST(UrlRoutines, CacheNamesFollowTheCanonicalForm) {
  const std::u16string folder = u"C:\\cache";
  const std::u16string name = UrlFileName(u"http://h/a/b.gif", folder);
  ASSERT_EQ(name.size(), folder.size() + 1 + 32);
  EXPECT_EQ(name.substr(0, folder.size() + 1), u"C:\\cache\\");
  for (char16_t c : name.substr(folder.size() + 1))
    EXPECT_TRUE((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F')) << Narrow(name);
  const std::u16string canonical = CanonicalizeUrl(u"http://h/a/b.gif", false);
  EXPECT_EQ(name, u"C:\\cache\\" + StrTools::HashText(canonical, 32));
  // Texts of one canonical form share the name; others do not.
  EXPECT_EQ(UrlFileName(u"  http://h/a/b.gif", folder + u"\\"), name);
  EXPECT_NE(UrlFileName(u"http://h/a/c.gif", folder), name);
}

TEST(UrlRoutines, InternetErrorTexts) {
  HMODULE wininet = GetModuleHandleW(L"wininet.dll");
  ASSERT_NE(wininet, nullptr);
  EXPECT_EQ(GetInetErrorText(0), u"");
  EXPECT_EQ(GetInetErrorText(12007), StrTools::GetSysErrorText(12007, wininet));
  EXPECT_FALSE(GetInetErrorText(12007).empty());
  for (uint32_t code : {11999u, 12176u, 2u}) EXPECT_EQ(GetInetErrorText(code), StrTools::GetSysErrorText(code)) << code;
}

TEST(UrlRoutines, MailToAndMime) {
  TMailToUrl m = ParseMailToUrl(u"mailto:a@b");
  EXPECT_EQ(m.Address, u"a@b");
  // The query as written, never escaped away.
  m = ParseMailToUrl(u"mailto:a@b?subject=Hi&bcc=c@d&CC=e@f");
  EXPECT_EQ(m.Address, u"a@b");
  EXPECT_EQ(m.Subject, u"Hi");
  EXPECT_EQ(m.BCC, u"c@d");
  EXPECT_EQ(m.CC, u"e@f");
  EXPECT_EQ(ParseMailToUrl(u"http://h/?subject=x").Subject, u"");
  TScratchFolder folder;
  const std::u16string html = folder.File(u"page.htm"), png = folder.File(u"pic.png");
  ASSERT_TRUE(FileTools::WriteFileStr(html, "<html><body><p>hello</p></body></html>"));
  ASSERT_TRUE(FileTools::WriteFileStr(png, std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16)));
  EXPECT_TRUE(IsHtmlContent(html));
  EXPECT_FALSE(IsHtmlContent(png));
  EXPECT_EQ(FindMimeType(png, u"", ""), u"image/x-png");
  EXPECT_EQ(FindMimeType(folder.File(u"absent.bin"), u"", "<html><body>x</body></html>"), u"text/html");
  EXPECT_EQ(GetSystemProxy(), u"");
}

TEST(UrlRoutines, UrlListsIgnoreDuplicates) {
  TScratchFolder folder;
  const std::u16string file = folder.File(u"urls.txt");
  ASSERT_TRUE(FileTools::WriteFileStr(file, "http://b/\r\nhttp://a/\r\nHTTP://B/\r\n"));
  TUrlList list;
  ASSERT_TRUE(list.LoadFromFile(file));
  EXPECT_EQ(list.Count(), 2);
  EXPECT_FALSE(list.Sorted());
  list.SetUrlText(u"http://z/\r\nhttp://y/\r\nhttp://Z/\r\n");
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list[0], u"http://z/");  // the order kept
  EXPECT_EQ(list[1], u"http://y/");
  // A download list gives entries that came in as text their items.
  TDownloadList downloads;
  downloads.SetUrlText(u"http://a/\r\n");
  EXPECT_EQ(downloads.ErrorCode(0), 0);
  EXPECT_EQ(downloads.Item(0).DownloadList, &downloads);
}

}  // namespace
