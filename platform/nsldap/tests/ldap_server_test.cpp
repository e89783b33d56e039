// The C interface against a private slapd and the scripted fake server
// that with-test-servers starts on 127.0.0.1.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/nsldap/include/nsldap.h"

#ifdef _WIN32
#include <windows.h>
#endif
#ifdef NSLDAP_LINKED_STATICALLY
#include "platform/nsldap/ldap_handles.h"
#endif

namespace {

// The root of the main test tree, not its ou=people branch; kAnn lies one level further down.
const char kPeople[] = "dc=example,dc=test";
const char kAnn[] = "uid=alee,ou=people,dc=example,dc=test";

// Copies the values out, so the result outlives the chain. A missing attribute and one without
// values both come back as an empty vector; tests that need the null itself call ldap_get_values
// directly.
std::vector<std::string> values_of(LDAPMessage* entry, const char* attribute) {
  std::vector<std::string> out;
  // The helpers pass null for the connection, which holds the library to reading a result from the
  // chain alone.
  char** vals = ldap_get_values(nullptr, entry, attribute);
  for (char** v = vals; v && *v; ++v) {
    out.emplace_back(*v);
  }
  ldap_value_free(vals);
  return out;
}

// ber carries the position of the walk: ldap_first_attribute sets it and ldap_next_attribute moves
// it on. Each name is copied before the next call, so no returned pointer is kept.
std::vector<std::string> attribute_names(LDAPMessage* entry) {
  std::vector<std::string> names;
  BerElement* ber = nullptr;
  for (char* a = ldap_first_attribute(nullptr, entry, &ber); a; a = ldap_next_attribute(nullptr, entry, ber)) {
    names.emplace_back(a);
  }
  return names;
}

// The pointers refer into the chain and own nothing. They are dead once the chain is freed, which
// for a Connection means its next search() or its destruction.
std::vector<LDAPMessage*> entries_of(LDAPMessage* res) {
  std::vector<LDAPMessage*> out;
  for (LDAPMessage* e = ldap_first_entry(nullptr, res); e; e = ldap_next_entry(nullptr, e)) {
    out.push_back(e);
  }
  return out;
}

// Compares exactly, case included, unlike the attribute look-up in the library.
bool contains(const std::vector<std::string>& list, const std::string& item) {
  for (const std::string& s : list) {
    if (s == item) return true;
  }
  return false;
}

// One connection, unbound at the end; search() keeps the latest chain and
// frees the one before, as the look-up form does.
class Connection {
 public:
  // When the connection fails, ld_ is null and bind_code_ stays -1, so one check for LDAP_SUCCESS
  // covers both the connect and the bind. Pass false to leave the bind to the test.
  explicit Connection(int port, bool bind = true) : ld_(ldap_init("127.0.0.1", port)) {
    if (ld_ && bind) {
      bind_code_ = ldap_simple_bind_s(ld_, nullptr, nullptr);
    }
  }
  ~Connection() {
    // Also runs with a null chain, when no search was made or the last one gave no result.
    ldap_msgfree(res_);
    if (ld_) ldap_unbind(ld_);
  }
  // A copy would free the same chain and unbind the same handle a second time.
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  LDAP* get() const { return ld_; }
  int bind_code() const { return bind_code_; }
  LDAPMessage* result() const { return res_; }

  // The limit is the sum of both parts: 0 and 500000 give half a second. Entries taken from the
  // previous result must not be used after this call.
  int search(const char* base, const char* filter, long seconds = 30, long micros = 0) {
    ldap_msgfree(res_);
    // Cleared before the call, so a search that leaves res_ alone cannot expose the chain just
    // freed.
    res_ = nullptr;
    timeval tv{seconds, micros};
    return ldap_search_st(ld_, base, LDAP_SCOPE_SUBTREE, filter, nullptr, 0, &tv, &res_);
  }

 private:
  LDAP* ld_;
  int bind_code_ = -1;
  LDAPMessage* res_ = nullptr;
};

// A server that with-test-servers started; its port comes in `variable`.
class ServerTest : public ::testing::Test {
 protected:
  explicit ServerTest(const char* variable) : variable_(variable) {}
  void SetUp() override {
    const char* value = std::getenv(variable_);
    // An unset variable and a text that is not a number both end as 0. The fatal assertion then
    // makes GoogleTest skip the test body, so no test tries to connect to port 0.
    port_ = value ? std::atoi(value) : 0;
    ASSERT_NE(port_, 0) << "start this test through with-test-servers";
  }
  const char* variable_;
  int port_ = 0;
};

class SlapdTest : public ServerTest {
 protected:
  SlapdTest() : ServerTest("NSLDAP_TEST_SLAPD_PORT") {}
};

class FakeServerTest : public ServerTest {
 protected:
  FakeServerTest() : ServerTest("NSLDAP_TEST_FAKE_PORT") {}
};

TEST_F(SlapdTest, BindsAnonymouslyAndWithAPassword) {
  // Null and empty credentials both count as an anonymous bind. An unknown name gets the same code
  // as a wrong password, so the code does not tell the two apart.
  struct Case {
    const char* dn;
    const char* password;
    int code;
  } cases[] = {
      {nullptr, nullptr, LDAP_SUCCESS},
      {"", "", LDAP_SUCCESS},
      {kAnn, "ann-secret", LDAP_SUCCESS},
      {kAnn, "wrong", LDAP_INVALID_CREDENTIALS},
      {"uid=nobody,ou=people,dc=example,dc=test", "x", LDAP_INVALID_CREDENTIALS},
  };
  for (const Case& c : cases) {
    // A fresh, unbound connection for each case keeps one bind from influencing the next.
    Connection connection(port_, false);
    ASSERT_NE(connection.get(), nullptr);
    EXPECT_EQ(ldap_simple_bind_s(connection.get(), c.dn, c.password), c.code) << (c.dn ? c.dn : "(null)");
  }
}

TEST_F(SlapdTest, TwoCriteriaFindEntriesWithAllTheirValues) {
  Connection c(port_);
  ASSERT_EQ(c.bind_code(), LDAP_SUCCESS);
  // Both conditions must hold: a surname with "Le" anywhere in it, and Berlin as the place.
  ASSERT_EQ(c.search(kPeople, "(&(sn=*Le*)(l=Berlin))"), LDAP_SUCCESS);
  std::map<std::string, LDAPMessage*> by_surname;
  for (LDAPMessage* e : entries_of(c.result())) {
    std::vector<std::string> sn = values_of(e, "sn");
    // The surname becomes the map key below, so there has to be exactly one.
    ASSERT_EQ(sn.size(), 1u);
    by_surname[sn[0]] = e;
  }
  // Checked before the look-ups by name, because operator[] adds a null entry for a missing key
  // and would change the size. Two entries with the same surname would share a key and fail here
  // too.
  ASSERT_EQ(by_surname.size(), 2u);
  LDAPMessage* ann = by_surname["Lee"];
  ASSERT_NE(ann, nullptr);
  ASSERT_NE(by_surname["Lehmann"], nullptr);

  // Comparing whole vectors checks the order of the values as well as their number.
  std::vector<std::string> phones = {"+49 30 1111 0001", "+49 30 1111 0002", "+49 30 1111 0003"};
  EXPECT_EQ(values_of(ann, "telephoneNumber"), phones);
  EXPECT_EQ(values_of(ann, "TELEPHONENUMBER"), phones);  // names compare without case
  EXPECT_EQ(values_of(ann, "givenname"), std::vector<std::string>{"Ann"});
  EXPECT_EQ(values_of(ann, "drink"), (std::vector<std::string>{"Mate", "Green tea"}));
  EXPECT_EQ(values_of(ann, "multiLineDescription"), std::vector<std::string>{"Leads the research group"});
  // The absent attribute is checked twice: as an empty list through the helper and as the null
  // that the call itself returns.
  EXPECT_TRUE(values_of(ann, "cn").empty());
  EXPECT_EQ(ldap_get_values(nullptr, ann, "cn"), nullptr);

  std::vector<std::string> names = attribute_names(ann);
  // Only these names are required and the two below forbidden; further attributes in the entry do
  // not fail the test.
  for (const char* expected : {"givenName", "sn", "telephoneNumber", "drink", "multiLineDescription"}) {
    EXPECT_TRUE(contains(names, expected)) << expected;
  }
  EXPECT_FALSE(contains(names, "cn"));
  EXPECT_FALSE(contains(names, "userPassword"));
  EXPECT_EQ(values_of(by_surname["Lehmann"], "cn"), std::vector<std::string>{"Carla Lehmann"});
}

TEST_F(SlapdTest, SizeLimitsKeepTheEntriesReceived) {
  Connection c(port_);
  // The server's own limit on its second tree.
  EXPECT_EQ(c.search("dc=limited,dc=test", "(sn=Person)"), LDAP_SIZELIMIT_EXCEEDED);
  // The error code does not empty the result: the two entries that came before the limit can still
  // be read.
  EXPECT_EQ(entries_of(c.result()).size(), 2u);

  // The client's limit, option 3, passed by pointer; none at first.
  int limit = -5;
  // Starting from -5 shows that the 0 was written by the call and was not there before.
  ASSERT_EQ(ldap_get_option(c.get(), LDAP_OPT_SIZELIMIT, &limit), LDAP_OPT_SUCCESS);
  EXPECT_EQ(limit, 0);
  // The filter matches four entries. A limit of 1 cuts the answer to one entry with an error code,
  // 5000 lies above the total and changes nothing, and 0 means no limit, not no entries.
  struct Case {
    int limit;
    int code;
    size_t entries;
  } cases[] = {{1, LDAP_SIZELIMIT_EXCEEDED, 1}, {5000, LDAP_SUCCESS, 4}, {0, LDAP_SUCCESS, 4}};
  for (const Case& k : cases) {
    ASSERT_EQ(ldap_set_option(c.get(), LDAP_OPT_SIZELIMIT, &k.limit), LDAP_OPT_SUCCESS);
    // Read back each time, so a limit that was accepted but not stored shows up before the search.
    ASSERT_EQ(ldap_get_option(c.get(), LDAP_OPT_SIZELIMIT, &limit), LDAP_OPT_SUCCESS);
    EXPECT_EQ(limit, k.limit);
    EXPECT_EQ(c.search(kPeople, "(objectClass=inetOrgPerson)"), k.code) << k.limit;
    EXPECT_EQ(entries_of(c.result()).size(), k.entries) << k.limit;
  }

  // A negative limit, the unknown option 99, a null value and a null connection are all refused
  // with the same code.
  int negative = -1;
  EXPECT_EQ(ldap_set_option(c.get(), LDAP_OPT_SIZELIMIT, &negative), LDAP_OPT_ERROR);
  EXPECT_EQ(ldap_get_option(c.get(), 99, &limit), LDAP_OPT_ERROR);
  EXPECT_EQ(ldap_set_option(c.get(), 99, &limit), LDAP_OPT_ERROR);
  EXPECT_EQ(ldap_set_option(c.get(), LDAP_OPT_SIZELIMIT, nullptr), LDAP_OPT_ERROR);
  EXPECT_EQ(ldap_get_option(nullptr, LDAP_OPT_SIZELIMIT, &limit), LDAP_OPT_ERROR);
}

TEST_F(SlapdTest, FailedSearchesReportTheirCode) {
  Connection c(port_);
  // A bad filter goes nowhere and leaves the connection usable.
  EXPECT_EQ(c.search(kPeople, "(sn=Lee"), LDAP_FILTER_ERROR);
  // No chain at all here, in contrast to the refusal by the server further down, which leaves one
  // without entries.
  EXPECT_EQ(c.result(), nullptr);
  EXPECT_EQ(c.search(kPeople, "(sn=Lee)"), LDAP_SUCCESS);
  EXPECT_EQ(entries_of(c.result()).size(), 1u);

  // The server's refusal comes with a chain that holds no entries.
  EXPECT_EQ(c.search("dc=nowhere,dc=test", "(sn=Lee)"), LDAP_NO_SUCH_OBJECT);
  ASSERT_NE(c.result(), nullptr);
  EXPECT_EQ(ldap_first_entry(nullptr, c.result()), nullptr);

  // Time-outs too long for the wire's limit of seconds mean "very long".
  EXPECT_EQ(c.search(kPeople, "(sn=Lee)", LONG_MAX, 999999), LDAP_SUCCESS);
  EXPECT_EQ(entries_of(c.result()).size(), 1u);

  // A pointer that is neither null nor valid, so the null check after the first call proves that
  // the call cleared it. It must never be read or freed.
  LDAPMessage* res = reinterpret_cast<LDAPMessage*>(1);
  timeval tv{5, 0};
  EXPECT_EQ(ldap_search_st(nullptr, kPeople, 2, "(sn=Lee)", nullptr, 0, &tv, &res), LDAP_PARAM_ERROR);
  EXPECT_EQ(res, nullptr);
  // Each of these calls has one bad argument on a working connection: a scope of 7, where LDAP's
  // own scopes are 0 to 2, then no filter, then nowhere to put the result.
  EXPECT_EQ(ldap_search_st(c.get(), kPeople, 7, "(sn=Lee)", nullptr, 0, &tv, &res), LDAP_PARAM_ERROR);
  EXPECT_EQ(ldap_search_st(c.get(), kPeople, 2, nullptr, nullptr, 0, &tv, &res), LDAP_PARAM_ERROR);
  EXPECT_EQ(ldap_search_st(c.get(), kPeople, 2, "(sn=Lee)", nullptr, 0, &tv, nullptr), LDAP_PARAM_ERROR);
}

TEST_F(SlapdTest, NamedAttributesAndTypesOnly) {
  Connection c(port_);
  // The attribute list is an array of non-const char pointers, so the names sit in writable arrays
  // and not in literals. The null at the end closes the list.
  char cn[] = "cn", mail[] = "mail";
  char* wanted[] = {cn, mail, nullptr};
  timeval tv{30, 0};
  LDAPMessage* res = nullptr;
  ASSERT_EQ(ldap_search_st(c.get(), kPeople, LDAP_SCOPE_SUBTREE, "(sn=Smith)", wanted, 0, &tv, &res), LDAP_SUCCESS);
  std::vector<LDAPMessage*> found = entries_of(res);
  ASSERT_EQ(found.size(), 1u);
  // An exact comparison: nothing beyond the two names asked for may come back.
  EXPECT_EQ(attribute_names(found[0]), (std::vector<std::string>{"cn", "mail"}));
  // Frees the first chain before res is reused for the second search.
  EXPECT_EQ(ldap_msgfree(res), LDAP_RES_SEARCH_ENTRY);

  // The 1 asks for types only, so the attributes are listed but carry no values.
  ASSERT_EQ(ldap_search_st(c.get(), kPeople, LDAP_SCOPE_SUBTREE, "(sn=Smith)", wanted, 1, &tv, &res), LDAP_SUCCESS);
  found = entries_of(res);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(attribute_names(found[0]).size(), 2u);
  EXPECT_EQ(ldap_get_values(nullptr, found[0], "cn"), nullptr);  // names without values
  ldap_msgfree(res);
}

TEST_F(SlapdTest, ConnectFailuresGiveNull) {
  // Refused for different reasons: no host, an empty host, a port above 65535, and a port where
  // the connection itself fails.
  EXPECT_EQ(ldap_init(nullptr, 0), nullptr);
  EXPECT_EQ(ldap_init("", port_), nullptr);
  EXPECT_EQ(ldap_init("127.0.0.1", 70000), nullptr);
  EXPECT_EQ(ldap_init("127.0.0.1", 1), nullptr);  // nothing listens there
  // Null handles are answered with a code, and freeing a null chain or value list has to return
  // normally.
  EXPECT_EQ(ldap_simple_bind_s(nullptr, nullptr, nullptr), LDAP_PARAM_ERROR);
  EXPECT_EQ(ldap_unbind(nullptr), LDAP_PARAM_ERROR);
  EXPECT_EQ(ldap_msgfree(nullptr), -1);
  ldap_value_free(nullptr);
}

TEST_F(SlapdTest, AThousandSearchesLeaveNothingBehind) {
#ifdef NSLDAP_LINKED_STATICALLY
  // The count of live objects is reachable only when the library is linked in; otherwise the test
  // just runs the searches.
  int before = nsldap::live_objects();
#endif
  {
    // The inner block ends the connection, and with it the last chain, before the objects are
    // counted again.
    Connection c(port_);
    for (int i = 0; i < 1000; ++i) {
      ASSERT_EQ(c.search(kPeople, "(|(sn=Lee)(sn=Smith))"), LDAP_SUCCESS);
      std::vector<LDAPMessage*> found = entries_of(c.result());
      ASSERT_EQ(found.size(), 2u);
      for (LDAPMessage* e : found) {
        for (const std::string& name : attribute_names(e)) {
          // Fetches the values of every attribute, so that value lists are created and freed on
          // each round as well as chains.
          ASSERT_FALSE(values_of(e, name.c_str()).empty());
        }
      }
    }
  }
#ifdef NSLDAP_LINKED_STATICALLY
  EXPECT_EQ(nsldap::live_objects(), before);
#endif
}

#ifdef _WIN32
TEST(NsldapModule, ExportsTheCallsByTheirPlainNames) {
  HMODULE module = LoadLibraryA("NSLDAP32V11.dll");
  ASSERT_NE(module, nullptr);
  for (const char* name : {"ldap_init", "ldap_simple_bind_s", "ldap_get_option", "ldap_set_option", "ldap_search_st",
                           "ldap_first_entry", "ldap_next_entry", "ldap_first_attribute", "ldap_next_attribute",
                           "ldap_get_values", "ldap_value_free", "ldap_msgfree", "ldap_unbind"}) {
    EXPECT_NE(reinterpret_cast<void*>(GetProcAddress(module, name)), nullptr) << name;
  }
  // The stdcall decoration for two 4-byte arguments would be @8. Callers look the functions up by
  // plain name, so the decorated form must not be exported.
  EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(module, "ldap_init@8")), nullptr);
  FreeLibrary(module);
}
#endif

TEST_F(FakeServerTest, SilenceEndsInATimeOut) {
  Connection c(port_);
  ASSERT_EQ(c.bind_code(), LDAP_SUCCESS);
  // The server keeps silent for 20 s before it gives up; half a second here.
  EXPECT_EQ(c.search("cn=silent", "(objectClass=*)", 0, 500000), LDAP_TIMEOUT);
  // A time-out leaves no chain, not even an empty one.
  EXPECT_EQ(c.result(), nullptr);
}

TEST_F(FakeServerTest, BrokenStreamsFailWithoutAResult) {
  struct Case {
    // The search base selects what the fake server does with the connection.
    const char* base;
    int code;
  } cases[] = {
      {"cn=reset", LDAP_SERVER_DOWN},
      {"cn=truncated", LDAP_DECODING_ERROR},
      {"cn=oversized", LDAP_DECODING_ERROR},
      {"cn=longlength", LDAP_DECODING_ERROR},
  };
  for (const Case& k : cases) {
    // Each case spoils its connection, so the next one needs its own.
    Connection c(port_);
    ASSERT_EQ(c.bind_code(), LDAP_SUCCESS);
    EXPECT_EQ(c.search(k.base, "(objectClass=*)", 10), k.code) << k.base;
    EXPECT_EQ(c.result(), nullptr) << k.base;
    // The stream is out of step now: the connection is closed for good.
    EXPECT_EQ(c.search(k.base, "(objectClass=*)", 10), LDAP_SERVER_DOWN) << k.base;
  }
}

TEST_F(FakeServerTest, ReferencesNoticesAndStrayAnswersArePassedOver) {
  Connection c(port_);
  ASSERT_EQ(c.search("cn=references", "(objectClass=*)"), LDAP_SUCCESS);
  std::vector<LDAPMessage*> found = entries_of(c.result());
  // Only the two entries show in the chain; whatever else the server sent must neither appear as
  // an entry nor end the search early.
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(values_of(found[0], "cn"), std::vector<std::string>{"Person 1"});
  EXPECT_EQ(values_of(found[1], "cn"), std::vector<std::string>{"Person 2"});
}

TEST_F(FakeServerTest, PartialResultsComeWithTheirCode) {
  Connection c(port_);
  // As with a size limit, a code other than success can come with entries. The next search uses
  // the same connection, which has to stay usable.
  EXPECT_EQ(c.search("cn=timelimit", "(objectClass=*)"), LDAP_TIMELIMIT_EXCEEDED);
  EXPECT_EQ(entries_of(c.result()).size(), 2u);
  // Messages that arrive a few bytes at a time.
  EXPECT_EQ(c.search("cn=trickle", "(objectClass=*)"), LDAP_SUCCESS);
  EXPECT_EQ(entries_of(c.result()).size(), 2u);
}

TEST_F(FakeServerTest, FiveThousandEntries) {
  Connection c(port_);
  ASSERT_EQ(c.search("cn=many,5000", "(objectClass=*)"), LDAP_SUCCESS);
  std::vector<LDAPMessage*> found = entries_of(c.result());
  ASSERT_EQ(found.size(), 5000u);
  // This server numbers the people from 0 here, so the last index and the last name agree.
  // Checking that entry shows that the order held to the end.
  EXPECT_EQ(values_of(found[4999], "cn"), std::vector<std::string>{"Person 4999"});
  EXPECT_EQ(values_of(found[4999], "telephoneNumber").size(), 2u);
}

}  // namespace
