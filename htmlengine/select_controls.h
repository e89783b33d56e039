// The form controls of SELECT and TEXTAREA: a list box, a drop-down list
// and a multi-line memo, with the focus, change, submission and reset
// protocol of the other form controls.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "htmlengine/form_controls.h"

namespace htmlengine {

struct TOptionObj {
  std::string Value;
  bool Selected = false;
  std::vector<std::string> Attributes;  // name=value
};

// Display texts (8-bit, in the control's code page) with their options.
class ThtOptionStringList {
 public:
  void Add(std::string text, std::unique_ptr<TOptionObj> option) {
    items_.push_back({std::move(text), std::move(option)});
  }
  int Count() const { return static_cast<int>(items_.size()); }
  const std::string& Strings(int i) const { return items_[static_cast<std::size_t>(i)].text; }
  // Empty (false) for an index outside the list.
  std::string Value(int i) const;
  bool Selected(int i) const;

 private:
  struct Item {
    std::string text;
    std::unique_ptr<TOptionObj> option;
  };
  std::vector<Item> items_;
};

class TListBoxFormControlObj : public TFormControlObj {
 public:
  TListBoxFormControlObj(TFormDocument* document, TProperties& properties, const TAttributeList& attributes,
                         int32_t position);
  // attributeLines: the option's attributes as name=value, or null.
  void AddOption(const std::u16string& text, bool selected, int32_t codePage,
                 const std::vector<std::string>* attributeLines);

  void NotifyChange() override;
  void SaveContents() override;
  void ProcessProperties(TProperties& properties) override;
  void Draw(IEngineCanvas& canvas, int32_t x, int32_t y) override;
  void ResetToValue() override;
  bool GetSubmission(int index, std::string& s) override;
  void SetData(int index, const std::string& value) override;
  void SetHeightWidth(ITextCanvas& canvas) override;
  IListWindow* List() const { return list_; }

  int32_t LBSize = -1;  // SIZE: visible rows
  int32_t Rows = 1;     // visible rows at the last sizing
  int32_t LongestOption = 3;
  int32_t SaveItems = 0;
  std::array<bool, 51> SaveSelected{};  // the first 51 items' selection
  ThtOptionStringList TheOptions;
  bool Multiple = false;

 protected:
  // Sets up what both select kinds share; without a window of its own.
  TListBoxFormControlObj(TFormDocument* document, TProperties& properties, const TAttributeList& attributes,
                         int32_t position, bool combo);
  void FillItems();
  IListWindow* list_ = nullptr;
};

class TComboFormControlObj : public TListBoxFormControlObj {
 public:
  TComboFormControlObj(TFormDocument* document, TProperties& properties, const TAttributeList& attributes,
                       int32_t position);
  void NotifyChange() override;
  void SaveContents() override;
  void Draw(IEngineCanvas& canvas, int32_t x, int32_t y) override;
  void ResetToValue() override;
  bool GetSubmission(int index, std::string& s) override;
  void SetData(int index, const std::string& value) override;
  void SetHeightWidth(ITextCanvas& canvas) override;

  int32_t SaveItemIndex = -1;
};

enum TWrapKind : uint8_t { wrOff = 0, wrSoft = 1, wrHard = 2 };

class TTextAreaFormControlObj : public TFormControlObj {
 public:
  TTextAreaFormControlObj(TFormDocument* document, TProperties& properties, const TAttributeList& attributes,
                          int32_t position);
  void AddText(const std::u16string& text) { TheText += text; }

  void NotifyChange() override;
  void SaveContents() override;
  void ProcessProperties(TProperties& properties) override;
  void Draw(IEngineCanvas& canvas, int32_t x, int32_t y) override;
  void ResetToValue() override;
  bool GetSubmission(int index, std::string& s) override;
  void SetData(int index, const std::string& value) override;
  void SetHeightWidth(ITextCanvas& canvas) override;
  IEditWindow* Memo() const { return memo_; }

  std::u16string EnterContents;
  TWrapKind Wrap = wrSoft;
  int32_t Rows = 5, Cols = 30;
  std::u16string TheText;  // the initial text

 private:
  IEditWindow* memo_ = nullptr;
};

}  // namespace htmlengine
