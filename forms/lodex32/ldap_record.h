// One LDAP search result as the look-up form keeps it, built from an
// entry's attributes, and the texts made from it: the details pane, the
// multi-line drop and the address-book record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "interfaces/form_api.h"

#pragma pack(push, 1)
struct ldap_result {
  char name[60];
  char title[60];
  char mail[128];
  char telephone[32];
  char fax[32];
  char home_phone[32];
  char pager[32];
  char postal_address[80];
  char home_postal_address[80];
  char drink[60];
  char description[128];  // multiLineDescription
};
#pragma pack(pop)
static_assert(sizeof(ldap_result) == 724);
static_assert(offsetof(ldap_result, title) == 60);
static_assert(offsetof(ldap_result, mail) == 120);
static_assert(offsetof(ldap_result, telephone) == 248);
static_assert(offsetof(ldap_result, fax) == 280);
static_assert(offsetof(ldap_result, home_phone) == 312);
static_assert(offsetof(ldap_result, pager) == 344);
static_assert(offsetof(ldap_result, postal_address) == 376);
static_assert(offsetof(ldap_result, home_postal_address) == 456);
static_assert(offsetof(ldap_result, drink) == 536);
static_assert(offsetof(ldap_result, description) == 596);

// Fills a record from one entry's attributes, in the order they come.
class LdapRecordBuilder {
 public:
  LdapRecordBuilder();
  // One attribute and its values (a NULL-terminated array, or null). Names
  // compare without regard to case; unknown ones are ignored.
  void add(const char* attribute, const char* const* values);
  // The name rule: without a cn, given name and surname (a blank between
  // them only when both exist). Returns the finished record.
  const ldap_result& finish();

 private:
  ldap_result record_;
  char surname_[80];
  char given_name_[80];
};

// "Name:\t%s\r\n" and the others for the fields that are not empty.
std::string ldap_details_text(const ldap_result& result);
// Per result the fields that are not empty, then always the e-mail line.
std::string ldap_multiline_drop_text(const ldap_result& result);
// The address-book record: name, key, e-mail (99), phone and fax (23),
// first address block from the postal address (59), organisation from the
// title (39), notes from the description (79).
abook_entry ldap_abook_entry(const ldap_result& result);
