#include "ombrel/controls/tooltip.h"

#include <richedit.h>

#include <algorithm>
#include <climits>
#include <map>
#include <vector>

#include "ombrel/controls/beep.h"
#include "ombrel/rich_ed20.h"
#include "ombrel/services/window_texts.h"
#include "ombrel/services/window_tools.h"
#include "platform/components/application.h"
#include "platform/components/common_controls.h"
#include "platform/components/edits.h"
#include "platform/components/guard.h"
#include "platform/components/window_class.h"

namespace OmbrelControls {

static_assert(sizeof(void*) != 4 || sizeof(TOOLINFOW) == 48, "the tool record");

namespace {

constexpr wchar_t kProperty[] = L"tooltips_class32";
constexpr UINT kLinkAnswer = WM_APP + 0x145;  // the link handler runs after the rich edit's click
wchar_t kBlank[] = L" ";

std::vector<TToolTip*>& LiveTips() {
  static std::vector<TToolTip*> tips;
  return tips;
}

TRectI ToRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// A parent window's hook: installed once however many tips hang on the
// window, and kept (forwarding only) while something subclassed it after
// us, so that no procedure of the chain is ever put in twice.
struct THookedParent {
  WNDPROC original = nullptr;
  std::vector<TToolTip*> tips;
};

std::map<HWND, THookedParent>& HookedParents() {
  static std::map<HWND, THookedParent> parents;
  return parents;
}

RECT WorkArea(HWND near_window) {
  MONITORINFO info{sizeof info};
  if (GetMonitorInfoW(MonitorFromWindow(near_window, MONITOR_DEFAULTTONEAREST), &info)) return info.rcWork;
  RECT r{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
  return r;
}

// The rich-edit class a loaded library registered: the newer one first.
const wchar_t* RichEditClass() {
  WNDCLASSEXW info{sizeof info};
  if (HMODULE m = GetModuleHandleW(L"MSFTEdit.dll"); m && GetClassInfoExW(m, L"RichEdit50W", &info))
    return L"RichEdit50W";
  if (HMODULE m = GetModuleHandleW(L"RichEd20.dll"); m && GetClassInfoExW(m, L"RichEdit20W", &info))
    return L"RichEdit20W";
  return nullptr;
}

}  // namespace

TToolTip::TToolTip(comp::TComponent* owner) : comp::TComponent(owner) {
  font_.SetName(comp::to_wide(WindowTools::GetShellDlgFont()));
  font_.OnChange = [this] { ApplyFont(); };
  brush_.SetColor(color_);
  LiveTips().push_back(this);
  if (auto* parent = dynamic_cast<comp::TWinControl*>(owner)) SetParent(parent);
}

TToolTip::~TToolTip() {
  auto& tips = LiveTips();
  tips.erase(std::remove(tips.begin(), tips.end(), this), tips.end());
  UnhookParent();
  if (shown_) comp::Application().RemoveMessageHook(this);
  if (window_) DestroyWindow(window_);
}

// ---- attaching

void TToolTip::SetParent(comp::TWinControl* parent) {
  parent_control_ = parent;
  if (parent) SetParentHandle(parent->Handle());
}

void TToolTip::SetParentFont(bool p) {
  parent_font_ = p;
  if (p) TakeParentFont();
}

void TToolTip::SetParentColor(bool p) {
  parent_color_ = p;
  if (p) TakeParentColor();
}

void TToolTip::TakeParentColor() {
  if (parent_control_) return SetColor(parent_control_->Color());
  if (!parent_) return;
  HDC dc = GetDC(parent_);
  COLORREF back = GetBkColor(dc);
  ReleaseDC(parent_, dc);
  SetColor(static_cast<comp::TColor>(back));
}

void TToolTip::TakeParentFont() {
  if (parent_control_) return font_.Assign(parent_control_->Font());
  if (!parent_) return;
  LOGFONTW lf{};
  auto handle = reinterpret_cast<HFONT>(SendMessageW(parent_, WM_GETFONT, 0, 0));
  if (!handle) handle = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  if (!GetObjectW(handle, sizeof lf, &lf)) return;
  font_.SetName(lf.lfFaceName);
  font_.SetHeight(lf.lfHeight);
  font_.SetPitch((lf.lfPitchAndFamily & 3) == FIXED_PITCH      ? comp::TFontPitch::fpFixed
                 : (lf.lfPitchAndFamily & 3) == VARIABLE_PITCH ? comp::TFontPitch::fpVariable
                                                               : comp::TFontPitch::fpDefault);
  font_.SetStyle((lf.lfWeight > FW_NORMAL ? comp::fsBold : 0) | (lf.lfItalic ? comp::fsItalic : 0) |
                 (lf.lfUnderline ? comp::fsUnderline : 0) | (lf.lfStrikeOut ? comp::fsStrikeOut : 0));
  HDC dc = GetDC(parent_);
  font_.SetColor(static_cast<comp::TColor>(GetTextColor(dc)));
  ReleaseDC(parent_, dc);
}

void TToolTip::SetParentHandle(HWND window) {
  if (!window || !IsWindow(window)) return;
  if (parent_control_ && parent_control_->HandleAllocated() && parent_control_->Handle() != window)
    parent_control_ = nullptr;  // a window of its own from now on
  UnhookParent();
  if (window_) DestroyWindow(window_);
  CreateTipWindow(window);
  if (style_ == TToolTipStyle::ttsRichText && max_width_ == 0) {
    RECT r;
    GetClientRect(window, &r);
    max_width_ = r.right;
  }
  HookParent();
  InitWindow();
  if (parent_font_) TakeParentFont();
  if (parent_color_) TakeParentColor();
}

void TToolTip::CreateTipWindow(HWND parent) {
  comp::InitCommonControlClasses();
  parent_ = parent;
  window_ = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | WS_CLIPCHILDREN | TTS_ALWAYSTIP | TTS_NOPREFIX, 0,
                            0, 0, 0, parent, nullptr, comp::ModuleInstance(), nullptr);
  if (!window_) return;
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  window_prev_ =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TipProc)));
}

void TToolTip::InitWindow() {
  if (!window_) return;
  if (Name().empty())
    SetName(comp::to_wide(StrTools::GetClassNameUpper(parent_) + StrTools::GetClassNameUpper(window_)));
  SendMessageW(window_, TTM_SETMAXTIPWIDTH, 0, INT_MAX);
  RECT client;
  GetClientRect(parent_, &client);
  SetToolRect(client);
  SetHintPause(1000);
  SetColor(comp::clInfoBk);
  ApplyFont();
  SetToolTipStyle(style_);
}

void TToolTip::HookParent() {
  if (!parent_) return;
  THookedParent& hook = HookedParents()[parent_];
  if (!hook.original)
    hook.original =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(parent_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ParentProc)));
  hook.tips.push_back(this);
  SetPropW(parent_, kProperty, this);
  parent_hooked_ = true;
}

void TToolTip::UnhookParent() {
  if (!parent_ || !parent_hooked_) return;
  parent_hooked_ = false;
  auto found = HookedParents().find(parent_);
  if (found == HookedParents().end()) return;
  auto& tips = found->second.tips;
  tips.erase(std::remove(tips.begin(), tips.end(), this), tips.end());
  if (!tips.empty()) {
    SetPropW(parent_, kProperty, tips.back());
    return;
  }
  RemovePropW(parent_, kProperty);
  // Only our own hook is taken out; under a later subclass it stays and forwards.
  if (GetWindowLongPtrW(parent_, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&ParentProc)) {
    SetWindowLongPtrW(parent_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(found->second.original));
    HookedParents().erase(found);
  }
}

// ---- properties

void TToolTip::SetMaxWidth(int w) {
  max_width_ = w;
  if (w != 0) draw_style_ |= DT_WORDBREAK;
}

void TToolTip::SetActivate(bool a) {
  if (window_) SendMessageW(window_, TTM_ACTIVATE, a, 0);
}

int TToolTip::Delay(int which) const {
  return window_ ? static_cast<int>(SendMessageW(window_, TTM_GETDELAYTIME, which, 0)) : 0;
}

void TToolTip::SetDelay(int which, int ms) {
  if (window_) SendMessageW(window_, TTM_SETDELAYTIME, which, MAKELPARAM(ms, 0));
}

void TToolTip::SetToolRect(const RECT& r) {
  tool_rect_ = r;
  if (!window_) return;
  TOOLINFOW tool = ToolRecord();
  SendMessageW(window_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void TToolTip::SetColor(comp::TColor c) {
  color_ = c;
  brush_.SetColor(c);
  if (window_) SendMessageW(window_, TTM_SETTIPBKCOLOR, comp::ColorToRGB(c), 0);
  if (child_ && style_ == TToolTipStyle::ttsRichText) SendMessageW(child_, EM_SETBKGNDCOLOR, 0, comp::ColorToRGB(c));
  if (child_) InvalidateRect(child_, nullptr, TRUE);
}

void TToolTip::ApplyFont() {
  if (!window_) return;
  SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Handle()), FALSE);
  SendMessageW(window_, TTM_SETTIPTEXTCOLOR, comp::ColorToRGB(font_.Color()), 0);
  font_.ReleaseRetired();
}

void TToolTip::SetToolTipStyle(TToolTipStyle s) {
  style_ = s;
  if (!window_) return;
  DestroyChild();
  if (s == TToolTipStyle::ttsRichText) {
    rich_version_ = RichEd20::GetRichEditVersion();
    const wchar_t* cls = RichEditClass();
    if (!cls) return;
    if (max_width_ == 0) {
      RECT r;
      GetClientRect(parent_, &r);
      max_width_ = r.right;
    }
    child_ = CreateWindowExW(0, cls, L"", WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY, 0, 0, 0, 0, window_,
                             nullptr, comp::ModuleInstance(), nullptr);
    if (!child_) return;
    SendMessageW(child_, EM_EXLIMITTEXT, 0, INT_MAX);
    SendMessageW(
        child_, EM_SETEVENTMASK, 0,
        ENM_CHANGE | ENM_UPDATE | ENM_KEYEVENTS | ENM_MOUSEEVENTS | ENM_REQUESTRESIZE | ENM_SELCHANGE | ENM_LINK);
    SendMessageW(child_, EM_SETBKGNDCOLOR, 0, comp::ColorToRGB(color_));
    Theme().SetWindowThemed(child_, false);
  } else {
    draw_style_ = ToolTipDrawStyle(s, max_width_ != 0);
    child_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, window_, nullptr,
                             comp::ModuleInstance(), nullptr);
    if (!child_) return;
    if (Theme().Enabled()) child_theme_.Switch(child_, true, L"TOOLTIP");
  }
  SetPropW(child_, kProperty, this);
  child_prev_ =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrW(child_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ChildProc)));
  SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Handle()), FALSE);
}

void TToolTip::DestroyChild() {
  if (child_) DestroyWindow(child_);  // its procedure puts the old one back
  child_ = nullptr;
}

// ---- text

void TToolTip::SetWideText(const std::wstring& text) {
  if (style_ == TToolTipStyle::ttsRichText) {
    int n = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string ansi(n, '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), ansi.data(), n, nullptr, nullptr);
    SetRichText(ansi);
    return;
  }
  text_ = oversize_only_ ? OversizeText(text) : text;
  SetToolText(!text_.empty());
  if (child_) InvalidateRect(child_, nullptr, TRUE);
}

void TToolTip::SetAnsiText(const std::string& text) {
  if (style_ == TToolTipStyle::ttsRichText) return SetRichText(text);
  int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(n, L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  SetWideText(wide);
}

std::wstring TToolTip::OversizeText(const std::wstring& text) {
  if (!parent_) return text;
  RECT client;
  GetClientRect(parent_, &client);
  HDC dc = GetDC(parent_);
  HGDIOBJ old = SelectObject(dc, font_.Handle());
  RECT r{0, 0, 0, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(parent_, dc);
  return r.right > client.right ? text : std::wstring();
}

TOOLINFOW TToolTip::ToolRecord() {
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_SUBCLASS | TTF_TRANSPARENT;
  tool.hwnd = parent_;
  tool.uId = 0;
  tool.rect = tool_rect_;
  tool.hinst = comp::ModuleInstance();
  tool.lpszText = has_text_ ? kBlank : nullptr;
  return tool;
}

void TToolTip::AddTool() {
  if (!window_ || SendMessageW(window_, TTM_GETTOOLCOUNT, 0, 0) != 0) return;
  TOOLINFOW tool = ToolRecord();
  if (!SendMessageW(window_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool))) {
    tool.cbSize = TTTOOLINFOW_V2_SIZE;  // common controls before version 6
    SendMessageW(window_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
  SendMessageW(window_, TTM_ACTIVATE, TRUE, 0);
  if (center_ != TCenterToolTip::cttNot)
    SendMessageW(window_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
}

void TToolTip::RemoveTool() {
  if (!window_ || SendMessageW(window_, TTM_GETTOOLCOUNT, 0, 0) == 0) return;
  TOOLINFOW tool = ToolRecord();
  if (center_ != TCenterToolTip::cttNot)
    SendMessageW(window_, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
  SendMessageW(window_, TTM_ACTIVATE, FALSE, 0);
  SendMessageW(window_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  Hidden();  // when the system window said nothing of it
}

void TToolTip::SetToolText(bool with_text) {
  if (child_) MoveWindow(child_, 0, 0, 0, 0, FALSE);
  has_text_ = with_text;
  if (!with_text) return RemoveTool();
  if (center_ == TCenterToolTip::cttNot) AddTool();
  if (!window_) return;
  keep_position_ = Showing();
  TOOLINFOW tool = ToolRecord();
  SendMessageW(window_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  keep_position_ = false;
}

void TToolTip::SetRichText(const std::string& rtf) {
  rich_text_ = rtf;
  SetToolText(!rtf.empty());
  if (!child_) return;
  RECT r;
  GetClientRect(child_, &r);
  InflateRect(&r, -margin_, -margin_);
  SendMessageW(child_, EM_SETRECT, 1, reinterpret_cast<LPARAM>(&r));
  SETTEXTEX how{0, 0};
  static_assert(sizeof(SETTEXTEX) == 8, "the set-text record");
  SendMessageW(child_, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&how), reinterpret_cast<LPARAM>(rtf.c_str()));
  ApplyFont();
  if (max_width_ != 0 && parent_) {
    RECT client;
    GetClientRect(parent_, &client);
    HDC screen = GetDC(nullptr);
    int ppi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    int wrap = RichWrapWidth(max_width_, client.right, margin_);
    SendMessageW(child_, EM_SETTARGETDEVICE, 0, MulDiv(wrap, 1440, ppi));
  }
  SendMessageW(child_, EM_REQUESTRESIZE, 0, 0);
}

void TToolTip::Show() {
  RemoveTool();
  AddTool();
}

void TToolTip::Hide() { RemoveTool(); }

// ---- size and place

SIZE TToolTip::MeasureText(const RECT& work) {
  SIZE size{0, 0};
  if (!child_ || !parent_) return size;
  RECT client;
  GetClientRect(parent_, &client);
  if (style_ == TToolTipStyle::ttsRichText) {
    if (max_width_ == 0) return size;
    size.cx = RichWrapWidth(max_width_, client.right, margin_);
    size.cy = requested_.bottom - requested_.top;
    return size;
  }
  if (text_.empty()) return size;
  RECT bounds{0, 0, 0, 0};
  if (max_width_ != 0) {
    bounds = client;
    if (max_width_ > 0) bounds.right = max_width_;
    bounds.bottom = work.bottom - work.top;
  }
  HDC dc = GetDC(child_);
  HGDIOBJ old = SelectObject(dc, font_.Handle());
  RECT extent = bounds;
  bool measured = child_theme_ && Theme().TextExtent(child_theme_.get(), dc, 1, 1, text_, draw_style_,
                                                     max_width_ != 0 ? &bounds : nullptr, extent);
  if (!measured) {
    extent = bounds;
    DrawTextW(dc, text_.c_str(), static_cast<int>(text_.size()), &extent, draw_style_ | DT_CALCRECT);
  }
  SelectObject(dc, old);
  ReleaseDC(child_, dc);
  size.cx = extent.right - extent.left;
  size.cy = extent.bottom - extent.top;
  return size;
}

void TToolTip::PlaceWindow(WINDOWPOS& pos) {
  if ((pos.flags & SWP_HIDEWINDOW) || pos.flags == SWP_NOACTIVATE || !parent_) return;
  RECT current;
  GetWindowRect(window_, &current);
  RECT work = WorkArea(parent_);
  TTipPlacement p;
  p.work_area = ToRect(work);
  int x = (pos.flags & SWP_NOMOVE) ? current.left : pos.x, y = (pos.flags & SWP_NOMOVE) ? current.top : pos.y;
  int w = (pos.flags & SWP_NOSIZE) ? current.right - current.left : pos.cx;
  int h = (pos.flags & SWP_NOSIZE) ? current.bottom - current.top : pos.cy;
  p.window = {x, y, x + w, y + h};
  SIZE text = MeasureText(work);
  p.text_width = text.cx, p.text_height = text.cy;
  p.margin = margin_;
  p.fixed_pos = fixed_pos_;
  p.center = center_;
  p.keep_position = keep_position_;
  p.current = {current.left, current.top};
  POINT mouse;
  GetCursorPos(&mouse);
  p.mouse = {mouse.x, mouse.y};
  RECT parent_rect;
  GetWindowRect(parent_, &parent_rect);
  p.parent_window = ToRect(parent_rect);
  POINT origin{0, 0};
  ClientToScreen(parent_, &origin);
  p.parent_client_origin = {origin.x, origin.y};
  p.tool_area = {origin.x + tool_rect_.left, origin.y + tool_rect_.top, origin.x + tool_rect_.right,
                 origin.y + tool_rect_.bottom};
  TTipOriginHandler handler;
  if (OnGetToolTipOrigin)
    handler = [this](TPointI& at) {
      POINT pt{at.x, at.y};
      OnGetToolTipOrigin(pt);
      at = {pt.x, pt.y};
    };
  TRectI placed = PlaceToolTip(p, handler);
  pos.x = placed.left, pos.y = placed.top, pos.cx = placed.width(), pos.cy = placed.height();
  pos.flags &= ~(SWP_NOMOVE | SWP_NOSIZE);
}

// ---- showing and hiding

void TToolTip::Shown() {
  if (shown_ || Showing()) return;
  shown_ = true;
  comp::Application().PushMessageHook(this, [this](MSG& msg, bool& handled) { TipAppMessage(msg, handled); });
  if (OnShowToolTip) OnShowToolTip(this);
  if (style_ == TToolTipStyle::ttsRichText && child_) {
    focus_before_ = GetFocus();
    focus_sel_start_ = -1;
    if (auto* edit = dynamic_cast<comp::TCustomEdit*>(comp::TWinControl::FindControl(focus_before_)))
      focus_sel_start_ = edit->SelStart(), focus_sel_length_ = edit->SelLength();
    SetFocus(child_);
  } else if (parent_) {
    SetCapture(parent_);
  }
}

void TToolTip::Hidden() {
  if (!shown_) return;
  shown_ = false;
  comp::Application().RemoveMessageHook(this);
  if (window_ && IsWindowVisible(window_)) ShowWindow(window_, SW_HIDE);
  if (parent_ && GetCapture() == parent_) ReleaseCapture();
  if (style_ == TToolTipStyle::ttsRichText && focus_before_ && IsWindow(focus_before_)) {
    SetFocus(focus_before_);
    if (focus_sel_start_ >= 0)
      if (auto* edit = dynamic_cast<comp::TCustomEdit*>(comp::TWinControl::FindControl(focus_before_)))
        edit->SetSelStart(focus_sel_start_), edit->SetSelLength(focus_sel_length_);
  }
  focus_before_ = nullptr;
  if (OnHideToolTip) OnHideToolTip(this);
}

void TToolTip::HideBySystem() {
  if (!window_) return;
  SendMessageW(window_, TTM_ACTIVATE, FALSE, 0);
  SendMessageW(window_, TTM_ACTIVATE, TRUE, 0);
  Hidden();
}

void TToolTip::TipAppMessage(MSG& msg, bool& handled) {
  if (msg.message != WM_KEYDOWN) return;
  WPARAM key = msg.wParam;
  bool rich = style_ == TToolTipStyle::ttsRichText && child_;
  bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
  handled = true;
  if (key == VK_ESCAPE) {
    // The first tip of this thread that shows, else this one.
    TToolTip* first = this;
    DWORD thread = GetCurrentThreadId();
    for (TToolTip* t : LiveTips())
      if (t->window_ && t->Showing() && GetWindowThreadProcessId(t->window_, nullptr) == thread) {
        first = t;
        break;
      }
    first->HideBySystem();
    return;
  }
  if (key == VK_TAB || key == VK_RETURN) {
    if (rich && (key == VK_TAB ? NextLink(shift) : ActivateLink())) return;
    Hide();
    return;
  }
  if (rich && (shift || ctrl)) {
    if (key == 'A') SendMessageW(child_, EM_SETSEL, 0, -1);
    else if (key == 'C') SendMessageW(child_, WM_COPY, 0, 0);
    else if (key > 32 && key != VK_SHIFT && key != VK_CONTROL) Beep(MB_OK);
    return;
  }
  Hide();
}

// ---- links

bool TToolTip::SelectionIsLink() {
  CHARFORMAT2W format{};
  format.cbSize = sizeof format;
  SendMessageW(child_, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
  return (format.dwMask & CFM_LINK) && (format.dwEffects & CFE_LINK);
}

bool TToolTip::NextLink(bool backward) {
  if (!child_) return false;
  CHARRANGE old;
  SendMessageW(child_, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&old));
  int length = RichEd20::GetRichEditLength(child_, rich_version_);
  SendMessageW(child_, WM_SETREDRAW, FALSE, 0);
  // The runs of linked characters, read one character at a time.
  std::vector<CHARRANGE> runs;
  for (int i = 0; i < length; ++i) {
    CHARRANGE one{i, i + 1};
    SendMessageW(child_, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&one));
    if (!SelectionIsLink()) continue;
    if (!runs.empty() && runs.back().cpMax == i) runs.back().cpMax = i + 1;
    else runs.push_back(CHARRANGE{i, i + 1});
  }
  const CHARRANGE* found = nullptr;
  if (backward) {
    for (auto it = runs.rbegin(); it != runs.rend() && !found; ++it)
      if (it->cpMax <= old.cpMin && !(it->cpMin == old.cpMin && it->cpMax == old.cpMax)) found = &*it;
  } else {
    for (const CHARRANGE& r : runs)
      if (r.cpMin >= old.cpMax || (r.cpMin >= old.cpMin && old.cpMin == old.cpMax)) {
        found = &r;
        break;
      }
  }
  CHARRANGE select = found ? *found : old;
  SendMessageW(child_, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&select));
  SendMessageW(child_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(child_, nullptr, TRUE);
  HideCaret(child_);
  return found != nullptr;
}

bool TToolTip::ActivateLink() {
  if (!child_) return false;
  SendMessageW(child_, WM_SETREDRAW, FALSE, 0);
  CHARRANGE sel;
  SendMessageW(child_, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&sel));
  CHARRANGE test = sel;
  if (test.cpMax > test.cpMin) --test.cpMax;
  SendMessageW(child_, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&test));
  bool link = SelectionIsLink();
  SendMessageW(child_, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&sel));
  SendMessageW(child_, WM_SETREDRAW, TRUE, 0);
  if (!link) return false;
  POINT at{0, 0};
  if (rich_version_ == 2) {
    LRESULT packed = SendMessageW(child_, EM_POSFROMCHAR, sel.cpMin, 0);
    at = POINT{static_cast<short>(LOWORD(packed)), static_cast<short>(HIWORD(packed))};
  } else {
    POINTL point{0, 0};
    SendMessageW(child_, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&point), sel.cpMin);
    at = POINT{point.x, point.y};
  }
  // One pixel into the character, so the click lands on it.
  LPARAM where = MAKELPARAM(at.x + 1, at.y + 1);
  SendMessageW(child_, WM_LBUTTONDOWN, MK_LBUTTON, where);
  SendMessageW(child_, WM_LBUTTONUP, MK_LBUTTON, where);
  return true;
}

void TToolTip::TipLinkClick(const ENLINK& link) {
  if (!OnLinkClick) return;
  std::wstring url(std::max<LONG>(0, link.chrg.cpMax - link.chrg.cpMin) + 1, L'\0');
  TEXTRANGEW range{link.chrg, url.data()};
  LRESULT n = SendMessageW(child_, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range));
  if (n <= 0) return;
  url.resize(n);
  RECT r;
  GetWindowRect(window_, &r);
  pending_point_ = POINT{r.left + (r.right - r.left) / 2, r.top + margin_ + 1};
  pending_url_ = url;
  Hide();
  PostMessageW(window_, kLinkAnswer, 0, 0);
}

void TToolTip::LinkAnswered() {
  std::wstring answer = OnLinkClick ? OnLinkClick(pending_url_) : std::wstring();
  if (answer.empty()) return SetWideText(L"");
  SetCursorPos(pending_point_.x, pending_point_.y);
  SetWideText(answer);
  Show();
}

// ---- window procedures

bool TToolTip::ParentNotify(const NMHDR& header) {
  if (header.hwndFrom != window_) return false;
  if (header.code == TTN_SHOW) Shown();
  else if (header.code == TTN_POP) Hidden();
  return false;  // the system still places and shows it
}

LRESULT TToolTip::TipMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
  HWND self = window_;
  WNDPROC prev = window_prev_;
  switch (msg) {
    case WM_WINDOWPOSCHANGING: PlaceWindow(*reinterpret_cast<WINDOWPOS*>(lparam)); break;
    case WM_WINDOWPOSCHANGED: {
      const auto& pos = *reinterpret_cast<const WINDOWPOS*>(lparam);
      if (pos.flags & SWP_SHOWWINDOW) {
        POINT mouse;
        GetCursorPos(&mouse);
        RECT r{pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy};
        if (style_ == TToolTipStyle::ttsRichText && !PtInRect(&r, mouse)) {
          SetCursorPos(pos.x + pos.cx / 2, pos.y + margin_ + 1);
          SetCursor(nullptr);
          GetCursorPos(&mouse);
        }
        cursor_on_show_ = mouse;
      } else if (pos.flags & SWP_HIDEWINDOW) {
        cursor_on_show_ = POINT{-1, -1};
      }
      if (child_ && pos.cx > 2 && pos.cy > 2) {
        RECT client;
        GetClientRect(self, &client);
        MoveWindow(child_, 1, 1, client.right - 2, client.bottom - 2, TRUE);
      }
      break;
    }
    case WM_PAINT: {
      LRESULT result = CallWindowProcW(prev, self, msg, wparam, lparam);
      RECT client;
      GetClientRect(self, &client);
      if (style_ == TToolTipStyle::ttsRichText && !(GetWindowLongW(self, GWL_STYLE) & WS_BORDER)) {
        HDC dc = GetDC(self);
        FrameRect(dc, &client, GetSysColorBrush(COLOR_WINDOWFRAME));
        ReleaseDC(self, dc);
      }
      if (child_) MoveWindow(child_, 1, 1, client.right - 2, client.bottom - 2, TRUE);
      return result;
    }
    case WM_ERASEBKGND: return 1;
    case WM_MOUSEACTIVATE:
      if (HIWORD(lparam) == WM_MOUSEMOVE) return MA_NOACTIVATEANDEAT;
      break;
    case WM_SETFONT:
      if (child_) {
        SendMessageW(child_, WM_SETFONT, wparam, FALSE);
        if (style_ == TToolTipStyle::ttsRichText) {
          CHARFORMATW format;
          RichEd20::FontToCharFormat(font_, format);
          SendMessageW(child_, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&format));
        }
      }
      break;
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wparam);
      SetBkColor(dc, comp::ColorToRGB(color_));
      SetTextColor(dc, comp::ColorToRGB(font_.Color()));
      return reinterpret_cast<LRESULT>(brush_.Handle());
    }
    case WM_NOTIFY: {
      const auto& header = *reinterpret_cast<const NMHDR*>(lparam);
      if (header.hwndFrom != child_ || !child_) break;
      HideCaret(child_);
      if (header.code == EN_MSGFILTER) {
        const auto& filter = *reinterpret_cast<const MSGFILTER*>(lparam);
        if (filter.msg == WM_KEYDOWN && Showing()) {
          if (filter.wParam == VK_TAB) return NextLink(GetKeyState(VK_SHIFT) < 0);
          if (filter.wParam == VK_RETURN) return ActivateLink();
        }
        return 0;
      }
      if (header.code == EN_REQUESTRESIZE) {
        requested_ = reinterpret_cast<const REQRESIZE*>(lparam)->rc;
        return 0;
      }
      if (header.code == EN_LINK) {
        const auto& link = *reinterpret_cast<const ENLINK*>(lparam);
        if (link.msg == WM_LBUTTONUP && OnLinkClick) {
          TipLinkClick(link);
          return 1;
        }
        return 0;
      }
      break;
    }
    case TTN_SHOW:
    case TTN_POP: break;
    case kLinkAnswer: LinkAnswered(); return 0;
    case WM_NCDESTROY:
      SetWindowLongPtrW(self, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(prev));
      SetWindowLongPtrW(self, GWLP_USERDATA, 0);
      window_ = nullptr;
      child_ = nullptr;
      return CallWindowProcW(prev, self, msg, wparam, lparam);
    default: break;
  }
  return CallWindowProcW(prev, self, msg, wparam, lparam);
}

LRESULT TToolTip::ChildMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
  HWND self = child_;
  WNDPROC prev = child_prev_;
  switch (msg) {
    case WM_DESTROY:
      SetWindowLongPtrW(self, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(prev));
      RemovePropW(self, kProperty);
      child_theme_.Close();
      break;
    case WM_ERASEBKGND: return 1;
    case WM_MOUSEMOVE: {
      TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, self, 0};
      TrackMouseEvent(&track);
      break;
    }
    case WM_MOUSELEAVE: Hide(); break;
    case WM_PAINT: {
      if (style_ == TToolTipStyle::ttsRichText) {
        LRESULT result = CallWindowProcW(prev, self, msg, wparam, lparam);
        HideCaret(self);
        return result;
      }
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(self, &ps);
      RECT r;
      GetClientRect(self, &r);
      // Our own fill: the static is told to leave its background alone.
      FillRect(dc, &r, brush_.Handle());
      InflateRect(&r, -margin_, -margin_);
      HGDIOBJ old = SelectObject(dc, font_.Handle());
      bool drawn = false;
      if (child_theme_) {
        RECT all;
        GetClientRect(self, &all);
        Theme().DrawParentBackground(self, dc, &all);
        drawn = Theme().DrawText(child_theme_.get(), dc, 1, 1, text_, draw_style_, r);
      }
      if (!drawn) {
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, comp::ColorToRGB(font_.Color()));
        DrawTextW(dc, text_.c_str(), static_cast<int>(text_.size()), &r, draw_style_);
      }
      SelectObject(dc, old);
      EndPaint(self, &ps);
      return 0;
    }
    default: break;
  }
  return CallWindowProcW(prev, self, msg, wparam, lparam);
}

LRESULT CALLBACK TToolTip::TipProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  auto* tip = reinterpret_cast<TToolTip*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!tip || tip->window_ != hwnd) return DefWindowProcW(hwnd, msg, wparam, lparam);
  return comp::Guard("tooltip window", LRESULT{0}, [&] { return tip->TipMessage(msg, wparam, lparam); });
}

LRESULT CALLBACK TToolTip::ParentProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  auto found = HookedParents().find(hwnd);
  if (found == HookedParents().end()) return DefWindowProcW(hwnd, msg, wparam, lparam);
  WNDPROC original = found->second.original;
  std::vector<TToolTip*> tips = found->second.tips;  // a handler may unhook
  if (msg == WM_NOTIFY && lparam)
    for (TToolTip* tip : tips)
      comp::GuardVoid("tooltip parent", [&] { tip->ParentNotify(*reinterpret_cast<const NMHDR*>(lparam)); });
  if (msg == WM_DESTROY)
    for (TToolTip* tip : tips) tip->UnhookParent();
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    HookedParents().erase(hwnd);
  }
  return CallWindowProcW(original, hwnd, msg, wparam, lparam);
}

LRESULT CALLBACK TToolTip::ChildProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  auto* tip = static_cast<TToolTip*>(GetPropW(hwnd, kProperty));
  if (!tip || tip->child_ != hwnd) return DefWindowProcW(hwnd, msg, wparam, lparam);
  return comp::Guard("tooltip content", LRESULT{0}, [&] { return tip->ChildMessage(msg, wparam, lparam); });
}

TToolTip* NewHintToolTip(HWND window, const std::wstring& hint) {
  auto* tip = new TToolTip(nullptr);
  tip->SetToolTipStyle(TToolTipStyle::ttsUnderscore);
  tip->SetParentHandle(window);
  tip->SetWideText(hint);
  return tip;
}

}  // namespace OmbrelControls
