/*
 * Keeps a list of strings in the control and mirrors it in a system combo box or list box. The
 * shared base holds the items and sends its messages through a table that the derived class
 * supplies, so one set of item methods serves both. Until a window exists, changes to the items
 * and the index are held in the fields, and CreateWindowHandle replays them. Each WndProc turns
 * notification codes into events or clicks.
 */
#include "platform/components/lists.h"

namespace comp {

TListControl::TListControl(TComponent* owner) : TWinControl(owner) {
  SetTabStop(true);
  SetColor(clWindow);
}

void TListControl::CreateWindowHandle(const TCreateParams& p) {
  TWinControl::CreateWindowHandle(p);
  const Messages& msg = ListMessages();
  // The items go in before the selection, because the window refuses an index that its list does
  // not have yet.
  for (const std::wstring& s : items_) SendMessageW(Handle(), msg.add, 0, reinterpret_cast<LPARAM>(s.c_str()));
  if (pending_index_ >= 0) SendMessageW(Handle(), msg.set_selection, pending_index_, 0);
}

// The index comes from items_, so it is the same with or without a window. No sort style is
// requested, which keeps the window's rows in the order of items_.
int TListControl::AddItem(const std::wstring& text) {
  items_.push_back(text);
  if (HandleAllocated()) SendMessageW(Handle(), ListMessages().add, 0, reinterpret_cast<LPARAM>(text.c_str()));
  return ItemCount() - 1;
}

void TListControl::DeleteItem(int index) {
  if (index < 0 || index >= ItemCount()) return;
  items_.erase(items_.begin() + index);
  if (HandleAllocated()) SendMessageW(Handle(), ListMessages().remove, index, 0);
}

void TListControl::ClearItems() {
  items_.clear();
  pending_index_ = -1;
  if (HandleAllocated()) SendMessageW(Handle(), ListMessages().reset, 0, 0);
}

// The selection is lost, even when the new list holds the same strings.
void TListControl::SetItems(const std::vector<std::wstring>& items) {
  ClearItems();
  for (const std::wstring& s : items) AddItem(s);
}

// With duplicates the first match wins.
int TListControl::IndexOf(const std::wstring& text) const {
  for (int i = 0; i < ItemCount(); ++i)
    if (lstrcmpiW(items_[i].c_str(), text.c_str()) == 0) return i;
  return -1;
}

int TListControl::ItemIndex() {
  // Without a window, the last index set in code stands for the selection.
  if (!HandleAllocated()) return pending_index_;
  LRESULT r = SendMessageW(Handle(), ListMessages().get_selection, 0, 0);
  return r < 0 ? -1 : static_cast<int>(r);
}

// An index past the end means no selection: with 3 items, 3 becomes -1. The system sends no
// selection notice for a change made by message, so this does not fire OnSelect or OnChange.
void TListControl::SetItemIndex(int index) {
  if (index >= ItemCount()) index = -1;
  pending_index_ = index;
  if (HandleAllocated()) SendMessageW(Handle(), ListMessages().set_selection, static_cast<WPARAM>(index), 0);
}

// ---- combo box

TComboBox::TComboBox(TComponent* owner) : TListControl(owner) { SetBounds(0, 0, 145, 21); }

void TComboBox::CreateParams(TCreateParams& p) {
  TListControl::CreateParams(p);
  p.SysClassName = L"COMBOBOX";
  p.Style |= WS_VSCROLL | CBS_AUTOHSCROLL |
             (style_ == TComboBoxStyle::csDropDownList ? CBS_DROPDOWNLIST
              : style_ == TComboBoxStyle::csSimple     ? CBS_SIMPLE
                                                       : CBS_DROPDOWN);
}

// A closed height of 21 gives rows of 15 and, with 8 of them, 21 + 8 * 15 = 141 in all. Heights of
// 6 or less fall back to rows of 15, so the row height stays positive.
int TComboBox::WindowHeight(int height) const {
  // The system keeps the closed height itself; the rest is the open list.
  int item = height > 6 ? height - 6 : 15;
  return height + drop_down_count_ * item;
}

const TListControl::Messages& TComboBox::ListMessages() const {
  static const Messages m{CB_ADDSTRING, CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT, CB_GETCURSEL, CB_SETCURSEL};
  return m;
}

// The system reads the combo style only when it creates the window, hence the new one; the items
// are replayed into it from items_.
void TComboBox::SetStyle(TComboBoxStyle s) {
  if (s == style_) return;
  style_ = s;
  RecreateWnd();
}

bool TComboBox::DroppedDown() { return HandleAllocated() && SendMessageW(Handle(), CB_GETDROPPEDSTATE, 0, 0); }

void TComboBox::SetDroppedDown(bool d) { SendMessageW(Handle(), CB_SHOWDROPDOWN, d, 0); }

void TComboBox::WndProc(TMessage& m) {
  switch (m.Msg) {
    case CN_COMMAND:
      switch (HIWORD(m.WParam)) {
        // A pick from the list fires OnSelect and then OnChange; typing in the edit field fires
        // OnChange alone.
        case CBN_SELCHANGE:
          if (OnSelect) OnSelect(this);
          if (OnChange) OnChange(this);
          break;
        case CBN_EDITCHANGE:
          if (OnChange) OnChange(this);
          break;
        case CBN_DROPDOWN:
          if (OnDropDown) OnDropDown(this);
          break;
        case CBN_CLOSEUP:
          if (OnCloseUp) OnCloseUp(this);
          break;
      }
      // CN_COMMAND ends here for codes without a case too; the base class does not see it.
      return;
    case CN_KEYDOWN:
      // An open list keeps Enter and Escape for itself.
      if ((m.WParam == VK_RETURN || m.WParam == VK_ESCAPE) && DroppedDown()) {
        m.Result = 0;
        return;
      }
      break;
    default: break;
  }
  TListControl::WndProc(m);
}

// ---- list box

TListBox::TListBox(TComponent* owner) : TListControl(owner) { SetBounds(0, 0, 121, 97); }

void TListBox::CreateParams(TCreateParams& p) {
  TListControl::CreateParams(p);
  p.SysClassName = L"LISTBOX";
  // Without LBS_NOTIFY the list box would not report selection changes and double clicks, and
  // WndProc would have nothing to act on.
  p.Style |= LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL;
  // The extended flag matters only together with multiple selection.
  if (multi_select_) p.Style |= extended_select_ ? LBS_EXTENDEDSEL : LBS_MULTIPLESEL;
  if (border_style_ == TBorderStyle::bsSingle) p.ExStyle |= WS_EX_CLIENTEDGE;
}

const TListControl::Messages& TListBox::ListMessages() const {
  static const Messages single{LB_ADDSTRING,    LB_INSERTSTRING, LB_DELETESTRING,
                               LB_RESETCONTENT, LB_GETCURSEL,    LB_SETCURSEL};
  // A list with multiple selection has no current selection, only a focused item.
  static const Messages multi{LB_ADDSTRING,    LB_INSERTSTRING,  LB_DELETESTRING,
                              LB_RESETCONTENT, LB_GETCARETINDEX, LB_SETCARETINDEX};
  return multi_select_ ? multi : single;
}

void TListBox::SetMultiSelect(bool m) {
  if (m == multi_select_) return;
  multi_select_ = m;
  RecreateWnd();
}

void TListBox::SetExtendedSelect(bool e) {
  if (e == extended_select_) return;
  extended_select_ = e;
  RecreateWnd();
}

bool TListBox::Selected(int index) {
  // ItemIndex() is -1 when nothing is selected, so without the lower bound Selected(-1) would then
  // be true.
  if (!multi_select_) return index >= 0 && index == ItemIndex();
  // An invalid index makes LB_GETSEL return a negative value, which counts as not selected.
  return HandleAllocated() && SendMessageW(Handle(), LB_GETSEL, index, 0) > 0;
}

// In single mode, deselecting a row that is not the current one leaves the selection alone.
void TListBox::SetSelected(int index, bool selected) {
  if (!multi_select_) {
    if (selected) SetItemIndex(index);
    else if (ItemIndex() == index) SetItemIndex(-1);
    return;
  }
  if (HandleAllocated()) SendMessageW(Handle(), LB_SETSEL, selected, index);
}

int TListBox::SelCount() {
  // LB_GETSELCOUNT is an error for a single-selection list, so the count is derived from the
  // index.
  if (!multi_select_) return ItemIndex() >= 0 ? 1 : 0;
  LRESULT n = HandleAllocated() ? SendMessageW(Handle(), LB_GETSELCOUNT, 0, 0) : 0;
  return n < 0 ? 0 : static_cast<int>(n);
}

int TListBox::TopIndex() {
  return HandleAllocated() ? static_cast<int>(SendMessageW(Handle(), LB_GETTOPINDEX, 0, 0)) : 0;
}

void TListBox::SetTopIndex(int index) {
  if (HandleAllocated()) SendMessageW(Handle(), LB_SETTOPINDEX, index, 0);
}

// The edge is changed through SetClientEdge rather than by a new window; the stored value serves
// CreateParams when one is next created.
void TListBox::SetBorderStyle(TBorderStyle b) {
  if (b == border_style_) return;
  border_style_ = b;
  SetClientEdge(b == TBorderStyle::bsSingle);
}

void TListBox::WndProc(TMessage& m) {
  if (m.Msg == CN_COMMAND) {
    if (HIWORD(m.WParam) == LBN_SELCHANGE) Click();
    if (HIWORD(m.WParam) == LBN_DBLCLK) DblClick();
    return;
  }
  TListControl::WndProc(m);
}

}  // namespace comp
