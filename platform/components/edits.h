// Edit controls over the system EDIT class: single-line edit, the masked
// edit (its mask is kept but not applied), and the multi-line memo.
#pragma once

#include "platform/components/string_list.h"
#include "platform/components/win_control.h"

namespace comp {

class TCustomEdit : public TWinControl {
 public:
  explicit TCustomEdit(TComponent* owner);
  const wchar_t* ClassName() const override { return L"TCustomEdit"; }
  int MaxLength() const { return max_length_; }
  void SetMaxLength(int n);
  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool r);
  TBorderStyle BorderStyle() const { return border_style_; }
  void SetBorderStyle(TBorderStyle b);
  wchar_t PasswordChar() const { return password_char_; }
  void SetPasswordChar(wchar_t c);
  int SelStart();
  int SelLength();
  void SetSelStart(int start);
  void SetSelLength(int length);
  std::wstring SelText();
  void SetSelText(const std::wstring& text);  // replaces the selection
  void SelectAll();
  bool Modified();
  void SetModified(bool m);
  void WndProc(TMessage& m) override;
  TNotifyEvent OnChange;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWindowHandle(const TCreateParams& params) override;
  virtual void Change();

 private:
  int max_length_ = 0;
  bool read_only_ = false;
  TBorderStyle border_style_ = TBorderStyle::bsSingle;
  wchar_t password_char_ = 0;
};

class TEdit : public TCustomEdit {
 public:
  using TCustomEdit::TCustomEdit;
  const wchar_t* ClassName() const override { return L"TEdit"; }
};

class TMaskEdit : public TCustomEdit {
 public:
  using TCustomEdit::TCustomEdit;
  const wchar_t* ClassName() const override { return L"TMaskEdit"; }
  const std::wstring& EditMask() const { return edit_mask_; }
  void SetEditMask(const std::wstring& m) { edit_mask_ = m; }

 private:
  std::wstring edit_mask_;
};

enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

class TMemo : public TCustomEdit {
 public:
  explicit TMemo(TComponent* owner);
  const wchar_t* ClassName() const override { return L"TMemo"; }
  // The lines as a list (a copy); SetLines replaces the text.
  TStringList Lines() const;
  void SetLines(const TStringList& lines);
  TScrollStyle ScrollBars() const { return scroll_bars_; }
  void SetScrollBars(TScrollStyle s);
  bool WordWrap() const { return word_wrap_; }
  void SetWordWrap(bool w);
  bool WantReturns() const { return want_returns_; }
  void SetWantReturns(bool w) { want_returns_ = w; }
  bool WantTabs() const { return want_tabs_; }
  void SetWantTabs(bool w) { want_tabs_ = w; }
  void WndProc(TMessage& m) override;

 protected:
  void CreateParams(TCreateParams& params) override;

 private:
  TScrollStyle scroll_bars_ = TScrollStyle::ssNone;
  bool word_wrap_ = true, want_returns_ = true, want_tabs_ = false;
};

}  // namespace comp
