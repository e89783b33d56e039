// HTML forms and their controls: each control wraps a real windowed
// control on the paint panel (made through the document's control
// factory), sizes it from its attributes and font, prints it for document
// copies, resets it, answers its part of a submission and restores saved
// form data. A form collects its controls and submits their name=value
// pairs through the viewer's OnFormSubmit.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "htmlengine/attributes.h"
#include "htmlengine/colors.h"
#include "htmlengine/engine_canvas.h"
#include "htmlengine/engine_controls.h"
#include "htmlengine/engine_fonts.h"
#include "htmlengine/id_names.h"
#include "htmlengine/image_obj.h"
#include "htmlengine/my_font.h"
#include "htmlengine/tab_order.h"

namespace htmlengine {

class ThtmlForm;
class TFormControlObj;
class TProperties;
class TRadioButtonFormControlObj;

// Windows take no side longer than this, however large the document asks.
constexpr int32_t kMaxControlSide = 32000;

// The viewer's form events as the document keeps them (the viewer adds
// itself as sender). Texts are 8-bit in the controls' code pages.
struct TFormEvents {
  using TObjectEvent = std::function<void(TFormControlObj& control, const std::string& script)>;
  TObjectEvent OnObjectClick, OnObjectFocus, OnObjectBlur, OnObjectChange;
  std::function<void(TFormControlObj& control, std::string& fileName)> OnFileBrowse;
  std::function<void(const std::string& action, const std::string& target, const std::string& encType,
                     const std::string& method, const std::vector<std::string>& results)>
      OnFormSubmit;
};

// What forms and their controls ask of their document (the document
// implements it).
class TFormDocument {
 public:
  virtual ~TFormDocument() = default;
  // Null when the document makes no windowed controls (a print copy).
  virtual IControlFactory* ControlFactory() = 0;
  virtual bool IsCopy() = 0;
  // The document's forms, owned by it.
  virtual std::vector<std::unique_ptr<ThtmlForm>>& Forms() = 0;
  // Every form control of the page (not owned).
  virtual std::vector<TFormControlObj*>& FormControlList() = 0;
  virtual TTabOrderList& TabOrderList() = 0;
  virtual TIDNameList* IDNameList() = 0;
  // The builder's current form; controls without one make one.
  virtual ThtmlForm*& CurrentForm() = 0;
  virtual TFormEvents& FormEvents() = 0;
  // A control took the focus: the viewer's handler brings it into view.
  virtual void ControlEnter(TFormControlObj& control) = 0;
  virtual void RepaintPanel() = 0;
  virtual void ControlMouseMove(TFormControlObj& control, uint32_t shift, int32_t x, int32_t y) = 0;
  virtual void ViewerKeyDown(uint16_t& key, uint32_t shift) = 0;
  // Printing: text that is not white prints black on a one-bit device.
  virtual bool PrintMonochromeBlack() = 0;
};

class ThtmlForm {
 public:
  // A new form in the document's forms list: METHOD (its first 4
  // characters, "Get" without one), ACTION, TARGET and ENCTYPE.
  static ThtmlForm& Create(TFormDocument& document, const TAttributeList* attributes);

  void InsertControl(std::unique_ptr<TFormControlObj> control);
  void ResetControls();
  // Every control's submission strings, to save the form's data.
  std::vector<std::string> GetFormSubmission();
  // Fires OnFormSubmit with the enabled controls' non-empty strings and
  // then the extra one.
  void SubmitForm(const std::optional<std::string>& extra);
  // Unchecks the rest of the radio's group, then the radio's click event.
  void DoRadios(TRadioButtonFormControlObj& radio);
  void ControlKeyPress(TFormControlObj& sender, char16_t& key);
  void ControlKeyDown(TFormControlObj& sender, uint16_t& key, uint32_t shift);
  void SetSizes(ITextCanvas& canvas);

  TFormDocument* Document;
  std::string Method = "Get", Action, Target, EncType;
  std::vector<std::unique_ptr<TFormControlObj>> ControlList;
  int NonHiddenCount = 0;

  // A radio group while the form is built: its first radio, and the one
  // that holds the check or else the tab stop.
  struct TRadioGroup {
    TRadioButtonFormControlObj* First = nullptr;
    TRadioButtonFormControlObj* Holder = nullptr;
  };

 private:
  explicit ThtmlForm(TFormDocument& document) : Document(&document) {}
  // By name in lower case.
  std::unordered_map<std::string, TRadioGroup> radioGroups_;
};

// Makes a control of the kind and hands it to its form (the builder's
// current one, made when there is none); the form owns it.
template <class Kind, class... Args>
Kind* NewFormControl(Args&&... args) {
  auto control = std::make_unique<Kind>(std::forward<Args>(args)...);
  Kind* raw = control.get();
  raw->MyForm->InsertControl(std::move(control));
  return raw;
}

class TFormControlObj : public TIDObject, public ITabStop {
 public:
  ~TFormControlObj() override;
  TFormControlObj(const TFormControlObj&) = delete;
  TFormControlObj& operator=(const TFormControlObj&) = delete;

  int32_t GetYPosition() override { return YValue; }
  virtual IControlWindow* GetControl() { return window_.get(); }
  // Compares the contents with the saved ones and reports a change.
  virtual void NotifyChange() {}
  virtual void SaveContents() {}
  virtual void ProcessProperties(TProperties& properties);
  // Prints the control with its top-left corner at (x, y).
  virtual void Draw(IEngineCanvas& canvas, int32_t x, int32_t y) {}
  virtual void ResetToValue() {}
  // The index-th submission string; false past the last.
  virtual bool GetSubmission(int index, std::string& s) { return false; }
  virtual void SetData(int index, const std::string& value) {}
  virtual void ClearChecked() {}
  virtual void SetHeightWidth(ITextCanvas& canvas) {}
  virtual bool IsHidden() const { return false; }
  bool TakeTabOrder(int order) override;
  // 8-bit texts in the control's code page to the window's and back.
  std::u16string Wide(const std::string& s) const;
  std::string Narrow(const std::u16string& s) const;

  // Bound to the window's events.
  void FormControlEnter();
  void FormControlExit();
  virtual void FormControlClick();
  void FormControlMouseMove(uint32_t shift, int32_t x, int32_t y);

  int32_t YValue = 0;  // document Y at the last layout
  bool Active = false;
  std::unique_ptr<TPictureBitmap> PrintPicture;  // a button's look, captured once
  std::vector<std::string> AttributeLines;       // name=value
  std::string Title;
  int32_t CodePage = 0;
  int32_t Pos;  // index of the control's mark in its section
  ThtmlForm* MyForm;
  std::string Value, Name, ID;
  uint8_t FormAlign = ABottom;
  int32_t HSpaceL = 0, HSpaceR = 0, VSpaceT = 1, VSpaceB = 1;
  int32_t BordT = 0, BordB = 0;
  int32_t FHeight = 0, FWidth = 0;  // specified; the width may be a percentage
  bool PercentWidth = false;
  bool Disabled = false, ReadOnly = false;
  uint32_t BkColor = kNoColor;
  bool ShowIt = false;  // placed during the current paint
  std::string OnClickText, OnFocusText, OnBlurText, OnChangeText;

 protected:
  TFormControlObj(TFormDocument* document, const TAttributeList& attributes, int32_t position);
  // Takes the window, its events bound to the handlers; parked, enabled
  // unless disabled. Kinds add their own events after.
  void AdoptWindow(std::unique_ptr<IControlWindow> window);
  TControlEvents BaseEvents();
  void FireChange();
  // Sizes of the window, clamped to what a window may have.
  static int32_t Side(int64_t v);
  // The height of "A" in the control's font: its cell height.
  int32_t TextHeight() const;
  int32_t TextWidth(ITextCanvas& canvas, const std::u16string& text) const;
  // The colour of a printed box: the background colour, or the window's.
  uint32_t BoxColor() const;
  bool MonochromePrint(IEngineCanvas& canvas) const;
  // Applies the background colour to the window when one was given.
  void ApplyColor();

  TFormDocument* document_;
  std::unique_ptr<TMyFont> font_;  // the element's font
  std::unique_ptr<IControlWindow> window_;

 private:
  friend class ThtmlForm;
  int32_t tabIndex_ = 0;
};

class THiddenFormControlObj : public TFormControlObj {
 public:
  THiddenFormControlObj(TFormDocument* document, TProperties& properties, const TAttributeList& attributes,
                        int32_t position);
  bool IsHidden() const override { return true; }
  bool GetSubmission(int index, std::string& s) override;
  void SetData(int index, const std::string& value) override { Value = value; }
};

class TEditFormControlObj : public TFormControlObj {
 public:
  // type: "text", "password" or "file" (its text part).
  TEditFormControlObj(TFormDocument* document, TProperties& properties, const std::string& type,
                      const TAttributeList& attributes, int32_t position);
  void ProcessProperties(TProperties& properties) override;
  void Draw(IEngineCanvas& canvas, int32_t x, int32_t y) override;
  void ResetToValue() override;
  bool GetSubmission(int index, std::string& s) override;
  void SetData(int index, const std::string& value) override;
  void SetHeightWidth(ITextCanvas& canvas) override;
  void SaveContents() override;
  void NotifyChange() override;
  IEditWindow* Edit() const { return edit_; }

  int32_t TmAveCharWidth = 0;
  int32_t EditSize = 15;  // characters
  std::string EnterContents;
  bool Password = false;

 private:
  IEditWindow* edit_;
};

enum TButtonKind : uint8_t { bkSubmit = 0, bkReset = 1, bkButton = 2, bkBrowse = 3 };

class TButtonFormControlObj : public TFormControlObj {
 public:
  // type: "submit", "reset", "file" (the browse button) or anything else.
  TButtonFormControlObj(TFormDocument* document, TProperties& properties, const std::string& type,
                        const TAttributeList& attributes, int32_t position);
  void Draw(IEngineCanvas& canvas, int32_t x, int32_t y) override;
  void SetHeightWidth(ITextCanvas& canvas) override;
  void FormControlClick() override;

  TButtonKind Which;
  TEditFormControlObj* MyEdit = nullptr;  // a file input's text part
  std::u16string Caption;
  int32_t CaptionWidth = 0;  // in the button's font, at the last sizing
};

class TImageFormControlObj : public TFormControlObj, public TImageFormControl {
 public:
  TImageFormControlObj(TFormDocument* document, TProperties& properties, const TAttributeList& attributes,
                       int32_t position);
  void ProcessProperties(TProperties& properties) override;
  bool GetSubmission(int index, std::string& s) override;
  bool Focused() override { return window_ && window_->Focused(); }
  // A click on the picture, at the position the viewer took on the press:
  // focus, the click event, then the form is submitted.
  void ImageClick();

  TImageObj* MyImage = nullptr;  // the picture beside it, made by the section
  int32_t XPos = -1, YPos = -1;  // the click being submitted
  int32_t XTmp = -1, YTmp = -1;  // set by the viewer on the mouse press
};

class TCheckBoxFormControlObj : public TFormControlObj {
 public:
  TCheckBoxFormControlObj(TFormDocument* document, TProperties& properties, const TAttributeList& attributes,
                          int32_t position);
  void Draw(IEngineCanvas& canvas, int32_t x, int32_t y) override;
  void ResetToValue() override;
  bool GetSubmission(int index, std::string& s) override;
  void SetData(int index, const std::string& value) override;
  void ClearChecked() override;
  void SaveContents() override;
  void NotifyChange() override;
  bool Checked() { return box_->Checked(); }

  bool IsChecked = false;  // initially
  bool WasChecked = false;

 private:
  ICheckWindow* box_;
};

class TCellBasic;

class TRadioButtonFormControlObj : public TFormControlObj {
 public:
  TRadioButtonFormControlObj(TFormDocument* document, TProperties& properties, const TAttributeList& attributes,
                             int32_t position, TCellBasic* cell);
  void Draw(IEngineCanvas& canvas, int32_t x, int32_t y) override;
  void ResetToValue() override;
  bool GetSubmission(int index, std::string& s) override;
  void SetData(int index, const std::string& value) override;
  void SaveContents() override;
  void NotifyChange() override;
  void FormControlClick() override;
  bool Checked() { return radio_->Checked(); }
  ICheckWindow* Radio() const { return radio_; }
  // Joins its group as the form receives it: a checked radio unchecks the
  // earlier ones and takes the tab stop from them; an unchecked one has it
  // only as the first of its group.
  void EnterGroup(ThtmlForm::TRadioGroup& group);
  // Same form and name without regard to case.
  bool SameGroup(const TRadioButtonFormControlObj& other) const;

  bool IsChecked = false;  // initially
  bool WasChecked = false;
  TCellBasic* MyCell;

 private:
  ICheckWindow* radio_;
};

// The form controls of one section in text order (not owned).
class TFormControlList {
 public:
  void Add(TFormControlObj* control) { items_.push_back(control); }
  int Count() const { return static_cast<int>(items_.size()); }
  TFormControlObj* Items(int i) const { return items_[static_cast<std::size_t>(i)]; }
  TFormControlObj* FindControl(int32_t position) const;
  // The window's height, -1 when none is at the position.
  int32_t GetHeightAt(int32_t position, uint8_t& align) const;
  // The window's width, -1 when none is at the position.
  int32_t GetWidthAt(int32_t position, int32_t& hspaceL, int32_t& hspaceR) const;
  // Characters from the position to the next control at or after it; 9999 when none.
  int32_t GetControlCountAt(int32_t position) const;
  // A character before the controls after the position was removed.
  void Decrement(int32_t position);
  // Characters were dropped at once: a control at p moves to newIndex[p].
  void Remap(const std::vector<int32_t>& newIndex);

 private:
  // The first control at or after the position (controls keep text order).
  std::size_t LowerBound(int32_t position) const;
  std::vector<TFormControlObj*> items_;
};

}  // namespace htmlengine
