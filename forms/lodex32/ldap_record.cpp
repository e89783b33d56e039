/*
 * Collects the attributes of one directory entry into a fixed-size ldap_result and turns such a
 * record into display text, drop text or an address book entry. LdapRecordBuilder starts with
 * zeroed fields, add takes one attribute with its values and finds the field through a table, and
 * finish comes last to supply a missing name. Values too long for their field are cut, not
 * refused.
 */
#include "forms/lodex32/ldap_record.h"

#include <cstring>

#include "forms/lookup/address_text.h"
#include "base/ascii_case.h"

namespace {

// Appends as much of the text as the field still holds; the field keeps
// its terminating NUL.
void append_cut(char* field, size_t size, const char* text) {
  size_t used = std::strlen(field);
  // One byte stays free for the NUL: a field of 8 holding "abc" takes "defg" from "defghi".
  for (; *text && used + 1 < size; ++text) field[used++] = *text;
  field[used] = 0;
}

// Offset and size must describe a char array inside ldap_result, because add writes through them
// with no type to check against.
struct Mapping {
  const char* attribute;
  size_t offset;
  size_t size;
  bool multi;
};

constexpr Mapping kMap[] = {
    {"cn", offsetof(ldap_result, name), sizeof(ldap_result::name), false},
    {"mail", offsetof(ldap_result, mail), sizeof(ldap_result::mail), false},
    {"telephoneNumber", offsetof(ldap_result, telephone), sizeof(ldap_result::telephone), true},
    {"facsimileTelephoneNumber", offsetof(ldap_result, fax), sizeof(ldap_result::fax), true},
    {"pager", offsetof(ldap_result, pager), sizeof(ldap_result::pager), true},
    {"postalAddress", offsetof(ldap_result, postal_address), sizeof(ldap_result::postal_address), true},
    {"title", offsetof(ldap_result, title), sizeof(ldap_result::title), true},
    {"multiLineDescription", offsetof(ldap_result, description), sizeof(ldap_result::description), true},
    {"homePhone", offsetof(ldap_result, home_phone), sizeof(ldap_result::home_phone), false},
    {"homePostalAddress", offsetof(ldap_result, home_postal_address), sizeof(ldap_result::home_postal_address), true},
    {"drink", offsetof(ldap_result, drink), sizeof(ldap_result::drink), true},
};

void add_line(std::string& out, const char* label, const char* value) {
  // An attribute the entry lacked is an empty string here and gets no line.
  if (!*value) return;
  out.append(label).append(":\t").append(value).append("\r\n");
}

}  // namespace

LdapRecordBuilder::LdapRecordBuilder() {
  // append_cut finds the end of a field with strlen, so each one has to start as an empty string.
  std::memset(&record_, 0, sizeof record_);
  std::memset(surname_, 0, sizeof surname_);
  std::memset(given_name_, 0, sizeof given_name_);
}

void LdapRecordBuilder::add(const char* attribute, const char* const* values) {
  if (!attribute || !values) return;
  // Kept apart from the record because cn may come before or after them; finish needs them only if
  // the name is still empty.
  if (ascii_equal_nocase(attribute, "sn") || ascii_equal_nocase(attribute, "givenname")) {
    char* buffer = ascii_equal_nocase(attribute, "sn") ? surname_ : given_name_;
    if (!buffer[0] && values[0]) append_cut(buffer, sizeof surname_, values[0]);
    return;
  }
  for (const Mapping& map : kMap) {
    if (!ascii_equal_nocase(attribute, map.attribute)) continue;
    char* field = reinterpret_cast<char*>(&record_) + map.offset;
    for (const char* const* value = values; *value; ++value) {
      // Further values go on a new line behind a tab, in line with the tab after the label: "123"
      // and "456" give "123", a line break, a tab and "456". The same happens if a multi-valued
      // attribute is added again.
      if (field[0]) {
        if (!map.multi) break;  // single-valued: the first value only
        append_cut(field, map.size, "\r\n\t");
      }
      append_cut(field, map.size, *value);
      if (!map.multi) break;
    }
    return;
  }
}

// Given name "Ann" and surname "Lee" become "Ann Lee"; if one is missing, no space is added. The
// reference points into the builder, which must outlive its use.
const ldap_result& LdapRecordBuilder::finish() {
  if (!record_.name[0]) {
    append_cut(record_.name, sizeof record_.name, given_name_);
    if (given_name_[0] && surname_[0]) append_cut(record_.name, sizeof record_.name, " ");
    append_cut(record_.name, sizeof record_.name, surname_);
  }
  return record_;
}

std::string ldap_details_text(const ldap_result& r) {
  std::string out;
  add_line(out, "Name", r.name);
  add_line(out, "Title", r.title);
  add_line(out, "E-Mail", r.mail);
  add_line(out, "Phone", r.telephone);
  add_line(out, "Fax", r.fax);
  add_line(out, "Pager", r.pager);
  add_line(out, "Home phone", r.home_phone);
  add_line(out, "Address", r.postal_address);
  add_line(out, "Favourite drink", r.drink);
  return out;
}

std::string ldap_multiline_drop_text(const ldap_result& r) {
  std::string out;
  add_line(out, "Name", r.name);
  add_line(out, "Title", r.title);
  add_line(out, "Phone", r.telephone);
  add_line(out, "Fax", r.fax);
  add_line(out, "Pager", r.pager);
  add_line(out, "Home phone", r.home_phone);
  add_line(out, "Address", r.postal_address);
  add_line(out, "Favourite drink", r.drink);
  // Bypasses add_line, so this line appears even when there is no address.
  out.append("E-mail:\t").append(r.mail).append("\r\n");
  return out;
}

abook_entry ldap_abook_entry(const ldap_result& r) {
  abook_entry entry;
  // Fields that have no source in the record stay zero.
  std::memset(&entry, 0, sizeof entry);
  copy_cut(entry.name, sizeof entry.name, r.name);
  copy_cut(entry.key, sizeof entry.key, abook_key_from_name(r.name));
  copy_cut(entry.email, sizeof entry.email, r.mail, 99);
  copy_cut(entry.phone, sizeof entry.phone, r.telephone, 23);
  copy_cut(entry.fax, sizeof entry.fax, r.fax, 23);
  copy_cut(entry.address1, sizeof entry.address1, r.postal_address, 59);
  copy_cut(entry.organisation, sizeof entry.organisation, r.title, 39);
  copy_cut(entry.notes, sizeof entry.notes, r.description, 79);
  return entry;
}
