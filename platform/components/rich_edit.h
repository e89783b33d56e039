// The rich edit control. Its class is the newest the system has:
// "RichEdit50W" (Msftedit.dll), else "RichEdit20W" (Riched20.dll), both
// loaded from the system directory; without either it is a plain EDIT.
#pragma once

#include <windows.h>

#include <richedit.h>

#include <string>

#include "platform/components/edits.h"

namespace comp {

// The class chosen after loading the libraries ("" when neither loads).
const wchar_t* RichEditClassName();

// Character format of the selection (EM_GETCHARFORMAT / EM_SETCHARFORMAT).
class TTextAttributes {
 public:
  explicit TTextAttributes(TWinControl& edit) : edit_(edit) {}
  TColor Color();
  void SetColor(TColor c);
  std::wstring Name();
  void SetName(const std::wstring& name);
  int Size();  // points
  void SetSize(int points);
  TFontStyles Style();
  void SetStyle(TFontStyles s);
  bool Link();  // the selection carries the link effect
  void Assign(TFont& font);

 private:
  CHARFORMAT2W Get();
  void Set(CHARFORMAT2W& cf);
  TWinControl& edit_;
};

using TRichEditResizeEvent = TEvent<void(TObject* Sender, RECT& Rect)>;
using TRichEditLinkEvent = TEvent<void(TObject* Sender, const ENLINK& Link)>;

class TRichEdit : public TCustomEdit {
 public:
  explicit TRichEdit(TComponent* owner);
  const wchar_t* ClassName() const override { return L"TRichEdit"; }
  // Plain-text mode takes "{\rtf" as text, not as RTF (set while empty).
  bool PlainText() const { return plain_text_; }
  void SetPlainText(bool p);
  // Characters; 0 leaves the control's own limit.
  int RichMaxLength() const { return max_length_; }
  void SetRichMaxLength(int n);
  // Replaces all text: UTF-16 text (code page 1200), or RTF in the ANSI code page.
  void SetTextEx(const std::wstring& text);
  void SetRtf(const std::string& rtf);
  std::wstring TextRange(int first, int last);
  TTextAttributes& SelAttributes() { return sel_attributes_; }
  DWORD EventMask() const { return event_mask_; }
  void SetEventMask(DWORD mask);
  void RequestResize() { SendMessageW(Handle(), EM_REQUESTRESIZE, 0, 0); }
  void WndProc(TMessage& m) override;
  TRichEditResizeEvent OnResizeRequest;
  TRichEditLinkEvent OnLink;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWindowHandle(const TCreateParams& params) override;

 private:
  bool plain_text_ = false;
  int max_length_ = 0;
  DWORD event_mask_ = ENM_CHANGE | ENM_REQUESTRESIZE | ENM_LINK;
  TTextAttributes sel_attributes_;
};

}  // namespace comp
