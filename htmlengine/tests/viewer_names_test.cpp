// Which file a name of the document stands for, and what names are refused.
#include <gtest/gtest.h>

#include <string>

#include "htmlengine/viewer_names.h"

using namespace htmlengine;

namespace {

// Full paths as the platform makes them: "\x" on drive C:, ".." steps resolved.
std::string FakeFullPath(const std::string& p) {
  std::string s = p[0] == '\\' && (p.size() < 2 || p[1] != '\\') ? "C:" + p : p;
  std::string out;
  std::size_t i = 0;
  while (i <= s.size()) {
    std::size_t j = s.find('\\', i);
    if (j == std::string::npos) j = s.size();
    std::string part = s.substr(i, j - i);
    if (part == "..") {
      std::size_t cut = out.find_last_of('\\', out.size() - 2);
      if (cut != std::string::npos && out.size() > 3) out.erase(cut + 1);
    } else if (part != ".") {
      out += part;
      if (j < s.size()) out += '\\';
    }
    i = j + 1;
  }
  return out;
}

TNameContext Context(const std::string& base = "", const std::string& current = "C:\\mail\\msg.htm",
                     const std::string& root = "") {
  return TNameContext{root, base, current, FakeFullPath};
}

}  // namespace

TEST(ExpandName, Names) {
  struct Row {
    const char* name;
    TNameContext context;
    const char* expanded;
  } rows[] = {
      {"http://host/a.gif", Context(), "http://host/a.gif"},  // remote names stay as they are
      {"cid:part1", Context(), "C:\\mail\\cid:part1"},        // no "://": a file name, refused below
      {"pic.gif", Context(), "C:\\mail\\pic.gif"},            // beside the current file
      {" sub/pic%20a.gif ", Context(), "C:\\mail\\sub\\pic a.gif"},
      {"..\\other\\x.gif", Context(), "C:\\other\\x.gif"},
      {"pic.gif", Context("file:///D:/base/page.htm"), "D:\\base\\pic.gif"},  // relative to the base
      {"pic.gif", Context("DosPath"), "pic.gif"},                             // refused: not a full path
      {"\\img\\x.gif", Context("", "C:\\mail\\msg.htm", "D:\\root"), "D:\\root\\img\\x.gif"},
      {"\\img\\x.gif", Context(), "C:\\img\\x.gif"},
      {"file:///C:/dir/a.css", Context(), "C:\\dir\\a.css"},
      {"file://C|/dir/a.css", Context(), "C:\\dir\\a.css"},
      {"D:\\pics\\a.gif", Context(), "D:\\pics\\a.gif"},
  };
  for (const Row& r : rows) {
    std::string want = r.expanded;
    if (want == "C:\\mail\\cid:part1" || want == "pic.gif") want.clear();
    EXPECT_EQ(ExpandDocumentName(r.name, r.context), want) << r.name;
  }
}

TEST(ExpandName, RefusesSharesDevicesAndRemoteBases) {
  const char* refused[] = {
      "\\\\host\\share\\x.css",
      "//host/share/x.css",
      "file://host/share/x.css",
      "file://127.0.0.1/c$/x.gif",
      "FILE://Host/x.gif",
      "file:////host/share/x.gif",
      "\\%5Chost\\share\\x.gif",  // decoded into a share name
      "\\\\.\\COM1",
      "\\\\?\\C:\\x.gif",
      "con",
      "sub\\NUL.txt",
      "lpt1",
      "aux.gif",
      "x.gif:stream",
  };
  for (const char* name : refused) EXPECT_EQ(ExpandDocumentName(name, Context()), "") << name;
  // A remote base has no local files beside it.
  EXPECT_EQ(ExpandDocumentName("x.gif", Context("http://host/dir/")), "");
  // A current file on a share gives no relative names either.
  EXPECT_EQ(ExpandDocumentName("x.gif", Context("", "\\\\host\\share\\msg.htm")), "");
  EXPECT_TRUE(IsRefusedPath("\\\\host\\x"));
  EXPECT_FALSE(IsRefusedPath("C:\\console\\x.gif")) << "only whole device names";
}

TEST(MetaRefresh, Contents) {
  struct Row {
    const char* content;
    bool accepted;
    int32_t delay;
    const char* url;
  } rows[] = {
      {"0;url=x", true, 1, "x"},
      {"5", true, 5, ""},
      {"10; URL=http://h/p.htm", true, 10, "http://h/p.htm"},
      {" 3 ;Url= next.htm", true, 3, "next.htm"},
      {"abc", false, 0, ""},
      {"-1;url=x", false, 0, ""},
      {"", false, 0, ""},
      {"99999999999", false, 0, ""},
  };
  for (const Row& r : rows) {
    int32_t delay = 0;
    std::string url;
    ASSERT_EQ(ParseMetaRefresh(r.content, delay, url), r.accepted) << r.content;
    if (!r.accepted) continue;
    EXPECT_EQ(delay, r.delay) << r.content;
    EXPECT_EQ(url, r.url) << r.content;
  }
}
