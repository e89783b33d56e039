// Ombrel's one settings object: the options file with its two override
// files and every option as a typed value, the URL lists, the installed
// browsers, the interface texts and the host form API it owns, the picture
// cache folder and its cleaning, the top-level-domain look-ups by whois,
// the update check and the switch between Ombrel and VarnHtml.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ombrel/services/kv_form_api.h"
#include "ombrel/services/read_web_data.h"
#include "ombrel/services/url_lists.h"
#include "ombrel/value_list.h"
#include "ombrel/varn_api.h"
#include "ombrel/varn_help.h"
#include "ombrel/web_browsers.h"

namespace Ombrel {

// What the settings object shows the user; the dialogs of Ombrel answer
// it, tests record it.
class TSettingsDialogs {
 public:
  virtual ~TSettingsDialogs() = default;
  virtual void ShowInfo(const std::u16string& text) = 0;
  virtual void ShowError(const std::u16string& text) = 0;
  virtual bool AskYes(const std::u16string& text) = 0;  // No is the default
  // With a do-not-show-again box, closing itself after seconds; true when
  // the box was ticked.
  virtual bool ShowInfoEx(const std::u16string& text, int seconds) = 0;
  // The options dialog at a page; true when closed with OK.
  virtual bool ShowOptions(HWND parent, int page_index) = 0;
  virtual void ShowHelp(HWND parent, const std::u16string& url) = 0;
};

// What the settings object asks of the system; tests replace parts.
struct TSettingsSystem {
  std::function<int()> BrowserMajorVersion;
  std::function<bool(const std::u16string& version)> OsVersionAtLeast;
  std::function<std::u16string()> ModuleFile;              // Ombrel's own module
  std::function<std::u16string(int csidl)> SpecialFolder;  // with a trailing backslash
  std::function<std::u16string()> TempDir;                 // with a trailing backslash
  std::function<std::u16string()> ProgramFile;             // the host's program
  std::function<SYSTEMTIME()> NowUtc;
  std::function<int()> ReaderCount;  // the host's visible readers and folder managers
  std::function<void()> ProcessMessages;
  // The system's own.
  static TSettingsSystem Real();
};

class TVarnIni : public TValueList {
 public:
  // Binds VarnHtml beside the host's program: until the options are read,
  // UseVarnHtml is whether that worked.
  TVarnIni(TSettingsSystem system, TSettingsDialogs* dialogs);
  ~TVarnIni() override;
  TVarnIni(const TVarnIni&) = delete;
  TVarnIni& operator=(const TVarnIni&) = delete;

  // The first call only marks and answers false; every later one reads the
  // version resource, the options, the lists and the texts, and answers
  // true. The lists are made once.
  bool Initialize();
  void LoadOptions();
  // The host's toolbar button with the module's bitmap, asked for once;
  // FToolBarButton names the bitmap file when the host took it.
  void AddToolbarButton();
  // Writes every option but ClearType (which is the browser's own) into
  // the user file; false when the file could not be written.
  bool SaveOptions();

  static TBoolOption SetBoolOption(const TBoolOption& option, bool value) { return {option.OverrideFlag, value}; }
  static TIntOption SetIntOption(const TIntOption& option, int32_t value) { return {option.OverrideFlag, value}; }
  static TStrOption SetStrOption(const TStrOption& option, const std::u16string& value) {
    return {option.OverrideFlag, value};
  }
  static TSecOption SetSecOption(const TSecOption& option, TSecurity value) { return {option.OverrideFlag, value}; }
  static TTriOption SetTriOption(const TTriOption& option, TTriState value) { return {option.OverrideFlag, value}; }

  void InitDownloadList(ReadWebData::TDownloadList& list);
  // For whois pages and the update check: no cache, no cookies,
  // redirections allowed, no files.
  std::unique_ptr<ReadWebData::TDownloadList> FreshDownloadList();

  // The cache folder in its short form, with a trailing backslash.
  std::u16string GetCachePath();
  // The same in its long form, as this process built it; empty before.
  const std::u16string& CacheFolder() const { return FCacheFolder; }
  // Deletes old extension-less and ".htm" files of path (a cache folder
  // this object built, nothing else); true when one went. failed, when
  // given, tells whether a file due to go stayed or path was refused.
  bool WipeFileCache(const std::u16string& path, int32_t file_age_days, bool remove_all, bool* failed = nullptr);

  // The options dialog; after OK the changed options take effect and
  // everything is saved. True for OK.
  bool SetOptions(HWND parent, int page_index);
  // What OK sets going, given the values from before the dialog.
  void ApplyChangedOptions(const std::u16string& old_cache, const std::u16string& old_cache_path,
                           const std::u16string& old_proxy);
  void ShowHelp(HWND parent, const std::u16string& url);
  std::u16string OnLinkClick(const std::u16string& url);
  // Whether tld is a top-level domain; error gets a look-up's failure.
  bool WhoisTldCheck(const std::u16string& tld, uint32_t timeout, std::u16string& error);
  void WhoisConnectionTest();
  void CheckUpdate();
  // The new UseVarnHtml.
  bool SwitchVarn();
  void SwitchPrintHeaders();

  KVTools::TKVFormApi& FormApi() { return *FKVFormApi; }
  TVarnHelp* VarnHelp() const { return FVarnHelp.get(); }
  TWebBrowsers* WebBrowsers() const { return FWebBrowsers.get(); }
  const TVarnApi& VarnApi() const { return FVarnApi; }

  // The settings of the look-ups and the files this object names.
  std::string WhoisServer = "whois.iana.org";
  uint16_t WhoisPort = 43;
  std::u16string WebWhoisHost = u"https://www.iana.org";
  std::u16string BrowsersKey = u"Software\\Clients\\StartMenuInternet";
  // Set at process exit: unloading then skips the cache wipe.
  bool ProcessExiting = false;

  int32_t FInit = 0;
  bool FButtonAsked = false;
  std::u16string FIniFile, FLocalIni, FAdminIni;
  std::u16string FToolBarButton;
  std::u16string FLegalCopyright, FVarnFileVersion, FVarnProductName, FVarnModuleName;
  std::u16string FVarnLibrary;
  std::u16string FRoamCache;
  std::unique_ptr<UrlLists::TTldList> FTldList;
  std::unique_ptr<UrlLists::TFileList> FFileList;
  std::unique_ptr<UrlLists::TLocalIps> FLocalIps;
  std::unique_ptr<UrlLists::TDomainList> FDomainList;
  std::unique_ptr<UrlLists::TMisleading> FMisleading;
  std::unique_ptr<UrlLists::TBlacklisted> FBlacklisted;
  std::unique_ptr<UrlLists::TSortedList> FBlockImagesList;

  TBoolOption FActiveContent, FAllowFrames;
  TIntOption FCacheDays;
  TStrOption FCachePath;
  TBoolOption FClearType, FDefaultPrinting;
  TStrOption FFontName;
  TIntOption FFontSize;
  TStrOption FLocalIPAddresses;
  TBoolOption FLoadWinSock;
  TStrOption FMinWinVersion, FPageHeader;
  TBoolOption FPrintHeaders, FPrintSetup;
  TStrOption FProxyServer;
  TBoolOption FProxyState, FRedirection, FShortUrlInfo, FShowOptionsHint, FShowPrintingHint, FShowWinsockHint;
  TIntOption FTimeoutSeconds;
  TBoolOption FUseVarnHtml, FUseWhoisProtocol;
  TSecOption FWantFraudChecks, FWantBlacklist, FWarnExtensions;
  TBoolOption FWarnMailToParams;
  TIntOption FZoomValue;

 private:
  void NameFiles();
  void ReadOptions();
  void ReadClearType();
  void WriteClearType();
  std::u16string BuildCacheFolder(const std::u16string& root);
  // Removes folder and its empty parents up to, not including, stop.
  void RemoveEmptyFolders(const std::u16string& folder, const std::u16string& stop);
  std::u16string HelpText(const char16_t* name) const;

  TSettingsSystem FSystem;
  TSettingsDialogs* FDialogs;
  std::unique_ptr<KVTools::TKVFormApi> FKVFormApi;
  std::unique_ptr<TVarnHelp> FVarnHelp;
  std::unique_ptr<TWebBrowsers> FWebBrowsers;
  TVarnApi FVarnApi;
  std::u16string FCacheFolder;  // long form, built here
  std::u16string FCacheUser;    // the user name it was built for
};

}  // namespace Ombrel
