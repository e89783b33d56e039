// The system's ordinary print dialog over the module's printer object: it
// opens on the printer's current printer and settings and, when the user
// prints, leaves the chosen printer and settings there.
#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/components/component.h"

namespace comp {

enum class TPrintRange { prAllPages, prSelection, prPageNums };

using TPrintDialogOptions = uint32_t;
constexpr TPrintDialogOptions poPrintToFile = 0x1, poPageNums = 0x2, poSelection = 0x4, poWarning = 0x8, poHelp = 0x10,
                              poDisablePrintToFile = 0x20;

class TPrintDialog : public TComponent {
 public:
  explicit TPrintDialog(TComponent* owner) : TComponent(owner) {}
  const wchar_t* ClassName() const override { return L"TPrintDialog"; }

  int Copies = 0;  // 0: the printer's own count
  bool Collate = false;
  bool PrintToFile = false;
  TPrintRange PrintRange = TPrintRange::prAllPages;
  int FromPage = 0, ToPage = 0, MinPage = 0, MaxPage = 0;
  TPrintDialogOptions Options = 0;

  // True when the user chose to print; owner may be null.
  virtual bool Execute(HWND owner);
};

// The device, driver and port names of a DEVNAMES block, and such a block
// made from them (movable, for a print dialog).
struct TDeviceNames {
  std::wstring Device, Driver, Port;
};
TDeviceNames ReadDeviceNames(HGLOBAL block);
HGLOBAL MakeDeviceNames(const TDeviceNames& names);
// A movable copy of a device mode block (its size and extra bytes), or null.
HGLOBAL CopyDevMode(HGLOBAL mode);

}  // namespace comp
