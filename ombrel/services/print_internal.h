// What the print dialog's parts share inside this folder.
#pragma once

#include <windows.h>

#include <string>

#undef PrintDlg

namespace PrintDlg {

class TPrintDialogEx;

// The extra page's window procedure, and its refresh after the user chose
// another printer.
INT_PTR CALLBACK MarginsPageProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam);
void RefreshMarginsPage(TPrintDialogEx& dialog);

// A printer's page in millimetres: the test seam's, or measured on a device
// context made with no driver name, else "WINSPOOL". {0, 0} when none.
SIZE MeasurePage(const std::u16string& printer, const DEVMODEW* mode);

}  // namespace PrintDlg
