// Combo box and list box over the system classes. The items are kept by
// the control (they survive a re-created window) and mirrored in it.
#pragma once

#include <string>
#include <vector>

#include "platform/components/win_control.h"

namespace comp {

// The item list both controls share; the derived class names the messages.
class TListControl : public TWinControl {
 public:
  explicit TListControl(TComponent* owner);
  int ItemCount() const { return static_cast<int>(items_.size()); }
  const std::wstring& Item(int index) const { return items_.at(index); }
  int AddItem(const std::wstring& text);
  void DeleteItem(int index);
  void ClearItems();
  void SetItems(const std::vector<std::wstring>& items);
  int IndexOf(const std::wstring& text) const;  // case-insensitive, -1 when absent
  int ItemIndex();
  void SetItemIndex(int index);

 protected:
  struct Messages {
    UINT add, insert, remove, reset, get_selection, set_selection;
  };
  virtual const Messages& ListMessages() const = 0;
  void CreateWindowHandle(const TCreateParams& params) override;

 private:
  std::vector<std::wstring> items_;
  int pending_index_ = -1;  // selection set before the window exists
};

enum class TComboBoxStyle { csDropDown, csDropDownList, csSimple };

class TComboBox : public TListControl {
 public:
  explicit TComboBox(TComponent* owner);
  const wchar_t* ClassName() const override { return L"TComboBox"; }
  TComboBoxStyle Style() const { return style_; }
  void SetStyle(TComboBoxStyle s);
  int DropDownCount() const { return drop_down_count_; }
  void SetDropDownCount(int n) { drop_down_count_ = n; }
  bool DroppedDown();
  void SetDroppedDown(bool d);
  void WndProc(TMessage& m) override;
  TNotifyEvent OnChange, OnSelect, OnDropDown, OnCloseUp;

 protected:
  void CreateParams(TCreateParams& params) override;
  const Messages& ListMessages() const override;
  int WindowHeight(int height) const override;

 private:
  TComboBoxStyle style_ = TComboBoxStyle::csDropDown;
  int drop_down_count_ = 8;
};

// With multiple selection the item index is the focused item, and each
// item has its own selected flag.
class TListBox : public TListControl {
 public:
  explicit TListBox(TComponent* owner);
  const wchar_t* ClassName() const override { return L"TListBox"; }
  bool MultiSelect() const { return multi_select_; }
  void SetMultiSelect(bool m);
  bool ExtendedSelect() const { return extended_select_; }
  void SetExtendedSelect(bool e);
  bool Selected(int index);
  void SetSelected(int index, bool selected);
  int SelCount();
  int TopIndex();
  void SetTopIndex(int index);
  TBorderStyle BorderStyle() const { return border_style_; }
  void SetBorderStyle(TBorderStyle b);
  void WndProc(TMessage& m) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  const Messages& ListMessages() const override;

 private:
  bool multi_select_ = false, extended_select_ = false;
  TBorderStyle border_style_ = TBorderStyle::bsSingle;
};

}  // namespace comp
