#include "varnhtml/viewer_commands.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "base/ascii_case.h"
#include "base/code_page_text.h"
#include "interfaces/renderer_api.h"
#include "varnhtml/print_bands.h"
#include "varnhtml/tidy_file.h"
#include "varnhtml/varn_log.h"
#include "varnhtml/varn_settings.h"
#include "varnhtml/viewer_form.h"

using namespace htmlengine;

namespace {

struct ColourName {
  const char* name;
  uint32_t colour;  // 0x00BBGGRR
};
// clang-format off
constexpr ColourName kColours[] = {
    {"black", 0x000000},   {"maroon", 0x000080}, {"green", 0x008000},   {"olive", 0x008080},
    {"navy", 0x800000},    {"purple", 0x800080}, {"teal", 0x808000},    {"gray", 0x808080},
    {"silver", 0xC0C0C0},  {"red", 0x0000FF},    {"lime", 0x00FF00},    {"yellow", 0x00FFFF},
    {"blue", 0xFF0000},    {"fuchsia", 0xFF00FF}, {"aqua", 0xFFFF00},   {"ltgray", 0xC0C0C0},
    {"dkgray", 0x808080},  {"white", 0xFFFFFF},  {"none", 0x1FFFFFFF},  {"default", 0x20000000},
};
// clang-format on

void Wait(uint32_t ms) {
  const uint32_t start = scroll_clock()();
  while (scroll_clock()() - start <= ms) {
  }
}

void SetFont(THVChild& form, uint32_t size, uint32_t name) {
  THTMLViewer& v = *form.HTMLViewer;
  if (size) v.DefFontSize = size;
  if (name) {
    const char* text = reinterpret_cast<const char*>(static_cast<uintptr_t>(name));
    v.DefFontName = std::string(text, strnlen(text, kRendererTextBuffer));
  }
}

void Scroll(THVChild& form, bool down, uint32_t wParam) {
  VarnModule& m = varn_module();
  THTMLViewer& v = *form.HTMLViewer;
  const VarnSettings& s = varn_settings();
  if (wParam == 1 && GetKeyState(VK_CONTROL) < 0) {
    v.DefFontSize = std::clamp(static_cast<int>(v.DefFontSize) + (down ? 2 : -2), 8, 32);
    v.Reload();
    return;
  }
  auto move = [&](int32_t by) {
    const int32_t range = v.VScrollBarRange();
    v.SetVScrollBarPosition(std::clamp(v.VScrollBarPosition() + (down ? by : -by), 0, std::max(range, 0)));
  };
  if (wParam == 1) {
    for (int i = 0; i < std::max(s.scrollrepeat, 1) && !m.stop; ++i) {
      move(std::max(s.scrollpixels, 5));
      Wait(static_cast<uint32_t>(std::max(s.scrolldelayms, 1)));
    }
  } else {
    move(form.Height());
  }
}

int32_t Selection(THVChild& form, uint32_t wParam, uint32_t lParam) {
  // One conversion for both answers, so the length fits the copy.
  const std::u16string selected = form.HTMLViewer->SelText();
  const std::string text = from_wide_text(std::wstring(selected.begin(), selected.end()));
  if (wParam == 0) {
    if (lParam) {
      char* out = reinterpret_cast<char*>(static_cast<uintptr_t>(lParam));
      std::memcpy(out, text.data(), text.size());
      out[text.size()] = 0;
    }
    return 1;
  }
  if (wParam == 1) return static_cast<int32_t>(text.size());
  return 1;
}

const char* Text(uint32_t lParam) { return reinterpret_cast<const char*>(static_cast<uintptr_t>(lParam)); }

uint32_t P(const char* text) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(text)); }

std::string Bounded(const char* text) { return text ? std::string(text, strnlen(text, kRendererTextBuffer)) : ""; }

int32_t Command(uint32_t n, THVChild& form, uint32_t code, uint32_t wParam, uint32_t lParam) {
  VarnModule& m = varn_module();
  THTMLViewer& v = *form.HTMLViewer;
  const std::string slot = std::to_string(n);
  switch (code) {
    case VC_RESIZE:
      if (const auto* r = reinterpret_cast<const TViewerRect*>(static_cast<uintptr_t>(lParam))) {
        form.SetBounds(r->left, r->top, r->right - r->left + 1, r->bottom - r->top + 1);
        form.Repaint();
      }
      return 1;
    case VC_RENDER_FILE: return RenderMessageFile(form, Text(wParam), Text(lParam));
    case VC_SHOW:
      if (wParam == 0 && form.Visible()) {
        form.Hide();
        LogLine("5VC Render #" + slot + " Hide");
      } else if (wParam == 1 && !form.Visible()) {
        form.Show();
        LogLine("5VC Render #" + slot + " Show");
      }
      return 1;
    case VC_SET_FOCUS:
      v.SetFocus();
      v.Repaint();
      LogLine("5VC: SetFocus #" + slot);
      return static_cast<int32_t>(reinterpret_cast<uintptr_t>(v.Handle()));
    case VC_SCROLL_DOWN:
      Scroll(form, true, wParam);
      LogLine("5VC ScrollDown");
      return 1;
    case VC_SCROLL_UP:
      Scroll(form, false, wParam);
      LogLine("5VC ScrollUp");
      return 1;
    case VC_SET_PRINT_FLAGS:
      varn_settings().prtflags = static_cast<int>(wParam);
      LogLine("5VC SetPrintFlags (Unused): " + std::to_string(wParam));
      return 1;
    case VC_PRINT:
      LogLine("5VC Print #" + slot);
      try {
        PrintViewer(form, 1, 99);
      } catch (...) {
        LogLine("2VC Print aborted");
      }
      return 1;
    case VC_GET_SELECTION: {
      const int32_t result = Selection(form, wParam, lParam);
      if (wParam == 0) {
        if (varn_log().active) LogLine("4VC GetSelect Data ");
        LogLine("5VC GetSelect #" + slot + " Data returned");
      } else if (wParam == 1) {
        LogLine("5VC GetSelect #" + slot);
      }
      return result;
    }
    case VC_SELECT_ALL:
      v.SelectAll();
      LogLine("5VC Selectall #" + slot);
      return 1;
    case VC_COPY:
      v.CopyToClipboard();
      LogLine("5VC CopyToClipboard #" + slot);
      return 1;
    case VC_SET_PRINT_FONT:
      SetFont(form, wParam, lParam);
      LogLine("5VC SetPrintFont " + Bounded(Text(lParam)));
      return 1;
    case VC_SET_FONT:
      SetFont(form, wParam, lParam);
      LogLine("5VC SetFont: " + Bounded(Text(lParam)) + " Size: " + std::to_string(wParam));
      return 1;
    case VC_DESTROY:
      LogLine("5VC Destroy #" + slot);
      m.stop = true;
      v.Clear();
      m.pool.Park(n, viewer_forms());
      return 1;
    case VC_FIND: {
      if (!lParam) return 0;
      if (wParam & VC_FIND_FROM_TOP) v.SetSelStart(0);
      const wchar_t* text = reinterpret_cast<const wchar_t*>(static_cast<uintptr_t>(lParam));
      const std::u16string wanted(text, text + wcsnlen(text, kRendererTextBuffer));
      LogLine("5VC Search #" + slot + " " + from_wide_text(std::wstring(wanted.begin(), wanted.end())));
      return v.Find(wanted, (wParam & VC_FIND_MATCH_CASE) != 0, (wParam & VC_FIND_BACKWARDS) != 0) ? 1 : 0;
    }
    case VC_RENDER_TEXT:
      if (const char* text = Text(lParam)) {
        v.LoadFromString(text);
        v.SetPosition(0);
        form.Show();
      }
      return 1;
    case VC_SHOW_IMAGES:
      if (wParam == 0) {
        v.SetViewImages(false);
        LogLine("5VC ShowImages off");
      } else if (wParam == 1) {
        v.SetViewImages(true);
        LogLine("5VC ShowImages on");
      }
      return 1;
    case VC_RENDER_TEXT_FILE:
      if (const char* name = Text(lParam); name && *name) {
        try {
          v.LoadTextFile(name);
          v.SetVScrollBarPosition(0);
          v.SetPosition(0);
          v.SetCaretPos(0);
          v.SetSelStart(0);
          form.Show();
          LogLine("5VC LoadTextfile #" + slot + " " + Bounded(name));
        } catch (...) {
          LogLine("2VC Loadtext abort");
        }
      }
      return 1;
    case VC_SCROLL_LEFT:
    case VC_SCROLL_RIGHT: {
      const int32_t by = static_cast<int32_t>(wParam) * (code == VC_SCROLL_LEFT ? -1 : 1);
      v.SetHScrollBarPosition(std::clamp(v.HScrollBarPosition() + by, 0, std::max(v.HScrollBarRange(), 0)));
      LogLine(code == VC_SCROLL_LEFT ? "5VC ScrollLeft" : "5VC ScrollRight");
      return 1;
    }
    case VC_TOGGLE_HSCROLL:
      v.HScrollBar().SetVisible(!v.HScrollBar().Visible());
      LogLine("5VC HScrollVisible");
      return 1;
    default: return 1;
  }
}

}  // namespace

std::function<uint32_t()>& scroll_clock() {
  static std::function<uint32_t()> clock = [] { return static_cast<uint32_t>(GetTickCount()); };
  return clock;
}

int ColourRow(const char* lower_name) {
  for (int i = 0; i < 20; ++i)
    if (std::strcmp(kColours[i].name, lower_name) == 0) return i + 1;
  return 0;
}

uint32_t ColourOfRow(int row) { return kColours[row - 1].colour; }

void SetUpViewer(THVChild& form, uint32_t bgcolour) {
  THTMLViewer& v = *form.HTMLViewer;
  const VarnSettings& s = varn_settings();
  if (bgcolour != 0) v.SetDefBackground(static_cast<comp::TColor>(bgcolour));
  v.DefFontSize = s.defaultfontsize;
  v.DefFontName = s.defaultfontname;
  std::string colour = s.defaultfontcolor;
  for (char& c : colour) c = ascii_lower(c);
  if (colour != "black") {
    if (const int row = ColourRow(colour.c_str())) {
      v.DefFontColor = static_cast<comp::TColor>(ColourOfRow(row));
      LogLine("5DefFontColor set to " + std::to_string(row));
    }
  }
  v.SetTabStop(false);
  v.SetImageCacheCount(1);
}

namespace {

int32_t Dispatch(uint32_t viewer, uint32_t code, uint32_t wParam, uint32_t lParam) {
  if (code == VC_TIDY_FILE) {
    LogLine("5VC KV Calling Tidyfile for Replying/Forwarding");
    tidy_state().editor_fix = true;
    const char* charset = reinterpret_cast<const char*>(static_cast<uintptr_t>(wParam));
    return TidyFile(charset ? charset : "", reinterpret_cast<const TTidyRecord*>(static_cast<uintptr_t>(lParam)));
  }
  VarnModule& m = varn_module();
  switch (m.pool.Check(viewer)) {
    case ViewerEntry::out_of_range: LogLine("2VC window # out of range " + std::to_string(viewer)); return 0;
    case ViewerEntry::not_in_use: LogLine("5VC window # Not in use " + std::to_string(viewer)); return 0;
    case ViewerEntry::ok: break;
  }
  THVChild& form = *FormOf(viewer);
  // Clearing or parking a viewer in the middle of its own load would pull
  // the document from under the engine.
  if ((code == VC_DESTROY || code == VC_RENDER_FILE) && form.HTMLViewer->Processing()) {
    const char* charset = Text(wParam);
    const char* file = Text(lParam);
    m.pending.push_back({viewer, code, charset != nullptr, file != nullptr, Bounded(charset), Bounded(file)});
    return 1;
  }
  return Command(viewer, form, code, wParam, lParam);
}

}  // namespace

void RunPendingCommands() {
  VarnModule& m = varn_module();
  for (size_t i = 0; i < m.pending.size();) {
    const VarnModule::PendingCommand c = m.pending[i];
    THVChild* form = m.pool.Check(c.viewer) == ViewerEntry::ok ? FormOf(c.viewer) : nullptr;
    if (form && form->HTMLViewer->Processing()) {
      ++i;  // still loading: its turn comes after that load
      continue;
    }
    m.pending.erase(m.pending.begin() + static_cast<std::ptrdiff_t>(i));
    if (!form) continue;
    ++m.command_depth;
    Command(c.viewer, *form, c.code, c.has_charset ? P(c.charset.c_str()) : 0, c.has_file ? P(c.file.c_str()) : 0);
    --m.command_depth;
    i = 0;  // a command may have run loads that freed others
  }
}

int32_t RunViewerCommand(uint32_t viewer, uint32_t code, uint32_t wParam, uint32_t lParam) {
  VarnModule& m = varn_module();
  ++m.command_depth;
  int32_t result = 0;
  try {
    result = Dispatch(viewer, code, wParam, lParam);
  } catch (...) {
    --m.command_depth;
    throw;
  }
  --m.command_depth;
  if (m.command_depth == 0 && !m.pending.empty()) RunPendingCommands();
  return result;
}
