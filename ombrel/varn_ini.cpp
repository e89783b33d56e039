/*
 * Holds the options and the work that depends on them: choice of renderer, cache folder, toolbar
 * button, link handling and domain look-ups. Initialize loads the options in layers and then
 * creates or refreshes the lists that use them. GetCachePath settles the cache folder and records
 * it with its user in FCacheFolder and FCacheUser, and the wiping code checks both before it
 * deletes. Changes from the options dialog or a switch end in SaveOptions, which copies the
 * members into the value list and writes the user's file.
 */
#include "ombrel/varn_ini.h"

#include <shlobj.h>

#include <vector>

#include "boundary/guard.h"
#include "ombrel/icon_tools.h"
#include "ombrel/services/browser_info.h"
#include "ombrel/services/file_tools.h"
#include "ombrel/services/kv_tools.h"
#include "ombrel/services/module_entry.h"
#include "ombrel/services/os_version.h"
#include "ombrel/services/str_platform.h"
#include "ombrel/services/str_search.h"
#include "ombrel/services/tidy_tools.h"
#include "ombrel/services/url_routines.h"
#include "ombrel/services/win_text.h"
#include "ombrel/services/winsock_entries.h"
#include "ombrel/services/winsock_lookup.h"
#include "ombrel/services/winsock_tools.h"
#include "ombrel/settings_rules.h"

namespace Ombrel {

namespace {

using FileTools::ExcludeBackslash;
using FileTools::IncludeBackslash;
using StrTools::W;

std::u16string ThisModuleFile() {
  HMODULE module = nullptr;
  // The address of a function in this module finds the module's own handle, not that of the
  // program. The reference count is left alone, so there is nothing to free.
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&ThisModuleFile), &module);
  wchar_t path[MAX_PATH] = {};
  DWORD n = GetModuleFileNameW(module, path, MAX_PATH);
  return StrTools::U(path, n);
}

std::u16string ProcessFile() {
  wchar_t path[MAX_PATH] = {};
  DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  return StrTools::U(path, n);
}

// Keeps the trailing separator, so a file name can be appended directly. Without a separator, npos
// + 1 wraps to 0: the folder is empty, and NameOf returns the whole text.
std::u16string FolderOf(const std::u16string& file) { return file.substr(0, file.find_last_of(u"\\/") + 1); }
std::u16string NameOf(const std::u16string& file) { return file.substr(file.find_last_of(u"\\/") + 1); }

bool IsWritableFolder(const std::u16string& folder) {
  return !folder.empty() && FileTools::DirExists(folder) && FileTools::IsFileWritable(ExcludeBackslash(folder));
}

// Creates folder level by level; true when it exists afterwards.
bool ForceFolders(const std::u16string& folder) {
  std::u16string path = ExcludeBackslash(folder);
  if (path.empty()) return false;
  if (FileTools::DirExists(path)) return true;
  // Starting at 3 skips the root: for "C:\a\b" the first backslash found is at 4, so "C:\a" is
  // created, and the call after the loop creates "C:\a\b". Results are ignored since existing
  // levels fail too; the last test decides.
  for (size_t at = path.find(u'\\', 3); at != std::u16string::npos; at = path.find(u'\\', at + 1))
    CreateDirectoryW(W(path.substr(0, at)), nullptr);
  CreateDirectoryW(W(path), nullptr);
  return FileTools::DirExists(path);
}

// The long form, for comparing paths that may be short.
std::u16string LongPath(const std::u16string& path) {
  // The first call asks for the room needed, terminator included. A path that does not exist gives
  // 0 and comes back unchanged, as it does when the second call no longer fits.
  DWORD room = GetLongPathNameW(W(path), nullptr, 0);
  if (room == 0) return path;
  std::vector<wchar_t> buffer(room);
  DWORD n = GetLongPathNameW(W(path), buffer.data(), room);
  return n == 0 || n >= room ? path : StrTools::U(buffer.data(), n);
}

bool SamePath(const std::u16string& a, const std::u16string& b) {
  // Long form, closing backslash and upper case level out the differences: "C:\Data\Cache" and
  // "c:\data\cache\" are the same folder.
  return StrTools::UpperText(IncludeBackslash(LongPath(a))) == StrTools::UpperText(IncludeBackslash(LongPath(b)));
}

uint32_t Packed(const FILETIME& time) {
  WORD date = 0, clock = 0;
  if (!FileTimeToDosDateTime(&time, &date, &clock)) return 0;
  // Date in the high word and time in the low one, so a later moment is a larger number, in steps
  // of two seconds. 0 stands for a time that the DOS format cannot hold, such as an unset one.
  return static_cast<uint32_t>(date) << 16 | clock;
}

std::u16string Extension(const std::u16string& name) {
  size_t dot = name.rfind(u'.');
  // The dot belongs to the result and the last one counts: "a.b.htm" gives ".htm", and "a" gives
  // an empty text.
  return dot == std::u16string::npos ? u"" : name.substr(dot);
}

std::string ToUtf8(const std::u16string& text) {
  // The first call measures and the second converts. The length is passed explicitly, so no
  // terminator is counted; an empty text gives 0 and skips the second call.
  int n = WideCharToMultiByte(CP_UTF8, 0, W(text), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
  if (n > 0) WideCharToMultiByte(CP_UTF8, 0, W(text), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

// A file that lies in folder itself: no reparse point, and its final path
// is folder + name (a link the system does not mark, as under Wine, opens
// its target, which lies elsewhere).
bool IsPlainFileIn(const std::u16string& folder, const std::u16string& name) {
  HANDLE file =
      CreateFileW(W(folder + name), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info{};
  wchar_t final_path[MAX_PATH * 2] = {};
  bool plain = GetFileInformationByHandle(file, &info) &&
               !(info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));
  // Bound by name: systems before it have no links but marked ones.
  using TFinalPath = DWORD(WINAPI*)(HANDLE, LPWSTR, DWORD, DWORD);
  static const auto final_path_of =
      StrTools::ModuleEntry<TFinalPath>(GetModuleHandleW(L"kernel32.dll"), "GetFinalPathNameByHandleW");
  if (plain && !final_path_of) {
    CloseHandle(file);
    return true;
  }
  DWORD n = plain ? final_path_of(file, final_path, MAX_PATH * 2, FILE_NAME_NORMALIZED) : 0;
  CloseHandle(file);
  // A result as long as the buffer or longer means that the path did not fit; what cannot be
  // confirmed counts as not plain.
  if (!plain || n == 0 || n >= MAX_PATH * 2) return false;
  std::u16string resolved = StrTools::U(final_path, n);
  // The normalised path carries a "\\?\" prefix: "\\?\C:\Cache\x" becomes "C:\Cache\x", the form
  // that folder + name has.
  if (resolved.compare(0, 4, u"\\\\?\\") == 0) resolved = resolved.substr(4);
  // The system's answer is in long form, so a folder given by its short name has to be expanded
  // before comparing.
  return StrTools::UpperText(resolved) == StrTools::UpperText(LongPath(IncludeBackslash(folder)) + name);
}

// Every entry of folder but "." and "..".
template <class F>
void ForEachEntry(const std::u16string& folder, F&& each) {
  WIN32_FIND_DATAW found;
  HANDLE find = FindFirstFileW(W(IncludeBackslash(folder) + u"*"), &found);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    std::u16string name = StrTools::U(found.cFileName);
    // Folders and links are passed on too; callers that want files have to look at the attributes
    // themselves.
    if (name != u"." && name != u"..") each(name, found);
  } while (FindNextFileW(find, &found));
  FindClose(find);
}

}  // namespace

TSettingsSystem TSettingsSystem::Real() {
  TSettingsSystem system;
  // ReaderCount is not set here; SwitchVarn tests for it and otherwise asks the form API for its
  // MDI readers.
  system.BrowserMajorVersion = &BrowserInfo::GetBrowserMajorVersion;
  system.OsVersionAtLeast = &StrTools::IsOsVersionAtLeast;
  system.ModuleFile = &ThisModuleFile;
  system.SpecialFolder = &FileTools::GetSpecialFolder;
  system.TempDir = &FileTools::GetTempDir;
  system.ProgramFile = &ProcessFile;
  system.NowUtc = [] {
    SYSTEMTIME now;
    GetSystemTime(&now);
    return now;
  };
  system.ProcessMessages = [] {
    MSG message;
    // Handles what is already queued and returns as soon as the queue is empty, without waiting
    // for more.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  };
  return system;
}

TVarnIni::TVarnIni(TSettingsSystem system, TSettingsDialogs* dialogs)
    : FSystem(std::move(system)), FDialogs(dialogs), FKVFormApi(std::make_unique<KVTools::TKVFormApi>()) {
  FVarnLibrary = VarnLibraryPath();
  // Holds until ReadOptions replaces it with the stored option. The library stays bound in
  // FVarnApi whatever that option says.
  FUseVarnHtml.Value = LoadVarnLibrary(FVarnLibrary, FVarnApi) != 0;
}

TVarnIni::~TVarnIni() {
  boundary::GuardVoid("TVarnIni", [&] {
    // No file work while the process is exiting, nor before a cache folder has been settled. The
    // last argument takes full effect at a Cache-Days of 0; otherwise files go by age.
    if (!ProcessExiting && !FCacheFolder.empty()) WipeFileCache(FCacheFolder, FCacheDays.Value, true);
  });
}

// Empty until LoadOptions has built FVarnHelp, so callers need no test of their own.
std::u16string TVarnIni::HelpText(const char16_t* name) const { return FVarnHelp ? FVarnHelp->Text(name) : u""; }

bool TVarnIni::Initialize() {
  // A call that finds 0 here just sets -1 and returns false; a call that finds -1 goes on to the
  // set-up.
  if (FInit == 0) {
    FInit = -1;
    return false;
  }
  FileTools::TFileVersionInfo info;
  info.QueryFile = FSystem.ModuleFile();
  info.QueryParameters = {FileTools::TFVIParameter::fviLegalCopyright, FileTools::TFVIParameter::fviFileVersion,
                          FileTools::TFVIParameter::fviProductName, FileTools::TFVIParameter::fviInternalName};
  FileTools::GetFileVersionInfo(info);
  FLegalCopyright = info.LegalCopyright;
  FVarnFileVersion = info.FileVersion;
  FVarnProductName = info.ProductName;
  FVarnModuleName = info.InternalName;
  FKVFormApi->DialogOwner = FKVFormApi->FrameHandle();
  FKVFormApi->DialogCaption = FVarnModuleName + u" " + FVarnFileVersion;
  FKVFormApi->SmallIconName = u"Ombrel";
  FKVFormApi->StandardColors = TRUE;
  FKVFormApi->OnLinkClick = [this](const std::u16string& url) { return OnLinkClick(url); };
  // Needs the module name read above for the help texts, and everything below needs the options it
  // loads.
  LoadOptions();
  // The lists live as long as the object, so what they learnt stays.
  if (!FWebBrowsers) FWebBrowsers = std::make_unique<TWebBrowsers>(BrowsersKey);
  // A negative setting would turn into a huge unsigned wait: -5 would become 4294967291. It counts
  // as 0 instead.
  uint32_t timeout = static_cast<uint32_t>(FTimeoutSeconds.Value > 0 ? FTimeoutSeconds.Value : 0);
  // One test covers the whole group, as these lists are created together. A later run passes the
  // new settings to the existing lists and keeps their contents.
  if (!FTldList) {
    FTldList = std::make_unique<UrlLists::TTldList>(timeout);
    FFileList = std::make_unique<UrlLists::TFileList>(timeout);
    FLocalIps = std::make_unique<UrlLists::TLocalIps>(FLocalIPAddresses.Value);
    FDomainList = std::make_unique<UrlLists::TDomainList>(FKVFormApi->BaseDir() + u"VarnTlds.txt");
    // Takes raw pointers to the domain and top-level-domain lists, so both must exist before this
    // line.
    FMisleading =
        std::make_unique<UrlLists::TMisleading>(FDomainList.get(), FTldList.get(), &UrlLists::WinSockResolver());
    FBlacklisted = std::make_unique<UrlLists::TBlacklisted>(FDomainList.get(), &UrlLists::WinSockResolver());
    FBlockImagesList = std::make_unique<UrlLists::TSortedList>();
    FTldList->OnTldCheck = [this](const std::u16string& tld, uint32_t seconds, std::u16string& error) {
      return WhoisTldCheck(tld, seconds, error);
    };
  } else {
    FTldList->FTimeout = timeout;
    FFileList->FTimeout = timeout;
    FLocalIps->SetCommaText(FLocalIPAddresses.Value);
  }
  AddToolbarButton();
  return true;
}

void TVarnIni::AddToolbarButton() {
  if (FButtonAsked) return;
  // Set before the attempt, so a missing cache folder or a refused button is not tried again at
  // the next Initialize.
  FButtonAsked = true;
  const std::u16string cache = GetCachePath();
  if (cache.empty() || FVarnModuleName.empty()) return;
  const std::u16string bitmap = cache + FVarnModuleName + u".bmp";
  const wchar_t* resource = FKVFormApi->VerInt() < 4521 ? L"OMBREL-S" : L"OMBREL-L";
  if (!IconTools::SaveBitmapResource(resource, W(bitmap)) || !FileTools::FileExistsEx(bitmap)) return;
  constexpr uint32_t kShowMenu = 1024;
  // The path is kept on success because WipeFileCache and a move of the cache look for the bitmap
  // by its name.
  if (FKVFormApi->AddToolbarButton(bitmap, FVarnModuleName + u" " + FVarnFileVersion, WM_COMMAND, kShowMenu, kShowMenu))
    FToolBarButton = bitmap;
  else DeleteFileW(W(bitmap));  // a refused button leaves no file behind
}

void TVarnIni::NameFiles() {
  FIniFile.clear();
  std::u16string new_mail = FKVFormApi->NewMailDir();
  // "\" is the client's answer for no folder: no options file at the drive's root.
  if (new_mail.size() > 1) {
    FIniFile = new_mail + u"Ombrel.ini";
    // First use: the options of an existing VarnHtml.ini are taken over. The first folder that has
    // one wins, in the order new mail, mailbox, program. Once Ombrel.ini exists, the older file is
    // no longer looked at.
    if (!FileTools::FileExistsEx(FIniFile))
      for (const std::u16string& folder : {new_mail, FKVFormApi->MailBoxDir(), FKVFormApi->BaseDir()}) {
        if (folder.size() <= 1 || !FileTools::FileExistsEx(folder + u"VarnHtml.ini")) continue;
        FileTools::CopyFileTo(folder + u"VarnHtml.ini", FIniFile, true);
        break;
      }
  }
  std::u16string common = FSystem.SpecialFolder(CSIDL_COMMON_APPDATA);
  // An empty common folder leaves the name empty, and LoadOptions then skips this layer instead of
  // opening a relative path.
  FLocalIni = common.empty() ? u"" : IncludeBackslash(common) + u"Velmora Mail\\Ombrel.ini";
  FAdminIni = FolderOf(FSystem.ModuleFile()) + u"Ombrel.ini";
}

void TVarnIni::LoadOptions() {
  try {
    NameFiles();
    // The order sets the precedence: the user file comes first because loading clears the list,
    // and each override replaces what is there, so the administrator's file beats the local one.
    // ReadOptions must follow all three.
    if (!FIniFile.empty()) LoadFromFile(FIniFile);
    if (!FLocalIni.empty()) OverrideValues(FLocalIni, ovrLocal);
    OverrideValues(FAdminIni, ovrAdmin);
    ReadOptions();
  } catch (...) {
    // After an exception the options not yet read keep their earlier values, and the steps below
    // still run, so the help texts exist in any case.
    boundary::ReportCurrentException("LoadOptions");
  }
  // Comes after ReadOptions, which would otherwise put the stored choice back. The override flag
  // stays as read.
  if (FSystem.BrowserMajorVersion() < 6) FUseVarnHtml.Value = true;
  // The flag is taken from MinWinVersion: when an override file fixed that version, the forced
  // renderer counts as fixed too and SaveOptions does not write it to the user's file.
  if (!FSystem.OsVersionAtLeast(FMinWinVersion.Value)) FUseVarnHtml = {FMinWinVersion.OverrideFlag, true};
  if (FLoadWinSock.Value) FKVFormApi->LoadWinSock();
  std::u16string module_file = FSystem.ModuleFile();
  std::u16string module_name = FVarnModuleName;
  // Without version information the name comes from the file: "C:\Mail\Ombrel.dll" gives "Ombrel".
  if (module_name.empty()) module_name = NameOf(module_file).substr(0, NameOf(module_file).rfind(u'.'));
  FVarnHelp =
      std::make_unique<TVarnHelp>(FolderOf(module_file), module_name, FKVFormApi->LanguageCode(), FKVFormApi.get());
}

void TVarnIni::ReadClearType() {
  // Read from the browser's settings, not from the options file, so no override applies. From
  // version 9 on the setting has the opposite sense: software rendering on means ClearType off.
  FClearType = {ovrNone, FSystem.BrowserMajorVersion() >= 9 ? !BrowserInfo::GetSoftwareRenderOption()
                                                            : BrowserInfo::GetClearTypeOption()};
}

void TVarnIni::WriteClearType() {
  if (FSystem.BrowserMajorVersion() >= 9) {
    // Compared first, so saving the options leaves the browser's setting untouched unless it
    // differs.
    if (BrowserInfo::GetSoftwareRenderOption() != !FClearType.Value)
      BrowserInfo::SetSoftwareRenderOption(!FClearType.Value);
  } else if (BrowserInfo::GetClearTypeOption() != FClearType.Value) {
    BrowserInfo::SetClearTypeOption(FClearType.Value);
  }
}

void TVarnIni::ReadOptions() {
  HtsTer::TFontDef reader = FKVFormApi->ReaderFont();
  // The font name may fill its array without a terminator; strnlen stops at the array's end.
  std::u16string reader_face = StrTools::FromAnsi(std::string(reader.name, strnlen(reader.name, sizeof reader.name)));
  // Key names here and in SaveOptions have to agree, or a saved value would not be found at the
  // next load.
  FActiveContent = ReadBool(u"ActiveContent", false);
  FAllowFrames = ReadBool(u"AllowFrames", false);
  FCacheDays = ReadInt(u"Cache-Days", 1);
  FCachePath = ReadStr(u"Cache-Path", u"");
  ReadClearType();
  FDefaultPrinting = ReadBool(u"DefaultPrinting", false);
  FFontName = ReadStr(u"DefaultFontName", reader_face);
  FFontSize = ReadInt(u"DefaultFontSize", reader.size);
  FLocalIPAddresses = ReadStr(u"LocalIPAddress", u"");
  FLoadWinSock = ReadBool(u"LoadWinSock", false);
  FMinWinVersion = ReadStr(u"MinWinVersion", u"5.0");
  // One header per language: with the code "en" the key is PageHeader_en, and the headers of other
  // languages stay in the file untouched.
  FPageHeader = ReadStr(u"PageHeader_" + FKVFormApi->LanguageCode(), u"");
  FPrintHeaders = ReadBool(u"PrintHeaders", true);
  FPrintSetup = ReadBool(u"PrintSetup", true);
  FProxyServer = ReadStr(u"ProxyServer", u"");
  FProxyState = ReadBool(u"ProxyState", false);
  FRedirection = ReadBool(u"Redirection", false);
  FShortUrlInfo = ReadBool(u"ShortInfo", true);
  FShowOptionsHint = ReadBool(u"ShowOptionsHint", true);
  FShowPrintingHint = ReadBool(u"ShowPrintingHint", true);
  FShowWinsockHint = ReadBool(u"ShowWinsockHint", true);
  FTimeoutSeconds = ReadInt(u"MaxFetchTime", 30);
  FUseVarnHtml = ReadBool(u"UseVarnHtml", false);
  FUseWhoisProtocol = ReadBool(u"UseWhoisProtocol", true);
  FWantFraudChecks = ReadSec(u"WantFraudChecks", FKVFormApi->FraudChecks() ? secComplete : secOff);
  // The shorter key is read when the newer one is missing. SaveOptions writes the newer name,
  // which then takes precedence at the next load.
  FWantBlacklist = HasName(u"WantBlacklist") ? ReadSec(u"WantBlacklist", secOff) : ReadSec(u"WantBL", secOff);
  if (HasName(u"WarnFileExtensions")) {
    FWarnExtensions = ReadSec(u"WarnFileExtensions", secComplete);
  } else {
    // The older key held a list of extensions: an empty list means off, any other text means
    // complete. When neither key exists, the default list gives complete. The flag comes along, so
    // an override of the old key still fixes the option.
    TStrOption old = ReadStr(u"WarnExtensions", u".EXE.PIF.SCR");
    FWarnExtensions = {old.OverrideFlag, old.Value.empty() ? secOff : secComplete};
  }
  FWarnMailToParams = ReadBool(u"WarnMailToParams", true);
  FZoomValue = ReadInt(u"Zoom", 100);
}

bool TVarnIni::SaveOptions() {
  // The members go into the list even when there is no options file; the result is then false and
  // nothing reaches the disk. Options fixed by an override file are skipped by the Write calls.
  return boundary::Guard("SaveOptions", false, [&] {
    WriteBool(u"ActiveContent", FActiveContent);
    WriteBool(u"AllowFrames", FAllowFrames);
    WriteInt(u"Cache-Days", FCacheDays);
    WriteStr(u"Cache-Path", FCachePath);
    WriteClearType();
    WriteBool(u"DefaultPrinting", FDefaultPrinting);
    WriteStr(u"DefaultFontName", FFontName);
    WriteInt(u"DefaultFontSize", FFontSize);
    WriteStr(u"LocalIPAddress", FLocalIPAddresses);
    WriteBool(u"LoadWinSock", FLoadWinSock);
    WriteStr(u"MinWinVersion", FMinWinVersion);
    WriteStr(u"PageHeader_" + FKVFormApi->LanguageCode(), FPageHeader);
    WriteBool(u"PrintHeaders", FPrintHeaders);
    WriteBool(u"PrintSetup", FPrintSetup);
    WriteStr(u"ProxyServer", FProxyServer);
    WriteBool(u"ProxyState", FProxyState);
    WriteBool(u"Redirection", FRedirection);
    WriteBool(u"ShortInfo", FShortUrlInfo);
    WriteBool(u"ShowOptionsHint", FShowOptionsHint);
    WriteBool(u"ShowPrintingHint", FShowPrintingHint);
    WriteBool(u"ShowWinsockHint", FShowWinsockHint);
    WriteInt(u"MaxFetchTime", FTimeoutSeconds);
    WriteBool(u"UseVarnHtml", FUseVarnHtml);
    WriteBool(u"UseWhoisProtocol", FUseWhoisProtocol);
    WriteSec(u"WantFraudChecks", FWantFraudChecks);
    WriteSec(u"WantBlacklist", FWantBlacklist);
    WriteSec(u"WarnFileExtensions", FWarnExtensions);
    WriteBool(u"WarnMailToParams", FWarnMailToParams);
    WriteInt(u"Zoom", FZoomValue);
    return !FIniFile.empty() && SaveToFile(FIniFile);
  });
}

void TVarnIni::InitDownloadList(ReadWebData::TDownloadList& list) {
  list.ConnectTimeout = static_cast<uint32_t>(FTimeoutSeconds.Value > 0 ? FTimeoutSeconds.Value : 0);
  list.NoRedirect = !FRedirection.Value;
  list.ProxyServer = FProxyServer.Value;
  list.UseProxy = FProxyState.Value;
  // May create folders and replace FCachePath, because GetCachePath settles the cache folder anew
  // at each call.
  list.SetDestFolder(GetCachePath());
}

std::unique_ptr<ReadWebData::TDownloadList> TVarnIni::FreshDownloadList() {
  auto list = std::make_unique<ReadWebData::TDownloadList>();
  InitDownloadList(*list);
  // These settings must follow InitDownloadList, which sets NoRedirect from the user's option;
  // here redirects are followed whatever that option says.
  list->NoCache = true;
  list->NoCookies = true;
  list->NoRedirect = false;
  list->ReturnFiles = false;
  return list;
}

std::u16string TVarnIni::BuildCacheFolder(const std::u16string& root) {
  std::u16string folder = JoinCacheFolder(root, FCacheUser);
  // The result is either a folder that exists or an empty text, which tells GetCachePath to try
  // the next place.
  return !folder.empty() && ForceFolders(folder) ? folder : u"";
}

std::u16string TVarnIni::GetCachePath() {
  // Set first, because the folder names below are built from it. The places tried are the
  // configured root, the same path on the program's drive, the application data folder and the
  // temporary folder.
  FCacheUser = FKVFormApi->UserName();
  std::u16string root = FCachePath.Value;
  if (!IsWritableFolder(root)) {
    FRoamCache.clear();
    // The same path on the drive of the client's program; only for a path
    // with a drive of its own.
    std::u16string roam = WithDrive(root, FSystem.ProgramFile());
    std::u16string roamed = JoinCacheFolder(roam, FCacheUser);
    // The roamed folder has to exist already; it is not created. FCachePath is left alone here, so
    // the configured path is the one that gets saved.
    if (!roamed.empty() && IsWritableFolder(roamed)) {
      FRoamCache = roam;
      FCacheFolder = roamed;
      return IncludeBackslash(FileTools::GetShortPath(roamed));
    }
    root = ExcludeBackslash(FSystem.SpecialFolder(CSIDL_APPDATA));
    if (root.empty()) root = ExcludeBackslash(FSystem.TempDir());
    // The replacement becomes the option's value, so the next SaveOptions writes it unless an
    // override file fixed the path.
    FCachePath.Value = root;
  }
  std::u16string folder = BuildCacheFolder(root);
  if (folder.empty()) {
    // The temporary folder's own files are not the cache's: the cache gets
    // its folders there too.
    std::u16string temp = ExcludeBackslash(FSystem.TempDir());
    FCachePath.Value = temp;
    folder = BuildCacheFolder(temp);
    if (folder.empty()) {
      // Last resort: a fixed folder below the temporary one, without the user's name in it.
      folder = IncludeBackslash(temp) + u"Velmora Mail\\ImageCache\\";
      ForceFolders(folder);
    }
  }
  FCacheFolder = folder;
  // The caller gets the short form with a closing backslash, while FCacheFolder keeps the path as
  // built. The two can differ as text, which is why WipeFileCache compares with SamePath.
  return IncludeBackslash(FileTools::GetShortPath(folder));
}

bool TVarnIni::WipeFileCache(const std::u16string& path, int32_t file_age_days, bool remove_all, bool* failed) {
  bool failed_here = false;
  // Bound to the caller's flag or to a local one, so the code below can report a failure without
  // testing for null.
  bool& any_failed = failed ? *failed : failed_here;
  any_failed = false;
  // Only the folder this object built, never one given from elsewhere.
  if (FCacheFolder.empty() || !IsCacheFolder(FCacheFolder, FCacheUser) || !SamePath(path, FCacheFolder)) {
    any_failed = true;
    return false;
  }
  std::u16string folder = IncludeBackslash(FCacheFolder);
  bool deleted = false;
  // A file gone meanwhile is no failure.
  auto delete_file = [&](const std::u16string& name) {
    if (DeleteFileW(W(folder + name))) return true;
    if (GetLastError() != ERROR_FILE_NOT_FOUND) any_failed = true;
    return false;
  };
  auto remove = [&](const std::u16string& name) {
    // Removes one file by its fixed name, whatever its age, and does not count towards the result.
    if (!name.empty() && IsPlainFileIn(folder, name)) delete_file(name);
  };
  remove(u"IEControl.bmp");
  FILETIME now_time;
  SYSTEMTIME now = FSystem.NowUtc();
  SystemTimeToFileTime(&now, &now_time);
  uint32_t now_packed = Packed(now_time);
  ForEachEntry(folder, [&](const std::u16string& name, const WIN32_FIND_DATAW& found) {
    if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) return;
    std::u16string extension = Extension(name);
    // The cache's own files have no extension or ".htm": "a1b2" and "page.htm" go on to the age
    // test, while "photo.jpg" is left alone.
    if (!extension.empty() && extension != u".htm") return;
    // The attributes from the search do not reveal every link, so the file itself is opened, after
    // the cheaper tests have passed.
    if (!IsPlainFileIn(folder, name)) return;
    uint32_t file_packed = Packed(found.ftLastAccessTime);
    // Some file systems keep no access time; the time of the last write then gives the age.
    if (file_packed == 0) file_packed = Packed(found.ftLastWriteTime);
    if (!IsWipeAge(now_packed, file_packed, file_age_days)) return;
    if (delete_file(name)) deleted = true;
  });
  // remove_all has no effect at another age limit: younger files may remain then, so the bitmap,
  // the log and the folder stay as well.
  if (remove_all && file_age_days == 0) {
    // Just the name is used, looked up in the current cache folder: after a move of the cache,
    // FToolBarButton still holds the old path.
    if (!FToolBarButton.empty()) remove(NameOf(FToolBarButton));
    remove(u"Ombrel.log");
    RemoveEmptyFolders(folder, FCachePath.Value);
  }
  return deleted;
}

void TVarnIni::RemoveEmptyFolders(const std::u16string& folder, const std::u16string& stop) {
  // In long forms, so a short name cannot end the climb early or let it
  // pass stop.
  std::u16string path = ExcludeBackslash(LongPath(ExcludeBackslash(folder)));
  std::u16string inside = StrTools::UpperText(IncludeBackslash(LongPath(ExcludeBackslash(stop))));
  // An empty stop gives no limit for the climb, so nothing is removed.
  if (inside.size() <= 1) return;
  // With stop "C:\Data" and folder "C:\Data\Mail\Cache", first Cache and then Mail are removed;
  // "C:\Data" is shorter than "C:\DATA\" and ends the loop, so stop itself stays. The closing
  // backslash keeps "C:\Data2" from counting as inside.
  while (path.size() > inside.size() && StrTools::UpperText(path.substr(0, inside.size())) == inside) {
    // Windows refuses to remove a folder that still holds something, and that ends the climb.
    if (!RemoveDirectoryW(W(path))) return;
    path = ExcludeBackslash(FolderOf(path));
  }
}

bool TVarnIni::SetOptions(HWND parent, int page_index) {
  // Taken before the dialog changes the members. GetCachePath has to run first, as it may replace
  // FCachePath; read earlier, the old path would look like a change by the user.
  std::u16string old_cache = GetCachePath(), old_cache_path = FCachePath.Value, old_proxy = FProxyServer.Value;
  if (!FDialogs || !FDialogs->ShowOptions(parent, page_index)) return false;
  try {
    ApplyChangedOptions(old_cache, old_cache_path, old_proxy);
  } catch (...) {
    boundary::ReportCurrentException("SetOptions");
  }
  // Runs even when applying the changes threw, so what the user chose in the dialog is still
  // written.
  SaveOptions();
  return true;
}

void TVarnIni::ApplyChangedOptions(const std::u16string& old_cache, const std::u16string& old_cache_path,
                                   const std::u16string& old_proxy) {
  // A true answer from ShowInfoEx turns the hint off, and since SetOptions saves afterwards, it
  // stays off.
  if (FShowOptionsHint.Value && FDialogs)
    FShowOptionsHint.Value = !FDialogs->ShowInfoEx(HelpText(u"SaveOptionsHint"), 20);
  if (FLocalIps) FLocalIps->SetCommaText(FLocalIPAddresses.Value);
  // A new proxy address, unless empty, triggers a connection test, which sets FUseWhoisProtocol by
  // its outcome.
  if (!FProxyServer.Value.empty() && FProxyServer.Value != old_proxy) WhoisConnectionTest();
  if (FCachePath.Value == old_cache_path) return;
  // Kept because GetCachePath sets FCacheUser anew, and the old folder must be checked against the
  // user it was built for.
  std::u16string old_user = FCacheUser;
  FRoamCache.clear();
  std::u16string new_cache = GetCachePath();
  // Files move only out of a cache folder of ours.
  if (!IsCacheFolder(IncludeBackslash(LongPath(old_cache)), old_user) || SamePath(old_cache, new_cache)) return;
  FKVFormApi->SetStatusMessage(sbsLong, HelpText(u"MovingFiles"));
  std::u16string toolbar_name = NameOf(FToolBarButton);
  std::u16string from = IncludeBackslash(old_cache);
  ForEachEntry(from, [&](const std::u16string& name, const WIN32_FIND_DATAW& found) {
    if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) return;
    // Moves files without an extension, ".htm" files in any case and the toolbar bitmap. Others
    // stay behind, and their folder with them.
    bool cache_file = name.find(u'.') == std::u16string::npos || StrTools::UpperText(Extension(name)) == u".HTM" ||
                      (!toolbar_name.empty() && StrTools::UpperText(name) == StrTools::UpperText(toolbar_name));
    if (cache_file && IsPlainFileIn(from, name)) FileTools::MoveFileTo(from + name, new_cache + name, true);
  });
  FKVFormApi->SetStatusMessage(sbsLong, u"");
  // When the bitmap was not moved and cannot be deleted either, the old folder is not empty, so
  // there is nothing to climb for.
  if (!toolbar_name.empty() && FileTools::FileExistsEx(from + toolbar_name) && !DeleteFileW(W(from + toolbar_name)))
    return;
  RemoveEmptyFolders(from, old_cache_path);
}

void TVarnIni::ShowHelp(HWND parent, const std::u16string& url) {
  if (FDialogs) FDialogs->ShowHelp(parent, url);
}

std::u16string TVarnIni::OnLinkClick(const std::u16string& url) {
  std::u16string help_file = FVarnHelp ? FVarnHelp->HelpFile() : u"";
  // The order of the tests matters: the help address and "#" anchors have to be caught before the
  // last branch, which hands the remaining links to the browser. "#cache" opens the help page at
  // that anchor.
  if (StrTools::UpperText(url) == u"VARN://VARNHELP/") {
    ShowHelp(FKVFormApi->DialogOwner, u"file://" + help_file);
  } else if (!url.empty() && url[0] == u'#') {
    ShowHelp(FKVFormApi->DialogOwner, u"file://" + help_file + url);
  } else if (ReadWebData::IsMailToUrl(url)) {
    FKVFormApi->CreateNewMessage(ReadWebData::MailToAddress(url), u"", u"", u"", u"");
  } else if (FWebBrowsers) {
    FWebBrowsers->LaunchUrl(FWebBrowsers->IndexOfBrowser(FKVFormApi->BrowserPath()), url,
                            KVTools::KeyShiftState() == 4);
  }
  return {};
}

bool TVarnIni::WhoisTldCheck(const std::u16string& tld, uint32_t timeout, std::u16string& error) {
  std::string answer;
  if (FUseWhoisProtocol.Value) {
    WinSockTools::SetWhoisPort(WhoisPort == 43 ? 0 : WhoisPort);
    // Cleared so that an error left by an earlier call is not taken for one of this query.
    SetLastError(0);
    answer = NormaliseLineEnds(WinSockTools::TcpQuery(ToUtf8(tld), WhoisServer, timeout));
    DWORD failure = GetLastError();
    // On this path the answer is still evaluated after a failure, so a caller has to look at error
    // as well as at the result. error is not touched on success and must come in empty.
    if (failure) error = ReadWebData::GetInetErrorText(failure);
  } else {
    auto list = FreshDownloadList();
    list->ConnectTimeout = timeout;
    SetLastError(0);
    std::u16string page = list->ReadFromWeb(WebWhoisHost + u"/cgi-bin/whois?q=" + tld);
    DWORD failure = GetLastError();
    // A failed download is a failed look-up too, not a name that does not exist.
    if (!failure && list->Count() > 0 && list->ErrorCode(0) > 0) failure = static_cast<DWORD>(list->ErrorCode(0));
    std::u16string text = TidyTools::TidyHtmlText(page, false);
    if (failure) {
      // The page's own text is preferred, then the system's message, then the status line, so that
      // a failure is not mistaken for success by a caller that tests error.
      error = text.empty() ? ReadWebData::GetInetErrorText(failure) : text;
      if (error.empty()) error = list->StatusText(0);
      return false;
    }
    answer = StrTools::ToAnsi(WebWhoisAnswer(text));
  }
  return IsTopLevelDomainAnswer(answer);
}

void TVarnIni::WhoisConnectionTest() {
  FKVFormApi->SetStatusMessage(sbsLong, HelpText(u"TestingConnection"));
  HCURSOR old = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  // Switched on first, as WhoisTldCheck would otherwise test the web look-up. The answer itself is
  // ignored: an empty error keeps the protocol on, and any error switches later look-ups to the
  // web page.
  FUseWhoisProtocol.Value = true;
  std::u16string error;
  WhoisTldCheck(u"org", 15, error);
  FUseWhoisProtocol.Value = error.empty();
  SetCursor(old);
  FKVFormApi->SetStatusMessage(sbsLong, u"");
}

void TVarnIni::CheckUpdate() {
  if (!FDialogs) return;
  auto list = FreshDownloadList();
  list->PeekFileOnly = true;
  std::u16string url = HelpText(u"UrlUpdate");
  std::u16string error;
  // Three outcomes: a newer file, no newer file with an empty error, and a failed check with its
  // text in error.
  if (KVTools::IsRemoteFileNewer(list.get(), url, error)) {
    if (FDialogs->AskYes(HelpText(u"UpdateConfirmation"))) OnLinkClick(url);
  } else if (error.empty()) {
    FDialogs->ShowInfo(HelpText(u"UpdateNotInfo"));
  } else if (error == HelpText(u"UpdateTimeStampError")) {
    // This error already is one of the help texts and is shown as it stands; other errors are
    // encoded below because they are put into HTML.
    FDialogs->ShowError(error);
  } else {
    FDialogs->ShowError(HelpText(u"UpdateRemoteAccessError") + u"<br><br>" + HtmlEncode(error));
  }
}

bool TVarnIni::SwitchVarn() {
  int readers = FSystem.ReaderCount         ? FSystem.ReaderCount()
                : FKVFormApi->MdiChildren() ? FKVFormApi->MdiChildren()->GetMdiReaderCount()
                                            : 0;
  if (readers > 0) {
    if (FDialogs) FDialogs->ShowInfo(HelpText(u"CloseReadersHint"));
    // Nothing is switched while a reader is open; the caller gets the renderer still in use.
    return FUseVarnHtml.Value;
  }
  if (FSystem.ProcessMessages) FSystem.ProcessMessages();
  bool to_ombrel = FUseVarnHtml.Value;
  // Leaving VarnHtml needs browser version 6 and the client's own renderer file. When either is
  // missing, or when switching towards VarnHtml, the choice depends on whether the library loads;
  // an already bound one answers -1 and counts as loaded.
  if (to_ombrel && FSystem.BrowserMajorVersion() >= 6 &&
      FileTools::FileExistsEx(FKVFormApi->BaseDir() + u"Renderer.kv"))
    FUseVarnHtml.Value = false;
  else FUseVarnHtml.Value = LoadVarnLibrary(FVarnLibrary, FVarnApi) != 0;
  // A choice fixed by an override file is not written, so such a switch lasts until the options
  // are next loaded.
  SaveOptions();
  if (FDialogs && FVarnHelp) {
    const TButtonMenuList& menu = FVarnHelp->ButtonMenu();
    FDialogs->ShowInfo(menu.GetItemText(1035) + u"<br>" + menu.GetItemText(FUseVarnHtml.Value ? 1037 : 1036));
  }
  return FUseVarnHtml.Value;
}

void TVarnIni::SwitchPrintHeaders() {
  FPrintHeaders.Value = !FPrintHeaders.Value;
  SaveOptions();
}

}  // namespace Ombrel
