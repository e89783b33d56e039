// The C interface over the session. Nothing throws out of it: a failed
// allocation becomes LDAP_NO_MEMORY or NULL.
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "platform/nsldap/include/nsldap.h"
#include "platform/nsldap/ldap_handles.h"
#include "platform/nsldap/nsldap_codes.h"
#include "boundary/guard.h"
#include "base/ascii_case.h"
#include "base/unique_with.h"

static_assert(nsldap::code::kServerDown == LDAP_SERVER_DOWN && nsldap::code::kDecodingError == LDAP_DECODING_ERROR &&
              nsldap::code::kTimeout == LDAP_TIMEOUT && nsldap::code::kFilterError == LDAP_FILTER_ERROR &&
              nsldap::code::kParamError == LDAP_PARAM_ERROR && nsldap::code::kNoMemory == LDAP_NO_MEMORY);

namespace nsldap {
namespace {

std::atomic<int> g_live{0};

// Every export runs its body through the suite's guard.
template <typename Result, typename Body>
Result guarded(Result failure, Body body) noexcept {
  return boundary::Guard("NSLDAP32V11", failure, body);
}

bool same_text_ignoring_case(const std::string& a, const char* b) {
  return ascii_equal_nocase(a, b);
  return true;
}

ldapmsg* new_message(int type) {
  auto* m = new ldapmsg;
  m->type = type;
  ++g_live;
  return m;
}

// Entries first, then the closing result, in the order they came: built
// from the end, so a failed allocation frees what was built.
ldapmsg* build_chain(SearchOutcome& outcome) {
  unique_with<ldapmsg, ldap_msgfree> chain(new_message(LDAP_RES_SEARCH_RESULT));
  chain->result_code = outcome.code;
  for (auto e = outcome.entries.rbegin(); e != outcome.entries.rend(); ++e) {
    ldapmsg* m = new_message(LDAP_RES_SEARCH_ENTRY);
    m->entry = std::move(*e);
    m->next = chain.release();
    chain.reset(m);
  }
  return chain.release();
}

ldapmsg* entry_or_later(ldapmsg* m) {
  while (m && m->type != LDAP_RES_SEARCH_ENTRY) {
    m = m->next;
  }
  return m;
}

}  // namespace

int live_objects() { return g_live.load(); }

}  // namespace nsldap

using namespace nsldap;

extern "C" {

LDAP* LDAP_CALL ldap_init(const char* host, int port) {
  return guarded<LDAP*>(nullptr, [&]() -> LDAP* {
    if (!host || !*host || port < 0 || port > 65535) {
      return nullptr;
    }
    auto transport = tcp_connect(host, port == 0 ? LDAP_PORT : port, kConnectTimeoutMs);
    if (!transport) {
      return nullptr;
    }
    auto* ld = new ldap;
    ld->session = std::make_unique<Session>(std::move(transport));
    ++g_live;
    return ld;
  });
}

int LDAP_CALL ldap_simple_bind_s(LDAP* ld, const char* dn, const char* passwd) {
  return guarded(LDAP_NO_MEMORY, [&] {
    if (!ld) {
      return LDAP_PARAM_ERROR;
    }
    return ld->session->simple_bind(dn ? dn : "", passwd ? passwd : "");
  });
}

int LDAP_CALL ldap_get_option(LDAP* ld, int option, void* outvalue) {
  return guarded<int>(LDAP_OPT_ERROR, [&]() -> int {
    if (!ld || !outvalue || option != LDAP_OPT_SIZELIMIT) {
      return LDAP_OPT_ERROR;
    }
    *static_cast<int*>(outvalue) = ld->size_limit;
    return LDAP_OPT_SUCCESS;
  });
}

int LDAP_CALL ldap_set_option(LDAP* ld, int option, const void* invalue) {
  return guarded<int>(LDAP_OPT_ERROR, [&]() -> int {
    if (!ld || !invalue || option != LDAP_OPT_SIZELIMIT) {
      return LDAP_OPT_ERROR;
    }
    int limit = *static_cast<const int*>(invalue);
    if (limit < 0) {
      return LDAP_OPT_ERROR;
    }
    ld->size_limit = limit;
    return LDAP_OPT_SUCCESS;
  });
}

int LDAP_CALL ldap_search_st(LDAP* ld, const char* base, int scope, const char* filter, char** attrs, int attrsonly,
                             struct timeval* timeout, LDAPMessage** res) {
  if (res) {
    *res = nullptr;
  }
  return guarded(LDAP_NO_MEMORY, [&] {
    if (!ld || !filter || !res || scope < LDAP_SCOPE_BASE || scope > LDAP_SCOPE_SUBTREE ||
        (timeout && (timeout->tv_sec < 0 || timeout->tv_usec < 0))) {
      return LDAP_PARAM_ERROR;
    }
    std::vector<std::string_view> wanted;
    for (char** a = attrs; a && *a; ++a) {
      wanted.emplace_back(*a);
    }
    SearchParams params;
    params.base = base ? base : "";
    params.scope = scope;
    params.filter = filter;
    params.attributes = attrs ? &wanted : nullptr;
    params.types_only = attrsonly != 0;
    params.size_limit = ld->size_limit;
    int timeout_ms = -1;
    if (timeout && (timeout->tv_sec > 0 || timeout->tv_usec > 0)) {
      // A time-out beyond what an int of milliseconds holds waits as long
      // as that, and so does the server's limit.
      long long seconds = timeout->tv_sec, micros = timeout->tv_usec;
      long long ms = seconds >= INT32_MAX / 1000 ? INT32_MAX : seconds * 1000 + micros / 1000;
      timeout_ms = ms > INT32_MAX ? INT32_MAX : static_cast<int>(ms);
      // The server's own limit in whole seconds, rounded up.
      params.time_limit = static_cast<int32_t>((timeout_ms / 1000) + (timeout_ms % 1000 != 0));
    }
    SearchOutcome outcome = ld->session->search(params, timeout_ms);
    if (outcome.answered) {
      *res = build_chain(outcome);
    }
    return outcome.code;
  });
}

LDAPMessage* LDAP_CALL ldap_first_entry(LDAP* ld, LDAPMessage* res) { return entry_or_later(res); }

LDAPMessage* LDAP_CALL ldap_next_entry(LDAP* ld, LDAPMessage* entry) {
  return entry ? entry_or_later(entry->next) : nullptr;
}

char* LDAP_CALL ldap_first_attribute(LDAP* ld, LDAPMessage* entry, BerElement** ber) {
  return guarded<char*>(nullptr, [&]() -> char* {
    if (ber) {
      *ber = nullptr;
    }
    if (!entry || !ber || entry->type != LDAP_RES_SEARCH_ENTRY || entry->entry.attributes.empty()) {
      return nullptr;
    }
    entry->cursor.next_attribute = 1;
    *ber = &entry->cursor;
    return entry->entry.attributes[0].type.data();
  });
}

char* LDAP_CALL ldap_next_attribute(LDAP* ld, LDAPMessage* entry, BerElement* ber) {
  return guarded<char*>(nullptr, [&]() -> char* {
    if (!entry || ber != &entry->cursor || ber->next_attribute >= entry->entry.attributes.size()) {
      return nullptr;
    }
    return entry->entry.attributes[ber->next_attribute++].type.data();
  });
}

char** LDAP_CALL ldap_get_values(LDAP* ld, LDAPMessage* entry, const char* attr) {
  return guarded<char**>(nullptr, [&]() -> char** {
    if (!entry || !attr || entry->type != LDAP_RES_SEARCH_ENTRY) {
      return nullptr;
    }
    for (const Attribute& a : entry->entry.attributes) {
      if (!same_text_ignoring_case(a.type, attr)) {
        continue;
      }
      if (a.values.empty()) {
        return nullptr;
      }
      // One block: the pointers, then the texts, so one free releases all.
      size_t pointers = (a.values.size() + 1) * sizeof(char*);
      size_t total = pointers;
      for (const std::string& v : a.values) {
        total += v.size() + 1;
      }
      auto** vals = static_cast<char**>(std::malloc(total));
      if (!vals) {
        return nullptr;
      }
      char* text = reinterpret_cast<char*>(vals) + pointers;
      for (size_t i = 0; i < a.values.size(); ++i) {
        vals[i] = text;
        std::memcpy(text, a.values[i].data(), a.values[i].size());
        text += a.values[i].size();
        *text++ = '\0';
      }
      vals[a.values.size()] = nullptr;
      ++g_live;
      return vals;
    }
    return nullptr;
  });
}

void LDAP_CALL ldap_value_free(char** vals) {
  if (vals) {
    --g_live;
    std::free(vals);
  }
}

int LDAP_CALL ldap_msgfree(LDAPMessage* res) {
  if (!res) {
    return -1;
  }
  int type = res->type;
  while (res) {
    ldapmsg* next = res->next;
    delete res;
    --g_live;
    res = next;
  }
  return type;
}

int LDAP_CALL ldap_unbind(LDAP* ld) {
  if (!ld) {
    return LDAP_PARAM_ERROR;
  }
  bool sent = guarded(false, [&] { return ld->session->unbind(); });
  delete ld;
  --g_live;
  return sent ? LDAP_SUCCESS : LDAP_SERVER_DOWN;
}

}  // extern "C"
