/*
 * Shows one message's business card in a dialog and offers to store it in an address book.
 * card_form_create pulls the message from the host frame line by line through CardReader, keeps
 * the card in the module-wide state and picks the template from its style. After that FormProc
 * hands messages to handle, which fills the controls, draws the picture buttons and passes
 * commands on to the frame. Host requests go to state.frame, so it must be set before the first of
 * them. Destroying the form clears the state.
 */
#include "forms/cardra32/card_form.h"

#include <string>

#include "base/win_handles.h"
#include "forms/cardra32/card_reader.h"
#include "forms/cardra32/cardra32_ids.h"
#include "forms/cardra32/ctl3d.h"
#include "forms/ctlkit/kit_window.h"
#include "interfaces/form_api.h"

namespace {

// One open form per module.
struct CardState {
  HINSTANCE instance = nullptr;
  HWND frame = nullptr;
  HWND form = nullptr;
  BusinessCard card;
} state;

// The shared dialog font, made once for the forms that use it.
HFONT shared_font = nullptr;
// Counts the created forms that use shared_font: the first makes the font and the destruction of
// the last deletes it.
int font_users = 0;

constexpr WPARAM kLineSize = 256;
constexpr size_t kAddressSize = 100, kBookSize = 128;

LRESULT ask_host(UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
  // SendMessageA returns only when the frame has handled the request, so callers can pass buffers
  // on their own stack for the host to read or fill.
  return SendMessageA(state.frame, message, wparam, lparam);
}
LRESULT ask_host(UINT message, WPARAM wparam, const char* text) {
  return ask_host(message, wparam, reinterpret_cast<LPARAM>(text));
}

// Open and close go in pairs: when the open request fails, nothing is closed and an empty card
// comes back. Its style is 0, so the form is still created, from "BCARD0".
BusinessCard read_message() {
  if (!ask_host(WM_F_OPENMESSAGE)) {
    kit_beep();
    return {};
  }
  CardReader reader;
  char line[kLineSize];
  while (reader.wants_more()) {
    // Emptied before each request so that an earlier line cannot be taken for a new one if the
    // host writes nothing; the last byte is set to zero afterwards to end a line that fills the
    // buffer.
    line[0] = 0;
    if (!ask_host(WM_F_READMESSAGELINE, sizeof line, reinterpret_cast<LPARAM>(line))) break;
    line[sizeof line - 1] = 0;
    reader.line(line);
  }
  BusinessCard card = reader.card();
  if (!card.from.empty()) {
    // The bare address when the host finds one, else the text as read.
    char address[kAddressSize] = {};
    // copy adds no terminator. The zeroed buffer supplies it: at most 99 characters go into 100
    // bytes.
    card.from.copy(address, sizeof address - 1);
    ask_host(WM_F_EXTRACTADDRESS, 0, reinterpret_cast<LPARAM>(address));
    address[sizeof address - 1] = 0;
    if (address[0]) card.from = address;
  }
  ask_host(WM_F_CLOSEMESSAGE);
  return card;
}

void show_card(HWND form) {
  const BusinessCard& card = state.card;
  SetDlgItemTextA(form, IDC_CARD_FROM, card.from.c_str());
  SetDlgItemTextA(form, IDC_CARD_DATE, card.date.c_str());
  // clang-format off
  const std::pair<int, const std::string*> styled[] = {
      {IDC_CARD_NAME, &card.name},   {IDC_CARD_ADDRESS1, &card.address1}, {IDC_CARD_ADDRESS2, &card.address2},
      {IDC_CARD_PHONE, &card.phone}, {IDC_CARD_FAX, &card.fax},           {IDC_CARD_EMAIL, &card.email},
      {IDC_CARD_NOTES, &card.notes}, {IDC_CARD_ORGANISATION, &card.organisation},
  };
  // clang-format on
  for (const auto& [id, text] : styled)
    if (HWND control = GetDlgItem(form, id)) SetWindowTextA(control, text->c_str());
  char title[64] = {};
  LoadStringA(state.instance, IDS_CARD_CAPTION, title, sizeof title);
  // The caption goes to the host's frame, not to the form, and a card without a name leaves the
  // title followed by " - ".
  const std::string caption = std::string(title) + " - " + card.name;
  SetWindowTextA(state.frame, caption.c_str());
}

void add_to_address_book() {
  char book[kBookSize] = {};
  if (!ask_host(WM_F_SELECTADDRESSBOOK, 1, reinterpret_cast<LPARAM>(book))) return;
  book[sizeof book - 1] = 0;
  // From here on each path reaches WM_F_ABOOKEND, even when the save fails; the returns above come
  // before the entry is begun.
  if (!ask_host(WM_F_ABOOKBEGIN)) return;
  const BusinessCard& card = state.card;
  // The book's first address is the card's second block.
  // clang-format off
  const std::pair<unsigned, const std::string*> fields[] = {
      {ABF_NAME, &card.name},   {ABF_ORGANISATION, &card.organisation}, {ABF_ADDRESS1, &card.address2},
      {ABF_ADDRESS2, &card.address1}, {ABF_PHONE, &card.phone},        {ABF_FAX, &card.fax},
      {ABF_EMAIL, &card.email}, {ABF_NOTES, &card.notes},
  };
  // clang-format on
  for (const auto& [code, text] : fields) ask_host(WM_F_ABOOKSETFIELD, code, text->c_str());
  // The temporary key lives until the end of this statement, which is long enough because the
  // request is sent and not posted.
  ask_host(WM_F_ABOOKSETFIELD, ABF_KEY, card_key(card.name).c_str());
  if (ask_host(WM_F_ABOOKSAVE, 0, book) != 1) kit_beep();
  ask_host(WM_F_ABOOKEND);
}

bool is_picture_button(int id) { return id == IDC_CARD_PERSON || id == IDC_CARD_COMPANY || id == IDC_CARD_GLOBE; }

// The button's bitmap at its top left, at its own size.
void draw_picture(const DRAWITEMSTRUCT& item) {
  // The resource id is the base plus the control id, so button 500 takes bitmap 1500. Locals go in
  // reverse order: the selection ends first, then the memory DC goes and the bitmap last, as GDI
  // does not delete a bitmap that is still selected into a DC.
  GdiObject<HBITMAP> bitmap(
      LoadBitmapA(state.instance, MAKEINTRESOURCEA(IDB_CARD_PICTURE_BASE + static_cast<int>(item.CtlID))));
  BITMAP size{};
  if (!bitmap.get() || !GetObjectA(bitmap.get(), sizeof size, &size)) return;
  MemoryDC memory(item.hDC);
  SelectedObject selected(memory, bitmap.get());
  BitBlt(item.hDC, item.rcItem.left, item.rcItem.top, size.bmWidth, size.bmHeight, memory, 0, 0, SRCCOPY);
}

// A case that returns has dealt with the message. A case that breaks, or a message without a case,
// reaches the end, where handled becomes false.
LRESULT handle(HWND window, UINT message, WPARAM wparam, LPARAM lparam, bool& handled) {
  handled = true;
  switch (message) {
    case WM_FM_INIT: show_card(window); return 0;
    case WM_FM_SIZE: MoveWindow(window, 0, 0, LOWORD(lparam), HIWORD(lparam), TRUE); return 0;
    case WM_FM_SHOW: SetFocus(GetDlgItem(window, IDC_CARD_FROM)); return 0;
    case WM_COMMAND:
      // BN_CLICKED is 0, so the Esc key's IDCANCEL, which the dialog manager sends without a
      // notification code, passes this test as well.
      if (HIWORD(wparam) != BN_CLICKED) break;
      switch (LOWORD(wparam)) {
        case IDC_CARD_ADD_TO_BOOK: add_to_address_book(); return 0;
        // Posted, so the click returns without waiting for the frame to change the message or
        // close.
        case IDC_CARD_NEXT: PostMessageA(state.frame, WM_F_NEXTMESSAGE, 0, 0); return 0;
        case IDC_CARD_PREVIOUS: PostMessageA(state.frame, WM_F_PREVMESSAGE, 0, 0); return 0;
        case IDCANCEL: PostMessageA(state.frame, WM_CLOSE, 0, 0); return 0;
      }
      break;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
      if (!item || !is_picture_button(static_cast<int>(item->CtlID))) break;
      draw_picture(*item);
      return TRUE;
    }
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      if (HBRUSH brush = ctl3d_control_colour(message, wparam, lparam)) return reinterpret_cast<LRESULT>(brush);
      break;
    case WM_DESTROY:
      // The test for more than 0 covers a window destroyed during a failed creation, before
      // card_form_create has counted it.
      if (font_users > 0 && --font_users == 0) {
        DeleteObject(shared_font);
        shared_font = nullptr;
      }
      state = CardState{};
      break;
  }
  handled = false;
  return 0;
}

}  // namespace

extern "C" LRESULT WINAPI FormProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return run_form_procedure("FormProc", handle, window, message, wparam, lparam);
}

bool card_form_register(HINSTANCE instance) {
  return register_form_class(instance, kCardFormClass, FormProc, COLOR_BTNFACE);
}

void card_form_unregister(HINSTANCE instance) { UnregisterClassA(kCardFormClass, instance); }

HWND card_form_create(HINSTANCE instance, HWND frame) {
  state = CardState{};
  state.instance = instance;
  state.frame = frame;
  // The whole state is filled before the dialog is created, because FormProc can receive messages,
  // and read the state, while CreateDialogParamA is still running.
  state.card = read_message();
  const std::string name = card_template_name(state.card.style);
  // No dialog procedure is passed: messages reach FormProc through the window class set up by
  // card_form_register.
  HWND form = CreateDialogParamA(instance, name.c_str(), frame, nullptr, 0);
  if (!form) {
    state = CardState{};
    return nullptr;
  }
  state.form = form;
  // Counted only once the form exists, so the failure return above leaves the font's count as it
  // was.
  if (font_users++ == 0) shared_font = kit_create_dialog_font();
  set_children_font(form, shared_font);
  ctl3d_subclass_dialog(form);
  ask_host(WM_F_PREPAREDIALOG, 1, reinterpret_cast<LPARAM>(form));
  return form;
}
