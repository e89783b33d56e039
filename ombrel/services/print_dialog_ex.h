// The system's property-sheet print dialog with a page of Ombrel's own
// (orientation, margins, printer font, header and footer, one free
// option), over the ordinary print dialog where the system lacks it.
#pragma once

#include <windows.h>
#include <objbase.h>  // before commdlg.h, for the dialog's COM interfaces
#include <commdlg.h>
#include <prsht.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/components/graphic.h"
#include "platform/components/print_dialog.h"
#include "platform/components/printers.h"

// The system's name of the ordinary dialog is a macro; this unit has the name.
#undef PrintDlg

namespace PrintDlg {

using comp::TPrinterOrientation;
using comp::TPrintRange;

// Styles of the header and footer font.
constexpr uint32_t fsBold = 0x1, fsItalic = 0x2, fsUnderline = 0x4, fsStrikeOut = 0x8;
// What the margins hold.
constexpr uint32_t moPrintHeader = 0x1, moPrintFooter = 0x2;

constexpr size_t kPrinterNameLength = 260;
constexpr size_t kFontNameLength = 32;

// The preferences the dialog shows and changes.
struct TPrinterPrefs {
  BOOL Initialized = FALSE;
  BOOL ApplySettings = FALSE;  // set when the user printed or applied
  std::u16string Printer;      // at most kPrinterNameLength characters
  int32_t Copies = 1;
  BOOL Collate = FALSE;
  BOOL CustomOption = FALSE;
  uint32_t MarginFontStyles = 0;
  uint32_t MarginOptions = 0;
  RECT Margins{};  // millimetres
  TPrinterOrientation Orientation = TPrinterOrientation::poPortrait;
  std::u16string PrinterFontName;  // at most kFontNameLength characters
  int32_t PrinterFontSize = 0;     // points
  TPrintRange PrintRange = TPrintRange::prAllPages;
};

// The texts of the extra page. An empty HeadFootGroup hides the header and
// footer boxes, an empty CustomOption the free option; an empty box text
// leaves that box as it is.
struct TPrefsCaptions {
  std::u16string PropsSheet, OrientationGroup, PagePortrait, PageLandscape, MarginsGroup, HMargins, VMargins, FontGroup,
      FontName, FontSize, HeadFootGroup, PrintHeader, PrintFooter, CustomOption;
};

struct TPrinterData {
  HWND OwnerWindow = nullptr;
  std::u16string PrintJobName;
  TPrefsCaptions PrefsCaptions;
  TPrinterPrefs PrinterPrefs;
};

struct TBitmapPrinterData {
  TPrinterData PD;
  comp::TBitmap* Bitmap = nullptr;
};

class TPDCallback;

class TPrintDialogEx : public comp::TPrintDialog {
 public:
  explicit TPrintDialogEx(comp::TComponent* owner);
  ~TPrintDialogEx() override;
  const wchar_t* ClassName() const override { return L"TPrintDialogEx"; }

  // True when the user chose to print; owner: PrinterData.OwnerWindow.
  bool Execute(HWND owner) override;
  bool Execute() { return Execute(PrinterData.OwnerWindow); }

  TPrinterData PrinterData;
  // The extra page's window while it exists.
  HWND MarginsSheet() const { return margins_sheet_; }
  // The object the system dialog calls back and hands its services to.
  TPDCallback& Callback() const { return *callback_; }
  // A new extra page (resource 100 of this module); the caller or the
  // property sheet it joins owns it.
  HPROPSHEETPAGE CreateMarginsPage();

 private:
  friend class TMarginsPage;
  bool ExecuteEx(HWND owner);
  void CopyBack();

  HWND margins_sheet_ = nullptr;
  bool page_made_window_ = false;
  bool page_updating_ = false;
  std::wstring page_title_;
  std::unique_ptr<TPDCallback> callback_;
  HRESULT(WINAPI* print_dlg_ex_)(LPPRINTDLGEXW) = nullptr;
};

// Prints a picture: the dialog over data.PD, centred (and the dialogs it
// opens centred) over data.PD.OwnerWindow; the preferences go back into
// data.PD when the user printed or applied. True when the user printed.
bool PrintBitmapDialog(TBitmapPrinterData& data);

// Test seams. The dialog's entry (nullptr: PrintDlgExW of the loaded
// comdlg32), asked when a dialog is made; an entry that gives nullptr
// stands for a system without it.
using TPrintDlgExEntry = HRESULT(WINAPI*)(LPPRINTDLGEXW);
using TPrintDlgExLookup = TPrintDlgExEntry (*)();
void SetPrintDlgExLookup(TPrintDlgExLookup lookup);
// The beep of a margin key at its limit (nullptr: MessageBeep).
void SetBeepSeam(void (*beep)(UINT type));
// A printer's page in millimetres (nullptr: measured on its device context).
void SetPageSizeQuery(SIZE (*query)(const std::u16string& printer));

}  // namespace PrintDlg
