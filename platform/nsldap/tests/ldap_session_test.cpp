/*
 * Drives a Session through transports held in memory, so stream handling and time limits are
 * tested without a network. One transport plays back fixed bytes and records what the session
 * sends; the other produces entries without pause. The session owns its transport, while the
 * record of sent bytes belongs to the test and has to be declared before the session. Replies are
 * written in hex as whole LDAP messages, whose message numbers decide which request they answer.
 */
#include "platform/nsldap/ldap_session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "platform/nsldap/nsldap_codes.h"
#include "platform/nsldap/tests/test_bytes.h"

namespace nsldap {
namespace {

// Answers with canned bytes, then stays silent (or closes). What it was
// sent outlives it: the session drops a broken connection.
class ScriptedTransport final : public Transport {
 public:
  ScriptedTransport(std::vector<uint8_t> replies, ReceiveStatus at_end, std::vector<uint8_t>* sent)
      : replies_(std::move(replies)), at_end_(at_end), sent_(sent) {}
  bool send_all(const uint8_t* data, size_t size) override {
    sent_->insert(sent_->end(), data, data + size);
    return true;
  }
  // Ignores timeout_ms and reports the scripted ending at once, so the cases that time out do not
  // really wait. At the end of the script, received is left untouched.
  ReceiveStatus receive(uint8_t* buffer, size_t capacity, int timeout_ms, size_t* received) override {
    if (pos_ >= replies_.size()) {
      return at_end_;
    }
    // Hands out no more than the caller's buffer holds; pos_ keeps the rest for the next call.
    size_t n = std::min(capacity, replies_.size() - pos_);
    std::memcpy(buffer, replies_.data() + pos_, n);
    pos_ += n;
    *received = n;
    return ReceiveStatus::data;
  }

 private:
  std::vector<uint8_t> replies_;
  size_t pos_ = 0;
  ReceiveStatus at_end_;
  // Borrowed, never freed here.
  std::vector<uint8_t>* sent_;
};

TEST(LdapSession, BindWaitsOnlyForItsOwnAnswer) {
  // In 30 0c 02 01 01 61 07 0a 01 31, the 02 01 01 is message number 1, 61 marks a bind response
  // and 0a 01 31 is the result, 0x31 = 49. The stray answer carries number 7 and reports success,
  // so taking it by mistake would give 0 and not 49. The last case claims 0x7fffffff bytes, which
  // must be refused from the header alone and not waited for.
  struct Case {
    const char* what;
    const char* replies;
    ReceiveStatus at_end;
    int code;
  } cases[] = {
      {"success", "30 0c 02 01 01 61 07 0a 01 00 04 00 04 00", ReceiveStatus::timed_out, code::kSuccess},
      {"wrong password", "30 0c 02 01 01 61 07 0a 01 31 04 00 04 00", ReceiveStatus::timed_out, 49},
      {"an answer to another request first",
       "30 0c 02 01 07 61 07 0a 01 00 04 00 04 00 30 0c 02 01 01 61 07 0a 01 31 04 00 04 00", ReceiveStatus::timed_out,
       49},
      {"silence", "", ReceiveStatus::timed_out, code::kTimeout},
      {"closed", "", ReceiveStatus::closed, code::kServerDown},
      {"half an answer, then silence", "30 0c 02 01 01 61", ReceiveStatus::timed_out, code::kTimeout},
      {"a message claiming too much", "30 84 7f ff ff ff", ReceiveStatus::timed_out, code::kDecodingError},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> sent;
    Session session(std::make_unique<ScriptedTransport>(hex(c.replies), c.at_end, &sent));
    EXPECT_EQ(session.simple_bind("cn=a", "pw", 50), c.code) << c.what;
    // Whatever comes back, exactly one request goes out, with message number 1.
    EXPECT_EQ(sent, encode_bind_request(1, "cn=a", "pw")) << c.what;
  }
}

TEST(LdapSession, AfterAStreamErrorNothingIsSent) {
  std::vector<uint8_t> sent;
  // 30 80 opens a message of indefinite length, a form LDAP does not allow.
  Session session(std::make_unique<ScriptedTransport>(hex("30 80"), ReceiveStatus::timed_out, &sent));
  EXPECT_EQ(session.simple_bind("", "", 50), code::kDecodingError);
  size_t after_bind = sent.size();
  SearchParams p;
  p.filter = "(cn=a)";
  SearchOutcome outcome = session.search(p, 50);
  EXPECT_EQ(outcome.code, code::kServerDown);
  EXPECT_FALSE(outcome.answered);
  EXPECT_FALSE(session.unbind());
  // The size is unchanged, so neither the search nor the unbind wrote to the broken stream.
  EXPECT_EQ(sent.size(), after_bind);
}

// A server that keeps sending entries: a little at a time, always something
// ready, for longer than the search may take; then it closes.
class FloodTransport final : public Transport {
 public:
  explicit FloodTransport(std::vector<uint8_t> entry) : entry_(std::move(entry)) {}
  bool send_all(const uint8_t*, size_t) override { return true; }
  ReceiveStatus receive(uint8_t* buffer, size_t capacity, int, size_t* received) override {
    // With at least 1 ms per call this takes 3 seconds or more, far beyond the 50 ms limit. A
    // session that overlooked its limit would then see the stream close and fail the test, not
    // hang.
    if (++calls_ > 3000) {
      return ReceiveStatus::closed;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    size_t n = std::min(capacity, entry_.size());
    std::memcpy(buffer, entry_.data(), n);
    *received = n;
    return ReceiveStatus::data;
  }

 private:
  std::vector<uint8_t> entry_;
  int calls_ = 0;
};

TEST(LdapSession, TheTimeOutHoldsWhileEntriesKeepComing) {
  // Entries of search 1, one per read, none of them the end.
  Session session(std::make_unique<FloodTransport>(hex("30 0d 02 01 01 64 08 04 04 63 6e 3d 61 30 00")));
  SearchParams p;
  p.filter = "(cn=a)";
  SearchOutcome outcome = session.search(p, 50);
  EXPECT_EQ(outcome.code, code::kTimeout);
  EXPECT_FALSE(outcome.answered);
  // Entries did arrive before the limit, but a time-out hands none of them over.
  EXPECT_TRUE(outcome.entries.empty());
}

}  // namespace
}  // namespace nsldap
