/*
 * Puts windowed controls behind the interfaces that form fields and embedded panels use. The
 * factory creates a control, parks it off screen on the paint panel and wraps it in an adapter;
 * calls go down through the adapter, and events come back through the handlers stored in it. The
 * panel may free a control before its adapter goes. A watch then clears the adapter's pointer, so
 * its methods test c_ and answer with a neutral value once the control is gone.
 */
#include "htmlengine/win32/form_windows.h"

#include <cwctype>
#include <vector>

#include "base/win_handles.h"
#include "platform/components/edits.h"
#include "platform/components/lists.h"
#include "htmlengine/engine_controls.h"
#include "htmlengine/my_font.h"
#include "htmlengine/win32/focus_control.h"
#include "htmlengine/win32/gdi_fonts.h"

namespace htmlengine {

// ---- the page's own control classes

void TFormRadioButton::SetChecked(bool checked) {
  // An unchanged value stops here, so setting a checked radio again raises no second click.
  if (checked == checked_ || EngineKeyState().TabDown()) return;
  checked_ = checked;
  // The tab stop follows the check, so Tab lands on the checked radio and passes those that were
  // unchecked.
  SetTabStop(checked);
  // Without a window only the flag changes; WM_CREATE hands it over later.
  if (HandleAllocated()) SendMessageW(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  // Unchecking is silent. The flag is already set when Click runs, so a handler that reads Checked
  // sees the new value.
  if (checked && !ClicksDisabled) Click();
}

void TFormRadioButton::WndProc(comp::TMessage& m) {
  switch (m.Msg) {
    case WM_GETDLGCODE: m.Result = DLGC_WANTARROWS; return;
    case WM_CREATE:
      // The default handling comes first because the button must exist before it can take
      // BM_SETCHECK, which brings it in line with a flag set earlier.
      DefaultHandler(m);
      SendMessageW(Handle(), BM_SETCHECK, checked_ ? BST_CHECKED : BST_UNCHECKED, 0);
      return;
    case comp::CN_COMMAND:
      // The window never checks itself: the flag here decides.
      if (HIWORD(m.WParam) == BN_CLICKED) SetChecked(true);
      return;
    default: break;
  }
  comp::TRadioButton::WndProc(m);
}

void TFormCheckBox::WndProc(comp::TMessage& m) {
  if (m.Msg == WM_GETDLGCODE) {
    // Lets the arrow keys reach the control's key handlers instead of moving the focus within a
    // dialog.
    m.Result = DLGC_WANTARROWS;
    return;
  }
  comp::TCheckBox::WndProc(m);
}

ThvPanel::ThvPanel(comp::TComponent* owner) : comp::TPanel(owner) {
  SetBevelOuter(comp::TBevelCut::bvNone);
  SetColor(comp::clWhite);
  SetParentFont(false);
  SetShowCaption(false);
}

void ThvPanel::CreateParams(comp::TCreateParams& p) {
  comp::TPanel::CreateParams(p);
  // Added after the base class has filled in the style, which would otherwise overwrite it. With
  // the bevel off, this is the panel's frame.
  p.Style |= WS_BORDER;
}

namespace {

// Both types hold 16-bit units on Windows, so W and U copy unit by unit, and a surrogate pair
// passes through as its two halves.
std::wstring W(const std::u16string& s) { return std::wstring(s.begin(), s.end()); }
std::u16string U(const std::wstring& s) { return std::u16string(s.begin(), s.end()); }

// Drops whatever else the shift state carries, so handlers see the three modifier keys alone.
uint32_t Shift(comp::TShiftState s) { return s & (comp::ssShift | comp::ssAlt | comp::ssCtrl); }

// Hears of the control being freed by its parent before the adapter.
class ControlWatch : public comp::TComponent {
 public:
  ControlWatch() : comp::TComponent(nullptr) {}
  std::function<void()> Gone;

 protected:
  void Notification(comp::TComponent* c, comp::TOperation operation) override {
    // The component is not compared, because each watch is registered with a single control, that
    // of its own adapter.
    if (operation == comp::TOperation::opRemove && Gone) Gone();
  }
};

// What every adapter does for its control; Iface is the interface it serves.
template <class Iface, class Control>
class Window : public Iface {
 public:
  // The handlers capture this adapter and look up events_ when they fire, so SetEvents may come
  // later or replace the whole set. Until then the events are empty and nothing is called.
  explicit Window(Control* control) : c_(control) {
    watch_.Gone = [this] { c_ = nullptr; };
    c_->FreeNotification(&watch_);
    c_->OnEnter = [this](comp::TObject*) { Fire(events_.OnEnter); };
    c_->OnExit = [this](comp::TObject*) { Fire(events_.OnExit); };
    c_->OnClick = [this](comp::TObject*) {
      // Only clicks are held back by quiet_; focus, key and mouse events still pass during a quiet
      // change.
      if (!quiet_) Fire(events_.OnClick);
    };
    c_->OnKeyDown = [this](comp::TObject*, WORD& key, comp::TShiftState shift) {
      if (!events_.OnKeyDown) return;
      uint16_t k = key;
      events_.OnKeyDown(k, Shift(shift));
      // The handler's value of k replaces the key, so what it changes there is what the control
      // goes on with.
      key = k;
    };
    c_->OnKeyPress = [this](comp::TObject*, wchar_t& key) {
      if (!events_.OnKeyPress) return;
      char16_t k = static_cast<char16_t>(key);
      events_.OnKeyPress(k);
      key = static_cast<wchar_t>(k);
    };
    c_->OnMouseMove = [this](comp::TObject*, comp::TShiftState shift, int x, int y) {
      if (events_.OnMouseMove) events_.OnMouseMove(Shift(shift), x, y);
    };
  }
  ~Window() override {
    if (!c_) return;
    // Taken off first, so that deleting the control does not call back into an adapter that is
    // itself being destroyed.
    c_->RemoveFreeNotification(&watch_);
    delete c_;
  }
  Control* control() const { return c_; }

  bool TakeTabOrder(int order) override {
    if (!c_) return false;
    c_->SetTabOrder(order);
    return true;
  }
  void SetEvents(TControlEvents events) override { events_ = std::move(events); }
  int32_t Left() override { return c_ ? c_->Left() : 0; }
  int32_t Top() override { return c_ ? c_->Top() : 0; }
  int32_t Width() override { return c_ ? c_->Width() : 0; }
  int32_t Height() override { return c_ ? c_->Height() : 0; }
  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override {
    if (c_) c_->SetBounds(left, top, width, height);
  }
  int32_t ClientWidth() override { return c_ ? c_->ClientWidth() : 0; }
  int32_t ClientHeight() override { return c_ ? c_->ClientHeight() : 0; }
  void SetClientWidth(int32_t width) override {
    // The difference between outer and client width is the frame, and it is kept: with 104 outside
    // and 100 inside, asking for 150 sets 154. SetClientHeight does the same for the height.
    if (c_) c_->SetBounds(c_->Left(), c_->Top(), c_->Width() - c_->ClientWidth() + width, c_->Height());
  }
  void SetClientHeight(int32_t height) override {
    if (c_) c_->SetBounds(c_->Left(), c_->Top(), c_->Width(), c_->Height() - c_->ClientHeight() + height);
  }
  bool Visible() override { return c_ && c_->Visible(); }
  void SetVisible(bool visible) override {
    if (c_) c_->SetVisible(visible);
  }
  bool Enabled() override { return c_ && c_->Enabled(); }
  void SetEnabled(bool enabled) override {
    if (c_) c_->SetEnabled(enabled);
  }
  std::u16string Text() override { return c_ ? U(c_->Text()) : std::u16string(); }
  void SetText(const std::u16string& text) override {
    if (c_) c_->SetText(W(text));
  }
  void SetFont(const TMyFont& font) override {
    if (!c_) return;
    c_->SetParentFont(false);
    // Without a font handle the control keeps the font it has, but still takes the colour.
    if (HFONT handle = FontHandle(font.Realised())) c_->Font().SetHandle(handle);
    c_->Font().SetColor(static_cast<comp::TColor>(font.Color));
  }
  void SetColor(uint32_t color) override {
    // Clears the top byte, so only the 24 colour bits reach the control: 0xFF336699 becomes
    // 0x00336699.
    if (c_) c_->SetColor(static_cast<comp::TColor>(color & 0x00FFFFFF));
  }
  bool Focused() override { return c_ && c_->Focused(); }
  void SetFocus() override {
    // A control that cannot take the focus now is left alone, and the request is dropped, not kept
    // for later.
    if (c_ && c_->CanFocus()) c_->SetFocus();
  }
  void SetTabStop(bool tabStop) override {
    if (c_) c_->SetTabStop(tabStop);
  }
  std::unique_ptr<TPictureBitmap> Snapshot() override {
    // Null stands for no picture: the control is gone, has no area, or could not be drawn.
    if (!c_ || c_->Width() <= 0 || c_->Height() <= 0) return nullptr;
    int w = c_->Width(), h = c_->Height();
    BITMAPINFO bi{};
    // The negative height puts the top row first, and 32 bits a pixel leave no padding between
    // rows, so the copy below can run straight through.
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    GdiObject<HBITMAP> dib(CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!dib) return nullptr;
    std::unique_ptr<TPictureBitmap> picture;
    {
      // The inner block ends the device context before the pixels are read.
      MemoryDC dc(nullptr, dib);
      // A control parked off screen gives nothing to a screen copy; printing
      // it into the bitmap draws it whole.
      if (!PrintWindow(c_->Handle(), dc, 0)) return nullptr;
    }
    picture = std::make_unique<TPictureBitmap>(w, h);
    const uint32_t* p = static_cast<const uint32_t*>(bits);
    // GDI does not fill in the alpha byte, so each pixel is made opaque: 0x00336699 becomes
    // 0xFF336699. The copy is needed because bits goes away with dib.
    for (std::size_t i = 0; i < picture->Pixels().size(); ++i) picture->Pixels()[i] = p[i] | 0xFF000000u;
    return picture;
  }

 protected:
  static void Fire(const std::function<void()>& f) {
    // Calling an empty std::function throws, and a handler may well be unset.
    if (f) f();
  }
  // Changes made by the form controls are no clicks.
  template <class F>
  void Quietly(F f) {
    // The old value is put back, not false, so a quiet change inside another one does not end the
    // outer silence early.
    bool was = quiet_;
    quiet_ = true;
    f();
    quiet_ = was;
  }

  // Deleted by the adapter unless the parent freed it first, which leaves null here.
  Control* c_;
  TControlEvents events_;
  bool quiet_ = false;
  ControlWatch watch_;
};

template <class Control>
class EditWindow : public Window<IEditWindow, Control> {
 public:
  using Window<IEditWindow, Control>::Window;
  using Window<IEditWindow, Control>::c_;
  void SetMaxLength(int32_t length) override {
    if (c_) c_->SetMaxLength(length);
  }
  void SetPasswordChar(char16_t ch) override {
    if (c_) c_->SetPasswordChar(static_cast<wchar_t>(ch));
  }
  void SetReadOnly(bool readOnly) override {
    if (c_) c_->SetReadOnly(readOnly);
  }
  bool Framed() override { return c_ && c_->BorderStyle() == comp::TBorderStyle::bsSingle; }
  void SetFramed(bool framed) override {
    if (c_) c_->SetBorderStyle(framed ? comp::TBorderStyle::bsSingle : comp::TBorderStyle::bsNone);
  }
  void SetSelection(int32_t start, int32_t length) override {
    // The message takes an end, not a length: start 3 and length 4 send 3 and 7.
    if (c_) SendMessageW(c_->Handle(), EM_SETSEL, start, start + length);
  }
  // Gives the lines as the control shows them, with word wrap applied, so one paragraph may come
  // back as several entries.
  std::vector<std::u16string> VisualLines() override {
    std::vector<std::u16string> lines;
    if (!c_) return lines;
    HWND h = c_->Handle();
    LRESULT count = SendMessageW(h, EM_GETLINECOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      // EM_LINELENGTH wants a character position, not a line number, so EM_LINEINDEX first finds
      // where line i starts.
      LRESULT length = SendMessageW(h, EM_LINELENGTH, SendMessageW(h, EM_LINEINDEX, i, 0), 0);
      // The first word of the buffer tells the control its size.
      std::vector<wchar_t> buffer(static_cast<std::size_t>(length < 1 ? 1 : length) + 1);
      *reinterpret_cast<WORD*>(buffer.data()) = static_cast<WORD>(buffer.size());
      LRESULT got = SendMessageW(h, EM_GETLINE, i, reinterpret_cast<LPARAM>(buffer.data()));
      // EM_GETLINE adds no terminator, so its count sets the end. An empty line still adds an
      // empty string, which keeps later lines at their own index.
      lines.emplace_back(buffer.begin(), buffer.begin() + (got > 0 ? got : 0));
    }
    return lines;
  }
};

class ButtonWindow : public Window<IButtonWindow, comp::TButton> {
 public:
  using Window::Window;
};

template <class Control>
class CheckWindow : public Window<ICheckWindow, Control> {
 public:
  using Window<ICheckWindow, Control>::Window;
  using Window<ICheckWindow, Control>::c_;
  bool Checked() override { return c_ && c_->Checked(); }
};

class CheckBoxWindow : public CheckWindow<TFormCheckBox> {
 public:
  using CheckWindow::CheckWindow;
  void SetChecked(bool checked) override {
    // Setting the box from the form raises no click event, while the user's own click still does.
    Quietly([&] {
      if (c_) c_->SetChecked(checked);
    });
  }
};

class RadioWindow : public CheckWindow<TFormRadioButton> {
 public:
  using CheckWindow::CheckWindow;
  // A change to checked is the radio's click: its group follows it.
  void SetChecked(bool checked) override {
    if (c_) c_->SetChecked(checked);
  }
};

class ListBoxWindow : public Window<IListWindow, comp::TListBox> {
 public:
  using Window::Window;
  void SetItems(const std::vector<std::u16string>& items) override {
    if (!c_) return;
    std::vector<std::wstring> w;
    w.reserve(items.size());
    for (const auto& s : items) w.push_back(W(s));
    Quietly([&] { c_->SetItems(w); });
  }
  int32_t ItemCount() override { return c_ ? c_->ItemCount() : 0; }
  // -1 means no item is selected, and is also the answer once the control is gone.
  int32_t ItemIndex() override { return c_ ? c_->ItemIndex() : -1; }
  void SetItemIndex(int32_t index) override {
    Quietly([&] {
      if (c_) c_->SetItemIndex(index);
    });
  }
  bool Selected(int32_t index) override { return c_ && c_->Selected(index); }
  void SetSelected(int32_t index, bool selected) override {
    Quietly([&] {
      if (c_) c_->SetSelected(index, selected);
    });
  }
  int32_t TopIndex() override { return c_ ? c_->TopIndex() : 0; }
  void SetTopIndex(int32_t index) override {
    if (c_) c_->SetTopIndex(index);
  }
  bool Framed() override { return c_ && c_->BorderStyle() == comp::TBorderStyle::bsSingle; }
  void SetFramed(bool framed) override {
    if (c_) c_->SetBorderStyle(framed ? comp::TBorderStyle::bsSingle : comp::TBorderStyle::bsNone);
  }
};

class ComboWindow : public Window<IListWindow, comp::TComboBox> {
 public:
  explicit ComboWindow(comp::TComboBox* combo) : Window(combo) {
    // Opening the list counts as a click.
    combo->OnDropDown = [this](comp::TObject*) { Fire(events_.OnClick); };
  }
  void SetItems(const std::vector<std::u16string>& items) override {
    if (!c_) return;
    std::vector<std::wstring> w;
    w.reserve(items.size());
    for (const auto& s : items) w.push_back(W(s));
    c_->SetItems(w);
  }
  int32_t ItemCount() override { return c_ ? c_->ItemCount() : 0; }
  int32_t ItemIndex() override { return c_ ? c_->ItemIndex() : -1; }
  void SetItemIndex(int32_t index) override {
    if (c_) c_->SetItemIndex(index);
  }
  // With nothing chosen ItemIndex is -1, so without the test for a negative index, Selected(-1)
  // would be true.
  bool Selected(int32_t index) override { return c_ && index >= 0 && c_->ItemIndex() == index; }
  void SetSelected(int32_t index, bool selected) override {
    // A combo holds one choice at most, so selecting replaces it, and a request to deselect is
    // ignored.
    if (selected) SetItemIndex(index);
  }
  int32_t TopIndex() override {
    return c_ ? static_cast<int32_t>(SendMessageW(c_->Handle(), CB_GETTOPINDEX, 0, 0)) : 0;
  }
  void SetTopIndex(int32_t index) override {
    if (c_) SendMessageW(c_->Handle(), CB_SETTOPINDEX, index, 0);
  }
  // A combo always reports a frame, and SetFramed has no effect on it.
  bool Framed() override { return true; }
  void SetFramed(bool) override {}
};

// Component names are identifiers.
bool ValidName(const std::string& name) {
  if (name.empty()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    // A digit may stand anywhere but first: a1 passes, 1a does not. Bytes above 0x7F fail, so
    // SetName can widen an accepted name byte by byte.
    if (!letter && !(i > 0 && c >= '0' && c <= '9')) return false;
  }
  return true;
}

class PanelWindow : public Window<IPanelWindow, ThvPanel> {
 public:
  using Window::Window;
  bool SetName(const std::string& name) override {
    // A refused name leaves the control with the one it had.
    if (!c_ || !ValidName(name)) return false;
    c_->SetName(std::wstring(name.begin(), name.end()));
    return true;
  }
};

// On the paint panel at left -4000, a tab stop, with the control's own
// default size.
template <class Control>
Control* Place(comp::TWinControl* panel, Control* c) {
  // The position is set before the parent, so the control never appears on the visible part of the
  // panel; its width and height stay as they were.
  c->SetBounds(kParkedX, 0, c->Width(), c->Height());
  c->SetTabStop(true);
  c->SetParent(panel);
  return c;
}

}  // namespace

comp::TWinControl* ControlOf(IControlWindow* window) {
  // Each pair of interface and control makes a separate Window type with no shared base that
  // offers control(), so the adapters are tried one by one. A new kind of adapter needs its own
  // line here, or the answer is null. A null window also gives null.
  if (auto* w = dynamic_cast<EditWindow<comp::TEdit>*>(window)) return w->control();
  if (auto* w = dynamic_cast<EditWindow<comp::TMemo>*>(window)) return w->control();
  if (auto* w = dynamic_cast<ButtonWindow*>(window)) return w->control();
  if (auto* w = dynamic_cast<CheckBoxWindow*>(window)) return w->control();
  if (auto* w = dynamic_cast<RadioWindow*>(window)) return w->control();
  if (auto* w = dynamic_cast<ListBoxWindow*>(window)) return w->control();
  if (auto* w = dynamic_cast<ComboWindow*>(window)) return w->control();
  if (auto* w = dynamic_cast<PanelWindow*>(window)) return w->control();
  return nullptr;
}

// ---- the paint panel's factory

std::unique_ptr<IEditWindow> PanelControlFactory::CreateEdit() {
  // The control gets no owner: its adapter deletes it, or the paint panel does as its parent. The
  // other form controls here are made the same way.
  return std::make_unique<EditWindow<comp::TEdit>>(Place(panel_, new comp::TEdit(nullptr)));
}

std::unique_ptr<IEditWindow> PanelControlFactory::CreateMemo(const TMemoStyle& style) {
  auto* memo = new comp::TMemo(nullptr);
  // The style is set before Place gives the memo a parent. A vertical bar is always asked for; the
  // horizontal one depends on the style.
  memo->SetWordWrap(style.WordWrap);
  memo->SetScrollBars(style.HorizontalBar ? comp::TScrollStyle::ssBoth : comp::TScrollStyle::ssVertical);
  memo->SetReadOnly(style.ReadOnly);
  return std::make_unique<EditWindow<comp::TMemo>>(Place(panel_, memo));
}

std::unique_ptr<IButtonWindow> PanelControlFactory::CreateButton() {
  return std::make_unique<ButtonWindow>(Place(panel_, new comp::TButton(nullptr)));
}

std::unique_ptr<ICheckWindow> PanelControlFactory::CreateCheckBox() {
  return std::make_unique<CheckBoxWindow>(Place(panel_, new TFormCheckBox(nullptr)));
}

std::unique_ptr<ICheckWindow> PanelControlFactory::CreateRadioButton() {
  return std::make_unique<RadioWindow>(Place(panel_, new TFormRadioButton(nullptr)));
}

std::unique_ptr<IListWindow> PanelControlFactory::CreateListBox(bool multiSelect) {
  auto* list = new comp::TListBox(nullptr);
  list->SetMultiSelect(multiSelect);
  // With both set, Shift and Ctrl extend the selection as in other Windows lists; with neither,
  // the list holds a single choice.
  list->SetExtendedSelect(multiSelect);
  return std::make_unique<ListBoxWindow>(Place(panel_, list));
}

std::unique_ptr<IListWindow> PanelControlFactory::CreateComboBox() {
  auto* combo = new comp::TComboBox(nullptr);
  // This style has no edit field, so the user can only pick one of the items.
  combo->SetStyle(comp::TComboBoxStyle::csDropDownList);
  return std::make_unique<ComboWindow>(Place(panel_, combo));
}

std::unique_ptr<IPanelWindow> PanelControlFactory::CreatePanel() {
  auto* p = new ThvPanel(nullptr);
  // Place is not used here: the panel is parked in both directions, starts at 30 by 20 and is not
  // made a tab stop.
  p->SetBounds(kParkedX, kParkedX, 30, 20);
  p->SetParent(panel_);
  return std::make_unique<PanelWindow>(p);
}

// The system's current width of a vertical scroll bar, in pixels, asked for anew at each call.
int32_t PanelControlFactory::ScrollBarWidth() { return GetSystemMetrics(SM_CXVSCROLL); }

}  // namespace htmlengine
