/*
 * Provides a PostScript printer for tests, adding it on first use, and counts the pages in
 * PostScript output. test_printer looks for the printer by name and installs driver and printer if
 * it is absent, under a named mutex shared between processes. default_test_printer builds on that:
 * it makes the printer the user's default for its lifetime and then puts the earlier state back.
 */
#include "host/testing/test_printer.h"

#include <windows.h>
#include <winspool.h>

#include <vector>

namespace {

constexpr wchar_t kPrinter[] = L"Velmora Test Printer";
constexpr wchar_t kDriver[] = L"Wine PostScript Driver";
constexpr wchar_t kDevicesKey[] = L"Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows";

// A minimal PostScript description: A4 (the default) and Letter.
constexpr char kPpd[] =
    "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
    "*LanguageEncoding: ISOLatin1\n*PCFileName: \"GENERIC.PPD\"\n*Manufacturer: \"Velmora\"\n"
    "*Product: \"(Test)\"\n*ModelName: \"Velmora Test\"\n*ShortNickName: \"Velmora Test\"\n"
    "*NickName: \"Velmora Test\"\n*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n*ColorDevice: True\n"
    "*DefaultColorSpace: RGB\n*FileSystem: False\n*Throughput: \"1\"\n*LandscapeOrientation: Plus90\n"
    "*TTRasterizer: Type42\n"
    "*OpenUI *PageSize/Page Size: PickOne\n*OrderDependency: 10 AnySetup *PageSize\n*DefaultPageSize: A4\n"
    "*PageSize A4/A4: \"<</PageSize[595 842]/ImagingBBox null>>setpagedevice\"\n"
    "*PageSize Letter/US Letter: \"<</PageSize[612 792]/ImagingBBox null>>setpagedevice\"\n*CloseUI: *PageSize\n"
    "*OpenUI *PageRegion: PickOne\n*OrderDependency: 10 AnySetup *PageRegion\n*DefaultPageRegion: A4\n"
    "*PageRegion A4/A4: \"<</PageSize[595 842]/ImagingBBox null>>setpagedevice\"\n"
    "*PageRegion Letter/US Letter: \"<</PageSize[612 792]/ImagingBBox null>>setpagedevice\"\n"
    "*CloseUI: *PageRegion\n"
    "*DefaultImageableArea: A4\n*ImageableArea A4/A4: \"0 0 595 842\"\n"
    "*ImageableArea Letter/US Letter: \"0 0 612 792\"\n"
    "*DefaultPaperDimension: A4\n*PaperDimension A4/A4: \"595 842\"\n*PaperDimension Letter/US Letter: \"612 792\"\n";

// Being able to open the printer by name is the test for its presence; the handle is closed at
// once.
bool installed() {
  HANDLE printer = nullptr;
  if (!OpenPrinterW(const_cast<wchar_t*>(kPrinter), &printer, nullptr)) return false;
  ClosePrinter(printer);
  return true;
}

// Works in a fixed order: the description file is written first because the driver entry points to
// it, and the driver is added before the printer, which refers to it by name. A failure at one of
// the checked steps returns false and leaves the earlier steps in place.
bool install() {
  wchar_t folder[MAX_PATH] = L"";
  DWORD size = 0;
  // The size passed is in bytes, not characters, as this call expects.
  if (!GetPrinterDriverDirectoryW(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(folder), sizeof folder, &size))
    return false;
  const std::wstring ppd = std::wstring(folder) + L"\\generic.ppd";
  const std::wstring driver = std::wstring(folder) + L"\\wineps.drv";
  HANDLE file = CreateFileW(ppd.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  // The - 1 leaves out the string's terminating null, which is not part of the description.
  WriteFile(file, kPpd, sizeof kPpd - 1, &written, nullptr);
  CloseHandle(file);
  DRIVER_INFO_3W info{};
  info.cVersion = 3;
  info.pName = const_cast<wchar_t*>(kDriver);
  info.pEnvironment = const_cast<wchar_t*>(L"Windows NT x86");
  info.pDriverPath = const_cast<wchar_t*>(driver.c_str());
  info.pDataFile = const_cast<wchar_t*>(ppd.c_str());
  info.pConfigFile = const_cast<wchar_t*>(driver.c_str());
  // Level 3 tells the call that the buffer holds a DRIVER_INFO_3W; AddPrinterW below takes level 2
  // for PRINTER_INFO_2W in the same way.
  if (!AddPrinterDriverExW(nullptr, 3, reinterpret_cast<BYTE*>(&info), APD_COPY_NEW_FILES | APD_COPY_FROM_DIRECTORY))
    return false;
  PRINTER_INFO_2W printer{};
  printer.pPrinterName = const_cast<wchar_t*>(kPrinter);
  printer.pPortName = const_cast<wchar_t*>(L"FILE:");
  printer.pDriverName = const_cast<wchar_t*>(kDriver);
  printer.pPrintProcessor = const_cast<wchar_t*>(L"WinPrint");
  printer.pDatatype = const_cast<wchar_t*>(L"RAW");
  HANDLE added = AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&printer));
  if (!added) return false;
  ClosePrinter(added);
  return true;
}

}  // namespace

// Returns the printer's name, or an empty string when it is neither present nor installable.
std::wstring test_printer() {
  // Test programs of one run may start together: one adds the printer.
  HANDLE lock = CreateMutexW(nullptr, FALSE, L"kvsuite_test_printer");
  if (lock) WaitForSingleObject(lock, 30000);
  // The lookup is made under the lock, so a process that waited finds the printer the other one
  // added and skips the installation.
  const bool ready = installed() || install();
  if (lock) {
    ReleaseMutex(lock);
    CloseHandle(lock);
  }
  return ready ? kPrinter : L"";
}

// Counts page markers. The colon and space in the pattern keep the total line out: "%%Pages: 2"
// does not match, while "%%Page: 1 1" and "%%Page: 2 2" give 2.
size_t postscript_pages(const std::string& postscript) {
  size_t pages = 0;
  for (size_t at = postscript.find("%%Page: "); at != std::string::npos; at = postscript.find("%%Page: ", at + 1))
    ++pages;
  return pages;
}

default_test_printer::default_test_printer() {
  wchar_t name[MAX_PATH] = L"";
  DWORD size = MAX_PATH;
  // The earlier default is read before it is changed below; before_ stays empty if there was none.
  if (GetDefaultPrinterW(name, &size)) before_ = name;
  // The default is changed only once the printer is known to exist.
  ok_ = !test_printer().empty() && SetDefaultPrinterW(kPrinter);
}

default_test_printer::~default_test_printer() {
  if (!before_.empty()) {
    SetDefaultPrinterW(before_.c_str());
    return;
  }
  // No default printer before: none again.
  HKEY key;
  // The user's default printer is kept in the Device value of this key, so deleting the value
  // clears the choice.
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kDevicesKey, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
    RegDeleteValueW(key, L"Device");
    RegCloseKey(key);
  }
}
