#include "ombrel/module_start.h"

#include "ombrel/help_page.h"
#include "ombrel/services/base64.h"
#include "ombrel/services/file_tools.h"
#include "ombrel/services/module_entry.h"
#include "ombrel/services/sys_error_text.h"
#include "ombrel/services/win_text.h"

namespace Ombrel {

using StrTools::U;
using StrTools::W;

namespace {
constexpr DWORD kDepSystemOptOut = 3;
constexpr DWORD kDepEnable = 1;  // PROCESS_DEP_ENABLE

HMODULE Kernel32() { return GetModuleHandleW(L"kernel32.dll"); }

std::string Ansi(const std::u16string& text) {
  int size = WideCharToMultiByte(CP_ACP, 0, W(text), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(size > 0 ? size : 0), '\0');
  if (size > 0)
    WideCharToMultiByte(CP_ACP, 0, W(text), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
  return out;
}

}  // namespace

bool DepCallNeeded(DWORD system_policy, DWORD process_flags) {
  return !(system_policy == kDepSystemOptOut && (process_flags & kDepEnable) == 0);
}

TDepCalls TDepCalls::Real() {
  using TGetSystem = DWORD(WINAPI*)();
  using TGetProcess = BOOL(WINAPI*)(HANDLE, LPDWORD, PBOOL);
  using TSetProcess = BOOL(WINAPI*)(DWORD);
  auto get_system = StrTools::ModuleEntry<TGetSystem>(Kernel32(), "GetSystemDEPPolicy");
  auto get_process = StrTools::ModuleEntry<TGetProcess>(Kernel32(), "GetProcessDEPPolicy");
  auto set_process = StrTools::ModuleEntry<TSetProcess>(Kernel32(), "SetProcessDEPPolicy");
  TDepCalls calls;
  calls.SystemPolicy = [get_system] { return get_system ? get_system() : 0; };
  calls.ProcessPolicy = [get_process](DWORD& flags) {
    BOOL permanent = FALSE;
    return get_process && get_process(GetCurrentProcess(), &flags, &permanent);
  };
  calls.SetProcessPolicy = [set_process](DWORD flags) {
    if (set_process) set_process(flags);
  };
  return calls;
}

void EnableDep(const TDepCalls& calls) {
  DWORD flags = 0;
  if (!calls.ProcessPolicy(flags)) return;
  if (DepCallNeeded(calls.SystemPolicy(), flags)) calls.SetProcessPolicy(flags | kDepEnable);
}

bool SnapshotVersionUsable(uint16_t major, uint16_t minor, uint16_t release) {
  return (static_cast<uint64_t>(major) << 32 | static_cast<uint64_t>(minor) << 16 | release) >=
         (uint64_t{2} << 32 | uint64_t{5} << 16 | 5);
}

std::u16string SnapshotCommandLine(const std::u16string& tool, const std::u16string& error_text) {
  std::string encoded = Base64::EncodeString(Ansi(error_text));
  return u"\"" + tool + u"\" /Snapshot " + std::u16string(encoded.begin(), encoded.end());
}

TReporterCalls TReporterCalls::Real() {
  TReporterCalls calls;
  calls.DebuggerPresent = [] { return IsDebuggerPresent() != FALSE; };
  calls.DebugOutput = [](const std::u16string& text) { OutputDebugStringW(W(text)); };
  calls.SnapshotTool = []() -> std::u16string {
    HMODULE snaprec = GetModuleHandleW(L"Snaprec.dll");
    if (!snaprec) return {};
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(snaprec, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return {};
    FileTools::TFileVersionInfo info;
    info.QueryFile = U(path);
    info.QueryParameters = {FileTools::TFVIParameter::fviFixed};
    if (!FileTools::GetFileVersionInfo(info)) return {};
    const VS_FIXEDFILEINFO& fixed = info.Fixed;
    if (!SnapshotVersionUsable(HIWORD(fixed.dwProductVersionMS), LOWORD(fixed.dwProductVersionMS),
                               HIWORD(fixed.dwProductVersionLS)))
      return {};
    std::u16string tool = info.QueryFile.substr(0, info.QueryFile.find_last_of(u"\\/") + 1) + u"KVDebug.exe";
    return GetFileAttributesW(W(tool)) == INVALID_FILE_ATTRIBUTES ? std::u16string() : tool;
  };
  calls.AskYes = [](const std::u16string& html) {
    return MessageBoxW(nullptr, W(html), L"Ombrel", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 | MB_TASKMODAL) == IDYES;
  };
  calls.Launch = [](const std::u16string& command_line) {
    std::u16string line = command_line;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, reinterpret_cast<wchar_t*>(line.data()), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
      return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
  };
  calls.ShowError = [](const std::u16string& text) {
    MessageBoxW(nullptr, W(text), L"Ombrel", MB_OK | MB_ICONERROR | MB_TASKMODAL);
  };
  return calls;
}

void TErrorReporter::ReportError(uint32_t code, uint32_t address) {
  if (code == 0 && !calls_.DebuggerPresent()) return;
  ReportText(StrTools::GetErrorText(code, address), address);
}

void TErrorReporter::ReportText(const std::u16string& text, uint32_t address) {
  if (calls_.DebuggerPresent()) {
    calls_.DebugOutput(text + u"\r\n");
    return;
  }
  // One message per place: an error in a timer or a paint would repeat forever.
  if (!reported_.insert(address).second) return;
  std::u16string tool = calls_.SnapshotTool();
  if (!tool.empty()) {
    if (calls_.AskYes(u"<div style=\"color:red; text-align:center\">" + HtmlEncode(text) + u"</div><br><b>" +
                      calls_.DebugConfirmation + u"</b>"))
      calls_.Launch(SnapshotCommandLine(tool, text));
    return;
  }
  calls_.ShowError(text);
}

}  // namespace Ombrel
