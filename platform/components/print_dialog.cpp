/*
 * Runs the system print dialog and carries settings between it, the dialog component's fields and
 * the shared printer. Execute packs the current printer's names and device mode into global memory
 * blocks, translates the options into flags, and after a confirmed dialog reads all of it back.
 * The helper functions build, copy and read those blocks. Blocks they return belong to the caller,
 * and Execute frees what it does not pass on to the printer.
 */
#include "platform/components/print_dialog.h"

#include <commdlg.h>

#include <cstring>

#include "base/win_handles.h"
#include "platform/components/printers.h"

namespace comp {

// Offsets come from the block itself, so each is checked against the block's size, and the text
// stops at the block's end even without a terminator. A null or too short block gives empty names.
TDeviceNames ReadDeviceNames(HGLOBAL block) {
  GlobalLockScope lock(block);
  const auto* names = lock.as<const DEVNAMES>();
  if (!names || lock.size() < sizeof(DEVNAMES)) return {};
  const auto* base = reinterpret_cast<const wchar_t*>(names);
  const size_t room = lock.size() / sizeof(wchar_t);
  auto text = [&](WORD offset) {
    if (offset >= room) return std::wstring();
    return std::wstring(base + offset, wcsnlen(base + offset, room - offset));
  };
  return {text(names->wDeviceOffset), text(names->wDriverOffset), text(names->wOutputOffset)};
}

HGLOBAL MakeDeviceNames(const TDeviceNames& names) {
  // DEVNAMES counts its offsets in characters from its own start.
  const size_t head = (sizeof(DEVNAMES) + sizeof(wchar_t) - 1) / sizeof(wchar_t);
  // The header's four WORDs fill 4 characters and each name adds its terminator. Driver
  // "winspool", device "Laser" and port "LPT1:" start at 4, 13 and 19, 25 characters in all.
  const size_t chars = head + names.Driver.size() + 1 + names.Device.size() + 1 + names.Port.size() + 1;
  GlobalBlock block(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, chars * sizeof(wchar_t)));
  GlobalLockScope lock(block.get());
  auto* out = lock.as<wchar_t>();
  if (!out) return nullptr;
  auto* header = reinterpret_cast<DEVNAMES*>(out);
  size_t at = head;
  auto put = [&](const std::wstring& s) {
    const WORD offset = static_cast<WORD>(at);
    std::memcpy(out + at, s.c_str(), (s.size() + 1) * sizeof(wchar_t));
    at += s.size() + 1;
    return offset;
  };
  header->wDriverOffset = put(names.Driver);
  header->wDeviceOffset = put(names.Device);
  header->wOutputOffset = put(names.Port);
  header->wDefault = 0;
  return block.release();
}

HGLOBAL CopyDevMode(HGLOBAL mode) {
  GlobalLockScope lock(mode);
  const auto* source = lock.as<const DEVMODEW>();
  if (!source) return nullptr;
  // The driver's private bytes follow the public structure, so both sizes count. The block's real
  // size caps the sum, so the copy cannot read past its end.
  const size_t size = std::min<size_t>(lock.size(), source->dmSize + source->dmDriverExtra);
  GlobalBlock copy(GlobalAlloc(GMEM_MOVEABLE, size));
  GlobalLockScope target(copy.get());
  if (!target.get()) return nullptr;
  std::memcpy(target.get(), source, size);
  return copy.release();
}

bool TPrintDialog::Execute(HWND owner) {
  TPrinter& printer = Printer();
  PRINTDLGW pd{};
  pd.lStructSize = sizeof pd;
  pd.hwndOwner = owner;
  // The dialog works on its own copies and may replace them, so the printer's mode block is never
  // lent out. With no printer chosen both handles stay null and the dialog opens on the default
  // printer.
  if (!printer.PrinterName().empty()) {
    pd.hDevNames = MakeDeviceNames({printer.PrinterName(), printer.DriverName(), printer.PortName()});
    pd.hDevMode = CopyDevMode(printer.DevMode());
  }
  pd.Flags = PD_NOCURRENTPAGE;
  if (PrintRange == TPrintRange::prSelection) pd.Flags |= PD_SELECTION;
  if (PrintRange == TPrintRange::prPageNums) pd.Flags |= PD_PAGENUMS;
  if (Collate) pd.Flags |= PD_COLLATE;
  if (PrintToFile) pd.Flags |= PD_PRINTTOFILE;
  // Several system flags switch a feature off where the option switches it on, hence the
  // negations. Options of 0 disables page numbers and selection, hides the print-to-file box and
  // suppresses the warning.
  if (!(Options & poPageNums)) pd.Flags |= PD_NOPAGENUMS;
  if (!(Options & poSelection)) pd.Flags |= PD_NOSELECTION;
  if (!(Options & poPrintToFile)) pd.Flags |= PD_HIDEPRINTTOFILE;
  if (Options & poDisablePrintToFile) pd.Flags |= PD_DISABLEPRINTTOFILE;
  if (Options & poHelp) pd.Flags |= PD_SHOWHELP;
  if (!(Options & poWarning)) pd.Flags |= PD_NOWARNING;
  pd.nFromPage = static_cast<WORD>(FromPage);
  pd.nToPage = static_cast<WORD>(ToPage);
  pd.nMinPage = static_cast<WORD>(MinPage);
  pd.nMaxPage = static_cast<WORD>(MaxPage);
  pd.nCopies = static_cast<WORD>(Copies > 0 ? Copies : 1);
  const bool printed = PrintDlgW(&pd) != FALSE;
  // After a cancel the fields and the printer keep their former values.
  if (printed) {
    const TDeviceNames names = ReadDeviceNames(pd.hDevNames);
    printer.SetPrinterDevice(names.Device, names.Driver, names.Port, pd.hDevMode);  // the printer takes the mode
    // Cleared because the printer now owns the block; otherwise it would be freed again below.
    pd.hDevMode = nullptr;
    Collate = (pd.Flags & PD_COLLATE) != 0;
    PrintToFile = (pd.Flags & PD_PRINTTOFILE) != 0;
    PrintRange = pd.Flags & PD_SELECTION  ? TPrintRange::prSelection
                 : pd.Flags & PD_PAGENUMS ? TPrintRange::prPageNums
                                          : TPrintRange::prAllPages;
    FromPage = pd.nFromPage;
    ToPage = pd.nToPage;
    Copies = pd.nCopies;
  }
  // Runs after a cancel too, and frees the handles as the dialog left them.
  if (pd.hDevNames) GlobalFree(pd.hDevNames);
  if (pd.hDevMode) GlobalFree(pd.hDevMode);
  return printed;
}

}  // namespace comp
