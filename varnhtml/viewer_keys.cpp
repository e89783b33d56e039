#include "varnhtml/viewer_keys.h"

#include <algorithm>

#include "interfaces/renderer_api.h"
#include "platform/components/application.h"
#include "varnhtml/dialog_service.h"
#include "varnhtml/load_settings.h"
#include "varnhtml/print_bands.h"
#include "varnhtml/remote_cache.h"
#include "varnhtml/varn_log.h"
#include "varnhtml/varn_settings.h"
#include "varnhtml/viewer_commands.h"
#include "varnhtml/viewer_form.h"

namespace {

// The host window that Alt+F4 asks to close.
constexpr wchar_t kHostClass[] = L"Frame";
constexpr wchar_t kHostTitle[] = L"Velmora Mail";
constexpr WPARAM kHostCloseCommand = 111;

struct HelpState {
  bool shown = false;
  std::string remembered;  // the viewer's file when the form had none
  htmlengine::TViewPosition position = 0;
};
HelpState& help_state() {
  static HelpState state;
  return state;
}

uint32_t Modifiers() {
  uint32_t m = 0;
  if (GetKeyState(VK_SHIFT) < 0) m |= CB_KEY_SHIFT;
  if (GetKeyState(VK_CONTROL) < 0) m |= CB_KEY_CTRL;
  if (GetKeyState(VK_MENU) < 0) m |= CB_KEY_ALT;
  return m;
}

std::string Prefix(uint32_t m) {
  static const char* const kPrefixes[] = {"", "Sh ", "Ct ", "Sh Ct ", "Al ", "Sh Al ", "Ct Al ", "Sh Ct Al "};
  return kPrefixes[m & 7];
}

void Send(uint32_t slot, WORD key, uint32_t m) {
  CallHostRaw(slot, CB_KEY_PRESS, key, reinterpret_cast<const void*>(static_cast<uintptr_t>(m)));
}

void Zoom(THVChild& form, int by) {
  htmlengine::THTMLViewer& v = *form.HTMLViewer;
  v.DefFontSize = std::clamp(static_cast<int>(v.DefFontSize) + by, 8, 32);
  if (!form.file.empty()) v.LoadFromFile(form.file);
}

enum class Outcome { consumed, send, ignore };

constexpr uint32_t kCtrlShift = CB_KEY_CTRL | CB_KEY_SHIFT;

Outcome Handle(THVChild& form, WORD& key, uint32_t m) {
  VarnModule& module = varn_module();
  VarnSettings& settings = varn_settings();
  htmlengine::THTMLViewer& v = *form.HTMLViewer;
  ViewerSlot& slot = module.pool.Slot(form.slot);
  switch (key) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU: return Outcome::consumed;
    case VK_PRIOR:
    case VK_NEXT:
      if (m != CB_KEY_CTRL) return Outcome::send;
      Zoom(form, key == VK_PRIOR ? 2 : -2);
      return Outcome::consumed;
    case VK_MULTIPLY:
    case VK_OEM_PERIOD: Zoom(form, 2); return Outcome::consumed;
    case VK_DIVIDE:
    case VK_OEM_COMMA: Zoom(form, -2); return Outcome::consumed;
    case VK_OEM_PLUS:
    case VK_ADD:
      key = '+';
      v.Clear();
      return Outcome::send;
    case VK_OEM_MINUS:
    case VK_SUBTRACT:
      key = '-';
      v.Clear();
      return Outcome::send;
    case 'N':
      if (m != kCtrlShift) return Outcome::send;
      settings.preview = !settings.preview;
      ShowStatus(form.slot, settings.preview ? "Print Preview enabled" : "Print Preview disabled", 2000);
      ShowStatus(form.slot, "", 0);
      return Outcome::consumed;
    case 'P':
      if (m != kCtrlShift) return Outcome::send;
      PrintFromKeyboard(form);
      return Outcome::consumed;
    case 'U':
      if (m != kCtrlShift) return Outcome::ignore;
      v.Clear();
      LogLine("3CB: reloading html(2): " + form.file);
      slot.remote_fetch = true;
      if (!form.file.empty()) v.LoadFromFile(form.file);
      slot.remote_fetch = false;
      return Outcome::consumed;
    case 'R':
      if (m != kCtrlShift) return Outcome::send;
      settings.wantcss = !settings.wantcss;
      ShowStatus(form.slot, settings.wantcss ? "CSS enabled" : "CSS disabled", 2000);
      return Outcome::consumed;
    case 'Y':
      if (m != kCtrlShift) return Outcome::send;
      remote_cache().ClearRemoteCache();
      return Outcome::consumed;
    case 'A':
      if (m != CB_KEY_CTRL) return Outcome::send;
      v.SelectAll();
      return Outcome::consumed;
    case 'C':
      if (m != CB_KEY_CTRL) return Outcome::send;
      v.CopyToClipboard();
      return Outcome::consumed;
    case VK_F1:
      if (m != CB_KEY_SHIFT) return Outcome::send;
      ToggleHelp(form);
      return Outcome::consumed;
    case 'D':
    case VK_DELETE:
      if (m != 0) return Outcome::ignore;
      if (settings.clearondelete) v.Clear();
      return Outcome::send;
    case VK_BACK:
      if (m & ~CB_KEY_SHIFT) return Outcome::ignore;
      Send(form.slot, 'H', CB_KEY_CTRL);
      return Outcome::consumed;
    case VK_F4:
      if (m != CB_KEY_ALT) return Outcome::ignore;
      if (HWND host = FindWindowW(kHostClass, kHostTitle)) PostMessageW(host, WM_COMMAND, kHostCloseCommand, 0);
      return Outcome::consumed;
    default:
      if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9 && m == CB_KEY_CTRL) {
        key = static_cast<WORD>('0' + (key - VK_NUMPAD0));
        LogLine(std::string("4Numpad conversion to: ") + static_cast<char>(key));
      }
      return Outcome::send;
  }
}

}  // namespace

void PrintFromKeyboard(THVChild& form) {
  htmlengine::THTMLViewer& v = *form.HTMLViewer;
  const VarnSettings& settings = varn_settings();
  v.PrintMarginTop = (settings.prtflags & 1) ? 5 : 1;
  v.PrintMarginBottom = (settings.prtflags & 2) ? 2 : 0;
  // The preview form is not part of this module: a preview request prints nothing.
  if (settings.preview) return;
  if (settings.printsetup) {
    int from = 1, to = 99;
    if (dialog_service().print_pages(from, to)) PrintViewer(form, from, to);
    return;
  }
  PrintViewer(form, 1, 999);
}

void ToggleHelp(THVChild& form) {
  HelpState& help = help_state();
  htmlengine::THTMLViewer& v = *form.HTMLViewer;
  ViewerSlot& slot = varn_module().pool.Slot(form.slot);
  slot.hits = slot.downloads = 0;
  if (!help.shown) {
    if (form.file.empty()) {
      help.remembered = v.CurrentFile();
      LogLine("4CB: Help returns to: " + help.remembered);
    }
    CallHost(form.slot, CB_STATUS_TEXT, 0, "VarnHtml " + module_versions().varnhtml);
    help.position = v.GetPosition();
    help.shown = true;
    if (!varn_module().help_page.empty()) v.LoadFromFile(varn_module().help_page);
    return;
  }
  CallHost(form.slot, CB_STATUS_TEXT, 0, "");
  help.shown = false;
  if (!form.file.empty()) {
    LogLine("4CB: Help reloading html string");
    v.LoadFromFile(form.file);
  } else {
    LogLine("4CB: Help reloading: " + help.remembered);
    if (!help.remembered.empty()) v.LoadFromFile(help.remembered);
  }
  v.SetPosition(help.position);
}

void ViewerKeyDown(THVChild& form, WORD& key) {
  const uint32_t m = Modifiers();
  if (varn_log().active)
    LogLine("4CB: Keyboard character seen: " + Prefix(m) + static_cast<char>(key) + " " + std::to_string(key));
  switch (Handle(form, key, m)) {
    case Outcome::send:
      if (varn_log().active)
        LogLine("4CB: Keyboard character sent: " + std::string(1, static_cast<char>(key)) + " " + std::to_string(key) +
                " " + std::to_string(m));
      Send(form.slot, key, m);
      break;
    case Outcome::consumed: key = 0; break;
    case Outcome::ignore: break;
  }
  comp::Application().ProcessMessages();
  if (varn_module().command_depth == 0) RunPendingCommands();
}
