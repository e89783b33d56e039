#include "platform/components/edits.h"

namespace comp {

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
  SetTabStop(true);
  SetColor(clWindow);
  SetBounds(0, 0, 121, 21);
}

void TCustomEdit::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.SysClassName = L"EDIT";
  p.Style |= ES_AUTOHSCROLL | (read_only_ ? ES_READONLY : 0) | (password_char_ ? ES_PASSWORD : 0);
  if (border_style_ == TBorderStyle::bsSingle) p.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomEdit::SetBorderStyle(TBorderStyle b) {
  if (b == border_style_) return;
  border_style_ = b;
  SetClientEdge(b == TBorderStyle::bsSingle);
}

void TCustomEdit::CreateWindowHandle(const TCreateParams& p) {
  TWinControl::CreateWindowHandle(p);
  SendMessageW(Handle(), EM_LIMITTEXT, max_length_, 0);
  if (password_char_) SendMessageW(Handle(), EM_SETPASSWORDCHAR, password_char_, 0);
}

void TCustomEdit::SetMaxLength(int n) {
  max_length_ = n < 0 ? 0 : n;
  if (HandleAllocated()) SendMessageW(Handle(), EM_LIMITTEXT, max_length_, 0);
}

void TCustomEdit::SetReadOnly(bool r) {
  read_only_ = r;
  if (HandleAllocated()) SendMessageW(Handle(), EM_SETREADONLY, r, 0);
}

void TCustomEdit::SetPasswordChar(wchar_t c) {
  if (c == password_char_) return;
  password_char_ = c;
  RecreateWnd();
}

int TCustomEdit::SelStart() {
  DWORD start = 0, end = 0;
  SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return static_cast<int>(start);
}

int TCustomEdit::SelLength() {
  DWORD start = 0, end = 0;
  SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return static_cast<int>(end - start);
}

void TCustomEdit::SetSelStart(int start) { SendMessageW(Handle(), EM_SETSEL, start, start); }

void TCustomEdit::SetSelLength(int length) {
  int start = SelStart();
  SendMessageW(Handle(), EM_SETSEL, start, start + length);
}

std::wstring TCustomEdit::SelText() {
  int start = SelStart(), length = SelLength();
  std::wstring all = Text();
  if (start < 0 || start > static_cast<int>(all.size())) return {};
  return all.substr(start, length);
}

void TCustomEdit::SetSelText(const std::wstring& text) {
  SendMessageW(Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

void TCustomEdit::SelectAll() { SendMessageW(Handle(), EM_SETSEL, 0, -1); }

bool TCustomEdit::Modified() { return SendMessageW(Handle(), EM_GETMODIFY, 0, 0) != 0; }

void TCustomEdit::SetModified(bool m) { SendMessageW(Handle(), EM_SETMODIFY, m, 0); }

void TCustomEdit::Change() {
  if (OnChange) OnChange(this);
}

void TCustomEdit::WndProc(TMessage& m) {
  if (m.Msg == CN_COMMAND) {
    if (HIWORD(m.WParam) == EN_CHANGE) Change();
    return;
  }
  TWinControl::WndProc(m);
}

// ---- memo

TMemo::TMemo(TComponent* owner) : TCustomEdit(owner) { SetBounds(0, 0, 185, 89); }

void TMemo::CreateParams(TCreateParams& p) {
  TCustomEdit::CreateParams(p);
  p.Style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
  if (word_wrap_) p.Style &= ~ES_AUTOHSCROLL;
  if (scroll_bars_ == TScrollStyle::ssVertical || scroll_bars_ == TScrollStyle::ssBoth) p.Style |= WS_VSCROLL;
  if (scroll_bars_ == TScrollStyle::ssHorizontal || scroll_bars_ == TScrollStyle::ssBoth) p.Style |= WS_HSCROLL;
}

TStringList TMemo::Lines() const {
  TStringList lines(true);
  lines.SetText(to_u16(Text()));
  return lines;
}

void TMemo::SetLines(const TStringList& lines) {
  std::u16string text = lines.Text();
  if (text.size() >= 2) text.resize(text.size() - 2);  // no line break after the last line
  SetText(to_wide(text));
}

void TMemo::SetScrollBars(TScrollStyle s) {
  if (s == scroll_bars_) return;
  scroll_bars_ = s;
  RecreateWnd();
}

void TMemo::SetWordWrap(bool w) {
  if (w == word_wrap_) return;
  word_wrap_ = w;
  RecreateWnd();
}

void TMemo::WndProc(TMessage& m) {
  if (m.Msg == WM_GETDLGCODE) {
    TCustomEdit::WndProc(m);
    m.Result &= ~DLGC_WANTALLKEYS;
    if (want_returns_) m.Result |= DLGC_WANTMESSAGE;
    if (want_tabs_) m.Result |= DLGC_WANTTAB;
    else m.Result &= ~DLGC_WANTTAB;
    return;
  }
  TCustomEdit::WndProc(m);
}

}  // namespace comp
