/*
 * Runs one blocking LDAP session and appends a record to the caller's list for the entries
 * received. run_ldap_search owns the connection and the message chain, and each exit after a
 * successful ldap_init ends with ldap_unbind. Bind name, password, root and filter pass through
 * convert on their way out, and attribute values pass through it the other way in collect. Status
 * only shows progress; the outcome is the return code.
 */
#include "forms/lodex32/ldap_search.h"

#include <cstdio>
#include <string>
#include <vector>

#include "interfaces/form_api.h"
#include "forms/lodex32/ldap_record.h"
#include "forms/lodex32/lodex32_ids.h"
#include "forms/lookup/password_field.h"
#include "platform/nsldap/include/nsldap.h"

namespace {

constexpr int kSizeLimit = 5000;
constexpr long kTimeLimitSeconds = 30;

class Status {
 public:
  Status(HINSTANCE instance, HWND frame) : instance_(instance), frame_(frame) {}
  // SendMessageA returns only after the frame has handled the message, so text can live on this
  // stack; a posted message would carry a dead pointer. An id that does not load leaves format
  // empty and shows an empty text.
  void show(UINT id, int code = 0) {
    char format[256] = {}, text[300] = {};
    LoadStringA(instance_, id, format, sizeof format);
    std::snprintf(text, sizeof text, format, code);
    SendMessageA(frame_, WM_F_SETSTATUS, sbsLong, reinterpret_cast<LPARAM>(text));
  }
  void clear() { SendMessageA(frame_, WM_F_SETSTATUS, 0, 0); }

 private:
  HINSTANCE instance_;
  HWND frame_;
};

// Directory texts are UTF-8; the form and the host work in the ANSI code
// page. A text that is not valid in the one stays as its bytes.
std::string convert(const char* text, UINT from, UINT to) {
  // The length -1 makes every call count the closing NUL, so an empty text gives 1 and 0 means
  // failure. With ANSI code page 1252, the 7 UTF-8 bytes of "Müller" become 7 wide characters with
  // the NUL, then 7 ANSI bytes, and the resize below leaves 6.
  const int wide_size = MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, text, -1, nullptr, 0);
  if (wide_size <= 0) return text;
  std::wstring wide(static_cast<size_t>(wide_size), L'\0');
  MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, text, -1, wide.data(), wide_size);
  const int size = WideCharToMultiByte(to, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return text;
  std::string out(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(to, 0, wide.c_str(), -1, out.data(), size, nullptr, nullptr);
  out.resize(static_cast<size_t>(size - 1));
  return out;
}

void collect(LDAP* ld, LDAPMessage* chain, dlist* results) {
  for (LDAPMessage* entry = ldap_first_entry(ld, chain); entry; entry = ldap_next_entry(ld, entry)) {
    LdapRecordBuilder builder;
    BerElement* ber = nullptr;
    for (char* attribute = ldap_first_attribute(ld, entry, &ber); attribute;
         attribute = ldap_next_attribute(ld, entry, ber)) {
      char** values = ldap_get_values(ld, entry, attribute);
      if (!values) continue;
      std::vector<std::string> texts;
      for (char** value = values; *value; ++value) texts.push_back(convert(*value, CP_UTF8, CP_ACP));
      ldap_value_free(values);
      // The pointers are gathered only once texts is complete: a push_back that grows texts could
      // move its strings and leave earlier pointers dangling.
      std::vector<const char*> pointers;
      for (const std::string& text : texts) pointers.push_back(text.c_str());
      pointers.push_back(nullptr);
      builder.add(attribute, pointers.data());
    }
    // The record is a reference into builder, so it must be appended before this pass of the loop
    // ends.
    const ldap_result& record = builder.finish();
    dlist_append(results, &record);
  }
}

}  // namespace

int run_ldap_search(HINSTANCE instance, HWND frame, HWND owner, const SearchRequest& request, dlist* results) {
  Status status(instance, frame);
  const bool named = request.bind_name && *request.bind_name;
  // A name without a password is an unauthenticated bind, which servers
  // may let through as anonymous: refused before anything is sent.
  if (named && (!request.password || !*request.password)) {
    status.show(IDS_STATUS_BIND_FAILED);
    return kSearchBindFailed;
  }
  status.show(IDS_STATUS_CONNECTING);
  LDAP* ld = ldap_init(request.host, request.port);
  if (!ld) return kSearchNoConnection;
  status.show(IDS_STATUS_BINDING);
  const std::string name = named ? convert(request.bind_name, CP_ACP, CP_UTF8) : "";
  std::string password = named ? convert(request.password, CP_ACP, CP_UTF8) : "";
  int code = ldap_simple_bind_s(ld, named ? name.c_str() : nullptr, named ? password.c_str() : nullptr);
  // The converted password serves only the bind and is wiped before the code is looked at, so that
  // neither outcome carries it further.
  wipe_secret(password);
  if (code != LDAP_SUCCESS) {
    status.show(IDS_STATUS_BIND_FAILED);
    ldap_unbind(ld);
    return kSearchBindFailed;
  }
  status.show(IDS_STATUS_SEARCHING);
  int limit = 0;
  if (ldap_get_option(ld, LDAP_OPT_SIZELIMIT, &limit) != LDAP_OPT_SUCCESS)
    MessageBoxA(owner, "Failed getting size limit", "LDAP Extension", MB_OK | MB_ICONEXCLAMATION);
  // Trouble with the limit is reported but does not stop the search, since the limit only bounds
  // how many entries come back.
  limit = kSizeLimit;
  if (ldap_set_option(ld, LDAP_OPT_SIZELIMIT, &limit) != LDAP_OPT_SUCCESS)
    MessageBoxA(owner, "Failed setting size limit", "LDAP Extension", MB_OK | MB_ICONEXCLAMATION);

  LDAPMessage* chain = nullptr;
  timeval timeout{kTimeLimitSeconds, 0};
  const std::string root = convert(request.root ? request.root : "", CP_ACP, CP_UTF8);
  const std::string filter = convert(request.filter, CP_ACP, CP_UTF8);
  // The null attribute list and the 0 ask for all user attributes with their values; the builder
  // ignores those it does not know.
  code = ldap_search_st(ld, root.c_str(), LDAP_SCOPE_SUBTREE, filter.c_str(), nullptr, 0, &timeout, &chain);
  // A size or time limit still brings the entries received: they are
  // listed, and the code stays in the status bar.
  const bool limited = code == LDAP_SIZELIMIT_EXCEEDED || code == LDAP_TIMELIMIT_EXCEEDED;
  if (code != LDAP_SUCCESS && !limited) {
    status.show(IDS_STATUS_SEARCH_ERROR, code);
    ldap_msgfree(chain);
    ldap_unbind(ld);
    return kSearchFailed;
  }
  if (limited) status.show(IDS_STATUS_SEARCH_ERROR, code);
  else status.show(IDS_STATUS_RECEIVING);
  collect(ld, chain, results);
  ldap_msgfree(chain);
  // This path skips the disconnecting text and clear(), which would overwrite the code in the
  // status bar. It returns kSearchFailed although results may have grown.
  if (limited) {
    ldap_unbind(ld);
    return kSearchFailed;
  }
  status.show(IDS_STATUS_DISCONNECTING);
  ldap_unbind(ld);
  status.clear();
  return kSearchDone;
}
