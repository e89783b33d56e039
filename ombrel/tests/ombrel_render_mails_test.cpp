// Ombrel through the test host's renderer mode, one kvhost per message as
// the client is one process: mails of the kinds real inboxes hold, each
// shown by Ombrel itself within a bounded time; and a message that reaches
// for a loopback trap every way it can, through both renderers with remote
// pictures off, which must make no connection.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "host/testing/script_server.h"
#include "host/testing/temp_folder.h"
#include "host/testing/test_process.h"
#include "htmlengine/tests/mail_corpus.h"

namespace {

struct Rendered {
  DWORD code = 0;
  std::string out;
  double seconds = 0;
};

class OmbrelRenderMails : public ::testing::Test {
 protected:
  void SetUp() override { Script("picture * 4\r\n"); }
  // The client's answers: its folders, then the lines given.
  void Script(const std::string& lines) {
    std::ofstream(home.path() + "\\script.txt", std::ios::binary)
        << "home " << home.path() << "\\\r\nbase " << home.path() << "\\\r\n"
        << lines;
  }
  Rendered Render(const std::string& file, const std::string& charset, const char* renderer = "ombrel") {
    const std::string out = home.path() + "\\out.txt";
    std::string line = "\"" + bin_path("kvhost.exe") + "\" --render \"" + file + "\" --renderer " + renderer +
                       " --script \"" + home.path() + "\\script.txt\"";
    if (!charset.empty()) line += " --charset " + charset;
    Rendered r;
    LARGE_INTEGER f, t0, t1;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&t0);
    r.code = run_child(line, 60000, out.c_str());
    QueryPerformanceCounter(&t1);
    r.seconds = static_cast<double>(t1.QuadPart - t0.QuadPart) / static_cast<double>(f.QuadPart);
    r.out = read_whole_file(out);
    return r;
  }
  TempFolder home{"ombrel_mails"};
};

// The line of the host's output that starts with key, without the key.
std::string Line(const std::string& out, const std::string& key) {
  const size_t at = out.find(key);
  if (at == std::string::npos) return "";
  const size_t end = out.find_first_of("\r\n", at);
  return out.substr(at + key.size(), end == std::string::npos ? std::string::npos : end - at - key.size());
}

TEST_F(OmbrelRenderMails, InboxMailsEachShownByOmbrelWithinABoundedTime) {
  struct Mail {
    std::string name, file, charset;
  };
  std::vector<Mail> mails;
  // clang-format off
  const struct {
    const char* file;
    const char* charset;
  } inbox[] = {
      {"spam.htm", "iso-8859-1"}, {"phishing.htm", "utf-8"},          {"broken.htm", ""},
      {"utf16.htm", ""},          {"iso2022jp.htm", "iso-2022-jp"},   {"tiny.htm", ""},
      {"mime_leftovers.htm", "windows-1251"},
  };
  // clang-format on
  for (const auto& m : inbox) mails.push_back({m.file, std::string(INBOX_MAILS) + "/" + m.file, m.charset});
  for (const char* name : {"newsletter.html", "reply.html"})
    mails.push_back({name, std::string(ENGINE_MAILS) + "/" + name, "utf-8"});
  mails.push_back({"the demo newsletter", DEMO_MESSAGE, "windows-1252"});
  // The generated corpus: newsletters of nested tables, deep quotes,
  // signatures and broken markup, 5 KB to 200 KB.
  const char* const kinds[] = {"newsletter", "reply", "signature", "broken"};
  const std::vector<std::string> corpus = htmlengine::testing::MailCorpus();
  for (size_t i = 0; i < corpus.size(); ++i) {
    const std::string name = std::string(kinds[i % 4]) + "-" + std::to_string(corpus[i].size() / 1000) + "k";
    mails.push_back({name, home.write(name + ".htm", corpus[i]), "utf-8"});
  }

  std::printf("%-22s %8s %14s %16s %8s\n", "mail", "bytes", "VC_RENDER_FILE", "first paint", "kvhost");
  for (const Mail& mail : mails) {
    SCOPED_TRACE(mail.name);
    const Rendered r = Render(mail.file, mail.charset);
    EXPECT_EQ(r.code, 0u) << r.out;
    // Ombrel's own viewer, not one of VarnHtml's slots 1 to 32.
    EXPECT_GT(std::strtoul(Line(r.out, "viewer ").c_str(), nullptr, 10), 32ul) << r.out;
    const std::string rendered = Line(r.out, "VC_RENDER_FILE ");
    EXPECT_EQ(rendered.rfind("1:", 0), 0u) << r.out;
    EXPECT_EQ(Line(r.out, "VC_DESTROY "), "1") << r.out;
    EXPECT_EQ(Line(r.out, "Ombrel.dll "), "unloaded") << r.out;
    double call = 0, paint = 0;
    std::sscanf(rendered.c_str(), "1: %lf ms, first paint after %lf ms", &call, &paint);
    std::printf("%-22s %8lu %11.1f ms %13.1f ms %6.2f s\n", mail.name.c_str(),
                static_cast<unsigned long>(read_whole_file(mail.file).size()), call, paint, r.seconds);
  }
}

// Remote pictures off: the client answers every request with its
// placeholder (answer 4, or its own Default.bmp), and says so with
// VC_SHOW_IMAGES 0. Nothing of the message may reach the server, through
// either renderer; Ombrel still asks the client for what it found.
TEST_F(OmbrelRenderMails, RemotePicturesOffMakeNoConnectionThroughEitherRenderer) {
  ScriptServer trap(MESSAGE_SERVER_SCRIPT, RENDER_RUN_DIR);
  ASSERT_TRUE(trap.start());
  const std::string at = "127.0.0.1:" + std::to_string(trap.port());
  std::string message = read_fixture(SUITE_TEST_DATA, "trap_message.htm");
  for (size_t p = message.find("TRAP"); p != std::string::npos; p = message.find("TRAP", p)) message.replace(p, 4, at);
  const std::string file = home.write("trap.htm", message);
  const std::string placeholder = home.write("Default.bmp", "BM");
  const struct {
    const char* renderer;
    std::string answer;
  } rows[] = {
      {"ombrel", "picture * 4\r\n"},
      {"ombrel", "picture * 1 " + placeholder + "\r\n"},
      {"varnhtml", "picture * 4\r\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.renderer) + ": " + row.answer);
    Script("pictures off\r\n" + row.answer);
    const Rendered r = Render(file, "utf-8", row.renderer);
    EXPECT_EQ(r.code, 0u) << r.out;
    Sleep(300);  // a late connection still counts
    EXPECT_TRUE(trap.log_lines().empty())
        << trap.log_lines().size()
        << " connections, the first: " << (trap.log_lines().empty() ? "" : trap.log_lines()[0]);
    if (std::string(row.renderer) == "ombrel") {
      EXPECT_NE(r.out.find("callback CB_REQUEST_URL 0 http://" + at + "/"), std::string::npos) << r.out;
    }
  }
}

}  // namespace
