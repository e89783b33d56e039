// Mails of the kinds real inboxes hold, rendered through the test host's
// renderer mode: each ends with its message shown, within a bounded time.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "host/testing/temp_folder.h"
#include "host/testing/test_process.h"

namespace {

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class RenderMails : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(home.path() + "\\varnhtml.log").close();
    // Binary: a text stream would write each line end as CR CR LF.
    std::ofstream(home.path() + "\\script.txt", std::ios::binary)
        << "home " << home.path() << "\\\r\nbase " << bin_path("") << "\r\n"
        << "picture cid: 4\r\npicture * 4\r\n";
  }
  // The host's output.
  std::string Render(const std::string& file, const std::string& charset, DWORD* code) {
    const std::string out = home.path() + "\\out.txt";
    std::string line =
        "\"" + bin_path("kvhost.exe") + "\" --render \"" + file + "\" --script \"" + home.path() + "\\script.txt\"";
    if (!charset.empty()) line += " --charset " + charset;
    *code = run_child(line, 60000, out.c_str());
    return Read(out);
  }
  TempFolder home{"varnmails"};
};

TEST_F(RenderMails, EachKindIsShown) {
  // clang-format off
  const struct {
    const char* file;
    const char* charset;
  } mails[] = {
      {"spam.htm", "iso-8859-1"}, {"phishing.htm", "utf-8"},      {"broken.htm", ""},
      {"utf16.htm", ""},          {"iso2022jp.htm", "iso-2022-jp"}, {"tiny.htm", ""},
      {"mime_leftovers.htm", "windows-1251"},
  };
  // clang-format on
  for (const auto& m : mails) {
    DWORD code = 0;
    const std::string out = Render(std::string(SUITE_TEST_DATA) + "/mails/" + m.file, m.charset, &code);
    EXPECT_EQ(code, 0u) << m.file << "\n" << out;
    EXPECT_NE(out.find("VC_RENDER_FILE 1"), std::string::npos) << m.file << "\n" << out;
  }
  // Nothing the spam names was fetched or asked for beyond the host's refusal.
  const std::string log = Read(home.path() + "\\varnhtml.log");
  EXPECT_EQ(log.find("RG calling"), std::string::npos);
}

// About 100 KB of newsletter: the figure for the first paint is printed by
// the host (the test does not judge it).
TEST_F(RenderMails, HundredKilobyteNewsletter) {
  std::string message = Read(std::string(SUITE_TEST_DATA) + "/../../../htmlengine/demo/message.htm");
  ASSERT_FALSE(message.empty());
  const size_t b = message.find('>', message.find("<body")) + 1, e = message.find("</body>");
  const std::string body = message.substr(b, e - b);
  std::string big = message.substr(0, b);
  while (big.size() < 100 * 1024) big += body;
  big += "</body></html>";
  const std::string file = home.path() + "\\newsletter.htm";
  std::ofstream(file, std::ios::binary) << big;
  DWORD code = 0;
  const std::string out = Render(file, "windows-1252", &code);
  EXPECT_EQ(code, 0u) << out;
  const size_t at = out.find("first paint after");
  ASSERT_NE(at, std::string::npos) << out;
  std::printf("100 KB newsletter: %s", out.substr(out.rfind("VC_RENDER_FILE", at)).c_str());
}

}  // namespace
