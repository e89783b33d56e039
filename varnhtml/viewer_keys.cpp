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

// The dummy caret's moves over document positions; rows come from the
// positions' screen places.
class Caret {
 public:
  explicit Caret(htmlengine::THTMLViewer& v) : v_(v), last_(std::max(v.FindDocPos(999999, false) - 1, 0)) {}
  int32_t Position() const { return std::clamp(v_.CaretPos(), 0, last_); }
  int32_t Last() const { return last_; }
  int32_t Row(int32_t p) {
    int32_t x = 0, y = 0;
    return v_.DocPosToXY(p, x, y) ? y : -1;
  }
  bool Blank(int32_t p) {
    char16_t c = 0;
    return !v_.GetCharAtPos(p, c) || c == u' ' || c == u'\u00a0' || c < 0x20;
  }
  int32_t LineStart(int32_t p) {
    const int32_t row = Row(p);
    while (p > 0 && Row(p - 1) == row) --p;
    return p;
  }
  int32_t LineEnd(int32_t p) {
    const int32_t row = Row(p);
    while (p < last_ && Row(p + 1) == row) ++p;
    return p;
  }
  int32_t PreviousLine(int32_t p) { return LineStart(std::max(LineStart(p) - 1, 0)); }
  int32_t NextLine(int32_t p) { return std::min(LineEnd(p) + 1, last_); }
  int32_t WordLeft(int32_t p) {
    while (p > 0 && Blank(p - 1)) --p;
    while (p > 0 && !Blank(p - 1)) --p;
    return p;
  }
  int32_t WordRight(int32_t p) {
    while (p < last_ && Blank(p)) ++p;
    while (p < last_ && !Blank(p)) ++p;
    return p;
  }
  int32_t Lines(int32_t p, int n, bool down) {
    for (int i = 0; i < n; ++i) p = down ? NextLine(p) : PreviousLine(p);
    return p;
  }
  // The caret to p; with extend the selection runs from its other end to p.
  void MoveTo(int32_t p, bool extend) {
    // The selection's other end: the caret plus the signed length.
    const int32_t anchor = v_.CaretPos() + v_.SelLength();
    v_.SetSelStart(p);
    if (extend) v_.SetSelLength(anchor - p);
    KeepInView(p);
  }
  void Select(int32_t from, int32_t to) {
    v_.SetSelStart(from);
    v_.SetSelLength(to - from);
  }
  void KeepInView(int32_t p) {
    int32_t x = 0, y = 0;
    if (!v_.DocPosToXY(p, x, y)) return;
    const int32_t width = v_.ClientWidth(), height = v_.ClientHeight();
    const int32_t h = v_.HScrollBarPosition(), top = v_.VScrollBarPosition();
    if (x < h || x > h + width - 5) v_.SetHScrollBarPosition(std::max(x - width / 2, 0));
    if (y < top || y > top + height - 5) v_.SetVScrollBarPosition(std::max(y - height / 2, 0));
  }

 private:
  htmlengine::THTMLViewer& v_;
  int32_t last_;
};

constexpr int kCaretPage = 20;  // lines of Space, PgUp and PgDn

// The caret keys; ignore for modifiers their rows do not name.
Outcome CaretKey(htmlengine::THTMLViewer& v, WORD key, uint32_t m) {
  Caret c(v);
  const int32_t p = c.Position();
  const bool shift = (m & CB_KEY_SHIFT) != 0, ctrl = (m & CB_KEY_CTRL) != 0;
  if (m & CB_KEY_ALT) return Outcome::ignore;
  switch (key) {
    case VK_LEFT:
      if (ctrl) c.MoveTo(c.WordLeft(p), shift);
      else if (p > 0) c.MoveTo(p - 1, shift);
      return Outcome::consumed;
    case VK_RIGHT:
      if (ctrl) c.MoveTo(c.WordRight(p), shift);
      else if (p < c.Last()) c.MoveTo(p + 1, shift);
      return Outcome::consumed;
    case VK_UP:
    case VK_DOWN:
      if (ctrl) return Outcome::ignore;
      c.MoveTo(key == VK_UP ? c.PreviousLine(p) : c.NextLine(p), shift);
      return Outcome::consumed;
    case VK_HOME:
    case VK_END: {
      const bool end = key == VK_END;
      if (!ctrl) {
        c.MoveTo(end ? c.LineEnd(p) : c.LineStart(p), shift);
      } else if (shift) {
        c.Select(p, end ? c.Last() : 0);
      } else {
        c.MoveTo(end ? c.Last() : 0, false);
        v.SetVScrollBarPosition(end ? v.VScrollBarRange() : 0);
      }
      return Outcome::consumed;
    }
    case VK_F8: c.Select(c.LineStart(p), c.LineEnd(p) + 1); return Outcome::consumed;
    case VK_SPACE:
      if (shift) return Outcome::ignore;
      c.MoveTo(c.Lines(p, kCaretPage, !ctrl), false);
      return Outcome::consumed;
    case VK_PRIOR:
    case VK_NEXT: c.MoveTo(c.Lines(p, kCaretPage, key == VK_NEXT), shift); return Outcome::consumed;
    default: return Outcome::send;
  }
}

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
      if (m == CB_KEY_CTRL) {
        Zoom(form, key == VK_PRIOR ? 2 : -2);
        return Outcome::consumed;
      }
      if (m & ~CB_KEY_SHIFT) return Outcome::ignore;
      return CaretKey(v, key, m);
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
    case VK_F8:
    case VK_SPACE: return CaretKey(v, key, m);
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
  if (settings.preview) {
    form.ShowPreview();
    return;
  }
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
