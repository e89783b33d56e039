/*
 * Carries requests to the mail client as messages to its form window and turns the answers into
 * strings, numbers, handles and fonts. Requests to the form window go through Ask, which yields 0
 * while no window is bound; folders, user name and version then come from the registry instead.
 * Initialize stores the window before anything else, because the language module, the frame and
 * the MDI client are all found with its help. The RTF converter is left to its first use. Text
 * crosses to the client as ANSI and is UTF-16 on this side.
 */
#include "ombrel/services/kv_form_api.h"

#include <algorithm>
#include <cstring>

#include "base/win_handles.h"
#include "ombrel/services/backslash_paths.h"
#include "ombrel/services/default_browser.h"
#include "ombrel/services/file_tools.h"
#include "ombrel/services/registry_texts.h"
#include "ombrel/services/str_numbers.h"
#include "ombrel/services/str_platform.h"
#include "ombrel/services/win_text.h"
#include "ombrel/services/window_tools.h"
#include "platform/components/application.h"

namespace KVTools {
namespace {

// Also sent as the wparam of the folder requests, so it has to stay no larger than the buffer in
// AskText.
constexpr size_t kTextBuffer = 260;
constexpr WPARAM kNewMessageKind = 255;
constexpr WPARAM kLoadWinSock = 1;
constexpr WPARAM kOpenInBrowserCommand = 392;
constexpr char16_t kClientKey[] = u"Software\\Velmora Mail\\";

TProgramFileQuery g_program_file = nullptr;

std::u16string ProgramFile() {
  if (g_program_file) return g_program_file();
  wchar_t path[MAX_PATH] = L"";
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return StrTools::U(path);
}

// The default value of a key below the client's registry key.
std::u16string ClientValue(const char16_t* key) {
  return StrTools::RegReadStr(HKEY_CURRENT_USER, kClientKey + std::u16string(key), u"");
}

// ANSI text cut to room - 1 bytes into a fixed field, NUL-terminated.
template <size_t N>
void PutAnsi(char (&field)[N], const std::u16string& text) {
  const std::string ansi = StrTools::ToAnsi(text);
  // One byte is kept for the terminator: a field of 10 bytes takes at most 9 bytes of text.
  const size_t n = std::min(ansi.size(), N - 1);
  std::memcpy(field, ansi.data(), n);
  field[n] = 0;
}

}  // namespace

void SetProgramFileQuery(TProgramFileQuery query) { g_program_file = query; }

// GetKeyState returns a negative value while a key is down; its low bit is only the toggle state,
// so the sign is tested. Shift and Ctrl together give 1 | 4 = 5.
uint32_t KeyShiftState() {
  uint32_t state = 0;
  if (GetKeyState(VK_SHIFT) < 0) state |= 1;
  if (GetKeyState(VK_MENU) < 0) state |= 2;
  if (GetKeyState(VK_CONTROL) < 0) state |= 4;
  return state;
}

TKVFormApi::TKVFormApi() = default;
TKVFormApi::~TKVFormApi() = default;

void TKVFormApi::Initialize(HWND form_handle) {
  // Must come first: with a null handle Ask answers 0 and BaseDir, which the module search uses,
  // does not ask the client.
  form_handle_ = form_handle;
  FindLanguageModule();
  frame_handle_ = reinterpret_cast<HWND>(Ask(WM_F_GETWINDOW, FGW_FRAME));
  mdi_client_handle_ = reinterpret_cast<HWND>(Ask(WM_F_GETWINDOW, FGW_MDICLIENT));
  // A converter made for an earlier binding holds that binding's base folder; dropping it makes
  // the next use build a new one.
  converter_.reset();
  mdi_children_ = std::make_unique<TMdiChildren>(language_module_, form_handle_, mdi_client_handle_);
  comp::Application().SetHandle(frame_handle_);
  // Set last, since HtsTerConverter makes nothing until this is true.
  initialized_ = true;
}

// Returns null before Initialize, so callers have to test the result. The member is mutable
// because this const getter fills it.
HtsTer::THtsTerConverter* TKVFormApi::HtsTerConverter() const {
  if (!converter_ && initialized_) converter_ = std::make_unique<HtsTer::THtsTerConverter>(StrTools::ToAnsi(BaseDir()));
  return converter_.get();
}

// Takes the first matching DLL in the base folder that is already loaded in this process.
// GetModuleHandleW neither loads a module nor adds a reference, so the handle must not be freed
// here. The code is the two characters after "WKV32": WKV32DE.DLL gives "DE", lowered to "de".
void TKVFormApi::FindLanguageModule() {
  language_code_ = u"en";
  language_module_ = nullptr;
  const std::u16string base = BaseDir();
  WIN32_FIND_DATAW found;
  FileSearch search(FindFirstFileW(StrTools::W(base + u"WKV32??.DLL"), &found));
  // FindFirstFileW has already filled the first record, so the loop body runs before FindNextFileW
  // is called.
  for (bool more = search.valid(); more; more = FindNextFileW(search.get(), &found)) {
    if (HMODULE module = GetModuleHandleW(found.cFileName)) {
      const std::u16string name = StrTools::U(found.cFileName);
      language_module_ = module;
      if (name.size() >= 7) {
        language_code_ = name.substr(5, 2);
        for (char16_t& c : language_code_)
          if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
      }
      return;
    }
  }
  // With no language DLL loaded, the client's own program supplies the resources and the code
  // stays "en"; the handle is null if that is not loaded either.
  language_module_ = GetModuleHandleW(StrTools::W(base + u"WINKV-32.EXE"));
}

// SendMessageW returns only after the window procedure has answered, which is why callers may pass
// pointers to local buffers and records.
LRESULT TKVFormApi::Ask(UINT message, WPARAM wparam, LPARAM lparam) const {
  return form_handle_ ? SendMessageW(form_handle_, message, wparam, lparam) : 0;
}

// The buffer starts zeroed, so a request that writes nothing gives an empty string, and the length
// scan stops at 260 bytes.
std::u16string TKVFormApi::AskText(UINT message, WPARAM wparam) const {
  char buffer[kTextBuffer + 1] = {};  // one NUL behind what the client may write
  Ask(message, wparam, reinterpret_cast<LPARAM>(buffer));
  return StrTools::FromAnsi(std::string(buffer, strnlen(buffer, kTextBuffer)));
}

std::u16string TKVFormApi::AskDirectory(UINT message, const char16_t* registry_key) const {
  if (form_handle_) return AskText(message, kTextBuffer) + u'\\';
  return FileTools::IncludeBackslash(ClientValue(registry_key));
}

std::u16string TKVFormApi::BaseDir() const {
  // Before Initialize the running program may itself be the client, and its own folder then goes
  // before the registry value. For "C:\Korvo\WINKV-32.EXE" the last backslash is at 8, so 9
  // characters remain: "C:\Korvo\". With no backslash, npos + 1 wraps to 0 and the result is
  // empty.
  if (!form_handle_) {
    const std::u16string program = ProgramFile();
    if (IsHostProgramPath(program)) return program.substr(0, program.rfind(u'\\') + 1);
  }
  return AskDirectory(WM_F_GETBASEDIR, u"Basedir");
}

std::u16string TKVFormApi::MailBoxDir() const { return AskDirectory(WM_F_GETMAILBOXDIR, u"Mailbox"); }

std::u16string TKVFormApi::NewMailDir() const { return AskDirectory(WM_F_GETNEWMAILDIR, u"Newmail"); }

std::u16string TKVFormApi::UserName() const {
  return form_handle_ ? AskText(WM_F_GETUSERNAME, 0) : ClientValue(u"Username");
}

std::u16string TKVFormApi::CommandLine() const { return CommandLineArguments(ClientValue(u"Command")); }

HWND TKVFormApi::TopMdiChildHandle() const { return reinterpret_cast<HWND>(Ask(WM_F_GETWINDOW, FGW_TOPMDICHILD)); }

HWND TKVFormApi::StatusBarHandle() const {
  return frame_handle_ ? WindowTools::FindChildByClass(frame_handle_, u"WKVDLG_STB", false, 1) : nullptr;
}

HWND TKVFormApi::VarnHtmlHandle() const {
  HWND active = mdi_children_ ? mdi_children_->ActiveChild() : nullptr;
  return active ? WindowTools::FindChildByClass(active, u"THTMLVIEWER", false, 1) : nullptr;
}

// The two sources differ in form: the message answers 0x0452 where the registry holds "452", and
// both become 4 and 52.
THostVersion TKVFormApi::HostVersion() const {
  if (form_handle_) return DecodeVersionWord(static_cast<uint32_t>(Ask(WM_F_GETVERSION, 0)));
  return ParseVersionValue(ClientValue(u"Version"));
}

int32_t TKVFormApi::VerBuildInt() const { return static_cast<int32_t>(Ask(WM_F_GETBUILD, 0)); }

// Without a form window this is 0, so Reformat and WordWrap read as false but SocketsEnabled as
// true.
int32_t TKVFormApi::SettingInt(THostSetting setting) const {
  return static_cast<int32_t>(Ask(WM_F_GETSETTING, setting));
}

HtsTer::TFontDef TKVFormApi::SettingFont(THostSetting setting) const {
  HtsTer::TFontDef font{};
  Ask(WM_F_GETSETTING, setting, reinterpret_cast<LPARAM>(&font));
  // The client fills the record through the pointer; the last byte is forced to NUL so that the
  // name ends inside its field.
  font.name[sizeof font.name - 1] = 0;
  return font;
}

LRESULT TKVFormApi::AddToolbarButton(const std::u16string& bmp_file, const std::u16string& title, uint32_t win_message,
                                     uint32_t wparam, uint32_t lparam) const {
  if (!FileTools::FileExistsEx(bmp_file)) return 0;
  toolbar_button record{};
  PutAnsi(record.bitmap_file, bmp_file);
  PutAnsi(record.title, title);
  // Window handles carry 32 significant bits even in a 64-bit process, so the narrowing keeps the
  // handle usable.
  record.form_window = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(form_handle_));
  record.message = win_message;
  record.wparam = wparam;
  record.lparam = lparam;
  return Ask(WM_F_ADDTOOLBARBUTTON, 0, reinterpret_cast<LPARAM>(&record));
}

HWND TKVFormApi::CreateNewMessage(const std::u16string& recipient, const std::u16string& subject,
                                  const std::u16string& body, const std::u16string& bcc,
                                  const std::u16string& cc) const {
  HWND editor = reinterpret_cast<HWND>(Ask(WM_F_CREATEMESSAGE, kNewMessageKind));
  if (!editor) return nullptr;
  const std::pair<unsigned, const std::u16string*> fields[] = {
      {EDF_TO, &recipient}, {EDF_SUBJECT, &subject}, {EDF_BODY, &body}, {EDF_BCC, &bcc}, {EDF_CC, &cc}};
  for (const auto& [field, text] : fields) {
    const std::string ansi = StrTools::ToAnsi(*text);
    // Sent, not posted: the ANSI string is destroyed at the end of each pass, so the editor has to
    // read it before the call returns.
    SendMessageA(editor, WM_F_EDITORFIELD, field, reinterpret_cast<LPARAM>(ansi.c_str()));
  }
  // Posted, so the focus change waits in the queue behind the field messages, which are already
  // done; it carries no pointer. An empty subject gets the focus, otherwise the body does.
  PostMessageA(editor, WM_F_EDITORFIELD, subject.empty() ? EDF_FOCUSSUBJECT : EDF_FOCUSBODY, 0);
  return editor;
}

std::u16string TKVFormApi::HtmlToRtf(const std::u16string& html, int max_width) const {
  // This call also creates converter_, which the next line uses directly.
  if (!HtsTerConverter()) return {};
  return StrTools::FromAnsi(converter_->HtmlToRtf(StrTools::ToAnsi(html), max_width));
}

std::u16string TKVFormApi::RtfToHtml(const std::u16string& rtf, int max_width) const {
  if (!HtsTerConverter()) return {};
  return StrTools::FromAnsi(converter_->RtfToHtml(StrTools::ToAnsi(rtf), max_width));
}

std::u16string TKVFormApi::GetDialogCaption(const std::u16string& dialog) const {
  return language_module_ ? FileTools::GetDialogCaption(language_module_, StrTools::W(dialog)) : u"";
}

void TKVFormApi::LoadMessageInBrowser() const {
  if (frame_handle_) PostMessageW(frame_handle_, WM_COMMAND, kOpenInBrowserCommand, 0);
}

bool TKVFormApi::LoadWinSock() const { return Ask(WM_F_LOADWINSOCK, kLoadWinSock) != 0; }

void TKVFormApi::RedrawFrame() const {
  // RDW_UPDATENOW alone invalidates nothing: areas already waiting to be painted are painted
  // before the call returns.
  if (frame_handle_) RedrawWindow(frame_handle_, nullptr, nullptr, RDW_UPDATENOW);
}

void TKVFormApi::RedrawMdiChild() const {
  if (HWND child = TopMdiChildHandle()) RedrawWindow(child, nullptr, nullptr, RDW_UPDATENOW);
}

void TKVFormApi::RedrawStatusBar() const {
  if (HWND bar = StatusBarHandle()) RedrawWindow(bar, nullptr, nullptr, RDW_UPDATENOW);
}

void TKVFormApi::SetStatusMessage(TSBSection section, const std::u16string& text) const {
  // Empty text is sent as section 0 with a null pointer, whatever section was given.
  if (text.empty()) {
    Ask(WM_F_SETSTATUS, 0, 0);
    return;
  }
  const std::string ansi = StrTools::ToAnsi(text);
  Ask(WM_F_SETSTATUS, section, reinterpret_cast<LPARAM>(ansi.c_str()));
}

std::u16string TKVFormApi::BrowserPath() const {
  // The client's INI bit 0x2 says its browser setting is not to be used.
  const int32_t hot_urls = StrTools::StrToIntDefEx(IniValue(IniSection(), u"Display hot URLs in reader"), 0);
  // "18" has bit 0x2 set, so the setting is passed as empty and the default browser is taken; a
  // missing value counts as 0 and leaves the setting in use.
  const std::u16string setting = hot_urls & 0x2 ? u"" : SettingText(hsBrowserPath);
  return BrowserPathOf(setting, FileTools::FileExistsEx, StrTools::GetDefaultBrowser);
}

}  // namespace KVTools
