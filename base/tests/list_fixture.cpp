#include "base/tests/list_fixture.h"

#include <cstring>

#include "base/tools_settings.h"

std::vector<int> Painter::rows() const {
  std::vector<int> out;
  for (const PaintCall& c : calls)
    if (c.position && !c.pseudo) out.push_back(c.position);
  return out;
}

void CALLBACK recording_painter(ListNode* node, HDC dc, const RECT* rect, int state, LPARAM painter) {
  auto* p = reinterpret_cast<Painter*>(painter);
  p->calls.push_back({node ? node->position : 0, node && !node->data, *rect, state});
  ldu_default_painter(node, dc, rect, state, 0);
}

Rows::Rows(std::initializer_list<const char*> texts) : Rows() {
  for (const char* text : texts) add(text);
}

Rows::Rows(int count) : Rows() {
  for (int i = 1; i <= count; ++i) add("Row " + std::to_string(i));
}

ListNode* Rows::add(const std::string& text, int level, uint16_t flags) {
  texts_.push_back(text);
  list_append(&list, texts_.back().c_str());
  list.last->level = static_cast<int16_t>(level);
  list.last->flags = flags;
  return list.last;
}

ListNode* Rows::insert_before(ListNode* node, const std::string& text, int level, uint16_t flags) {
  texts_.push_back(text);
  ListNode* added = list_insert_before(&list, node, texts_.back().c_str());
  added->level = static_cast<int16_t>(level);
  added->flags = flags;
  return added;
}

std::vector<int> Rows::with(uint16_t flag) const {
  std::vector<int> out;
  for (const ListNode* p = list.first; p; p = p->next)
    if (p->flags & flag) out.push_back(p->position);
  return out;
}

std::vector<std::string> Rows::texts() const {
  std::vector<std::string> out;
  for (const ListNode* p = list.first; p; p = p->next) out.push_back(static_cast<const char*>(p->data));
  return out;
}

ListWindow::ListWindow(LinkedList* list, uint32_t flags, int shown, int extra, int width, int x)
    : parent(width + 40, shown * ROW_HEIGHT + extra + 60, x) {
  tools_init(0, GetModuleHandleA(nullptr), GetModuleHandleA(nullptr));
  setup.list = list;
  setup.row_height = ROW_HEIGHT;
  setup.painter = recording_painter;
  setup.painter_value = reinterpret_cast<LPARAM>(&painter);
  setup.flags = flags;
  parent.answer = [this](UINT message, WPARAM wparam, LPARAM lparam, LRESULT* answer) {
    if (message == LDUN_GETDESCRIPTOR) {
      *reinterpret_cast<LduSetup*>(lparam) = setup;
      return true;
    }
    if (on && on(message, wparam, lparam, answer)) return true;
    auto it = answers.find(message);
    if (it == answers.end()) return false;
    *answer = it->second;
    return true;
  };
  const int inset = ((flags & LDUF_BORDER) ? 1 : 0) + ((flags & LDUF_SUNKEN) ? 1 : 0);
  const int border = (flags & LDUF_BORDER) ? 2 * inset : 0;
  const int below = (flags & LDUF_HSCROLL) ? GetSystemMetrics(SM_CYHSCROLL) : 0;
  const RECT rect{10, 10, 10 + width, 10 + shown * ROW_HEIGHT + extra + border + below};
  control = create_ldu_window(parent.window(), &rect, LIST_ID, 0);
  pump_messages();
  parent.clear();
  painter.clear();
}

ListWindow::~ListWindow() {
  if (control) DestroyWindow(control);
}

void ListWindow::paint() const { RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW); }

int ListWindow::top() const {
  RECT area;
  const int inset = ((setup.flags & LDUF_BORDER) ? 1 : 0) + ((setup.flags & LDUF_SUNKEN) ? 1 : 0);
  return ldu_row_at(control, inset, &area);
}

int ListWindow::y_of(int position) const {
  const int inset = ((setup.flags & LDUF_BORDER) ? 1 : 0) + ((setup.flags & LDUF_SUNKEN) ? 1 : 0);
  return inset + (position - top()) * ROW_HEIGHT + ROW_HEIGHT / 2;
}

void ListWindow::click(int position, int x) const {
  const LPARAM at = point_lparam(x, y_of(position));
  send(WM_LBUTTONDOWN, MK_LBUTTON, at);
  send(WM_LBUTTONUP, 0, at);
  TestClock::tick += 1000;  // the next press is no double click
}

HeldKeys::HeldKeys(bool shift, bool ctrl, bool alt) {
  GetKeyboardState(saved_);
  BYTE keys[256];
  std::memcpy(keys, saved_, sizeof keys);
  keys[VK_SHIFT] = shift ? 0x80 : 0;
  keys[VK_CONTROL] = ctrl ? 0x80 : 0;
  keys[VK_MENU] = alt ? 0x80 : 0;
  SetKeyboardState(keys);
}

HeldKeys::~HeldKeys() { SetKeyboardState(saved_); }

DWORD TestClock::tick = 100000;
int TestClock::beeps = 0;

TestClock::TestClock() {
  beeps = 0;
  previous = ldu_set_clock({[] { return tick; }, [](UINT) { ++beeps; }});
}

TestClock::~TestClock() { ldu_set_clock(previous); }
