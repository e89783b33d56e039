#include "setup/kitset32/kitset_dialogs.h"

#include <algorithm>

#include "boundary/guard.h"
#include "setup/kitset32/dialog_fonts.h"
#include "setup/kitset32/ellipsis.h"
#include "setup/kitset32/gauge.h"
#include "setup/kitset32/kitset_ids.h"

namespace {

kitset_context context_now;
dialog_fonts fonts;

std::string cut_to(HWND control, const std::string& text) {
  RECT client;
  GetClientRect(control, &client);
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)));
  std::string shown = cut_with_ellipsis(text, client.right - 8, [dc](std::string_view t) {
    SIZE size{};
    GetTextExtentPoint32A(dc, t.data(), static_cast<int>(t.size()), &size);
    return static_cast<int>(size.cx);
  });
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return shown;
}

struct message_texts {
  std::string first, second;
};

INT_PTR message_handle(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    const auto* texts = reinterpret_cast<const message_texts*>(lparam);
    apply_kitset_fonts(dialog);
    centre_dialog(dialog);
    SetDlgItemTextA(dialog, IDC_TEXT1, texts->first.c_str());
    SetDlgItemTextA(dialog, IDC_TEXT2, texts->second.c_str());
    if (HWND cut = GetDlgItem(dialog, IDC_CUT1)) SetWindowTextA(cut, cut_to(cut, texts->first).c_str());
    if (HWND cut = GetDlgItem(dialog, IDC_CUT2)) SetWindowTextA(cut, cut_to(cut, texts->second).c_str());
    return TRUE;
  }
  if (message != WM_COMMAND || HIWORD(wparam) != BN_CLICKED) return FALSE;
  const int id = LOWORD(wparam);
  installer_help* help = context_now.help;
  if (id == IDC_SETUP_INFO) {
    if (help) help->show(dialog, "index", 0);
  } else if (id == IDC_NETWARE_TIPS) {
    if (help) help->show(dialog, "netware", 7);
  } else {
    EndDialog(dialog, id);
  }
  return TRUE;
}

INT_PTR CALLBACK message_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return boundary::Guard("message_proc", INT_PTR(FALSE),
                         [&] { return message_handle(dialog, message, wparam, lparam); });
}

}  // namespace

void set_kitset_context(const kitset_context& context) { context_now = context; }
const kitset_context& kitset() { return context_now; }

void create_kitset_fonts() { fonts.create("Tahoma"); }
void delete_kitset_fonts() { fonts.release(); }
void apply_kitset_fonts(HWND dialog) { fonts.apply(dialog); }

void centre_dialog(HWND dialog) {
  RECT box, area;
  GetWindowRect(dialog, &box);
  HWND parent = GetParent(dialog);
  if (parent && IsWindowVisible(parent)) GetWindowRect(parent, &area);
  else SetRect(&area, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  const int width = box.right - box.left, height = box.bottom - box.top;
  const int x = std::max<int>(area.left + 5, area.left + (area.right - area.left - width) / 2);
  const int y = std::max<int>(area.top + 5, area.top + (area.bottom - area.top - height) / 2);
  SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR message_dialog(HWND owner, const char* template_name, const std::string& first, const std::string& second) {
  message_texts texts{first, second};
  return DialogBoxParamA(context_now.instance, template_name, owner, message_proc, reinterpret_cast<LPARAM>(&texts));
}

void splash_ui::begin() {
  if (dialog_) return;
  dialog_ = CreateDialogParamA(context_now.instance, "SETUP", nullptr, proc, reinterpret_cast<LPARAM>(this));
  if (!dialog_) return;
  apply_kitset_fonts(dialog_);
  centre_dialog(dialog_);
  create_gauge(dialog_, IDC_GAUGE_FRAME, IDC_GAUGE, GAUGE_SHOW_PERCENT);
  ShowWindow(GetDlgItem(dialog_, IDC_GAUGE_FRAME), SW_HIDE);
  ShowWindow(dialog_, SW_SHOW);
  UpdateWindow(dialog_);
}

splash_ui::~splash_ui() {
  if (dialog_) DestroyWindow(dialog_);
}

INT_PTR CALLBACK splash_ui::proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return boundary::Guard("splash_proc", INT_PTR(FALSE), [&]() -> INT_PTR {
    if (message == WM_INITDIALOG) {
      SetWindowLongPtrA(dialog, DWLP_USER, lparam);
      return TRUE;
    }
    auto* self = reinterpret_cast<splash_ui*>(GetWindowLongPtrA(dialog, DWLP_USER));
    // Esc or the close box: the copy stops after the block it is in.
    if (self && ((message == WM_COMMAND && LOWORD(wparam) == IDCANCEL) || message == WM_CLOSE)) {
      self->cancelled_ = true;
      return TRUE;
    }
    return FALSE;
  });
}

void splash_ui::pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      cancelled_ = true;
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (!dialog_ || !IsDialogMessageA(dialog_, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
}

void splash_ui::show_copy(const std::string& name, const std::string& target) {
  SetDlgItemTextA(dialog_, IDC_SPLASH_FILE, name.c_str());
  SetDlgItemTextA(dialog_, IDC_SPLASH_TARGET, target.c_str());
  pump();
}

void splash_ui::set_total(uint64_t bytes) {
  shift_ = 0;
  while ((bytes >> shift_) > 0x7FFFFFFF) ++shift_;
  SendDlgItemMessageA(dialog_, IDC_GAUGE, GGM_SETRANGE, 0, static_cast<LPARAM>(bytes >> shift_));
  if (dialog_) RedrawWindow(dialog_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

bool splash_ui::advance(DWORD bytes) {
  SendDlgItemMessageA(dialog_, IDC_GAUGE, GGM_ADVANCE, bytes >> shift_, 0);
  pump();
  return !cancelled_;
}

void splash_ui::missing_source(const std::string& path) { message_dialog(dialog_, "ERR4", path); }

void splash_ui::copy_failed(const std::string& source, const std::string& target) {
  message_dialog(dialog_, "ERR5", source, target);
}

void splash_ui::finishing() {
  char text[128] = "finished - completing setup...";
  LoadStringA(context_now.instance, IDS_FINISHING, text, sizeof text);
  SetDlgItemTextA(dialog_, IDC_SPLASH_FILE, text);
  SetDlgItemTextA(dialog_, IDC_SPLASH_TARGET, "");
  SetDlgItemTextA(dialog_, IDC_SPLASH_NOTE, "");
  pump();
}
