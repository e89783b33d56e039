// What the C interface's opaque handles hold.
#pragma once

#include <atomic>
#include <memory>

#include "platform/nsldap/ldap_protocol.h"
#include "platform/nsldap/ldap_session.h"

struct ldap {
  std::unique_ptr<nsldap::Session> session;
  int size_limit = 0;
};

// Lives in its entry, so an iteration given up half-way frees nothing.
struct berelement {
  size_t next_attribute = 0;
};

struct ldapmsg {
  int type = 0;
  int result_code = 0;  // of the closing SearchResultDone
  ldapmsg* next = nullptr;
  nsldap::Entry entry;
  berelement cursor;
};

namespace nsldap {
// Connections, messages and value arrays not yet freed, for the tests.
int live_objects();
}  // namespace nsldap
