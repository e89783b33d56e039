/*
 * Tests the reader, which is FetchPicture with remotefetch at 1, first against the loopback
 * servers and then against a fake WinInet table. The reader returns 0 for success and otherwise a
 * status or error code, and on failure content_type carries a text starting with RWD: instead of a
 * type. FakeWinInet swaps the process-wide function table while it lives, so offline states and
 * cache answers can be played without a network.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "varnhtml/tests/fetch_test_support.h"

namespace {

class ReaderTest : public FetchTest {
 protected:
  void SetUp() override {
    FetchTest::SetUp();
    // Has to follow the base SetUp, which puts all settings back to their defaults.
    varn_settings().remotefetch = 1;
  }
};

TEST_F(ReaderTest, AnswerIsWrittenWithItsType) {
  // What the bytes are is for the picture request to judge: the reader
  // keeps them as they came, packed or not, with the type the server gave.
  // clang-format off
  const struct {
    const char* path;
    const char* type;
    const char* magic;
    size_t size;
  } cases[] = {
      {"/pic.gif", "image/gif", "GIF89a", 43},
      {"/pic.png", "image/png", "\x89PNG", 67},
      {"/pic.jpg", "image/jpeg", "\xFF\xD8\xFF", 22},
      {"/gzip.png", "image/png", "\x1F\x8B", 0},
      {"/page.html", "text/html", "<html>", 39},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    home.write("rmt1001.tmp", std::string(400, 'x'));  // an older, longer file
    PictureFetch r = request(ServerUrl("http", c.path));
    EXPECT_EQ(FetchPicture(r), 0);
    EXPECT_EQ(r.content_type, c.type);
    EXPECT_EQ(target().substr(0, std::strlen(c.magic)), c.magic);
    // A size of 0 in the table means the length is not compared, as for the gzip body.
    if (c.size) EXPECT_EQ(target().size(), c.size);
    // Each body is shorter than 100 bytes, so any rest of the 400 old ones would show here.
    EXPECT_LT(target().size(), 100u);
  }
}

// The server claims 2 GB and sends 10 bytes: a picture cut off is no picture.
TEST_F(ReaderTest, BodyShorterThanItsStatedLengthIsAReadError) {
  PictureFetch r = request(ServerUrl("http", "/lying-length.gif"));
  EXPECT_EQ(FetchPicture(r), -1);
  EXPECT_EQ(r.content_type, "RWD: WEB_READ_ERROR");
  EXPECT_FALSE(target_exists());
}

TEST_F(ReaderTest, ErrorStatusesDeleteTheFile) {
  const struct {
    const char* path;
    // Decides whether a redirect is followed: /redirect.gif ends as 302 with F and as the picture
    // with T.
    const char* follow;
    int result;
  } cases[] = {
      {"/missing.gif", "F", 404},
      {"/error-image.png", "F", 404},
      {"/redirect.gif", "F", 302},
      {"/redirect.gif", "T", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path) + c.follow);
    PictureFetch r = request(ServerUrl("http", c.path), c.follow);
    EXPECT_EQ(FetchPicture(r), c.result);
    EXPECT_EQ(target_exists(), c.result == 0);
    EXPECT_EQ(r.content_type, c.result ? "RWD: HTTP_ERROR" : "image/gif");
  }
}

TEST_F(ReaderTest, CredentialsAreAskedOncePerServerAndSentOnlyThere) {
  // One pair for two fetches: the second has to reuse the stored login, since another prompt would
  // find the queue empty and cancel.
  answers = {{"user", "secret"}};
  for (int i = 0; i < 2; ++i) {
    PictureFetch r = request(ServerUrl("http", "/auth/pic.gif"));
    EXPECT_EQ(FetchPicture(r), 0) << i;
    EXPECT_EQ(target().substr(0, 6), "GIF89a");
  }
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_EQ(prompts[0].title, "Server Login authentication");
  EXPECT_EQ(prompts[0].user_label, "Enter Id");
  EXPECT_EQ(prompts[0].password_label, "Password info");
  EXPECT_EQ(prompts[0].asker, "127.0.0.1 (pics)");

  // Another server asking gets its own question, and the first pair is not sent to it.
  const size_t mark = RequestLog().size();
  PictureFetch other = request(ServerUrl("http2", "/auth/pic.gif"));
  // No answers are left, so this prompt is cancelled and the server's 401 becomes the result.
  EXPECT_EQ(FetchPicture(other), 401);
  ASSERT_EQ(prompts.size(), 2u);
  EXPECT_EQ(prompts[1].asker, "127.0.0.2 (pics)");
  const std::vector<std::string> seen = requests_since(mark);
  ASSERT_FALSE(seen.empty());
  // Both authorization columns must be a dash in each request, so not even a first attempt may
  // carry the other server's login.
  for (const std::string& line : seen) EXPECT_EQ(line, "http2 /auth/pic.gif - -");
}

TEST_F(ReaderTest, ProxyLoginIsAskedForTheProxy) {
  varn_settings().proxyserver = "127.0.0.1:" + std::to_string(ServerPort("proxy"));
  answers = {{"puser", "psecret"}};
  PictureFetch r = request(ServerUrl("http", "/pic.gif"));
  EXPECT_EQ(FetchPicture(r), 0) << r.content_type;
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_EQ(prompts[0].title, "Proxy Login authentication");
  EXPECT_EQ(prompts[0].asker, "127.0.0.1 (proxy)");
  EXPECT_EQ(target().substr(0, 6), "GIF89a");
}

TEST_F(ReaderTest, ServerThatNeverAnswersEndsWithinTheFetchTime) {
  varn_settings().maxfetchtime = 1;
  // Tick counts are unsigned, so the difference taken below stays right even if the counter wraps
  // in between.
  const DWORD start = GetTickCount();
  PictureFetch r = request(ServerUrl("silent", "/pic.gif"));
  EXPECT_NE(FetchPicture(r), 0);
  EXPECT_EQ(r.content_type, "RWD: WEB_LOAD_ERROR");
  EXPECT_FALSE(target_exists());
  // Both opens wait once each; far below the time a stuck fetch would take.
  EXPECT_LT(GetTickCount() - start, 20000u);
}

// An https picture is fetched only from a server whose certificate chains
// to a root the system trusts; nothing retries with the checks relaxed.
TEST_F(ReaderTest, HttpsFromAServerOfAnUntrustedCaFails) {
  if (std::getenv("VARN_CA_TRUSTED")) GTEST_SKIP() << "the test CA is trusted in this run";
  // The global check covers the http server alone, so the https port has to be checked here.
  ASSERT_NE(ServerPort("https"), 0) << "no TLS server (openssl missing?)";
  const size_t mark = RequestLog().size();
  PictureFetch r = request("https://127.0.0.1:" + std::to_string(ServerPort("https")) + "/pic.gif");
  // For a failed open the result is the WinInet error code itself, not an HTTP status.
  EXPECT_EQ(FetchPicture(r), ERROR_INTERNET_INVALID_CA);
  EXPECT_EQ(r.content_type, "RWD: WEB_LOAD_ERROR");
  EXPECT_FALSE(target_exists());
  // The handshake fails before any HTTP request is sent, so the server has logged nothing.
  EXPECT_TRUE(requests_since(mark).empty());
}

// Run by with-trusted-ca, where this run's test CA is a system root.
TEST_F(ReaderTest, HttpsFromAServerOfATrustedCa) {
  // The mirror of the guard above: each run executes one of the two https cases and skips the
  // other.
  if (!std::getenv("VARN_CA_TRUSTED")) GTEST_SKIP() << "run through with-trusted-ca";
  PictureFetch r = request("https://127.0.0.1:" + std::to_string(ServerPort("https")) + "/pic.gif");
  EXPECT_EQ(FetchPicture(r), 0) << r.content_type;
  EXPECT_EQ(r.content_type, "image/gif");
  EXPECT_EQ(target().substr(0, 6), "GIF89a");
}

// What the system's WinInet cannot show (offline work, an answer from its
// cache) is played by a table of our own.
struct FakeWinInet {
  // The WinInet functions are plain function pointers with no room for an object, so they reach
  // the test's instance through this pointer. Only one fake can be in use at a time.
  static FakeWinInet* current;
  DWORD state = 0;
  std::vector<std::string> calls;
  std::vector<DWORD> open_flags;
  std::string body = "GIF89a-from-cache";
  // How much of body has been read; a test that fetches twice with one fake has to set it back to
  // 0.
  size_t served = 0;

  static BOOL WINAPI connected(LPDWORD flags, DWORD) {
    *flags = 0x12;
    return TRUE;
  }
  static BOOL WINAPI query_option(HINTERNET, DWORD option, LPVOID buffer, LPDWORD length) {
    // Answers option 50 alone, as two DWORDs, which is why 8 bytes are the least it accepts.
    if (option != 50 || *length < 8) return FALSE;
    static_cast<DWORD*>(buffer)[0] = current->state;
    static_cast<DWORD*>(buffer)[1] = 0;
    return TRUE;
  }
  static BOOL WINAPI set_option(HINTERNET handle, DWORD option, LPVOID buffer, DWORD) {
    // Logs both DWORDs in decimal, so a state of 0x10 appears as "state 16"; other options succeed
    // without a trace.
    if (option == 50)
      current->calls.push_back("state " + std::to_string(static_cast<DWORD*>(buffer)[0]) + " " +
                               std::to_string(static_cast<DWORD*>(buffer)[1]));
    return TRUE;
  }
  static HINTERNET WINAPI open(LPCSTR, DWORD access, LPCSTR, LPCSTR, DWORD) {
    current->calls.push_back("open " + std::to_string(access));
    // Any non-null value will do as a handle here, because the fake functions never look into it.
    return reinterpret_cast<HINTERNET>(1);
  }
  static HINTERNET WINAPI open_url(HINTERNET, LPCSTR, LPCSTR, DWORD, DWORD flags, DWORD_PTR) {
    current->open_flags.push_back(flags);
    // Succeeds only for an open with 0x1000000, as if the picture were in the cache; an open
    // without that flag fails.
    return (flags & 0x1000000) ? reinterpret_cast<HINTERNET>(2) : nullptr;
  }
  static BOOL WINAPI available(HINTERNET, LPDWORD n, DWORD, DWORD_PTR) {
    *n = static_cast<DWORD>(current->body.size() - current->served);
    return TRUE;
  }
  static BOOL WINAPI read(HINTERNET, LPVOID buffer, DWORD size, LPDWORD got) {
    *got = std::min<DWORD>(size, static_cast<DWORD>(current->body.size() - current->served));
    std::memcpy(buffer, current->body.data() + current->served, *got);
    current->served += *got;
    return TRUE;
  }
  static BOOL WINAPI close(HINTERNET) { return TRUE; }
  static BOOL WINAPI query_info(HINTERNET, DWORD level, LPVOID buffer, LPDWORD length, LPDWORD) {
    const std::string value = level == 19 ? "200" : level == 1 ? "image/gif" : "";
    if (value.empty()) return FALSE;
    // Follows WinInet's two-call habit: a missing or short buffer gets the needed size with the
    // terminator, 10 for image/gif, and the error that asks for a retry. The successful call then
    // reports 9, without the terminator.
    if (!buffer || *length < value.size() + 1) {
      *length = static_cast<DWORD>(value.size() + 1);
      SetLastError(ERROR_INSUFFICIENT_BUFFER);
      return FALSE;
    }
    std::memcpy(buffer, value.c_str(), value.size() + 1);
    *length = static_cast<DWORD>(value.size());
    return TRUE;
  }
  static BOOL WINAPI send(HINTERNET, LPCSTR, DWORD, LPVOID, DWORD) { return FALSE; }

  FakeWinInet() {
    current = this;
    WinInetBinding& b = wininet();
    // The real table has to be saved before the first entry is replaced, or the destructor would
    // put fakes back.
    saved_ = b;
    b.InternetGetConnectedState = connected;
    b.InternetQueryOption = query_option;
    b.InternetSetOption = set_option;
    b.InternetOpen = open;
    b.InternetOpenUrl = open_url;
    b.InternetQueryDataAvailable = available;
    b.InternetReadFile = read;
    b.InternetCloseHandle = close;
    b.HttpQueryInfo = query_info;
    b.HttpSendRequest = send;
    b.InternetSetStatusCallback = nullptr;
    b.fixed = true;
  }
  ~FakeWinInet() {
    // Puts the real functions back before clearing current, so the table never holds fakes that
    // would go through a null pointer.
    wininet() = saved_;
    current = nullptr;
  }

 private:
  WinInetBinding saved_;
};
FakeWinInet* FakeWinInet::current = nullptr;

TEST_F(ReaderTest, OfflineAnswerNoMakesNoRequestAndStopsFetching) {
  FakeWinInet fake;
  fake.state = 0x10;
  fetch_state().online_question = "Go online?";
  fetch_state().online_title = "Offline";
  box_answer = IDNO;
  PictureFetch r = request("http://pics.test/a.gif");
  // The result is 0 although nothing was fetched; only content_type and the stop flag tell this
  // from success.
  EXPECT_EQ(FetchPicture(r), 0);
  EXPECT_EQ(r.content_type, "RWD: OFFLINE_STATE");
  EXPECT_TRUE(fetch_state().stop);
  EXPECT_EQ(boxes, (std::vector<std::string>{"Offline: Go online?"}));
  // Not even a session is opened, and the offline state is left as it was.
  EXPECT_TRUE(fake.calls.empty());
  EXPECT_TRUE(fake.open_flags.empty());
}

TEST_F(ReaderTest, OfflineAnswerYesGoesOnlineOncePerMessageAndRestores) {
  FakeWinInet fake;
  fake.state = 0x10;
  box_answer = IDYES;
  for (int i = 0; i < 2; ++i) {
    // Without this the second fetch would find the body already used up.
    fake.served = 0;
    PictureFetch r = request("http://pics.test/a.gif");
    EXPECT_EQ(FetchPicture(r), 0);
  }
  EXPECT_EQ(boxes.size(), 1u);
  // Each fetch sets the state to 1, opens its session and then puts back 16, which is the 0x10 set
  // above. The question is asked once, but going online and restoring happen for both fetches.
  EXPECT_EQ(fake.calls,
            (std::vector<std::string>{"state 1 0", "open 4", "state 16 1", "state 1 0", "open 4", "state 16 1"}));
}

TEST_F(ReaderTest, AnswerFromTheCacheNeedsNoSecondOpen) {
  FakeWinInet fake;
  PictureFetch r = request("http://pics.test/a.gif");
  EXPECT_EQ(FetchPicture(r), 0);
  // The list holds exactly one entry, so the open with 0x1000000 was enough and no second one was
  // tried.
  EXPECT_EQ(fake.open_flags, (std::vector<DWORD>{0x2280A80u | 0x4000000u | 0x1000000u}));
  EXPECT_EQ(r.content_type, "image/gif");
  EXPECT_EQ(target(), "GIF89a-from-cache");
  EXPECT_EQ(fake.calls, (std::vector<std::string>{"open 4"}));
}

}  // namespace
