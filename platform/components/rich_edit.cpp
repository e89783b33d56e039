/*
 * Wraps the system's rich edit window. The class name is settled once per process, and
 * CreateParams puts it in place of the base edit class. Text mode, length limit, event mask and
 * background live in fields of the control, and CreateWindowHandle sends them to each new window,
 * so the setters also work before a window exists. Selection formatting goes through
 * TTextAttributes, which keeps no copy and asks the window each time. Notifications come back
 * through WndProc, which turns them into events.
 */
#include "platform/components/rich_edit.h"

namespace comp {
namespace {

bool class_registered(const wchar_t* name) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  return GetClassInfoExW(nullptr, name, &wc) != FALSE;
}

// The length test covers the backslash and the terminating null, and also a directory too long for
// the buffer, since n is then the size needed. The module stays loaded because its window class
// must outlive this call.
HMODULE load_system_library(const wchar_t* name) {
  wchar_t path[MAX_PATH];
  UINT n = GetSystemDirectoryW(path, MAX_PATH);
  if (n == 0 || n + 1 + lstrlenW(name) >= MAX_PATH) return nullptr;
  lstrcatW(path, L"\\");
  lstrcatW(path, name);
  return LoadLibraryW(path);  // a full path: never a copy in the current directory
}

}  // namespace

// The lambda runs on the first call and its answer is kept. A library that loads without
// registering its class counts as missing, so the next one is tried.
const wchar_t* RichEditClassName() {
  static const wchar_t* name = [] {
    if (load_system_library(L"msftedit.dll") && class_registered(L"RichEdit50W")) return L"RichEdit50W";
    if (load_system_library(L"riched20.dll") && class_registered(L"RichEdit20W")) return L"RichEdit20W";
    return L"";
  }();
  return name;
}

// ---- selection attributes

CHARFORMAT2W TTextAttributes::Get() {
  CHARFORMAT2W cf{};
  cf.cbSize = sizeof cf;
  SendMessageW(edit_.Handle(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
  return cf;
}

void TTextAttributes::Set(CHARFORMAT2W& cf) {
  cf.cbSize = sizeof cf;
  SendMessageW(edit_.Handle(), EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
}

TColor TTextAttributes::Color() {
  CHARFORMAT2W cf = Get();
  return (cf.dwEffects & CFE_AUTOCOLOR) ? clWindowText : static_cast<TColor>(cf.crTextColor);
}

// clWindowText becomes the automatic colour, which follows the system setting, and Color() maps it
// back. Other colours are stored as fixed RGB values.
void TTextAttributes::SetColor(TColor c) {
  CHARFORMAT2W cf{};
  cf.dwMask = CFM_COLOR;
  if (c == clWindowText) cf.dwEffects = CFE_AUTOCOLOR;
  else cf.crTextColor = ColorToRGB(c);
  Set(cf);
}

std::wstring TTextAttributes::Name() { return Get().szFaceName; }

void TTextAttributes::SetName(const std::wstring& name) {
  CHARFORMAT2W cf{};
  cf.dwMask = CFM_FACE;
  lstrcpynW(cf.szFaceName, name.c_str(), LF_FACESIZE);
  Set(cf);
}

// The control measures height in twips, 20 to a point. Fractions are cut: 190 twips, 9.5 points,
// gives 9.
int TTextAttributes::Size() { return Get().yHeight / 20; }

void TTextAttributes::SetSize(int points) {
  CHARFORMAT2W cf{};
  cf.dwMask = CFM_SIZE;
  cf.yHeight = points * 20;
  Set(cf);
}

TFontStyles TTextAttributes::Style() {
  CHARFORMAT2W cf = Get();
  return ((cf.dwEffects & CFE_BOLD) ? fsBold : 0) | ((cf.dwEffects & CFE_ITALIC) ? fsItalic : 0) |
         ((cf.dwEffects & CFE_UNDERLINE) ? fsUnderline : 0) | ((cf.dwEffects & CFE_STRIKEOUT) ? fsStrikeOut : 0);
}

// The mask names all four styles, so one absent from s is switched off. With s = fsBold, italic,
// underline and strikeout are cleared.
void TTextAttributes::SetStyle(TFontStyles s) {
  CHARFORMAT2W cf{};
  cf.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT;
  cf.dwEffects = ((s & fsBold) ? CFE_BOLD : 0) | ((s & fsItalic) ? CFE_ITALIC : 0) |
                 ((s & fsUnderline) ? CFE_UNDERLINE : 0) | ((s & fsStrikeOut) ? CFE_STRIKEOUT : 0);
  Set(cf);
}

// The control sets a mask bit only when the attribute is the same throughout the selection, so a
// partly linked selection gives false.
bool TTextAttributes::Link() {
  CHARFORMAT2W cf = Get();
  return (cf.dwMask & CFM_LINK) && (cf.dwEffects & CFE_LINK);
}

void TTextAttributes::Assign(TFont& font) {
  SetName(font.Name());
  SetSize(font.Size());
  SetStyle(font.Style());
  SetColor(font.Color());
}

// ---- rich edit

TRichEdit::TRichEdit(TComponent* owner) : TCustomEdit(owner), sel_attributes_(*this) { SetBounds(0, 0, 185, 89); }

void TRichEdit::CreateParams(TCreateParams& p) {
  TCustomEdit::CreateParams(p);
  const wchar_t* cls = RichEditClassName();
  if (*cls) p.SysClassName = cls;
  p.Style |= ES_MULTILINE | ES_AUTOVSCROLL;
}

void TRichEdit::CreateWindowHandle(const TCreateParams& p) {
  TCustomEdit::CreateWindowHandle(p);
  // This comes straight after creation because the control refuses a change of text mode once it
  // holds text.
  if (plain_text_) SetPlainText(true);
  if (max_length_) SendMessageW(Handle(), EM_EXLIMITTEXT, 0, max_length_);
  // A new rich edit sends no such notifications until a mask is set; OnResizeRequest and OnLink
  // depend on this.
  SendMessageW(Handle(), EM_SETEVENTMASK, 0, event_mask_);
  SendMessageW(Handle(), EM_SETBKGNDCOLOR, 0, ColorToRGB(TControl::Color()));
}

void TRichEdit::SetPlainText(bool p) {
  plain_text_ = p;
  if (HandleAllocated())
    SendMessageW(Handle(), EM_SETTEXTMODE, (p ? TM_PLAINTEXT : TM_RICHTEXT) | TM_MULTILEVELUNDO, 0);
}

void TRichEdit::SetRichMaxLength(int n) {
  max_length_ = n;
  if (HandleAllocated()) SendMessageW(Handle(), EM_EXLIMITTEXT, 0, n);
}

void TRichEdit::SetEventMask(DWORD mask) {
  event_mask_ = mask;
  if (HandleAllocated()) SendMessageW(Handle(), EM_SETEVENTMASK, 0, mask);
}

void TRichEdit::SetTextEx(const std::wstring& text) {
  SETTEXTEX st{ST_DEFAULT, 1200};
  SendMessageW(Handle(), EM_SETTEXTEX, reinterpret_cast<WPARAM>(&st), reinterpret_cast<LPARAM>(text.c_str()));
}

void TRichEdit::SetRtf(const std::string& rtf) {
  SETTEXTEX st{ST_DEFAULT, CP_ACP};
  SendMessageW(Handle(), EM_SETTEXTEX, reinterpret_cast<WPARAM>(&st), reinterpret_cast<LPARAM>(rtf.c_str()));
}

// The control writes a terminating null, hence one character more than the range: 2 to 5 needs a
// buffer of 4 and returns at most 3. The result is cut to the count really copied, which is
// smaller when the range passes the end of the text.
std::wstring TRichEdit::TextRange(int first, int last) {
  if (last <= first) return {};
  std::wstring buffer(static_cast<size_t>(last - first) + 1, L'\0');
  TEXTRANGEW tr{{first, last}, buffer.data()};
  LRESULT n = SendMessageW(Handle(), EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&tr));
  buffer.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return buffer;
}

void TRichEdit::WndProc(TMessage& m) {
  if (m.Msg == CN_NOTIFY && m.LParam) {
    auto* header = reinterpret_cast<NMHDR*>(m.LParam);
    if (header->code == EN_REQUESTRESIZE) {
      // The handler works on a copy of the rectangle, so changing it does not alter the
      // notification.
      RECT r = reinterpret_cast<REQRESIZE*>(m.LParam)->rc;
      if (OnResizeRequest) OnResizeRequest(this, r);
      return;
    }
    if (header->code == EN_LINK) {
      if (OnLink) OnLink(this, *reinterpret_cast<ENLINK*>(m.LParam));
      return;
    }
  }
  // A rich edit takes its background from this message, so a colour change must be passed on. The
  // base class still handles the change afterwards.
  if (m.Msg == CM_COLORCHANGED && HandleAllocated())
    SendMessageW(Handle(), EM_SETBKGNDCOLOR, 0, ColorToRGB(TControl::Color()));
  TCustomEdit::WndProc(m);
}

}  // namespace comp
