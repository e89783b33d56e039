// The print dialog's own page: its controls show and change the dialog's
// printer preferences.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/win_handles.h"
#include "boundary/guard.h"
#include "ombrel/services/print_callback.h"
#include "ombrel/services/print_dialog_ex.h"
#include "ombrel/services/print_internal.h"
#include "ombrel/services/print_page_rules.h"
#include "ombrel/services/str_numbers.h"
#include "ombrel/services/win_text.h"

namespace PrintDlg {

// Control ids of resource 100.
enum : int {
  idOrientationGroup = 200,
  idPortrait = 210,
  idLandscape = 220,
  idMarginsGroup = 300,
  idHMarginsLabel = 310,
  idHMargins = 311,
  idHMarginsUpDown = 312,
  idVMarginsLabel = 320,
  idVMargins = 321,
  idVMarginsUpDown = 322,
  idFontGroup = 400,
  idFontNameLabel = 410,
  idFontName = 411,
  idFontSizeLabel = 420,
  idFontSize = 421,
  idHeadFootGroup = 500,
  idPrintHeader = 510,
  idPrintFooter = 520,
  idCustomOption = 600,
};

namespace {

void (*g_beep)(UINT) = nullptr;

void Beep() {
  if (g_beep) g_beep(MB_OK);
  else MessageBeep(MB_OK);
}

void SetText(HWND page, int id, const std::u16string& text) { SetDlgItemTextW(page, id, StrTools::W(text)); }

std::u16string ItemText(HWND list, LRESULT index) {
  if (index < 0) return {};
  const LRESULT length = SendMessageW(list, CB_GETLBTEXTLEN, index, 0);
  if (length <= 0) return {};
  std::vector<wchar_t> text(static_cast<size_t>(length) + 1);
  SendMessageW(list, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  return StrTools::U(text.data());
}

std::u16string SelectedText(HWND list) { return ItemText(list, SendMessageW(list, CB_GETCURSEL, 0, 0)); }

// The margin edit's previous window procedure, under the edit's handle.
std::u16string PropertyName(HWND edit) {
  return StrTools::HexText(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(edit)), 8);
}

// Up and Down step a margin within its up-down control's range; at either
// end the key beeps.
LRESULT CALLBACK MarginEditProc(HWND edit, UINT message, WPARAM wparam, LPARAM lparam) {
  const std::u16string name = PropertyName(edit);
  auto previous = reinterpret_cast<WNDPROC>(GetPropW(edit, StrTools::W(name)));
  if (!previous) return DefWindowProcW(edit, message, wparam, lparam);
  return boundary::Guard("margin edit", LRESULT(0), [&]() -> LRESULT {
    if (message == WM_KEYDOWN && (wparam == VK_UP || wparam == VK_DOWN)) {
      HWND page = GetParent(edit);
      const int id = GetDlgCtrlID(edit);
      int low = 0, high = 0;
      SendDlgItemMessageW(page, id + 1, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low),
                          reinterpret_cast<LPARAM>(&high));
      const int value = static_cast<int>(GetDlgItemInt(page, id, nullptr, FALSE));
      const int next = wparam == VK_UP ? value + 1 : value - 1;
      if (next < 0 || next > high) Beep();
      else SetDlgItemInt(page, id, static_cast<UINT>(next), FALSE);
      return 0;
    }
    if (message == WM_DESTROY) {
      RemovePropW(edit, StrTools::W(name));
      SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    }
    return CallWindowProcW(previous, edit, message, wparam, lparam);
  });
}

void SubclassMarginEdit(HWND edit) {
  const std::u16string name = PropertyName(edit);
  if (!edit || GetPropW(edit, StrTools::W(name))) return;
  auto previous =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MarginEditProc)));
  SetPropW(edit, StrTools::W(name), reinterpret_cast<HANDLE>(previous));
}

int CALLBACK AddFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM list) {
  return boundary::Guard("font faces", 0, [&] {
    HWND combo = reinterpret_cast<HWND>(list);
    if (SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(font->lfFaceName)) ==
        CB_ERR)
      SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(font->lfFaceName));
    return 1;
  });
}

struct TSizeCollector {
  std::vector<int32_t> sizes;
  int pixels_per_inch;
};

int CALLBACK AddSizes(const LOGFONTW*, const TEXTMETRICW* metrics, DWORD type, LPARAM data) {
  return boundary::Guard("font sizes", 0, [&] {
    auto& collector = *reinterpret_cast<TSizeCollector*>(data);
    auto add = [&](int32_t size) {
      if (std::find(collector.sizes.begin(), collector.sizes.end(), size) == collector.sizes.end())
        collector.sizes.push_back(size);
    };
    if (type & RASTER_FONTTYPE) {
      add(RasterFontPoints(metrics->tmHeight, metrics->tmInternalLeading, collector.pixels_per_inch));
      return 1;
    }
    for (int32_t size : ScalableFontSizes()) add(size);
    return 0;  // one scalable font lists them all
  });
}

// Eight items open below the list.
void SetDropHeight(HWND combo) {
  RECT r{};
  GetWindowRect(combo, &r);
  const int item = static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0));
  SetWindowPos(combo, nullptr, 0, 0, r.right - r.left, item * 8 + (r.bottom - r.top) + 2,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void SetBeepSeam(void (*beep)(UINT type)) { g_beep = beep; }

class TMarginsPage {
 public:
  static void SetUp(TPrintDialogEx& dialog, HWND page) {
    dialog.margins_sheet_ = page;
    dialog.page_made_window_ = true;
    TUpdating updating(dialog);
    const TPrefsCaptions& captions = dialog.PrinterData.PrefsCaptions;
    const TPrinterPrefs& prefs = dialog.PrinterData.PrinterPrefs;
    SetText(page, idOrientationGroup, captions.OrientationGroup);
    SetText(page, idPortrait, captions.PagePortrait);
    SetText(page, idLandscape, captions.PageLandscape);
    ShowOrientation(page, prefs.Orientation);
    Refresh(dialog);
    if (captions.HeadFootGroup.empty()) {
      for (int id : {idHeadFootGroup, idPrintHeader, idPrintFooter}) ShowWindow(GetDlgItem(page, id), SW_HIDE);
    } else {
      SetText(page, idHeadFootGroup, captions.HeadFootGroup);
      SetBox(page, idPrintHeader, captions.PrintHeader, prefs.MarginOptions & moPrintHeader);
      SetBox(page, idPrintFooter, captions.PrintFooter, prefs.MarginOptions & moPrintFooter);
    }
    if (captions.CustomOption.empty()) ShowWindow(GetDlgItem(page, idCustomOption), SW_HIDE);
    else SetBox(page, idCustomOption, captions.CustomOption, prefs.CustomOption);
  }

  // At set-up and after a change of printer.
  static void Refresh(TPrintDialogEx& dialog) {
    HWND page = dialog.margins_sheet_;
    if (!page) return;
    TUpdating updating(dialog);
    const TPrefsCaptions& captions = dialog.PrinterData.PrefsCaptions;
    const TPrinterPrefs& prefs = dialog.PrinterData.PrinterPrefs;
    const SIZE size = dialog.Callback().PageSize();
    SetText(page, idHMarginsLabel, captions.HMargins);
    SetText(page, idVMarginsLabel, captions.VMargins);
    SetDlgItemInt(page, idHMargins, static_cast<UINT>(std::max<LONG>(prefs.Margins.left, 0)), FALSE);
    SetDlgItemInt(page, idVMargins, static_cast<UINT>(std::max<LONG>(prefs.Margins.top, 0)), FALSE);
    SendDlgItemMessageW(page, idHMarginsUpDown, UDM_SETRANGE32, 0, MarginMaximum(size.cx));
    SendDlgItemMessageW(page, idVMarginsUpDown, UDM_SETRANGE32, 0, MarginMaximum(size.cy));
    SubclassMarginEdit(GetDlgItem(page, idHMargins));
    SubclassMarginEdit(GetDlgItem(page, idVMargins));
    SetText(page, idFontNameLabel, captions.FontName);
    SetText(page, idFontSizeLabel, captions.FontSize);
    FillFaces(page, prefs.PrinterFontName);
    FillSizes(page, prefs.PrinterFontSize);
    SetDropHeight(GetDlgItem(page, idFontName));
    SetDropHeight(GetDlgItem(page, idFontSize));
  }

  static void Command(TPrintDialogEx& dialog, HWND page, int id, int code) {
    if (dialog.page_updating_) return;
    HWND control = GetDlgItem(page, id);
    if (!control || !(GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE)) return;  // hidden by the page
    TPrinterPrefs& prefs = dialog.PrinterData.PrinterPrefs;
    auto checked = [&](int box) { return IsDlgButtonChecked(page, box) == BST_CHECKED; };
    switch (id) {
      case idPortrait:
      case idLandscape:
        if (code != BN_CLICKED) return;
        prefs.Orientation = checked(idLandscape) ? TPrinterOrientation::poLandscape : TPrinterOrientation::poPortrait;
        break;
      case idHMargins:
      case idVMargins: {
        if (code != EN_CHANGE) return;
        const LONG value = static_cast<LONG>(GetDlgItemInt(page, id, nullptr, FALSE));
        if (id == idHMargins) prefs.Margins.left = prefs.Margins.right = value;
        else prefs.Margins.top = prefs.Margins.bottom = value;
        break;
      }
      case idFontName: {
        if (code != CBN_SELCHANGE) return;
        prefs.PrinterFontName = SelectedText(control).substr(0, kFontNameLength);
        // A new face keeps the size shown before where it can.
        const int32_t shown = StrTools::StrToIntDefEx(SelectedText(GetDlgItem(page, idFontSize)), 0);
        TUpdating updating(dialog);
        FillSizes(page, shown);
        break;
      }
      case idFontSize:
        if (code != CBN_SELCHANGE) return;
        prefs.PrinterFontSize = StrTools::StrToIntDefEx(SelectedText(control), 0);
        break;
      case idPrintHeader:
      case idPrintFooter:
        if (code != BN_CLICKED) return;
        prefs.MarginOptions =
            (checked(idPrintHeader) ? moPrintHeader : 0) | (checked(idPrintFooter) ? moPrintFooter : 0);
        break;
      case idCustomOption:
        if (code != BN_CLICKED) return;
        prefs.CustomOption = checked(idCustomOption);
        break;
      default: return;
    }
    // The sheet's own Apply button, whichever button that is.
    PropSheet_Changed(GetParent(page), page);
  }

  // The system's pages may have turned the paper.
  static void FollowDevMode(TPrintDialogEx& dialog, HWND page) {
    const DEVMODEW mode = dialog.Callback().CurrentDevMode();
    TPrinterPrefs& prefs = dialog.PrinterData.PrinterPrefs;
    if (mode.dmOrientation == DMORIENT_PORTRAIT) prefs.Orientation = TPrinterOrientation::poPortrait;
    else if (mode.dmOrientation == DMORIENT_LANDSCAPE) prefs.Orientation = TPrinterOrientation::poLandscape;
    TUpdating updating(dialog);
    ShowOrientation(page, prefs.Orientation);
  }

  static void Destroyed(TPrintDialogEx& dialog) { dialog.margins_sheet_ = nullptr; }

 private:
  // Changes the page makes itself are no user's changes.
  class TUpdating {
   public:
    explicit TUpdating(TPrintDialogEx& dialog) : dialog_(dialog), was_(dialog.page_updating_) {
      dialog.page_updating_ = true;
    }
    ~TUpdating() { dialog_.page_updating_ = was_; }
    TUpdating(const TUpdating&) = delete;
    TUpdating& operator=(const TUpdating&) = delete;

   private:
    TPrintDialogEx& dialog_;
    bool was_;
  };

  static void ShowOrientation(HWND page, TPrinterOrientation orientation) {
    CheckRadioButton(page, idPortrait, idLandscape,
                     orientation == TPrinterOrientation::poLandscape ? idLandscape : idPortrait);
  }

  static void SetBox(HWND page, int id, const std::u16string& text, bool on) {
    if (text.empty()) return;
    SetText(page, id, text);
    CheckDlgButton(page, id, on ? BST_CHECKED : BST_UNCHECKED);
  }

  static void FillFaces(HWND page, const std::u16string& wanted) {
    HWND list = GetDlgItem(page, idFontName);
    SendMessageW(list, CB_RESETCONTENT, 0, 0);
    LOGFONTW all{};
    all.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesExW(ScreenDC(), &all, AddFace, reinterpret_cast<LPARAM>(list), 0);
    LRESULT index = CB_ERR;
    if (!wanted.empty())
      index = SendMessageW(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(StrTools::W(wanted)));
    if (index == CB_ERR) {
      LOGFONTW stock{};
      GetObjectW(GetStockObject(ANSI_VAR_FONT), sizeof stock, &stock);
      index =
          SendMessageW(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(stock.lfFaceName));
    }
    SendMessageW(list, CB_SETCURSEL, index == CB_ERR ? static_cast<WPARAM>(-1) : static_cast<WPARAM>(index), 0);
  }

  static void FillSizes(HWND page, int32_t wanted) {
    HWND list = GetDlgItem(page, idFontSize);
    SendMessageW(list, CB_RESETCONTENT, 0, 0);
    const std::u16string face = SelectedText(GetDlgItem(page, idFontName));
    if (face.empty()) return;
    ScreenDC screen;
    TSizeCollector collector{{}, GetDeviceCaps(screen, LOGPIXELSY)};
    LOGFONTW font{};
    font.lfCharSet = DEFAULT_CHARSET;
    face.copy(reinterpret_cast<char16_t*>(font.lfFaceName), LF_FACESIZE - 1);
    EnumFontFamiliesExW(screen, &font, AddSizes, reinterpret_cast<LPARAM>(&collector), 0);
    for (int32_t size : collector.sizes)
      SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(StrTools::W(StrTools::DecimalText(size))));
    const int index = SizeToSelect(collector.sizes, wanted);
    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
};

INT_PTR CALLBACK MarginsPageProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  return boundary::Guard("print dialog page", INT_PTR(FALSE), [&]() -> INT_PTR {
    if (message == WM_INITDIALOG) {
      const auto* sheet_page = reinterpret_cast<const PROPSHEETPAGEW*>(lparam);
      auto* dialog = reinterpret_cast<TPrintDialogEx*>(sheet_page->lParam);
      SetWindowLongPtrW(page, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(dialog));
      if (dialog) TMarginsPage::SetUp(*dialog, page);
      return TRUE;
    }
    auto* dialog = reinterpret_cast<TPrintDialogEx*>(GetWindowLongPtrW(page, GWLP_USERDATA));
    if (!dialog) return FALSE;
    switch (message) {
      case WM_COMMAND: TMarginsPage::Command(*dialog, page, LOWORD(wparam), HIWORD(wparam)); return FALSE;
      case WM_NOTIFY:
        if (reinterpret_cast<const NMHDR*>(lparam)->code == static_cast<UINT>(PSN_SETACTIVE)) {
          TMarginsPage::FollowDevMode(*dialog, page);
          SetWindowLongPtrW(page, DWLP_MSGRESULT, 0);
          return TRUE;
        }
        return FALSE;
      case WM_DESTROY:
        TMarginsPage::Destroyed(*dialog);
        SetWindowLongPtrW(page, GWLP_USERDATA, 0);
        return FALSE;
      default: return FALSE;
    }
  });
}

void RefreshMarginsPage(TPrintDialogEx& dialog) { TMarginsPage::Refresh(dialog); }

}  // namespace PrintDlg
