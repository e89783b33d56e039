// Times one subtree search for comparison with ldapsearch:
//   nsldap_time_search <host> <port> <base> <filter>
// prints the entry count and the milliseconds from ldap_init to ldap_unbind.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/nsldap/include/nsldap.h"

// Exits with 0 when the search succeeds, 1 when the connection or the search fails, and 2 for a
// wrong number of arguments.
int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: nsldap_time_search host port base filter\n");
    return 2;
  }
  // Started before ldap_init, so connecting and binding count towards the time.
  auto start = std::chrono::steady_clock::now();
  LDAP* ld = ldap_init(argv[1], std::atoi(argv[2]));
  if (!ld) {
    std::fprintf(stderr, "no connection\n");
    return 1;
  }
  // 0 lifts the client's size limit, so the whole subtree is counted.
  int limit = 0;
  ldap_set_option(ld, LDAP_OPT_SIZELIMIT, &limit);
  ldap_simple_bind_s(ld, nullptr, nullptr);
  timeval tv{60, 0};
  LDAPMessage* res = nullptr;
  int rc = ldap_search_st(ld, argv[3], LDAP_SCOPE_SUBTREE, argv[4], nullptr, 0, &tv, &res);
  int entries = 0;
  for (LDAPMessage* e = ldap_first_entry(ld, res); e; e = ldap_next_entry(ld, e)) {
    BerElement* ber = nullptr;
    for (char* a = ldap_first_attribute(ld, e, &ber); a; a = ldap_next_attribute(ld, e, ber)) {
      // The values are fetched only to be freed: this puts the cost of reading every entry into
      // the measured time.
      ldap_value_free(ldap_get_values(ld, e, a));
    }
    ++entries;
  }
  ldap_msgfree(res);
  ldap_unbind(ld);
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("code %d, %d entries, %.1f ms\n", rc, entries, ms);
  return rc == 0 ? 0 : 1;
}
