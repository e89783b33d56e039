#include "setup/kitset32/progman_dde.h"

#include "setup/kitset32/install_text.h"

namespace {

std::string service_name = "PROGMAN";
constexpr DWORD execute_timeout_ms = 1000;

HDDEDATA CALLBACK client_callback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) { return nullptr; }

bool execute(HCONV conversation, const std::string& command) {
  DWORD result = 0;
  HDDEDATA done = DdeClientTransaction(reinterpret_cast<LPBYTE>(const_cast<char*>(command.c_str())),
                                       static_cast<DWORD>(command.size() + 1), conversation, nullptr, 0, XTYP_EXECUTE,
                                       execute_timeout_ms, &result);
  return done != nullptr;
}

}  // namespace

void set_progman_service(const char* name) { service_name = name ? name : "PROGMAN"; }

progman_client::progman_client() {
  if (DdeInitializeA(&instance_, client_callback, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR) instance_ = 0;
}

progman_client::~progman_client() {
  if (instance_) DdeUninitialize(instance_);
}

bool progman_client::make_group(const std::vector<std::string>& items) {
  if (!instance_) return false;
  HSZ name = DdeCreateStringHandleA(instance_, service_name.c_str(), CP_WINANSI);
  HCONV conversation = DdeConnect(instance_, name, name, nullptr);
  DdeFreeStringHandle(instance_, name);
  if (!conversation) return false;
  bool created = true;
  for (const std::string& command : group_preamble_commands()) created = execute(conversation, command);
  if (created)
    for (const std::string& item : items) execute(conversation, item);
  DdeDisconnect(conversation);
  return created;
}
