// The Winsock look-ups under Wine: the system resolver, its bound entries
// swapped for a fake or emptied for the IPv4 fallback, block-list answers
// through the link checks' list, names from a hosts file of the test's
// own (when the runner could put one in place), and whois queries against
// servers of this program on 127.0.0.1.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ombrel/services/url_lists.h"
#include "ombrel/services/winsock_entries.h"
#include "ombrel/services/winsock_lookup.h"
#include "ombrel/services/winsock_tools.h"

using namespace WinSockTools;

namespace {

constexpr uint32_t Ip(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { return a | b << 8 | c << 16 | d << 24; }

// Reads the address as IPv4 without checking, so it has a meaning only when Family is AF_INET.
uint32_t V4(const TResolvedAddress& address) {
  return reinterpret_cast<const sockaddr_in*>(address.Address)->sin_addr.s_addr;
}

// Block-list counts through the link checks' list over the system
// binding: each domain's count, and whether it was recorded (a failure on
// the network is not, and leaves its text).
struct TCountRow {
  const char16_t* domain;
  int count;
  bool recorded;
};
// The rows share one list and one zone. The list is given pointers to domains, which is declared
// first and so outlives it.
void ExpectBlockListCounts(std::initializer_list<TCountRow> rows) {
  UrlLists::TDomainList domains;
  UrlLists::TBlacklisted blocked(&domains, &UrlLists::WinSockResolver());
  blocked.Zone = u"bl.test";
  for (const TCountRow& row : rows) {
    // Narrowed unit by unit for the failure messages only, which suits the ASCII names used here.
    std::string name(row.domain, row.domain + std::char_traits<char16_t>::length(row.domain));
    EXPECT_EQ(blocked.AddDomain(row.domain), row.count) << name;
    // A recorded row leaves no error text and can be found in the list; an unrecorded one must
    // show the opposite on both counts.
    EXPECT_EQ(blocked.InetError.empty(), row.recorded) << name;
    EXPECT_EQ(blocked.IndexOf(row.domain) >= 0, row.recorded) << name;
  }
}

TEST(WinSockTools, SystemResolver) {
  TResolvedAddress address;
  ASSERT_EQ(ResolveHost("localhost", address), 0);
  // Success has to set the last error to 0, since callers tell an empty answer from a failure by
  // it.
  EXPECT_EQ(GetLastError(), 0u);
  EXPECT_EQ(address.Family, AF_INET);
  // The size of sockaddr_in.
  EXPECT_EQ(address.Length, 16);
  EXPECT_EQ(V4(address), Ip(127, 0, 0, 1));

  EXPECT_EQ(ResolveHost("no-such-host.invalid", address), WSAHOST_NOT_FOUND);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(WSAHOST_NOT_FOUND));
  const TResolvedAddress zero{};
  // address still held the localhost answer from the first call, so this shows that a failure
  // wipes the whole structure.
  EXPECT_EQ(std::memcmp(&address, &zero, sizeof address), 0);

  // The look-up works both ways: an address gives a name and a name gives an address. A failure
  // gives an empty string with the code in the last error.
  EXPECT_EQ(GetHostNameByAddr("127.0.0.1"), "localhost");
  EXPECT_EQ(GetLastError(), 0u);
  EXPECT_EQ(GetHostNameByAddr("localhost"), "127.0.0.1");
  EXPECT_EQ(GetLastError(), 0u);
  EXPECT_EQ(GetHostNameByAddr("no-such-host.invalid"), "");
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(WSAHOST_NOT_FOUND));
}

// A resolver of a few names with the calls it saw; its lists are its own.
struct TFakeDns {
  struct TRecord {
    int family;
    uint32_t v4;  // IPv6 answers are ::1
  };
  // The state is static because the entries are plain function pointers with no room for a
  // context. SetUp refills it, so one test's calls don't show up in the next.
  static inline std::map<std::string, std::vector<TRecord>> records;
  static inline std::map<std::string, int> errors;
  static inline std::vector<std::string> calls;  // "name/family"
  // Answer lists handed out and calls to free one; TearDown expects them to be equal.
  static inline int lists = 0, freed = 0;

  static int WSAAPI GetAddrInfo(const char* node, const char*, const ADDRINFOA* hints, ADDRINFOA** result) {
    *result = nullptr;
    calls.push_back(std::string(node) + "/" + std::to_string(hints->ai_family));
    EXPECT_EQ(hints->ai_socktype, SOCK_STREAM);
    EXPECT_EQ(hints->ai_protocol, IPPROTO_TCP);
    // A scripted error wins over any records of the same name.
    if (errors.count(node)) return errors[node];
    ADDRINFOA** tail = result;
    for (const TRecord& record : records[node]) {
      // Strictly one family for each call, so a name with only an IPv6 record fails the IPv4
      // question and makes the caller ask again.
      if (record.family != hints->ai_family) continue;
      auto* info = new ADDRINFOA{};
      info->ai_family = record.family;
      if (record.family == AF_INET) {
        auto* in = new sockaddr_in{};
        in->sin_family = AF_INET;
        in->sin_addr.s_addr = record.v4;
        info->ai_addr = reinterpret_cast<sockaddr*>(in);
        info->ai_addrlen = sizeof *in;
      } else {
        auto* in6 = new sockaddr_in6{};
        in6->sin6_family = AF_INET6;
        in6->sin6_addr.s6_addr[15] = 1;
        info->ai_addr = reinterpret_cast<sockaddr*>(in6);
        info->ai_addrlen = sizeof *in6;
      }
      *tail = info;
      tail = &info->ai_next;
    }
    // Unknown names and names without a record of this family both end here. No list is handed
    // out, so none is counted.
    if (!*result) return WSAHOST_NOT_FOUND;
    ++lists;
    return 0;
  }
  static void WSAAPI FreeAddrInfo(ADDRINFOA* list) {
    // Counts calls, not entries. A call with null would count as well and upset the balance.
    ++freed;
    while (list) {
      ADDRINFOA* next = list->ai_next;
      delete list->ai_addr;  // the sockaddr types hold nothing to destroy
      delete list;
      list = next;
    }
  }
};

class FakeResolverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Starts from the current entries and replaces two of them, so the rest keep working as bound.
    entries = WinSockEntries();
    entries.getaddrinfo = TFakeDns::GetAddrInfo;
    entries.freeaddrinfo = TFakeDns::FreeAddrInfo;
    // The address of a member is passed, so TearDown must put the default back before the fixture
    // goes away.
    SetWinSockEntries(&entries);
    TFakeDns::records = {
        {"listed.example.bl.test", {{AF_INET, Ip(127, 0, 0, 6)}, {AF_INET, Ip(127, 0, 0, 1)}}},
        {"3.2.1.10.bl.test", {{AF_INET, Ip(127, 0, 0, 2)}}},
        {"other.example.bl.test", {{AF_INET, Ip(10, 0, 0, 1)}}},
        {"v6only.example.bl.test", {{AF_INET6, 0}}},
    };
    TFakeDns::errors = {{"flaky.example.bl.test", WSATRY_AGAIN}, {"nodata.example.bl.test", WSANO_DATA}};
    TFakeDns::calls.clear();
    TFakeDns::lists = TFakeDns::freed = 0;
  }
  void TearDown() override {
    SetWinSockEntries(nullptr);
    EXPECT_EQ(TFakeDns::freed, TFakeDns::lists);  // every answer list freed
  }
  TWinSockEntries entries;
};

TEST_F(FakeResolverTest, IPv4FirstThenIPv6) {
  EXPECT_EQ(QueryBlockList("listed.example", "bl.test"), Ip(127, 0, 0, 6));  // the first answer
  EXPECT_EQ(GetLastError(), 0u);
  EXPECT_EQ(QueryBlockList("v6only.example", "bl.test"), 0u);  // an IPv6 answer does not count
  EXPECT_EQ(GetLastError(), 0u);
  TResolvedAddress address;
  EXPECT_EQ(ResolveHost("v6only.example.bl.test", address), 0);
  EXPECT_EQ(address.Family, AF_INET6);
  // The size of sockaddr_in6.
  EXPECT_EQ(address.Length, 28);
  EXPECT_EQ(QueryBlockList("1.2x.3", "bl.test"), 0u);  // no name to ask for
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(WSAHOST_NOT_FOUND));
  // 2 is AF_INET and 23 is AF_INET6 on Windows. The listed name is asked once, as IPv4 answers;
  // the IPv6-only name is asked twice by each of the two calls; 1.2x.3 leaves no call at all.
  EXPECT_EQ(TFakeDns::calls, (std::vector<std::string>{"listed.example.bl.test/2", "v6only.example.bl.test/2",
                                                       "v6only.example.bl.test/23", "v6only.example.bl.test/2",
                                                       "v6only.example.bl.test/23"}));
}

TEST_F(FakeResolverTest, BlockListCountsThroughTheSystemBinding) {
  ExpectBlockListCounts({
      {u"www.listed.example", 2, true},  // 127.0.0.6
      {u"10.1.2.3", 1, true},            // reversed: 3.2.1.10.bl.test
      {u"other.example", 0, true},
      {u"v6only.example", 0, true},
      {u"missing.example", 0, true},
      {u"nodata.example", 0, true},
      {u"flaky.example", 0, false},  // try again: asked again next time
  });
}

// getaddrinfo and getnameinfo missing: gethostbyname and gethostbyaddr.
TEST(WinSockTools, FallbackWithoutTheBoundEntries) {
  // Every entry is empty, which forces the older calls. The table is local, so the default must be
  // back before the test returns.
  const TWinSockEntries none{};
  SetWinSockEntries(&none);
  TResolvedAddress address;
  EXPECT_EQ(ResolveHost("localhost", address), 0);
  EXPECT_EQ(address.Family, AF_INET);
  EXPECT_EQ(V4(address), Ip(127, 0, 0, 1));
  // Any nonzero code will do on this path, whereas the bound entries must give WSAHOST_NOT_FOUND.
  EXPECT_NE(ResolveHost("no-such-host.invalid", address), 0);
  EXPECT_EQ(GetHostNameByAddr("127.0.0.1"), "localhost");
  EXPECT_EQ(GetHostNameByAddr("localhost"), "127.0.0.1");
  SetWinSockEntries(nullptr);
}

// Names of the runner's hosts file (tests/data/blocklist.hosts): the
// system resolver's own path, byte order and IPv6 answer included.
TEST(WinSockTools, BlockListFromAHostsFile) {
  if (!std::getenv("OMBREL_TEST_HOSTS")) GTEST_SKIP() << "no hosts file of the test's (the runner needs root)";
  EXPECT_EQ(QueryBlockList("listed.example", "bl.test"), Ip(127, 0, 0, 6));
  // The rows of the fake resolver without the two scripted errors, which a hosts file can't
  // express, and with one more name that counts 1.
  ExpectBlockListCounts({
      {u"www.listed.example", 2, true},
      {u"once.example", 1, true},
      {u"10.1.2.3", 1, true},
      {u"other.example", 0, true},
      {u"v6only.example", 0, true},
      {u"missing.example", 0, true},
  });
}

// A whois server of this program: on 127.0.0.1:43 when that port can be
// bound, else on a free port the queries are sent to instead.
class WhoisServer {
 public:
  // All three modes first read and keep the request. Answer then sends its text and closes,
  // CloseSilently just closes, and NeverAnswer holds the connection open.
  enum class TMode { Answer, CloseSilently, NeverAnswer };

  explicit WhoisServer(TMode mode, std::string answer = {}) : mode_(mode), answer_(std::move(answer)) {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    BOOL exclusive = TRUE;
    // With exclusive use the bind fails when another socket holds the port, instead of sharing it,
    // and the fallback below takes over.
    setsockopt(listener_, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&exclusive), sizeof exclusive);
    sockaddr_in in{};
    in.sin_family = AF_INET;
    in.sin_addr.s_addr = Ip(127, 0, 0, 1);
    in.sin_port = htons(43);
    if (bind(listener_, reinterpret_cast<sockaddr*>(&in), sizeof in) != 0) {
      // Port 0 lets the system choose a free port; getsockname then tells which one it was.
      in.sin_port = 0;
      bind(listener_, reinterpret_cast<sockaddr*>(&in), sizeof in);
    }
    int length = sizeof in;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&in), &length);
    port_ = ntohs(in.sin_port);
    // 0 stands for the normal whois port, so an override is set only when 43 could not be had.
    SetWhoisPort(port_ == 43 ? 0 : port_);
    // Listening starts before the constructor returns, so a query made at once waits in the
    // backlog even if the thread has not reached accept.
    listen(listener_, 4);
    // Started last, in the body, when the members that Serve uses are all set up.
    thread_ = std::thread([this] { Serve(); });
  }
  // The order matters: the thread uses listener_ until it is joined, and the sockets need Winsock
  // until WSACleanup.
  ~WhoisServer() {
    stop_ = true;
    thread_.join();
    closesocket(listener_);
    SetWhoisPort(0);
    WSACleanup();
  }
  std::string Received() {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
  }
  uint16_t Port() const { return port_; }

 private:
  // Waits for s to become readable, up to the stop flag or 10 s.
  bool Readable(SOCKET s) {
    // 100 waits of 100 ms make the 10 s, and the short slices let the destructor's stop flag be
    // seen within about 100 ms.
    for (int i = 0; i < 100 && !stop_; ++i) {
      fd_set set;
      FD_ZERO(&set);
      FD_SET(s, &set);
      timeval wait{0, 100000};
      if (select(0, &set, nullptr, nullptr, &wait) > 0) return true;
    }
    return false;
  }
  void Serve() {
    while (!stop_) {
      if (!Readable(listener_)) continue;
      SOCKET client = accept(listener_, nullptr, nullptr);
      if (client == INVALID_SOCKET) continue;
      std::string request;
      char buffer[512];
      // The request may arrive in pieces, so it is gathered until the line end, a close by the
      // client or the end of the wait.
      while (request.find("\r\n") == std::string::npos && Readable(client)) {
        int n = recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, n);
      }
      {
        std::lock_guard<std::mutex> lock(mutex_);
        // Stored before the answer or the close, so a test whose query ended by either finds it
        // there.
        received_ = request;
      }
      if (mode_ == TMode::Answer) send(client, answer_.data(), static_cast<int>(answer_.size()), 0);
      // Keeps reading until the client closes, nothing comes for 10 s or the server is stopped;
      // the client has to give up by its own time-out.
      if (mode_ == TMode::NeverAnswer)
        while (Readable(client) && recv(client, buffer, sizeof buffer, 0) > 0) {
        }
      closesocket(client);
    }
  }

  TMode mode_;
  std::string answer_;
  SOCKET listener_ = INVALID_SOCKET;
  uint16_t port_ = 0;
  // Written by the test's thread and read by the server's, without the mutex.
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex mutex_;
  std::string received_;
};

TEST(WhoisQuery, ServerThatAnswers) {
  WhoisServer server(WhoisServer::TMode::Answer, "domain:       COM\r\norganisation: Registry\r\n");
  // A leftover value, so that the 0 below can only come from TcpQuery.
  SetLastError(12345);
  EXPECT_EQ(TcpQuery("com", "127.0.0.1", 5), "domain:       COM\r\norganisation: Registry\r\n");
  EXPECT_EQ(GetLastError(), 0u);
  EXPECT_EQ(server.Received(), "com\r\n");
  RecordProperty("whois_port", server.Port());
}

TEST(WhoisQuery, OneReceiveOf256BytesAndAQueryCutToFit) {
  std::string answer(1000, 'a');
  // A repeating alphabet, unlike a single letter, shows a block that starts at the wrong place.
  for (size_t i = 0; i < answer.size(); ++i) answer[i] = static_cast<char>('a' + i % 26);
  WhoisServer server(WhoisServer::TMode::Answer, answer);
  std::string result = TcpQuery(std::string(300, 'q'), "localhost", 5);
  EXPECT_EQ(GetLastError(), 0u);
  EXPECT_FALSE(result.empty());
  EXPECT_LE(result.size(), 256u);
  // One receive may bring fewer than 256 bytes, so the test asks only for a nonempty beginning of
  // the answer.
  EXPECT_EQ(result, answer.substr(0, result.size()));
  // 254 letters and the line end make 256 bytes: the query is cut, but its terminator is kept.
  EXPECT_EQ(server.Received(), std::string(254, 'q') + "\r\n");
}

TEST(WhoisQuery, ServerThatClosesSilently) {
  WhoisServer server(WhoisServer::TMode::CloseSilently);
  EXPECT_EQ(TcpQuery("com", "127.0.0.1", 5), "");
  // A close without data is an empty answer, not an error; the last error is what sets it apart
  // from a time-out.
  EXPECT_EQ(GetLastError(), 0u);
  EXPECT_EQ(server.Received(), "com\r\n");
}

TEST(WhoisQuery, ServerThatNeverAnswers) {
  WhoisServer server(WhoisServer::TMode::NeverAnswer);
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(TcpQuery("com", "127.0.0.1", 1), "");
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(WSAETIMEDOUT));
  auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  // Reported, not judged: the bound is the receive time-out of 1 s.
  RecordProperty("elapsed_ms", static_cast<int>(elapsed.count()));
  std::printf("a server that never answers: %d ms with a 1 s time-out\n", static_cast<int>(elapsed.count()));
}

TEST(WhoisQuery, NoServer) {
  EXPECT_EQ(TcpQuery("com", "no-such-host.invalid", 1), "");
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(WSAHOST_NOT_FOUND));
  // A port nothing listens on: refused (the server was there and is gone).
  uint16_t port;
  {
    WhoisServer server(WhoisServer::TMode::CloseSilently);
    port = server.Port();
  }
  // Needed after the block, because the server's destructor has set the port back to 0.
  SetWhoisPort(port);
  EXPECT_EQ(TcpQuery("com", "127.0.0.1", 1), "");
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(WSAECONNREFUSED));
  SetWhoisPort(0);
}

}  // namespace
