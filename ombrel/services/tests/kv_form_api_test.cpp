// The form API against the test host: every request with the host's
// answer, a host that refuses, the registry when there is no host, the
// client's INI file, its language module and its signature files.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host/form_host.h"
#include "ombrel/services/default_browser.h"
#include "ombrel/services/kv_form_api.h"
#include "ombrel/services/tests/services_test_support.h"
#include "ombrel/services/win_text.h"

using namespace services_test;
using KVTools::TKVFormApi;

namespace {

// TKVFormApi is driven against FormHost, which answers from its script and records the requests it
// receives. A test fills the script, calls Initialize with the host's frame, and then compares
// both the answers and the records. ClientRegistry works mostly without a host, so the registry
// answers instead, and ClientFiles adds an INI file, a language module and an identity key.
// Queries installed through SetProgramFileQuery and SetHttpAssocQuery outlive the api object, so
// the fixtures' destructors reset them.
std::u16string FromCodePage(UINT code_page, const std::string& bytes) {
  wchar_t wide[512] = {};
  int n = MultiByteToWideChar(code_page, 0, bytes.data(), static_cast<int>(bytes.size()), wide, 511);
  return StrTools::U(wide, static_cast<size_t>(n));
}

std::string Ansi(const std::u16string& s) {
  char bytes[1024] = {};
  // At most 1023 bytes are accepted. Longer text makes the call fail with 0, and the result is
  // then an empty string rather than a cut one.
  int n = WideCharToMultiByte(CP_ACP, 0, StrTools::W(s), static_cast<int>(s.size()), bytes, 1023, nullptr, nullptr);
  return std::string(bytes, static_cast<size_t>(n));
}

void WriteFile(const std::u16string& path, const std::string& bytes) {
  // CREATE_ALWAYS empties an existing file, so a test can write the same path again for each row.
  HANDLE file = CreateFileW(StrTools::W(path), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  // A failed ASSERT leaves only this helper. The calling test goes on.
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

// Korvo.ini lines as the client writes them: keys padded to 42 characters.
std::string IniLine(const std::string& key, const std::string& value) {
  // "Margin for Ctrl-J operations" has 28 characters, so 14 blanks follow and "=" stands at offset
  // 42. The size check keeps the unsigned subtraction from wrapping for longer keys.
  return key + std::string(key.size() < 42 ? 42 - key.size() : 0, ' ') + "=" + value + "\r\n";
}

std::string BinFolder() {
  // Cutting the "x" off leaves the folder with its trailing backslash.
  std::string path = Narrow(BinFile("x"));
  return path.substr(0, path.size() - 1);
}

class FormApi : public testing::Test {
 protected:
  // The host is declared before the api, so it is destroyed after it and its windows outlive the
  // api's use of them.
  FormHost host;
  TKVFormApi api;
};

TEST_F(FormApi, EachRequestCarriesItsArgumentsAndTakesTheAnswer) {
  host.script.user_name = "J\xFCrgen Test";  // widened with the ANSI code page
  host.script.host_version = 0x0407;
  host.script.build = 1234;
  // The keys are the setting numbers the api asks for: 0 is read by PersonalName, 5 by
  // CommentingString and 54 by PrinterName.
  host.script.text_settings = {{0, "Anna Personal"}, {5, "> "}, {54, "Laser 5"}};
  host.script.settings = {{34, 12}, {53, 1}, {60, 0}, {62, 1}};
  font_def reader{"Arial", 10, 2};
  host.script.font_settings = {{45, reader}};
  api.Initialize(host.frame());

  ASSERT_TRUE(api.Initialized());
  EXPECT_EQ(api.FormHandle(), host.frame());
  EXPECT_EQ(api.FrameHandle(), host.main_window());
  // The api's MDI client must be the direct parent of the top child window.
  EXPECT_EQ(api.MdiClientHandle(), GetParent(api.TopMdiChildHandle()));

  struct Directory {
    std::u16string (TKVFormApi::*read)() const;
    UINT request;
    const char* answer;
  } directories[] = {{&TKVFormApi::BaseDir, WM_F_GETBASEDIR, "C:\\kvhost\\base"},
                     {&TKVFormApi::MailBoxDir, WM_F_GETMAILBOXDIR, "C:\\kvhost\\mailbox"},
                     {&TKVFormApi::NewMailDir, WM_F_GETNEWMAILDIR, "C:\\kvhost\\newmail"}};
  for (const Directory& d : directories) {
    // The record is cleared so that the single request found below belongs to this read.
    host.requests.clear();
    // The host's answers have no trailing backslash. The api adds it.
    EXPECT_EQ(Narrow((api.*d.read)()), std::string(d.answer) + "\\");
    ASSERT_EQ(host.requests.size(), 1u);
    EXPECT_EQ(host.requests[0].message, d.request);
    EXPECT_EQ(host.requests[0].wparam, 260u);  // Ombrel's buffer size
  }
  EXPECT_EQ(api.UserName(), FromCodePage(CP_ACP, "J\xFCrgen Test"));
  EXPECT_EQ(host.requests_of(WM_F_GETUSERNAME).at(0)->wparam, 0u);

  EXPECT_EQ(api.PersonalName(), u"Anna Personal");
  EXPECT_EQ(api.CommentingString(), u"> ");
  EXPECT_EQ(api.PrinterName(), u"Laser 5");
  EXPECT_EQ(api.AttachScanLines(), 12);
  EXPECT_TRUE(api.Reformat());
  EXPECT_FALSE(api.WordWrap());
  EXPECT_FALSE(api.SocketsEnabled());  // setting 62 says they are off
  const font_def font = api.ReaderFont();
  EXPECT_STREQ(font.name, "Arial");
  EXPECT_EQ(font.size, 10);
  EXPECT_EQ(font.style, 2);
  EXPECT_EQ(api.EditorFont().name[0], 0);  // not a setting of this host

  // The hex digits of the host's version are read as decimal ones: 0x0407 gives 407, which is 4.07
  // as Version and 4070 as VerInt.
  EXPECT_DOUBLE_EQ(api.Version(), 4.07);
  EXPECT_EQ(api.VerInt(), 4070);
  EXPECT_EQ(api.VerBuildStr(), u"Build 1234");
  EXPECT_EQ(api.VerStr(), u"Velmora Mail 4.07 Build 1234");
  // The low word 0x0452 gives 452 and so 4520. Changing the script after earlier calls also shows
  // that the version is asked for anew and not remembered.
  host.script.host_version = 0x7F3E0452;  // only the low word is the version
  EXPECT_EQ(api.VerInt(), 4520);

  api.SetStatusMessage(sbsNewMail, u"3 new");
  // An empty text is turned into a request to clear the status bar, and the kind passed in is then
  // not sent.
  api.SetStatusMessage(sbsLong, u"");
  ASSERT_EQ(host.status.size(), 2u);
  EXPECT_EQ(host.status[0], std::make_pair(static_cast<unsigned>(sbsNewMail), std::string("3 new")));
  EXPECT_EQ(host.status[1], std::make_pair(0u, std::string("clear")));  // wParam 0, lParam 0

  host.script.load_winsock_result = 1;
  EXPECT_TRUE(api.LoadWinSock());
  EXPECT_EQ(host.requests_of(WM_F_LOADWINSOCK).at(0)->wparam, 1u);

  // A text answer is cut where the client's buffer ends.
  host.script.user_name = std::string(400, 'n');
  EXPECT_EQ(api.UserName().size(), 259u);
}

TEST_F(FormApi, ToolbarButtonRecordAndNewMessage) {
  api.Initialize(host.frame());
  TScratchFolder folder;
  const std::u16string bitmap = folder.File(u"ombrel.bmp");
  // A missing bitmap ends the call before anything is sent to the host, as the empty record list
  // shows.
  EXPECT_EQ(api.AddToolbarButton(bitmap, u"Ombrel", WM_COMMAND, 1024, 1024), 0);  // no bitmap file yet
  EXPECT_TRUE(host.toolbar_records.empty());

  // Two bytes are enough here, because the api wants the file to exist and does not read a picture
  // from it.
  WriteFile(bitmap, "BM");
  host.script.toolbar_result = 77;
  // This title has 91 characters, more than the record's title field can take.
  const std::u16string title = u"Ombrel 1.0 " + std::u16string(80, u't');
  EXPECT_EQ(api.AddToolbarButton(bitmap, title, WM_COMMAND, 1024, 0x12345678), 77);
  ASSERT_EQ(host.toolbar_records.size(), 1u);
  const std::string& record = host.toolbar_records[0];
  // The record is 128 bytes of path, 64 of title and four 32-bit numbers: 128 + 64 + 16 = 208.
  ASSERT_EQ(record.size(), 208u);
  EXPECT_EQ(std::string(record.c_str()), Narrow(bitmap));
  EXPECT_EQ(std::string(record.c_str() + 128), Ansi(title.substr(0, 63)));  // cut to 63 and terminated
  uint32_t numbers[4];
  std::memcpy(numbers, record.data() + 192, sizeof numbers);
  // Window handles carry 32 significant bits, also in a 64-bit process, so the narrowing loses
  // nothing.
  EXPECT_EQ(numbers[0], static_cast<uint32_t>(reinterpret_cast<uintptr_t>(host.frame())));
  EXPECT_EQ(numbers[1], static_cast<uint32_t>(WM_COMMAND));
  EXPECT_EQ(numbers[2], 1024u);
  EXPECT_EQ(numbers[3], 0x12345678u);

  HWND editor = api.CreateNewMessage(u"anna@example.org", u"Hello", u"Body text", u"", u"cc@example.org");
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(host.requests_of(WM_F_CREATEMESSAGE).at(0)->wparam, 255u);
  // The focus request is posted, not sent, so it reaches the editor only once the messages are
  // pumped.
  host.pump();
  using Fields = std::vector<std::pair<unsigned, std::string>>;
  EXPECT_EQ(host.editor_fields, (Fields{{EDF_TO, "anna@example.org"},
                                        {EDF_SUBJECT, "Hello"},
                                        {EDF_BODY, "Body text"},
                                        {EDF_BCC, ""},  // sent also when empty
                                        {EDF_CC, "cc@example.org"},
                                        {EDF_FOCUSBODY, ""}}));
  // With a subject given, the cursor goes to the body. With an empty one, as in the next message,
  // it goes to the subject.
  EXPECT_EQ(host.editor_posted, std::vector<unsigned>{EDF_FOCUSBODY});

  host.editor_fields.clear();
  host.editor_posted.clear();
  ASSERT_NE(api.CreateNewMessage(u"b@example.org", u"", u"", u"", u""), nullptr);
  host.pump();
  EXPECT_EQ(host.editor_posted, std::vector<unsigned>{EDF_FOCUSSUBJECT});
  // Empty fields are sent too: five texts and the focus request.
  EXPECT_EQ(host.editor_fields.size(), 6u);

  api.LoadMessageInBrowser();
  MSG posted{};
  // The command was posted to the main window, so it is taken from the queue here. PM_REMOVE keeps
  // it from being handled later.
  ASSERT_TRUE(PeekMessageW(&posted, host.main_window(), WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ(posted.wParam, 392u);
}

TEST_F(FormApi, ARefusingHostGivesEmptyAnswers) {
  // The refusal is set before Initialize, so the questions asked during binding get no answer
  // either.
  host.script.refuse = true;
  api.Initialize(host.frame());
  TScratchFolder folder;
  const std::u16string bitmap = folder.File(u"ombrel.bmp");
  // The bitmap exists, so the 0 from AddToolbarButton below can come only from the host's refusal.
  WriteFile(bitmap, "BM");

  EXPECT_EQ(api.FrameHandle(), nullptr);
  EXPECT_EQ(api.BaseDir(), u"\\");  // an empty folder answer
  EXPECT_EQ(api.MailBoxDir(), u"\\");
  EXPECT_EQ(api.UserName(), u"");
  EXPECT_EQ(api.PersonalName(), u"");
  EXPECT_EQ(api.VerInt(), 0);
  EXPECT_EQ(api.VerBuildStr(), u"");
  // Setting 62 says that sockets are off, so a missing answer reads as enabled.
  EXPECT_TRUE(api.SocketsEnabled());
  EXPECT_FALSE(api.LoadWinSock());
  EXPECT_EQ(api.AddToolbarButton(bitmap, u"Ombrel", WM_COMMAND, 1024, 1024), 0);
  EXPECT_EQ(api.CreateNewMessage(u"anna@example.org", u"Hello", u"", u"", u""), nullptr);
  host.pump();
  // Without an editor window none of the message's fields may be sent anywhere.
  EXPECT_TRUE(host.editor_fields.empty());
  EXPECT_EQ(api.StatusBarHandle(), nullptr);
}

class ClientRegistry : public testing::Test {
 protected:
  ClientRegistry() : key(HKEY_CURRENT_USER, L"Software\\Velmora Mail") {
    // The base directory is stored without a trailing backslash and the mailbox with one. Both
    // must come back with exactly one.
    key.SetString(L"Basedir", nullptr, L"C:\\Velmora");
    key.SetString(L"Mailbox", nullptr, L"C:\\Velmora\\Mail\\");
    key.SetString(L"Newmail", nullptr, L"C:\\Velmora\\New");
    key.SetString(L"Username", nullptr, L"Anna");
    // Only the leading number counts: 452 is version 4.52, and the word behind it is ignored.
    key.SetString(L"Version", nullptr, L"452 beta");
    // CommandLine drops the quoted program and returns the rest, with its leading blank.
    key.SetString(L"Command", nullptr, L"\"C:\\Velmora\\WINKV-32.EXE\" /profile=anna");
  }
  // The query is shared by the whole process, so leaving it set would change BaseDir in later
  // tests.
  ~ClientRegistry() override { KVTools::SetProgramFileQuery(nullptr); }
  TScratchKey key;
  TKVFormApi api;
};

TEST_F(ClientRegistry, WithoutAFormWindowTheRegistryAnswers) {
  EXPECT_EQ(api.BaseDir(), u"C:\\Velmora\\");
  EXPECT_EQ(api.MailBoxDir(), u"C:\\Velmora\\Mail\\");  // one backslash, not two
  EXPECT_EQ(api.NewMailDir(), u"C:\\Velmora\\New\\");
  EXPECT_EQ(api.UserName(), u"Anna");
  EXPECT_DOUBLE_EQ(api.Version(), 4.52);
  EXPECT_EQ(api.VerStr(), u"Velmora Mail 4.52");
  EXPECT_EQ(api.CommandLine(), u" /profile=anna");

  // Run by the client's own program, its folder is the base directory.
  KVTools::SetProgramFileQuery([] { return std::u16string(u"D:\\Mail Client\\WinKV-32.exe"); });
  EXPECT_EQ(api.BaseDir(), u"D:\\Mail Client\\");
}

TEST_F(ClientRegistry, WithAFormWindowOnlyTheCommandLineComesFromTheRegistry) {
  FormHost host;
  // The query names the client's program here too, but with a form window the host's folder has to
  // win.
  KVTools::SetProgramFileQuery([] { return std::u16string(u"D:\\Mail Client\\WINKV-32.EXE"); });
  api.Initialize(host.frame());
  EXPECT_EQ(api.BaseDir(), u"C:\\kvhost\\base\\");
  EXPECT_EQ(api.UserName(), u"Test User");
  EXPECT_EQ(api.VerInt(), 2500);  // the host's 0x250, not the registry's 452
  EXPECT_EQ(api.CommandLine(), u" /profile=anna");
}

// The client's INI file lies in its new-mail folder; the language module
// in its base folder.
class ClientFiles : public testing::Test {
 protected:
  ClientFiles() : key(HKEY_CURRENT_USER, L"Software\\Velmora Mail\\Identity") {
    // The module is loaded into the process because the api looks for a language module among the
    // loaded ones.
    language = LoadLibraryW(StrTools::W(BinFile("WKV32DE.dll")));
    host.script.base_dir = BinFolder();
    // The scratch folder's path ends in a backslash. It is cut off so that the host answers
    // without one, as the api expects to add it.
    host.script.newmail_dir = Narrow(folder.Path()).substr(0, Narrow(folder.Path()).size() - 1);
    host.script.mailbox_dir = host.script.newmail_dir;
    // An empty value name means the key's default value. While the identity equals the module's
    // string, INI settings are read from the common section.
    key.SetString(L"", nullptr, L"standardbenutzer");  // string 45 of the module, other case
  }
  // This body runs before the members are destroyed, so the module is released while the host and
  // the api still exist.
  ~ClientFiles() override {
    StrTools::SetHttpAssocQuery(nullptr);
    if (language) FreeLibrary(language);
  }
  void Ini(const std::string& section, const std::string& lines) {
    // The file is written anew each time, so it holds this one section and nothing of earlier
    // calls.
    WriteFile(folder.File(u"Korvo.ini"), "[" + section + "]\r\n" + lines);
  }
  HMODULE language = nullptr;
  TScratchFolder folder;
  TScratchKey key;
  FormHost host;
  TKVFormApi api;
};

TEST_F(ClientFiles, TheLanguageModuleGivesCodeCaptionsAndTheSection) {
  ASSERT_NE(language, nullptr);
  api.Initialize(host.frame());
  EXPECT_EQ(api.LanguageModule(), language);
  EXPECT_EQ(api.LanguageCode(), u"de");
  EXPECT_EQ(api.GetDialogCaption(u"PRINTV4M"), u"Drucken");
  EXPECT_EQ(api.GetDialogCaption(u"MISSING"), u"");

  // The blanks around the number are ignored.
  Ini("Velmora Mail for Windows", IniLine("Margin for Ctrl-J operations", " 70 "));
  EXPECT_EQ(api.ReformatMargin(), 70);
  // The new identity takes effect at once, without another Initialize. The file has no section for
  // it yet, hence the 0.
  key.SetString(L"", nullptr, L"Work");  // another identity: a section of its own
  EXPECT_EQ(api.ReformatMargin(), 0);
  Ini("WinKorvo Identity - Work", IniLine("Margin for Ctrl-J operations", "64"));
  EXPECT_EQ(api.ReformatMargin(), 64);
}

TEST_F(ClientFiles, WithoutALoadedLanguageModuleTheProgramsModuleServes) {
  // Modules in the base folder that are not loaded do not count.
  CopyFileW(StrTools::W(BinFile("WKV32DE.dll")), StrTools::W(folder.File(u"WKV32FR.DLL")), FALSE);
  // The base folder now holds a language module on disk that this process has not loaded.
  host.script.base_dir = host.script.newmail_dir;
  {
    // A separate object is used, and it is gone before the program's module is loaded. The
    // fixture's api is bound only after that.
    TKVFormApi bare;
    bare.Initialize(host.frame());
    EXPECT_EQ(bare.LanguageCode(), u"en");
    EXPECT_EQ(bare.LanguageModule(), nullptr);
  }
  // The German module is copied under the program's name. Its captions therefore stay German, but
  // the code below is "en", so the code does not come from the module's texts.
  CopyFileW(StrTools::W(BinFile("WKV32DE.dll")), StrTools::W(folder.File(u"WINKV-32.EXE")), FALSE);
  HMODULE program = LoadLibraryW(StrTools::W(folder.File(u"WINKV-32.EXE")));
  ASSERT_NE(program, nullptr);
  api.Initialize(host.frame());
  EXPECT_EQ(api.LanguageModule(), program);
  EXPECT_EQ(api.LanguageCode(), u"en");
  EXPECT_EQ(api.GetDialogCaption(u"PRINTV4M"), u"Drucken");
  // Windows does not delete the file of a loaded module, so it is released before the scratch
  // folder is cleaned up.
  FreeLibrary(program);
}

TEST_F(ClientFiles, TheHotUrlBitsDecideFraudChecksAndTheBrowserSetting) {
  TScratchFolder tools;  // a folder with a blank in its file's name
  const std::u16string browser = tools.File(u"Web Browser.exe");
  WriteFile(browser, "MZ");
  // The path has a blank and no quotes, so the api must find where the file name ends. It returns
  // the path in quotes and without the argument.
  host.script.text_settings[87] = Narrow(browser) + " -nohome";
  // This is the system's browser, which is used when the client's own setting is switched off.
  StrTools::SetHttpAssocQuery([] { return std::u16string(u"\"C:\\Sys\\browser.exe\""); });
  api.Initialize(host.frame());

  // Bit 16 switches the fraud checks off and bit 2 switches the browser setting off, so 18 does
  // both, and 0x12 is the same number in hex. A missing or unreadable value acts like 16: no
  // checks, setting used.
  struct Case {
    const char* value;  // nullptr: no key
    bool fraud_checks;
    bool setting_used;
  } cases[] = {
      {nullptr, false, true}, {"16", false, true},  {"0", true, true},      {" 2 ", true, false},
      {"18", false, false},   {"bad", false, true}, {"0x12", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(missing)");
    Ini("Velmora Mail for Windows", c.value ? IniLine("Display hot URLs in reader", c.value) : "");
    EXPECT_EQ(api.FraudChecks(), c.fraud_checks);
    EXPECT_EQ(api.BrowserPath(), c.setting_used ? u"\"" + browser + u"\"" : u"\"C:\\Sys\\browser.exe\"");
  }
  // A setting that is already quoted is passed on as it is, with its arguments.
  host.script.text_settings[87] = "\"C:\\Quoted Place\\b.exe\" -new";
  Ini("Velmora Mail for Windows", "");
  EXPECT_EQ(api.BrowserPath(), u"\"C:\\Quoted Place\\b.exe\" -new");
}

TEST_F(ClientFiles, MarginsTakeTheirNumbers) {
  api.Initialize(host.frame());
  // The editor and reader margins take the leading digits, so "12mm" gives 12. The Ctrl-J margin
  // needs the whole value to be a number and gives 0 for the same text.
  struct Case {
    const char* value;
    int32_t leading;  // the two margins
    int32_t whole;    // the Ctrl-J margin
  } cases[] = {{" 12mm ", 12, 0}, {"72", 72, 72}, {"x", 0, 0}, {"", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Ini("Velmora Mail for Windows", IniLine("Styled message editor margin (mm)", c.value) +
                                        IniLine("Message reader wrapping margin", c.value) +
                                        IniLine("Margin for Ctrl-J operations", c.value));
    EXPECT_EQ(api.EditorMargin(), c.leading);
    EXPECT_EQ(api.ReaderMargin(), c.leading);
    EXPECT_EQ(api.ReformatMargin(), c.whole);
  }
}

TEST_F(ClientFiles, TheDefaultSignatureComesFromTheChosenFile) {
  api.Initialize(host.frame());
  // The KNS file holds the signature as RTF and the KVS file as plain text in the OEM code page,
  // which is why its expected text is widened with CP_OEMCP.
  WriteFile(folder.File(u"LocalSig.KNS"), "{\\rtf1\\ansi Local \\b rich\\b0}");
  WriteFile(folder.File(u"LocalSig.KVS"), "Local \x81 oem");
  WriteFile(folder.File(u"InetSig2.KVS"), "Inet \x84 oem");
  const std::u16string local_oem = FromCodePage(CP_OEMCP, "Local \x81 oem");
  // Signature 0 picks the LocalSig files, 1 the InetSig2 files and -1 none. Flag 2 takes the RTF
  // file, which loses its formatting when plain text is asked for. Flag 7 gives an empty
  // signature.
  struct Case {
    const char* signature;
    char flag;
    bool plain;
    std::u16string want;
  } cases[] = {
      {"0", '2', false, u"{\\rtf1\\ansi Local \\b rich\\b0}"},
      {"0", '2', true, u"Local rich"},
      {"0", '1', true, local_oem},                                // flag 1: the OEM file only
      {"1", '3', true, FromCodePage(CP_OEMCP, "Inet \x84 oem")},  // no InetSig2.KNS: the OEM one
      {"-1", '2', true, u""},
      {"0", '7', true, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.signature << " " << c.flag << " " << c.plain);
    key.SetString(L"", nullptr, L"Work");  // the signature keys stay in the default section
    // The flag is one character inside a longer value: 28 zeros stand before it, so it sits at
    // offset 28, and three more follow.
    Ini("Velmora Mail for Windows", IniLine("Default signature for outgoing mail", c.signature) +
                                        IniLine("Default settings values", std::string(28, '0') + c.flag + "000"));
    std::u16string text = api.GetDefaultSignature(c.plain);
    while (!text.empty() && (text.back() == u'\r' || text.back() == u'\n')) text.pop_back();
    EXPECT_EQ(Narrow(text), Narrow(c.want));
  }
}

TEST_F(ClientFiles, ConversionsThroughTheEditorControlInTheBaseFolder) {
  api.Initialize(host.frame());
  ASSERT_NE(api.HtsTerConverter(), nullptr);
  // The control's libraries are found through the base folder, which the fixture points at the
  // folder of the test binaries.
  ASSERT_NE(api.HtsTerConverter()->TerWindow(), nullptr);
  const std::u16string rtf = api.HtmlToRtf(u"<p>caf\u00E9 <b>bold</b></p>", 466);
  EXPECT_NE(rtf.find(u"\\b"), std::u16string::npos) << Narrow(rtf);
  const std::u16string html = api.RtfToHtml(rtf, 466);
  EXPECT_NE(html.find(u"<b>bold</b>"), std::u16string::npos) << Narrow(html);
  // Only the ASCII part is compared, so the accented letter may come back as a character or as an
  // entity.
  EXPECT_NE(html.find(u"caf"), std::u16string::npos);

  TKVFormApi unbound;  // no converter before Initialize
  EXPECT_EQ(unbound.HtmlToRtf(u"<b>x</b>", 0), u"");
}

}  // namespace

namespace {

TEST(KeyShiftState, TheModifiersHeldAsThreeBits) {
  // The table has one byte for each virtual key. It is saved because SetKeyboardState replaces it
  // as a whole.
  BYTE saved[256];
  ASSERT_TRUE(GetKeyboardState(saved));
  struct Case {
    std::vector<int> held;
    // Shift counts 1, Alt (VK_MENU) 2 and Ctrl 4, so Shift with Ctrl is 5 and the three together
    // are 7.
    uint32_t bits;
  } cases[] = {{{}, 0},
               {{VK_SHIFT}, 1},
               {{VK_MENU}, 2},
               {{VK_CONTROL}, 4},
               {{VK_SHIFT, VK_CONTROL}, 5},
               {{VK_SHIFT, VK_MENU, VK_CONTROL}, 7}};
  for (const Case& c : cases) {
    // Each case starts with the keys released, so nothing carries over from the one before.
    BYTE keys[256] = {};
    // The high bit of a key's byte means that the key is down.
    for (int key : c.held) keys[key] = 0x80;
    ASSERT_TRUE(SetKeyboardState(keys));
    EXPECT_EQ(KVTools::KeyShiftState(), c.bits);
  }
  SetKeyboardState(saved);
}

}  // namespace
