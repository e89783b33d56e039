/*
 * Finds the default browser by asking sources in turn until one gives a command: the shell's
 * association for http, then the start-menu browser of the current user, then that of the machine.
 * The association query can be replaced through an atomic pointer.
 */
#include "ombrel/services/default_browser.h"

#include <shlwapi.h>

#include <atomic>
#include <vector>

#include "ombrel/services/registry_texts.h"
#include "ombrel/services/str_trim.h"
#include "ombrel/services/win_text.h"

namespace StrTools {
namespace {

constexpr char16_t kStartMenu[] = u"Software\\Clients\\StartMenuInternet";

std::atomic<THttpAssocQuery> g_assoc_query{nullptr};

std::u16string ShellHttpAssocExe() {
  DWORD length = 0;
  // Without a buffer the call only reports the length needed; the second call fetches the text.
  AssocQueryStringW(ASSOCF_NONE, ASSOCSTR_EXECUTABLE, L"http", nullptr, nullptr, &length);
  if (length == 0) return {};
  std::vector<wchar_t> buffer(length + 1);
  DWORD room = length + 1;
  if (FAILED(AssocQueryStringW(ASSOCF_NONE, ASSOCSTR_EXECUTABLE, L"http", nullptr, buffer.data(), &room))) return {};
  return U(buffer.data());
}

}  // namespace

std::u16string GetHttpAssocExe() {
  THttpAssocQuery query = g_assoc_query.load();
  return query ? query() : ShellHttpAssocExe();
}

void SetHttpAssocQuery(THttpAssocQuery query) { g_assoc_query.store(query); }

void GetStartMenuBrowser(HKEY root, std::u16string& name, std::u16string& command) {
  command.clear();
  // The empty value name reads the key's default value, and the name found goes back to the
  // caller.
  if (name.empty()) name = RegReadStr(root, kStartMenu, u"");
  if (name.empty()) return;
  std::u16string path = std::u16string(kStartMenu) + u"\\" + name + u"\\shell\\open\\command";
  command = TrimEnclosing(RegReadStr(root, path, u""), u'"', u'"');
}

std::u16string GetDefaultBrowser() {
  std::u16string command = GetHttpAssocExe();
  if (!command.empty()) return command;
  std::u16string name;
  GetStartMenuBrowser(HKEY_CURRENT_USER, name, command);
  // name is passed on as the first call left it, so a browser the user chose is looked up under
  // the machine's key before any machine default.
  if (command.empty()) GetStartMenuBrowser(HKEY_LOCAL_MACHINE, name, command);
  return command;
}

}  // namespace StrTools
