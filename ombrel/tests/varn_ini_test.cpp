// The settings object against the test host: defaults and the override
// files, seeding from VarnHtml's file, the cache folder's fall-backs, the
// wipe by packed dates, moving the cache, whois and the update check
// against a loopback server, the renderer switch and the help links.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/form_host.h"
#include "host/testing/script_server.h"
#include "host/testing/temp_folder.h"
#include "host/testing/test_process.h"
#include "ombrel/services/file_tools.h"
#include "ombrel/services/kv_tools.h"
#include "ombrel/varn_ini.h"

using namespace Ombrel;

namespace {

std::u16string U(const std::string& ansi) {
  std::wstring wide = widen_ansi(ansi);
  return std::u16string(wide.begin(), wide.end());
}
// Converts for comparison and for messages. An empty text, or one longer than the 2047 bytes
// available, makes WideCharToMultiByte return 0 and so gives an empty string.
std::string A(const std::u16string& s) {
  char bytes[2048] = {};
  int n = WideCharToMultiByte(CP_ACP, 0, reinterpret_cast<const wchar_t*>(s.c_str()), static_cast<int>(s.size()), bytes,
                              sizeof bytes - 1, nullptr, nullptr);
  return std::string(bytes, static_cast<size_t>(n));
}
// True for files and folders alike, so the tests use it for both.
bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
// GetShortPathNameA works only on a path that exists; otherwise the result here is empty.
// Comparing a cache path with Short(...) therefore also proves that the folder was created.
std::string Short(const std::string& path) {
  char out[MAX_PATH] = {};
  GetShortPathNameA(path.c_str(), out, MAX_PATH);
  return out;
}

// The dialogs as a script: every call recorded, the answers preset.
class FakeDialogs : public TSettingsDialogs {
 public:
  void ShowInfo(const std::u16string& text) override { calls.push_back("info:" + A(text)); }
  void ShowError(const std::u16string& text) override { calls.push_back("error:" + A(text)); }
  // The answer is no, so a question is recorded and whatever a yes would start does not run.
  bool AskYes(const std::u16string& text) override {
    calls.push_back("ask:" + A(text));
    return false;
  }
  bool ShowInfoEx(const std::u16string& text, int seconds) override {
    calls.push_back("infoex:" + A(text) + ":" + std::to_string(seconds));
    return tick_dont_show;
  }
  bool ShowOptions(HWND, int page) override {
    calls.push_back("options:" + std::to_string(page));
    // Stands for the user editing while the dialog is open: the callback changes the settings
    // before the dialog's result is returned, so the caller sees the new values afterwards.
    if (on_options) on_options();
    return options_ok;
  }
  void ShowHelp(HWND, const std::u16string& url) override { calls.push_back("help:" + A(url)); }

  std::vector<std::string> calls;
  bool tick_dont_show = false;
  bool options_ok = true;
  std::function<void()> on_options;
};

// VarnHtml as the tests choose it: the fake module, or none.
std::string varn_target;
int varn_loads = 0;
// The requested file name is ignored. An empty varn_target plays a VarnHtml that cannot be loaded,
// and the attempt is counted in either case.
HMODULE LoadChosenVarn(const wchar_t*) {
  ++varn_loads;
  return varn_target.empty() ? nullptr : LoadLibraryA(varn_target.c_str());
}

// Gives the settings object a whole environment inside one temporary folder: the client's folders,
// the module, the program, the application data and the clock. Tests change the members below and
// then call Ready(), which builds a new object on them.
class Settings : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"newmail", "mailbox", "base", "module", "common", "appdata", "tmp", "prog", "cwd"})
      root.folder(name);
    // The client's three folders are kept apart, so a test can tell which of them a file was taken
    // from or written to.
    host.script.newmail_dir = root.file("newmail");
    host.script.mailbox_dir = root.file("mailbox");
    host.script.base_dir = root.file("base");
    host.script.user_name = "Test User";
    // The font given here comes back as the default FFontName and FFontSize when no options file
    // sets them.
    host.script.font_settings = {{45, font_def{"Verdana", 11, 0}}};
    root.write("module\\VarnHlpIE-en.htm", read_fixture(SUITE_TEST_DATA, "help_page.htm"));
    varn_target.clear();
    varn_loads = 0;
    // Has to be in place before a TVarnIni is built, since the constructor may already load
    // VarnHtml.
    SetVarnLoader(&LoadChosenVarn);
    now = {2026, 6, 3, 4, 12, 0, 0, 0};
    // Fixtures are named by Unix paths, which resolve on the current drive.
    GetCurrentDirectoryA(MAX_PATH, cwd);
  }
  void TearDown() override {
    SetVarnLoader(nullptr);
    // Some tests move the current directory into the temporary folder. Going back lets the folder
    // be removed and lets the next test find its fixtures.
    SetCurrentDirectoryA(cwd);
  }
  char cwd[MAX_PATH] = {};

  // Starts from the real system and replaces what the tests need to control. The functions capture
  // the fixture and read its members when called, so changing now, readers or browser_major also
  // affects a settings object that already exists. Such an object must not outlive the fixture.
  TSettingsSystem System() {
    TSettingsSystem system = TSettingsSystem::Real();
    system.BrowserMajorVersion = [this] { return browser_major; };
    system.OsVersionAtLeast = [this](const std::u16string&) { return os_new_enough; };
    system.ModuleFile = [this] { return U(root.file("module\\Ombrel.dll")); };
    // Two folder ids are redirected into the temporary folder and the rest go to the real system.
    // The application-data path is returned as it stands, so clearing appdata plays a system that
    // has no such folder.
    system.SpecialFolder = [this](int csidl) {
      if (csidl == CSIDL_COMMON_APPDATA) return U(root.file("common") + "\\");
      if (csidl == CSIDL_APPDATA) return appdata;
      return FileTools::GetSpecialFolder(csidl);
    };
    system.TempDir = [this] { return U(root.file("tmp") + "\\"); };
    system.ProgramFile = [this] { return U(root.file("prog\\kv.exe")); };
    system.NowUtc = [this] { return now; };
    system.ReaderCount = [this] { return readers; };
    return system;
  }
  // Created, bound to the host and fully initialised (the second call).
  std::unique_ptr<TVarnIni> Ready() {
    auto ini = std::make_unique<TVarnIni>(System(), &dialogs);
    ini->FormApi().Initialize(host.frame());
    // The first call returns false and the second true. The tests need the state after the second,
    // when the options, the help page and the lists are there.
    EXPECT_FALSE(ini->Initialize());
    EXPECT_TRUE(ini->Initialize());
    return ini;
  }
  // The long form of the cache folder below a given root, with its closing backslash. GetCachePath
  // returns the short form, so the tests put this through Short before comparing the two.
  std::string CacheOf(const std::string& cache_root) { return cache_root + "\\Velmora Mail\\ImageCache\\Test User\\"; }

  TempFolder root{"ombrel_ini"};
  FormHost host;
  FakeDialogs dialogs;
  int browser_major = 9;
  bool os_new_enough = true;
  int readers = 0;
  // Built from root, so root must stay declared above it: members are initialised in the order of
  // their declaration.
  std::u16string appdata = U(root.file("appdata") + "\\");
  SYSTEMTIME now;
};

TEST_F(Settings, WithoutOptionFilesEveryKeyHasItsDefault) {
  varn_target = bin_path("fake_varnhtml_probe.dll");
  // Built without the host and without Initialize, to see the values that hold before any options
  // file is read.
  TVarnIni early(System(), &dialogs);
  // Until the options are read, VarnHtml renders when it could be loaded.
  EXPECT_TRUE(early.FUseVarnHtml.Value);
  EXPECT_NE(early.VarnApi().CreateViewer, nullptr);

  auto ini = Ready();
  EXPECT_FALSE(ini->FActiveContent.Value);
  EXPECT_FALSE(ini->FAllowFrames.Value);
  EXPECT_EQ(ini->FCacheDays.Value, 1);
  // Read empty; the toolbar button's bitmap went into the cache, which
  // then fell back to the application-data folder.
  EXPECT_EQ(ini->FCachePath.Value, appdata.substr(0, appdata.size() - 1));
  EXPECT_FALSE(ini->FDefaultPrinting.Value);
  EXPECT_EQ(ini->FFontName.Value, u"Verdana");
  EXPECT_EQ(ini->FFontSize.Value, 11);
  EXPECT_EQ(ini->FLocalIPAddresses.Value, u"");
  EXPECT_FALSE(ini->FLoadWinSock.Value);
  EXPECT_EQ(ini->FMinWinVersion.Value, u"5.0");
  EXPECT_EQ(ini->FPageHeader.Value, u"");
  EXPECT_TRUE(ini->FPrintHeaders.Value);
  EXPECT_TRUE(ini->FPrintSetup.Value);
  EXPECT_EQ(ini->FProxyServer.Value, u"");
  EXPECT_FALSE(ini->FProxyState.Value);
  EXPECT_FALSE(ini->FRedirection.Value);
  EXPECT_TRUE(ini->FShortUrlInfo.Value);
  EXPECT_TRUE(ini->FShowOptionsHint.Value);
  EXPECT_TRUE(ini->FShowPrintingHint.Value);
  EXPECT_TRUE(ini->FShowWinsockHint.Value);
  EXPECT_EQ(ini->FTimeoutSeconds.Value, 30);
  EXPECT_FALSE(ini->FUseVarnHtml.Value);
  EXPECT_TRUE(ini->FUseWhoisProtocol.Value);
  EXPECT_EQ(ini->FWantFraudChecks.Value, secOff);  // the client's hot-URL bit is set without its file
  EXPECT_EQ(ini->FWantBlacklist.Value, secOff);
  EXPECT_EQ(ini->FWarnExtensions.Value, secComplete);
  EXPECT_TRUE(ini->FWarnMailToParams.Value);
  EXPECT_EQ(ini->FZoomValue.Value, 100);
  EXPECT_EQ(ini->FUseVarnHtml.OverrideFlag, ovrNone);
  // The three places of the options: the user's own file in the new-mail folder, the local
  // override in the common application data and the administrator's file beside the module.
  EXPECT_EQ(ini->FIniFile, U(root.file("newmail\\Ombrel.ini")));
  EXPECT_EQ(ini->FLocalIni, U(root.file("common\\Velmora Mail\\Ombrel.ini")));
  EXPECT_EQ(ini->FAdminIni, U(root.file("module\\Ombrel.ini")));
  ASSERT_NE(ini->VarnHelp(), nullptr);
  EXPECT_EQ(ini->VarnHelp()->Text(u"ButtonOkText"), u"OK");

  // The client's fraud checks on: the default follows.
  root.write("newmail\\Korvo.ini", "[Velmora Mail for Windows]\r\n" + std::string("Display hot URLs in reader") +
                                       std::string(42 - 26, ' ') + "=0\r\n");
  // The key is 26 characters long and gets 42 - 26 = 16 blanks, so the equals sign follows at the
  // fixed width of 42. With the value 0 in the client's file the default changes from secOff to
  // secComplete, without any line in Ombrel.ini.
  ini->LoadOptions();
  EXPECT_EQ(ini->FWantFraudChecks.Value, secComplete);
}

// Every later showing of the form reads the options and texts again, but
// the lists the viewers hold stay the same objects with what they learnt,
// take the new option values, and the toolbar button is not added again.
TEST_F(Settings, LaterShowingsKeepTheListsAndTheButton) {
  auto ini = Ready();
  // Plain pointers are kept so that the objects themselves can be compared after the next
  // Initialize. Equal contents in a new object would not do, because viewers hold on to the old
  // one.
  UrlLists::TBlacklisted* blacklisted = ini->FBlacklisted.get();
  UrlLists::TMisleading* misleading = ini->FMisleading.get();
  UrlLists::TTldList* tlds = ini->FTldList.get();
  UrlLists::TLocalIps* local = ini->FLocalIps.get();
  UrlLists::TSortedList* blocked = ini->FBlockImagesList.get();
  ASSERT_TRUE(blacklisted && misleading && tlds && local && blocked);
  // An entry that no options file contains. If the list were built again, it would be missing
  // afterwards.
  blocked->Add(u"0123456789ABCDEF0123456789ABCDEF");
  // The requests are counted before and after, so the test does not depend on how many the first
  // initialisation made.
  const size_t buttons = host.requests_of(WM_F_ADDTOOLBARBUTTON).size();
  root.write("newmail\\Ombrel.ini", "MaxFetchTime=7\r\nLocalIPAddress=intranet.example\r\n");
  EXPECT_TRUE(ini->Initialize());
  EXPECT_EQ(ini->FBlacklisted.get(), blacklisted);
  EXPECT_EQ(ini->FMisleading.get(), misleading);
  EXPECT_EQ(ini->FTldList.get(), tlds);
  EXPECT_EQ(ini->FLocalIps.get(), local);
  EXPECT_EQ(ini->FBlockImagesList.get(), blocked);
  EXPECT_GE(blocked->IndexOf(u"0123456789ABCDEF0123456789ABCDEF"), 0);
  // The timeout written above has to reach the existing lists as well as the options, which shows
  // that they are updated in place.
  EXPECT_EQ(tlds->FTimeout, 7u);
  EXPECT_EQ(ini->FFileList->FTimeout, 7u);
  EXPECT_TRUE(local->IsListed(u"intranet.example"));
  EXPECT_EQ(host.requests_of(WM_F_ADDTOOLBARBUTTON).size(), buttons);
}

TEST_F(Settings, OverrideFilesFixKeysAndSavingKeepsTheUsersLines) {
  // VarnHtml's way of writing shared keys, read Ombrel's way.
  root.write("newmail\\Ombrel.ini",
             "Zoom=120\r\nWantBL=YES\r\nWarnExtensions=\r\nshortinfo=T\r\nCache-Days=1.0\r\nOwnKey=kept\r\n");
  root.write("common\\Velmora Mail\\Ombrel.ini", "ShortInfo=YES\r\nMaxFetchTime=12\r\nZoom=90\r\n");
  root.write("module\\Ombrel.ini", "Zoom=80\r\nUseVarnHtml=NO\r\n");
  auto ini = Ready();
  // Zoom stands in all three files: 120 from the user, 90 from the local file and 80 from the
  // administrator. The last one wins, and the flag tells which file fixed the value.
  EXPECT_EQ(ini->FZoomValue.Value, 80);
  EXPECT_EQ(ini->FZoomValue.OverrideFlag, ovrAdmin);
  EXPECT_TRUE(ini->FShortUrlInfo.Value);
  EXPECT_EQ(ini->FShortUrlInfo.OverrideFlag, ovrLocal);
  // MaxFetchTime stands in the local file alone, so an override also gives a value to a key that
  // the user never wrote.
  EXPECT_EQ(ini->FTimeoutSeconds.Value, 12);
  EXPECT_EQ(ini->FWantBlacklist.Value, secComplete);  // from the old key
  EXPECT_EQ(ini->FWarnExtensions.Value, secOff);      // the old key, empty
  EXPECT_EQ(ini->FCacheDays.Value, 1);                // "1.0" is no integer
  EXPECT_FALSE(ini->FUseVarnHtml.Value);
  EXPECT_EQ(ini->FUseVarnHtml.OverrideFlag, ovrAdmin);

  ini->FZoomValue.Value = 150;  // fixed: never written
  ini->FCacheDays.Value = 5;
  // Zoom is fixed by an override, so the 150 set above stays in memory and the user's 120 is kept
  // in the file. Cache-Days is not fixed and goes from 1.0 to 5.
  ASSERT_TRUE(ini->SaveOptions());
  std::string saved = read_whole_file(root.file("newmail\\Ombrel.ini"));
  // The old key WantBL stays beside the new WantBlacklist, which now carries the value read from
  // it. In the same way the empty WarnExtensions is saved as WarnFileExtensions=NO.
  for (const char* line : {"Zoom=120\r\n", "shortinfo=T\r\n", "Cache-Days=5\r\n", "OwnKey=kept\r\n",
                           "WantBlacklist=YES\r\n", "WarnFileExtensions=NO\r\n", "WantBL=YES\r\n"})
    EXPECT_NE(saved.find(line), std::string::npos) << line << " in\n" << saved;
  // Values known from the override files alone must not slip into the user's file. They would stay
  // there as the user's own choice after the override was removed.
  for (const char* absent : {"MaxFetchTime", "UseVarnHtml", "ClearType", "Zoom=150", "Zoom=80"})
    EXPECT_EQ(saved.find(absent), std::string::npos) << absent << " in\n" << saved;
}

TEST_F(Settings, AnOldBrowserOrSystemForcesVarnHtml) {
  root.write("module\\Ombrel.ini", "UseVarnHtml=NO\r\n");
  // Set before Ready(), because the check of the browser version is made while the options are
  // initialised.
  browser_major = 5;
  auto ini = Ready();
  // Still fixed by the administrator (the switch stays greyed), yet on.
  EXPECT_TRUE(ini->FUseVarnHtml.Value);
  EXPECT_EQ(ini->FUseVarnHtml.OverrideFlag, ovrAdmin);

  browser_major = 9;
  os_new_enough = false;
  root.write("common\\Velmora Mail\\Ombrel.ini", "MinWinVersion=9.9\r\n");
  // The new object is complete before the assignment destroys the old one, so the old one's
  // clean-up runs after the new one has read its files.
  ini = Ready();
  EXPECT_TRUE(ini->FUseVarnHtml.Value);
  EXPECT_EQ(ini->FUseVarnHtml.OverrideFlag, ovrLocal);  // MinWinVersion's
}

TEST_F(Settings, TheUserFileIsSeededFromTheFirstVarnHtmlFile) {
  root.write("mailbox\\VarnHtml.ini", "Zoom=111\r\n");
  root.write("base\\VarnHtml.ini", "Zoom=122\r\n");
  // The mailbox folder is searched before the base folder, so 111 is taken and not 122. The next
  // line shows that the file was copied as it is.
  EXPECT_EQ(Ready()->FZoomValue.Value, 111);
  EXPECT_EQ(read_whole_file(root.file("newmail\\Ombrel.ini")), "Zoom=111\r\n");

  // Never over an existing file; the new-mail folder comes first.
  root.write("newmail\\VarnHtml.ini", "Zoom=133\r\n");
  EXPECT_EQ(Ready()->FZoomValue.Value, 111);
  // Seeding happens when the user's file is missing. Without this deletion the 111 copied earlier
  // would be read again, and the order of the folders could not be seen.
  DeleteFileA(root.file("newmail\\Ombrel.ini").c_str());
  EXPECT_EQ(Ready()->FZoomValue.Value, 133);
}

TEST_F(Settings, TheCacheFolderAndItsFallBacks) {
  auto ini = Ready();
  std::string home = root.folder("cachehome");
  ini->FCachePath.Value = U(home);
  std::string cache = A(ini->GetCachePath());
  // GetCachePath creates the folder and returns its short form, while CacheFolder below gives the
  // same folder in its long form.
  EXPECT_EQ(cache, Short(CacheOf(home)));
  EXPECT_EQ(A(ini->CacheFolder()), CacheOf(home));

  // A drive that does not exist: the same path on the program's drive, when
  // the cache folder is there already.
  std::string roam = root.folder("roam");
  root.folder("roam\\Velmora Mail\\ImageCache\\Test User");
  // Dropping the first two characters removes the drive, so C:\t\roam becomes Q:\t\roam. The test
  // needs a system on which drive Q: does not exist.
  ini->FCachePath.Value = U("Q:" + roam.substr(2));
  cache = A(ini->GetCachePath());
  EXPECT_EQ(cache, Short(CacheOf(roam)));
  // The replacement path is kept apart in FRoamCache. The next step, which falls back to the
  // application data instead, has to leave it empty again.
  EXPECT_EQ(A(ini->FRoamCache), roam);

  // Not there: the application-data folder, which becomes Cache-Path.
  ini->FCachePath.Value = U("Q:" + root.file("elsewhere").substr(2));
  cache = A(ini->GetCachePath());
  EXPECT_EQ(cache, Short(CacheOf(root.file("appdata"))));
  EXPECT_EQ(A(ini->FCachePath.Value), root.file("appdata"));
  EXPECT_EQ(ini->FRoamCache, u"");

  // Empty: no drive-relative folder under the current directory.
  SetCurrentDirectoryA(root.file("cwd").c_str());
  ini->FCachePath.Value.clear();
  cache = A(ini->GetCachePath());
  EXPECT_EQ(cache, Short(CacheOf(root.file("appdata"))));
  EXPECT_FALSE(Exists(root.file("cwd\\Velmora Mail")));

  // No application-data folder: the temporary folder, with the cache's own
  // folders inside it.
  appdata.clear();
  ini = Ready();
  cache = A(ini->GetCachePath());
  EXPECT_EQ(cache, Short(CacheOf(root.file("tmp"))));
}

TEST_F(Settings, AUserNameThatIsNoFolderNameIsNotUsed) {
  // A name like this would lead out of the cache folder if it were joined to the path.
  host.script.user_name = "..\\..\\evil";
  auto ini = Ready();
  std::string cache = A(ini->GetCachePath());
  // The path ends at ImageCache, without a folder for the user. Short gets it without the
  // backslash, which is then added for the comparison.
  EXPECT_EQ(cache, Short(root.file("tmp\\Velmora Mail\\ImageCache")) + "\\");
  EXPECT_FALSE(Exists(root.file("evil")));
  EXPECT_FALSE(Exists(root.file("appdata\\Velmora Mail")));
  // Not a user's cache folder: never wiped.
  root.write("tmp\\Velmora Mail\\ImageCache\\old", "x");
  // Even a limit of 0 days does not delete here. This folder is not one user's own, so its files
  // may belong to somebody else.
  EXPECT_FALSE(ini->WipeFileCache(U(cache), 0, true));
  EXPECT_TRUE(Exists(root.file("tmp\\Velmora Mail\\ImageCache\\old")));
}

// The weekday is given as 0 because SystemTimeToFileTime ignores that field.
FILETIME Utc(WORD year, WORD month, WORD day, WORD hour) {
  SYSTEMTIME time{year, month, 0, day, hour, 0, 0, 0};
  FILETIME file;
  SystemTimeToFileTime(&time, &file);
  return file;
}

// Sets the two times the wipe looks at and leaves the creation time alone. It has to run after the
// file was written, since writing sets new times. Its assertion ends this helper alone and not the
// test that calls it.
void Stamp(const std::string& path, const FILETIME& access, const FILETIME& write) {
  HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
  EXPECT_TRUE(SetFileTime(file, nullptr, &access, &write));
  CloseHandle(file);
}

TEST_F(Settings, TheWipeDeletesOnlyOldCacheFilesOfItsOwnFolder) {
  auto ini = Ready();
  std::string home = root.folder("cachehome");
  ini->FCachePath.Value = U(home);
  // Besides returning the path, this call builds the folder. The wipe accepts the folder the
  // object built itself and refuses others.
  std::string cache = A(ini->GetCachePath());
  std::string folder = CacheOf(home);
  now = {2026, 6, 0, 1, 8, 0, 0, 0};  // 1 June 2026, 08:00 UTC
  // The ages are differences of packed dates, (year - 1980) * 512 + month * 32 + day, plus the
  // time of day. For 1 June 2026 the date part is 23745 and for 31 May it is 23743, so a file 23
  // hours old counts as almost 2 days and goes. For 31 December 2025 it is 23455, a difference of
  // 290. On the same day the dates cancel out and just the hours are left, which is below the
  // limit of 1.
  struct Case {
    const char* name;
    FILETIME access, write;
    bool deleted;  // with 1 day
  } cases[] = {
      {"sameday", Utc(2026, 6, 1, 1), Utc(2026, 6, 1, 1), false},
      {"yesterday_earlier", Utc(2026, 5, 31, 7), Utc(2026, 5, 31, 7), true},
      // Across the month the packed dates differ by 2, less an hour.
      {"yesterday_later", Utc(2026, 5, 31, 9), Utc(2026, 5, 31, 9), true},
      {"year_before.htm", Utc(2025, 12, 31, 23), Utc(2025, 12, 31, 23), true},
      {"accessed_today", Utc(2026, 6, 1, 7), Utc(2020, 1, 1, 0), false},
      {"access_before_1980", Utc(1975, 1, 1, 0), Utc(2026, 6, 1, 7), false},  // the write time counts
      {"old.txt", Utc(2020, 1, 1, 0), Utc(2020, 1, 1, 0), false},
      {"old.HTM", Utc(2020, 1, 1, 0), Utc(2020, 1, 1, 0), false},  // ".htm" compares exactly
  };
  for (const Case& c : cases) {
    // TempFolder takes paths relative to its root, so the root and the backslash after it are cut
    // off the full folder name.
    root.write(folder.substr(root.path().size() + 1) + c.name, "x");
    Stamp(folder + c.name, c.access, c.write);
  }
  root.write(folder.substr(root.path().size() + 1) + "IEControl.bmp", "x");
  // A folder inside the cache. The wipe deletes files, so this one has to be there afterwards.
  root.folder(folder.substr(root.path().size() + 1) + "sub");
  // Outside the folder, reached by a link inside it.
  std::string outside = root.write("outside", "keep");
  Stamp(outside, Utc(2020, 1, 1, 0), Utc(2020, 1, 1, 0));
  std::string unix_folder = folder, unix_outside = outside;
  // The loop runs over pointers, so each name is replaced in place by its Unix form, which the ln
  // and rm commands below need.
  for (std::string* path : {&unix_folder, &unix_outside}) {
    wchar_t* unix_name = nullptr;
    using TGetUnixName = char*(CDECL*)(const wchar_t*);
    // This function exists in Wine's kernel32 alone, so the test stops at the next assertion on
    // any other Windows.
    auto get_unix = reinterpret_cast<TGetUnixName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    ASSERT_NE(get_unix, nullptr);
    std::wstring wide = widen_ansi(*path);
    char* name = get_unix(wide.c_str());
    ASSERT_NE(name, nullptr);
    *path = name;
    // The name was allocated on the process heap for the caller, who has to free it there after
    // copying it.
    HeapFree(GetProcessHeap(), 0, name);
    (void)unix_name;
  }
  // A Unix program started from Wine cannot be waited for.
  run_child("/bin/ln -s \"" + unix_outside + "\" \"" + unix_folder + "link\"", 10000);
  // Waits for the effect of the command instead of its end, at most 100 times 50 ms, which is 5
  // seconds.
  for (int i = 0; i < 100 && !Exists(folder + "link"); ++i) Sleep(50);
  ASSERT_TRUE(Exists(folder + "link"));

  // Another folder is never wiped, however old its files.
  std::string other = root.write("other\\stale", "x");
  Stamp(other, Utc(2020, 1, 1, 0), Utc(2020, 1, 1, 0));
  // The limit of 0 days and the last argument ask for everything, so the refusal can come only
  // from the folder being another one.
  EXPECT_FALSE(ini->WipeFileCache(U(root.file("other")), 0, true));
  EXPECT_TRUE(Exists(other));

  // This first wipe has a limit of one day and leaves the folders in place. The last part of the
  // test asks for everything and has the empty folders removed too.
  EXPECT_TRUE(ini->WipeFileCache(U(cache), 1, false));
  for (const Case& c : cases) EXPECT_EQ(Exists(folder + c.name), !c.deleted) << c.name;
  EXPECT_FALSE(Exists(folder + "IEControl.bmp"));
  EXPECT_TRUE(Exists(folder + "sub"));
  EXPECT_EQ(read_whole_file(outside), "keep");

  // Everything, with the toolbar bitmap and the log: empty folders go up to Cache-Path.
  ini->FToolBarButton = U(root.file("elsewhere\\Ombrel.bmp"));
  for (const char* name : {"Ombrel.bmp", "Ombrel.log"}) root.write(folder.substr(root.path().size() + 1) + name, "x");
  // The files that survived the first wipe, such as old.txt, would keep the cache folder from
  // becoming empty. They, the link and the subfolder are taken away by hand.
  for (const Case& c : cases) DeleteFileA((folder + c.name).c_str());
  // Wine's DeleteFile would delete the link's target: the link goes the Unix way.
  run_child("/bin/rm \"" + unix_folder + "link\"", 10000);
  for (int i = 0; i < 100 && Exists(folder + "link"); ++i) Sleep(50);
  RemoveDirectoryA((folder + "sub").c_str());
  root.write(folder.substr(root.path().size() + 1) + "fresh", "x");
  // The new file carries the real time of writing, so the clock of the settings has to leave the
  // fixed June morning. Otherwise the file could appear to lie in the future.
  GetSystemTime(&now);
  EXPECT_TRUE(ini->WipeFileCache(U(cache), 0, true));
  // The empty folders are removed upwards from the user's folder, and the removal stops at the
  // folder that Cache-Path names.
  EXPECT_FALSE(Exists(home + "\\Velmora Mail"));
  EXPECT_TRUE(Exists(home));
  EXPECT_EQ(read_whole_file(outside), "keep");
}

// The shortcut's wipe tells the user it worked unless a file due to go
// stayed: nothing to wipe is no failure, a file held open is one.
TEST_F(Settings, TheWipeTellsWhetherAFileStayed) {
  auto ini = Ready();
  std::string home = root.folder("wipehome");
  ini->FCachePath.Value = U(home);
  std::string cache = A(ini->GetCachePath());
  std::string folder = CacheOf(home);
  GetSystemTime(&now);
  // Starts as true, so the false expected below must have been written by the call.
  bool failed = true;
  // The result tells whether anything was deleted and the last argument whether something due to
  // go stayed. With an empty folder both are false.
  EXPECT_FALSE(ini->WipeFileCache(U(cache), 0, false, &failed));
  EXPECT_FALSE(failed);
  std::string page = root.write(folder.substr(root.path().size() + 1) + "page.htm", "x");
  std::string held = root.write(folder.substr(root.path().size() + 1) + "held.htm", "x");
  // A share mode of 0 lets nobody else open or delete the file while this handle is open, so the
  // wipe cannot remove it.
  HANDLE open = CreateFileA(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(open, INVALID_HANDLE_VALUE);
  // Both are true this time: page.htm was deleted and held.htm stayed.
  EXPECT_TRUE(ini->WipeFileCache(U(cache), 0, false, &failed));
  EXPECT_TRUE(failed);
  EXPECT_FALSE(Exists(page));
  EXPECT_TRUE(Exists(held));
  CloseHandle(open);
  // With the handle closed the same call succeeds and sets failed back to false, so an earlier
  // failure does not stick.
  EXPECT_TRUE(ini->WipeFileCache(U(cache), 0, false, &failed));
  EXPECT_FALSE(failed);
  // A folder it did not build is refused, which is no success either.
  EXPECT_FALSE(ini->WipeFileCache(U(root.folder("other")), 0, false, &failed));
  EXPECT_TRUE(failed);
}

TEST_F(Settings, UnloadingWipesTheBuiltCacheFolderOnly) {
  std::string home = root.folder("cachehome");
  // The name has no extension, as the names of cache files do, so a wipe of the current directory
  // by mistake would take it.
  std::string bystander = root.write("cwd\\noextension", "mine");
  SetCurrentDirectoryA(root.file("cwd").c_str());
  {
    auto ini = Ready();
    ini->FCachePath.Value = U(home);
    // With 0 days the wipe at the end of the block has no age to wait for. The destructor runs it
    // when ini goes out of scope.
    ini->FCacheDays.Value = 0;
    // Called for its effect: until the cache folder has been built there is nothing for the
    // destructor to wipe.
    ini->GetCachePath();
    root.write("cachehome\\Velmora Mail\\ImageCache\\Test User\\page", "x");
    GetSystemTime(&now);  // not before the file's own time
  }
  EXPECT_FALSE(Exists(home + "\\Velmora Mail"));
  // No toolbar button and no cache built: the current directory is not touched.
  { auto ini = Ready(); }
  // The settings object in the block above was destroyed while this file lay in the current
  // directory.
  EXPECT_EQ(read_whole_file(bystander), "mine");
  // At process exit nothing is wiped.
  {
    auto ini = Ready();
    ini->FCachePath.Value = U(home);
    ini->FCacheDays.Value = 0;
    ini->GetCachePath();
    root.write("cachehome\\Velmora Mail\\ImageCache\\Test User\\page", "x");
    // The set-up is the same as in the first block, so this flag alone makes the difference
    // between a page that is gone and one that stays.
    ini->ProcessExiting = true;
  }
  EXPECT_TRUE(Exists(CacheOf(home) + "page"));
}

TEST_F(Settings, ChangingCachePathMovesTheCacheFiles) {
  auto ini = Ready();
  std::string first = root.folder("first"), second = root.folder("second");
  ini->FCachePath.Value = U(first);
  ini->FToolBarButton = U(root.file("x\\Ombrel.bmp"));
  // Builds the cache below the first folder, so that SetOptions has an old cache to move from.
  ini->GetCachePath();
  for (const char* name : {"abc", "x.HTM", "Ombrel.bmp", "keep.txt"})
    root.write("first\\Velmora Mail\\ImageCache\\Test User\\" + std::string(name), name);
  dialogs.tick_dont_show = true;
  // The path changes while the dialog is open. SetOptions therefore has to know the old path from
  // before in order to find the files to move.
  dialogs.on_options = [&] { ini->FCachePath.Value = U(second); };
  EXPECT_TRUE(ini->SetOptions(nullptr, 2));
  for (const char* name : {"abc", "x.HTM", "Ombrel.bmp"})
    EXPECT_EQ(read_whole_file(CacheOf(second) + name), name) << name;
  EXPECT_TRUE(Exists(CacheOf(first) + "keep.txt"));  // so the old folder stays
  // The ticked box in the hint dialog turns off the option that shows the hint.
  EXPECT_FALSE(ini->FShowOptionsHint.Value);
  EXPECT_EQ(dialogs.calls.at(0), "options:2");
  EXPECT_EQ(dialogs.calls.at(1).rfind("infoex:", 0), 0u);
  // Saved with the new path.
  EXPECT_NE(read_whole_file(root.file("newmail\\Ombrel.ini")).find("Cache-Path=" + second), std::string::npos);

  // Back again with nothing else in the folder: the old folders go.
  dialogs.on_options = [&] { ini->FCachePath.Value = U(first); };
  // keep.txt is no cache file and was not moved. Without it the first folder is an ordinary empty
  // target for the way back.
  DeleteFileA((CacheOf(first) + "keep.txt").c_str());
  EXPECT_TRUE(ini->SetOptions(nullptr, 0));
  EXPECT_EQ(read_whole_file(CacheOf(first) + "abc"), "abc");
  // Collects the names that are still in the old folder, for the message of the failed check
  // below. When the folder is gone, the search finds nothing and the text stays empty.
  std::string left;
  WIN32_FIND_DATAA found;
  HANDLE find = FindFirstFileA((CacheOf(second) + "*").c_str(), &found);
  while (find != INVALID_HANDLE_VALUE) {
    left += std::string(found.cFileName) + " ";
    if (!FindNextFileA(find, &found)) break;
  }
  EXPECT_FALSE(Exists(second + "\\Velmora Mail")) << left;
  EXPECT_TRUE(Exists(second));

  // Cancelled: nothing changes, nothing is saved.
  dialogs.options_ok = false;
  dialogs.on_options = [&] { ini->FCachePath.Value = U(second); };
  EXPECT_FALSE(ini->SetOptions(nullptr, 0));
}

class SettingsServer : public Settings {
 protected:
  void SetUp() override {
    // The base set-up goes first, since the folders and the loader have to be ready even if the
    // server then fails to start.
    Settings::SetUp();
    ASSERT_TRUE(server.start());
  }
  // The port is known once the server runs, so this may be called only after SetUp.
  std::u16string Http() { return u"http://127.0.0.1:" + U(std::to_string(server.port())); }
  ScriptServer server{SETTINGS_SERVER_SCRIPT, SETTINGS_RUN_DIR};
};

TEST_F(SettingsServer, WhoisOverTcpAndTheWebPage) {
  auto ini = Ready();
  // The server name and the port are members, so the query can be sent to the loopback server
  // instead of a public whois service.
  ini->WhoisServer = "127.0.0.1";
  ini->WhoisPort = static_cast<uint16_t>(server.port());
  struct Case {
    const char16_t* name;
    bool tld;
  } cases[] = {{u"org", true}, {u"lf", true}, {u"nosuch", false}};
  // Both ways of asking have to give the same answers. An unknown domain is a plain no with an
  // empty error text.
  for (bool tcp : {true, false}) {
    ini->FUseWhoisProtocol.Value = tcp;
    ini->WebWhoisHost = Http();
    for (const Case& c : cases) {
      std::u16string error;
      EXPECT_EQ(ini->WhoisTldCheck(c.name, 5, error), c.tld) << A(c.name) << (tcp ? " tcp" : " web");
      EXPECT_EQ(error, u"") << A(c.name);
    }
  }
  // The log proves that both roads were really used: a bare name sent over TCP and a web request
  // with the name in its query.
  std::vector<std::string> log = server.log_lines();
  std::string all;
  for (const std::string& line : log) all += line + "\n";
  EXPECT_NE(all.find("b'org'\n"), std::string::npos) << all;
  EXPECT_NE(all.find("GET /cgi-bin/whois?q=org HTTP/1."), std::string::npos) << all;

  // The link checks' top-level-domain list asks through it.
  ini->FUseWhoisProtocol.Value = true;
  // The list is asked in capitals and finds the domain that the server knows as org.
  EXPECT_EQ(ini->FTldList->TldCheck(u"ORG"), UrlLists::tcSuccess);
  EXPECT_EQ(ini->FTldList->TldCheck(u"nosuch"), UrlLists::tcUnknown);

  // A server that cannot be reached is an error, not an unknown domain.
  ini->FUseWhoisProtocol.Value = false;
  // Nothing is expected to listen on port 1, so the connection is refused and the error text has
  // to be filled.
  ini->WebWhoisHost = u"http://127.0.0.1:1";
  std::u16string error;
  EXPECT_FALSE(ini->WhoisTldCheck(u"org", 5, error));
  EXPECT_NE(error, u"");

  // The connection test settles the protocol.
  ini->WhoisConnectionTest();
  // The option was false before the test of the connection, so the true comes from reaching the
  // TCP server. With port 1 the same call turns it off again.
  EXPECT_TRUE(ini->FUseWhoisProtocol.Value);
  ini->WhoisPort = 1;
  ini->WhoisConnectionTest();
  EXPECT_FALSE(ini->FUseWhoisProtocol.Value);
}

std::u16string TimestampedModule() {
  std::string path = std::string(SUITE_TEST_DATA) + "/../../services/tests/data/signing/timestamped.dll";
  return std::u16string(path.begin(), path.end());
}
constexpr int64_t kStampSeconds = 1798739947;  // timestamped.dll's countersignature, UTC

TEST_F(SettingsServer, TheUpdateCheckAsksInformsOrReports) {
  // The update check compares the server's date with the signing time of a module. This puts a
  // file with a known time in place of the running program's own module.
  KVTools::SetSignedModuleQuery(&TimestampedModule);
  std::string page = read_fixture(SUITE_TEST_DATA, "help_page.htm");
  // The page on the server is newer by 2 hours or by 30 minutes. The first leads to a question and
  // the second to a mere notice, so a small difference does not count as an update.
  struct Case {
    std::string path;
    const char* first_call;
  } cases[] = {
      {"/lastmod/" + std::to_string(kStampSeconds + 2 * 3600), "ask:"},
      {"/lastmod/" + std::to_string(kStampSeconds + 1800), "info:"},
      {"", "error:"},  // nothing listens there
  };
  for (const Case& c : cases) {
    std::string url =
        c.path.empty() ? "http://127.0.0.1:1/ombrel.dll" : "http://127.0.0.1:" + std::to_string(server.port()) + c.path;
    std::string with_url = page;
    // The address must occur in the fixture page exactly like this. If it does not, find returns
    // npos and replace throws.
    size_t at = with_url.find("http://127.0.0.1:8/ombrel.dll");
    with_url.replace(at, std::strlen("http://127.0.0.1:8/ombrel.dll"), url);
    root.write("module\\VarnHlpIE-en.htm", with_url);
    auto ini = Ready();
    // What building the object may have shown is dropped, so the single call counted below belongs
    // to CheckUpdate.
    dialogs.calls.clear();
    ini->CheckUpdate();
    ASSERT_EQ(dialogs.calls.size(), 1u) << c.path;
    std::string log;
    for (const std::string& line : server.log_lines()) log += line + "\n";
    // A search backwards from position 0 can match at the start alone, so 0 means that the text
    // begins with the expected kind of dialog.
    EXPECT_EQ(dialogs.calls[0].rfind(c.first_call, 0), 0u) << dialogs.calls[0] << "\n"
                                                           << log << A(ini->VarnHelp()->Text(u"UrlUpdate"));
  }
  // The query is global and not part of the fixture, so it has to be taken out again for the tests
  // that follow.
  KVTools::SetSignedModuleQuery(nullptr);
}

TEST_F(Settings, SwitchingTheRenderer) {
  struct Case {
    const char* what;
    int readers;
    bool renderer_kv;
    int major;
    bool varn_loads;
    bool use_varn_before;
    bool use_varn_after;
    const char* message;  // the menu line after 1035's
  } cases[] = {
      {"readers open", 1, true, 9, true, true, true, "info:Close every\r\n message reader first."},
      {"to Ombrel", 0, true, 9, true, true, false, "Opt"},
      {"to Ombrel without Renderer.kv", 0, false, 9, true, true, true, "Var"},
      {"to Ombrel with an old control", 0, true, 5, true, true, true, "Var"},
      {"to VarnHtml", 0, true, 9, true, false, true, "Var"},
      {"to VarnHtml, not loadable", 0, true, 9, false, false, false, "Opt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The folder is shared by all the cases, so the marker file of the case before has to go
    // first.
    DeleteFileA(root.file("base\\Renderer.kv").c_str());
    if (c.renderer_kv) root.write("base\\Renderer.kv", "");
    // The menu lines 1035-1037 of this page.
    std::string page = read_fixture(SUITE_TEST_DATA, "help_page.htm");
    // Two menu texts of the fixture give way to eleven. The eight fillers move the last three to
    // the numbers 1035, 1036 and 1037, which hold the heading and the two results.
    std::string lines = "\"Switch renderer\",\"%s renders now.\"";
    page.replace(page.find(lines), lines.size(), "x,x,x,x,x,x,x,x,\"Switched:\",\"Ombrel now\",\"VarnHtml now\"");
    root.write("module\\VarnHlpIE-en.htm", page);
    readers = c.readers;
    browser_major = 9;
    varn_target = c.varn_loads ? bin_path("fake_varnhtml_probe.dll") : "";
    auto ini = Ready();
    // Set directly after the initialisation, so a case starts from its own renderer whatever the
    // options gave.
    ini->FUseVarnHtml.Value = c.use_varn_before;
    // The old browser version comes after Ready(). During the initialisation it would already
    // force VarnHtml, and the refusal in SwitchVarn itself could not be seen.
    browser_major = c.major;
    dialogs.calls.clear();
    EXPECT_EQ(ini->SwitchVarn(), c.use_varn_after);
    EXPECT_EQ(ini->FUseVarnHtml.Value, c.use_varn_after);
    ASSERT_EQ(dialogs.calls.size(), 1u);
    if (c.readers) EXPECT_EQ(dialogs.calls[0], c.message);
    else
      EXPECT_EQ(dialogs.calls[0],
                std::string("info:Switched:<br>") + (c.use_varn_after ? "VarnHtml now" : "Ombrel now"));
  }
  // Loaded once, however often the renderer switches.
  varn_target = bin_path("fake_varnhtml_probe.dll");
  // The cases above loaded the library too, so the count starts again. Renderer.kv and the browser
  // version 9 are left from the last case, so all four switches can take place.
  varn_loads = 0;
  auto ini = Ready();
  for (int i = 0; i < 4; ++i) ini->SwitchVarn();
  EXPECT_EQ(varn_loads, 1);
}

TEST_F(Settings, RichTextHintsGoThroughTheClientsConverter) {
  auto ini = Ready();
  ASSERT_NE(ini->VarnHelp(), nullptr);
  std::string bypass = A(ini->VarnHelp()->Text(u"AllowBypassHint"));
  EXPECT_EQ(bypass.rfind("{\\rtf", 0), 0u) << bypass;
  EXPECT_NE(bypass.find("bypass"), std::string::npos);
  // The label is given with its ampersand, as it stands on the dialog, while the first argument is
  // the name of the option.
  std::string hint = A(ini->VarnHelp()->GetHintRtf(u"Zoom", u"&Zoom"));
  EXPECT_EQ(hint.rfind("{\\rtf", 0), 0u) << hint;
  EXPECT_NE(hint.find("from 10 to 1000"), std::string::npos) << hint;
  // Back to HTML through the same road.
  EXPECT_NE(A(ini->VarnHelp()->RtfToHtml(u"{\\rtf1 plain words}")).find("plain words"), std::string::npos);
}

TEST_F(Settings, SwitchingPrintHeadersSaves) {
  auto ini = Ready();
  ini->SwitchPrintHeaders();
  // The switch is followed by no SaveOptions here, so the line found in the file shows that
  // switching saves by itself.
  EXPECT_FALSE(ini->FPrintHeaders.Value);
  EXPECT_NE(read_whole_file(root.file("newmail\\Ombrel.ini")).find("PrintHeaders=NO"), std::string::npos);
}

TEST_F(Settings, HelpLinksAndMailLinks) {
  auto ini = Ready();
  std::string help = "file://" + root.file("module\\VarnHlpIE-en.htm");
  // The address matches in any case of letters and with a closing slash, and it opens the page
  // without an anchor.
  ini->OnLinkClick(u"VARN://VarnHelp/");
  ini->OnLinkClick(u"#options");
  ini->OnLinkClick(u"varn://varnhelp/more");  // not exactly the help address: a browser's
  // The whole list is compared, so it also proves that the third link opened no help.
  EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"help:" + help, "help:" + help + "#options"}));
  ini->OnLinkClick(u"mailto:ann@example.org?subject=Hi");
  ASSERT_FALSE(host.editor_fields.empty());
  // The part after the question mark is cut off before the address goes into the To field.
  EXPECT_EQ(host.editor_fields[0], (std::pair<unsigned, std::string>(EDF_TO, "ann@example.org")));
}

TEST(VarnHelpPages, TheLanguagesPageElseEnglishElseNothing) {
  TempFolder folder("ombrel_help");
  std::u16string dir = U(folder.path() + "\\");
  // No page exists in the folder yet. The object can still be built and gives empty texts.
  EXPECT_EQ(TVarnHelp(dir, u"Ombrel", u"de", nullptr).Text(u"ButtonOkText"), u"");
  std::string page = read_fixture(SUITE_TEST_DATA, "help_page.htm");
  folder.write("VarnHlpIE-en.htm", page);
  TVarnHelp english(dir, u"Ombrel", u"de", nullptr);
  EXPECT_EQ(english.HelpFile(), dir + u"VarnHlpIE-en.htm");
  EXPECT_EQ(english.Text(u"ButtonOkText"), u"OK");
  // Inserted values are data: encoded, and never a format of their own.
  EXPECT_EQ(english.Format(u"SecurityWarning", {u"<b>%d</b>", 5}), u"The message held &lt;b&gt;%d&lt;/b&gt;.");
  EXPECT_EQ(english.ButtonMenu().GetItemHint(1025), u"Opens the options of Ombrel");
  // The nine characters are "OK,Cancel", so the first button text of the German page becomes Ja.
  page.replace(page.find("OK,Cancel"), 9, "Ja,Nein");
  folder.write("VarnHlpIE-de.htm", page);
  // A new object is needed, as english has already chosen its page. Both pages now exist and the
  // one for the language goes first.
  EXPECT_EQ(TVarnHelp(dir, u"Ombrel", u"de", nullptr).Text(u"ButtonOkText"), u"Ja");
}

}  // namespace
