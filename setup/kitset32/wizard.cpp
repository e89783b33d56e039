#include "setup/kitset32/wizard.h"

#include <commctrl.h>
#include <prsht.h>

#include <vector>

#include "boundary/guard.h"
#include "setup/kitset32/kitset_dialogs.h"
#include "setup/kitset32/kitset_ids.h"
#include "setup/kitset32/shell_links.h"

namespace {

refusal_fn refusal_hook = nullptr;

struct sheet_state {
  wizard_choices* choices;
  bool centred = false;
  bool finished = false;
};

struct page_info {
  sheet_state* sheet;
  int number;  // 1 - 5
};

void refuse(HWND page, int string_id) {
  char text[256] = "";
  LoadStringA(kitset().instance, string_id, text, sizeof text);
  if (refusal_hook) refusal_hook(page, text);
  else MessageBoxA(page, text, "Velmora Mail Installation", MB_OK | MB_ICONEXCLAMATION);
}

void check(HWND page, int id, bool on) { CheckDlgButton(page, id, on ? BST_CHECKED : BST_UNCHECKED); }
bool checked(HWND page, int id) { return IsDlgButtonChecked(page, id) == BST_CHECKED; }

void fill(HWND page, const page_info& info) {
  wizard_choices& c = *info.sheet->choices;
  switch (info.number) {
    case 2: SetDlgItemTextA(page, IDC_BASE_DIR, c.base_dir.c_str()); break;
    case 3:
      check(page, IDC_GROUP, c.group);
      check(page, IDC_MAILTO, c.mailto);
      check(page, IDC_DESKTOP, c.desktop);
      check(page, IDC_MAILBOX, c.default_user);
      check(page, IDC_ROAMING, c.roaming);
      break;
    case 4: {
      int id = IDC_NO_NETWARE;
      if (c.update && c.mode == operating_mode::bindery) id = IDC_BINDERY;
      if (c.update && c.mode == operating_mode::nds) id = IDC_NDS;
      CheckRadioButton(page, IDC_NO_NETWARE, IDC_NDS, id);
      break;
    }
  }
}

// False keeps the page (page 2 with a directory too long for KORVO.CFG).
bool read_back(HWND page, const page_info& info) {
  wizard_choices& c = *info.sheet->choices;
  switch (info.number) {
    case 2: {
      char text[MAX_PATH] = "";
      GetDlgItemTextA(page, IDC_BASE_DIR, text, sizeof text);
      if (!base_dir_fits(text)) {
        refuse(page, IDS_BASE_TOO_LONG);
        return false;
      }
      c.base_dir = text;
      break;
    }
    case 3:
      c.group = checked(page, IDC_GROUP);
      c.mailto = checked(page, IDC_MAILTO);
      c.desktop = checked(page, IDC_DESKTOP);
      c.default_user = checked(page, IDC_MAILBOX);
      c.roaming = checked(page, IDC_ROAMING);
      break;
    case 4:
      c.mode = checked(page, IDC_NDS)       ? operating_mode::nds
               : checked(page, IDC_BINDERY) ? operating_mode::bindery
                                            : operating_mode::standalone;
      break;
  }
  return true;
}

DWORD help_context(const page_info& info) {
  if (info.number == 2 && info.sheet->choices->update) return 6;
  return static_cast<DWORD>(info.number);
}

void browse(HWND page) {
  char title[128] = "";
  LoadStringA(kitset().instance, IDS_PICK_FOLDER, title, sizeof title);
  if (std::optional<std::string> folder = pick_folder(page, title))
    SetDlgItemTextA(page, IDC_BASE_DIR, folder->c_str());
}

INT_PTR page_handle(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    const auto* sheet_page = reinterpret_cast<const PROPSHEETPAGEA*>(lparam);
    auto* info = reinterpret_cast<page_info*>(sheet_page->lParam);
    SetWindowLongPtrA(page, DWLP_USER, reinterpret_cast<LONG_PTR>(info));
    apply_kitset_fonts(page);
    if (!info->sheet->centred) {
      info->sheet->centred = true;
      centre_dialog(GetParent(page));
    }
    fill(page, *info);
    return TRUE;
  }
  auto* info = reinterpret_cast<page_info*>(GetWindowLongPtrA(page, DWLP_USER));
  if (!info) return FALSE;
  installer_help* help = kitset().help;
  if (message == WM_COMMAND && HIWORD(wparam) == BN_CLICKED) {
    if (LOWORD(wparam) == IDC_PAGE1_INFO && info->number == 1) {
      if (help) help->show(page, "index", 0);
      return TRUE;
    }
    if (LOWORD(wparam) == IDC_BROWSE && info->number == 2) {
      browse(page);
      return TRUE;
    }
    return FALSE;
  }
  if (message != WM_NOTIFY) return FALSE;
  const auto* header = reinterpret_cast<const NMHDR*>(lparam);
  HWND sheet = GetParent(page);
  LONG_PTR result = 0;
  switch (header->code) {
    case PSN_SETACTIVE: {
      DWORD buttons = info->number == 1 ? PSWIZB_NEXT : PSWIZB_BACK | PSWIZB_NEXT;
      if (info->number == 5) buttons = PSWIZB_BACK | PSWIZB_FINISH;
      PostMessageA(sheet, PSM_SETWIZBUTTONS, 0, buttons);
      break;
    }
    case PSN_WIZNEXT:
    case PSN_APPLY:
      if (!read_back(page, *info)) result = -1;
      break;
    case PSN_WIZFINISH: info->sheet->finished = true; break;
    case PSN_HELP:
      if (help) help->show(page, "inst_ovw", help_context(*info));
      break;
    default: return FALSE;
  }
  SetWindowLongPtrA(page, DWLP_MSGRESULT, result);
  return TRUE;
}

INT_PTR CALLBACK page_proc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  return boundary::Guard("wizard_page_proc", INT_PTR(FALSE),
                         [&] { return page_handle(page, message, wparam, lparam); });
}

}  // namespace

void set_wizard_refusal(refusal_fn fn) { refusal_hook = fn; }

bool netware_client_present() {
  char path[MAX_PATH];
  return SearchPathA(nullptr, "DAYPLN32.DLL", nullptr, MAX_PATH, path, nullptr) > 0;
}

bool run_wizard(HWND owner, wizard_choices& choices) {
  sheet_state sheet{&choices};
  const char* templates[] = {"SETUP1", choices.update ? "SETUP2U" : "SETUP2", "SETUP3", "SETUP4", "SETUP5"};
  char caption[128] = "", title[128] = "";
  LoadStringA(kitset().instance, IDS_SHEET_CAPTION, caption, sizeof caption);
  LoadStringA(kitset().instance, IDS_PAGE_TITLE, title, sizeof title);
  std::vector<page_info> infos;
  infos.reserve(5);
  std::vector<PROPSHEETPAGEA> pages;
  for (int number = 1; number <= 5; ++number) {
    if (number == 4 && !choices.netware_page) continue;
    infos.push_back({&sheet, number});
    PROPSHEETPAGEA page{};
    page.dwSize = sizeof page;
    page.dwFlags = PSP_USETITLE | PSP_HASHELP;
    page.hInstance = kitset().instance;
    page.pszTemplate = templates[number - 1];
    page.pfnDlgProc = page_proc;
    page.pszTitle = title;
    page.lParam = reinterpret_cast<LPARAM>(&infos.back());
    pages.push_back(page);
  }
  if (!choices.netware_page) choices.mode = operating_mode::standalone;
  PROPSHEETHEADERA header{};
  header.dwSize = sizeof header;
  header.dwFlags = PSH_WIZARD | PSH_NOAPPLYNOW | PSH_PROPSHEETPAGE | PSH_HASHELP;
  header.hwndParent = owner;
  header.hInstance = kitset().instance;
  header.pszCaption = caption;
  header.nPages = static_cast<UINT>(pages.size());
  header.ppsp = pages.data();
  INT_PTR result = PropertySheetA(&header);
  return result > 0 && sheet.finished;
}
