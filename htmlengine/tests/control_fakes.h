// Stand-ins for the paint panel's windowed controls: they keep the state a
// window keeps, answer client sizes with the frame and scroll bars the
// component layer gives the same controls, and let tests fire the events.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "htmlengine/engine_controls.h"
#include "htmlengine/my_font.h"

namespace htmlengine::testing {

// Keeps each control's state in plain members, so code that drives controls can run with no real
// window. The factory hands ownership of a new control to its caller and keeps a raw pointer in
// creation order; through it a test reads the public fields and fires events. Those pointers are
// good only while the owner keeps the control. A focus control also counts itself in and out of
// the factory's counter, so the factory must outlive it.
class FakeFocusControl : public IFocusControl {
 public:
  explicit FakeFocusControl(int* alive) : alive_(alive) { ++*alive_; }
  ~FakeFocusControl() override { --*alive_; }
  bool TakeTabOrder(int order) override {
    tabOrder = order;
    return true;
  }
  void SetEvents(TFocusEvents e) override { events = std::move(e); }
  TFocusEvents events;
  int tabOrder = -1;

 private:
  int* alive_;
};

// The state every fake window keeps. Frame: pixels the frame takes on
// each side; bars: the scroll bars that take client room.
template <class Iface>
class FakeWindow : public Iface {
 public:
  // Width and height are outer sizes, frame and bars included; the client sizes are worked out
  // from them on each call.
  FakeWindow(int32_t w, int32_t h, int32_t frame, int32_t barWidth) : w_(w), h_(h), frame_(frame), bar_(barWidth) {}
  bool TakeTabOrder(int order) override {
    tabOrder = order;
    return true;
  }
  void SetEvents(TControlEvents e) override { events = std::move(e); }
  int32_t Left() override { return x_; }
  int32_t Top() override { return y_; }
  int32_t Width() override { return w_; }
  int32_t Height() override { return h_; }
  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override {
    x_ = left, y_ = top, w_ = std::max(0, width), h_ = std::max(0, height);
  }
  // A memo 185 wide with a 2-pixel frame and a 16-pixel vertical bar answers 185 - 4 - 16 = 165.
  int32_t ClientWidth() override { return std::max(0, w_ - 2 * frame_ - (vBar ? bar_ : 0)); }
  int32_t ClientHeight() override { return std::max(0, h_ - 2 * frame_ - (hBar ? bar_ : 0)); }
  // Adds back what the frame and bar take: asking that memo for a client width of 200 makes it 185
  // - 165 + 200 = 220 wide.
  void SetClientWidth(int32_t width) override { w_ = std::max(0, w_ - ClientWidth() + width); }
  void SetClientHeight(int32_t height) override { h_ = std::max(0, h_ - ClientHeight() + height); }
  bool Visible() override { return visible; }
  void SetVisible(bool v) override { visible = v; }
  bool Enabled() override { return enabled; }
  void SetEnabled(bool e) override { enabled = e; }
  std::u16string Text() override { return text; }
  void SetText(const std::u16string& t) override { text = t; }
  void SetFont(const TMyFont& f) override { font = f; }
  void SetColor(uint32_t c) override { color = c; }
  bool Focused() override { return focused; }
  // The flag is set before the handler runs, so OnEnter already sees the control focused. No other
  // fake loses focus by this; a test calls Exit on the old one.
  void SetFocus() override {
    focused = true;
    if (events.OnEnter) events.OnEnter();
  }
  void SetTabStop(bool t) override { tabStop = t; }
  std::unique_ptr<TPictureBitmap> Snapshot() override { return nullptr; }

  void Click() {
    if (events.OnClick) events.OnClick();
  }
  // The key after the handlers, 0 when they swallowed it.
  char16_t Press(char16_t key) {
    // Runs the handler alone: the text stays as it was, so a test that wants the typed character
    // there sets it itself.
    if (events.OnKeyPress) events.OnKeyPress(key);
    return key;
  }
  uint16_t KeyDown(uint16_t key, uint32_t shift = 0) {
    if (events.OnKeyDown) events.OnKeyDown(key, shift);
    return key;
  }
  void Exit() {
    focused = false;
    if (events.OnExit) events.OnExit();
  }

  TControlEvents events;
  int tabOrder = -1;
  bool visible = true, enabled = true, focused = false, tabStop = true;
  // Client sizes follow these at the next call, while the outer size stays.
  bool vBar = false, hBar = false;
  std::u16string text;
  TMyFont font;
  uint32_t color = 0xFFFFFF;

 protected:
  int32_t x_ = 0, y_ = 0, w_, h_;
  int32_t frame_, bar_;
};

class FakeEdit : public FakeWindow<IEditWindow> {
 public:
  using FakeWindow::FakeWindow;
  void SetMaxLength(int32_t n) override { maxLength = n; }
  void SetPasswordChar(char16_t c) override { passwordChar = c; }
  void SetReadOnly(bool r) override { readOnly = r; }
  bool Framed() override { return frame_ > 0; }
  // The outer size is kept, so dropping the frame widens a 121-pixel edit's client area from 117
  // to 121.
  void SetFramed(bool f) override { frame_ = f ? 2 : 0; }
  void SetSelection(int32_t, int32_t) override {}
  // Lines as typed; a test sets the wrapped ones.
  std::vector<std::u16string> VisualLines() override {
    if (!wrapped.empty()) return wrapped;
    // Starting with one line makes empty text answer one empty line, and "a\r\n" answer "a" and an
    // empty line.
    std::vector<std::u16string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
      // Just the pair breaks a line; a lone "\r" or "\n" stays in the line as a character.
      if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
        lines.emplace_back();
        ++i;
      } else {
        lines.back() += text[i];
      }
    }
    return lines;
  }
  int32_t maxLength = 0;
  char16_t passwordChar = 0;
  bool readOnly = false;
  // While not empty, this overrides the split of the text, and later text changes leave it alone.
  std::vector<std::u16string> wrapped;
};

class FakeButton : public FakeWindow<IButtonWindow> {
 public:
  using FakeWindow::FakeWindow;
};

class FakeCheck : public FakeWindow<ICheckWindow> {
 public:
  FakeCheck(int32_t w, int32_t h, bool radio) : FakeWindow(w, h, 0, 0), radio_(radio) {}
  bool Checked() override { return checked; }
  // A radio's change to checked is its click, as the page's radio does.
  void SetChecked(bool c) override {
    // Setting the same state again must not click a second time.
    if (c == checked) return;
    // Stored before the click, so an OnClick handler reads the new state.
    checked = c;
    if (radio_) {
      // The tab stop follows the checked radio. Other radios are not unchecked here; that is left
      // to the code under test.
      tabStop = c;
      if (c) Click();
    }
  }
  bool checked = false;

 private:
  bool radio_;
};

class FakeList : public FakeWindow<IListWindow> {
 public:
  FakeList(int32_t w, int32_t h, int32_t frame, bool multi) : FakeWindow(w, h, frame, 0), multi_(multi) {}
  // New items drop the old selection and index, which would otherwise refer to the former list;
  // the top index stays.
  void SetItems(const std::vector<std::u16string>& i) override {
    items = i;
    selected.assign(i.size(), false);
    index = -1;
  }
  int32_t ItemCount() override { return static_cast<int32_t>(items.size()); }
  int32_t ItemIndex() override { return index; }
  // With three items, 2 is kept and 3 becomes -1, no item.
  void SetItemIndex(int32_t i) override { index = i < ItemCount() ? i : -1; }
  bool Selected(int32_t i) override {
    // A single-choice list answers from the index; the flags in selected serve multiple choice.
    if (!multi_) return i >= 0 && i == index;
    return i >= 0 && i < ItemCount() && selected[static_cast<std::size_t>(i)];
  }
  void SetSelected(int32_t i, bool s) override {
    if (!multi_) {
      if (s) index = i;
      return;
    }
    if (i >= 0 && i < ItemCount()) selected[static_cast<std::size_t>(i)] = s;
  }
  int32_t TopIndex() override { return top; }
  void SetTopIndex(int32_t i) override { top = i; }
  bool Framed() override { return frame_ > 0; }
  void SetFramed(bool f) override { frame_ = f ? 2 : 0; }
  std::vector<std::u16string> items;
  std::vector<bool> selected;
  int32_t index = -1, top = 0;

 private:
  bool multi_;
};

class FakePanel : public FakeWindow<IPanelWindow> {
 public:
  FakePanel() : FakeWindow(30, 20, 1, 0) { x_ = y_ = kParkedX; }
  // A refused name leaves the earlier one in place.
  bool SetName(const std::string& n) override {
    if (n.empty() || n.find(' ') != std::string::npos) return false;
    name = n;
    return true;
  }
  std::string name;
};

// The component layer's default sizes: an edit 121 x 21 with a 2-pixel
// client edge, a button 75 x 25, a combo box 145 x 21; a memo's vertical
// bar is always there.
class FakeControlFactory : public IControlFactory {
 public:
  std::unique_ptr<IFocusControl> CreateFocusControl() override {
    auto c = std::make_unique<FakeFocusControl>(&alive);
    made.push_back(c.get());
    return c;
  }
  std::unique_ptr<IEditWindow> CreateEdit() override { return Keep(std::make_unique<FakeEdit>(121, 21, 2, 0)); }
  std::unique_ptr<IEditWindow> CreateMemo(const TMemoStyle& style) override {
    auto m = std::make_unique<FakeEdit>(185, 89, 2, scrollBarWidth);
    m->vBar = true;
    // The horizontal bar costs height: 89 - 4 - 16 = 69 client pixels instead of 85.
    m->hBar = style.HorizontalBar;
    m->readOnly = style.ReadOnly;
    return Keep(std::move(m));
  }
  std::unique_ptr<IButtonWindow> CreateButton() override { return Keep(std::make_unique<FakeButton>(75, 25, 0, 0)); }
  std::unique_ptr<ICheckWindow> CreateCheckBox() override { return Keep(std::make_unique<FakeCheck>(97, 17, false)); }
  std::unique_ptr<ICheckWindow> CreateRadioButton() override {
    return Keep(std::make_unique<FakeCheck>(113, 17, true));
  }
  std::unique_ptr<IListWindow> CreateListBox(bool multi) override {
    return Keep(std::make_unique<FakeList>(121, 97, 2, multi));
  }
  std::unique_ptr<IListWindow> CreateComboBox() override { return Keep(std::make_unique<FakeList>(145, 21, 0, false)); }
  std::unique_ptr<IPanelWindow> CreatePanel() override { return Keep(std::make_unique<FakePanel>()); }
  int32_t ScrollBarWidth() override { return scrollBarWidth; }

  template <class T>
  T* Last() const {
    // Looks at the newest window alone: null when there is none or it is of another type, so after
    // an edit and then a button, asking for the edit gives null.
    return dynamic_cast<T*>(windows.empty() ? nullptr : windows.back());
  }

  std::vector<FakeFocusControl*> made;   // focus controls in order of creation
  std::vector<IControlWindow*> windows;  // the rest, in order of creation
  // Focus controls now living; back to 0 once their owners have released them all.
  int alive = 0;
  // A memo copies this when created, so a test changes it beforehand.
  int32_t scrollBarWidth = 16;

 private:
  template <class T>
  std::unique_ptr<T> Keep(std::unique_ptr<T> w) {
    // The raw pointer is taken before ownership passes to the caller.
    windows.push_back(w.get());
    return w;
  }
};

}  // namespace htmlengine::testing
