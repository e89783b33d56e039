// Merja32 through the test host: the requests of a merge, its failures,
// browsing and help.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/testing/temp_folder.h"
#include "host/form_host.h"

namespace {

enum {
  kDataFile = 101,
  kTab = 102,
  kOther = 103,
  kSeparators = 104,
  kAddressField = 105,
  kFormFile = 106,
  kSubject = 107,
  kCopySelf = 108,
  kUrgent = 109,
  kConfirm = 110,
  kMime = 111,
  kBrowseData = 120,
  kSend = 139,
  kCancel = 140,
  kHelp = 141,
};

// The requests that make up a merge, in the order the form sent them.
// clang-format off
const unsigned kMergeRequests[] = {WM_F_NEWMESSAGE,  WM_F_SETTO,       WM_F_SETSUBJECT,        WM_F_SETCOPYSELF,
                                   WM_F_SETCONFIRMDELIVERY, WM_F_SETURGENT, WM_F_SETMIME,     WM_F_SETBODYFILE,
                                   WM_F_SENDMESSAGE, WM_F_GETTEMPFILE, WM_F_SETBATCHSEND};
// clang-format on

class MergeForm : public ::testing::Test {
 protected:
  void SetUp() override {
    host.script.temp_dir = folder_.file("temp");
    ASSERT_TRUE(host.load("merja32.dll"));
  }
  void TearDown() override {
    if (host.frame_alive()) host.close();
  }

  std::string path(const char* name) const { return folder_.file(name); }
  void write(const char* name, const std::string& bytes) { folder_.write(name, bytes); }
  // A form on a data file and a form file; the merge starts with send().
  void open(const std::string& data, const std::string& form = "Dear ~1~,\r\nyour number is ~3~.\r\n",
            DWORD version = 0x0102) {
    write("data.txt", data);
    write("form.txt", form);
    ASSERT_EQ(host.init(version, 0, nullptr), 1);
    host.open(500, 300);
    set_text(kDataFile, path("data.txt"));
    set_text(kFormFile, path("form.txt"));
  }
  HWND item(int id) const { return GetDlgItem(host.form(), id); }
  void set_text(int id, const std::string& text) { SetWindowTextA(item(id), text.c_str()); }
  std::string text_of(int id) const {
    char text[1024] = {};
    GetWindowTextA(item(id), text, sizeof text);
    return text;
  }
  void click(int id) {
    ASSERT_NE(item(id), nullptr) << id;
    SendMessageA(item(id), BM_CLICK, 0, 0);
    host.pump();
  }
  void send() {
    host.send_form(WM_FM_COMMAND, FMC_SEND);
    host.pump();
  }
  std::vector<unsigned> merge_requests() const {
    std::vector<unsigned> codes;
    for (const FormRequest& request : host.requests)
      for (unsigned code : kMergeRequests)
        if (request.message == code) codes.push_back(code);
    return codes;
  }
  std::vector<std::string> to_texts() const {
    std::vector<std::string> to;
    for (const OutgoingMessage& message : host.sent_messages) to.push_back(message.to);
    return to;
  }
  // The form is gone once it posted WM_CLOSE and the queue was handled.
  bool closed() {
    host.pump();
    return !host.frame_alive();
  }
  bool dialog_shown(const std::string& text) const {
    for (const std::string& box : host.message_boxes)
      if (box.find(text) != std::string::npos) return true;
    return false;
  }

  TempFolder folder_;  // made before the host, removed after it
  FormHost host;
};

TEST_F(MergeForm, ThreeLinesGiveOneMessageWithOptionsAndThreeSends) {
  open("Ann,ann@example.test,7\r\nBob,bob@example.test,8\r\n\r\nCyd,cyd@example.test,9\r\n");
  SendMessageA(item(kOther), BM_CLICK, 0, 0);
  EXPECT_TRUE(IsWindowEnabled(item(kSeparators)));
  set_text(kAddressField, "2");
  set_text(kSubject, "Your number");
  for (int option : {kCopySelf, kConfirm, kMime}) SendMessageA(item(option), BM_CLICK, 0, 0);
  click(kSend);

  std::vector<unsigned> expected = {WM_F_NEWMESSAGE,         WM_F_SETSUBJECT, WM_F_SETCOPYSELF,
                                    WM_F_SETCONFIRMDELIVERY, WM_F_SETMIME,    WM_F_SETBATCHSEND};
  for (int line = 0; line < 3; ++line)
    for (unsigned code : {WM_F_GETTEMPFILE, WM_F_SETTO, WM_F_SETBODYFILE, WM_F_SENDMESSAGE}) expected.push_back(code);
  EXPECT_EQ(merge_requests(), expected);
  EXPECT_EQ(host.requests_of(WM_F_SETSUBJECT)[0]->text, "Your number");
  EXPECT_EQ(to_texts(), (std::vector<std::string>{"ann@example.test", "bob@example.test", "cyd@example.test"}));
  // The host read each body at WM_F_SETBODYFILE; the form removed it after sending.
  ASSERT_EQ(host.body_files.size(), 3u);
  EXPECT_EQ(host.body_files[0], "Dear Ann,\r\nyour number is 7.\r\n");
  EXPECT_EQ(host.body_files[2], "Dear Cyd,\r\nyour number is 9.\r\n");
  for (const FormRequest* request : host.requests_of(WM_F_SETBODYFILE))
    EXPECT_EQ(GetFileAttributesA(request->text.c_str()), INVALID_FILE_ATTRIBUTES) << request->text;
  // Batch mode: the subject and options go with every message.
  EXPECT_EQ(host.sent_messages[2].subject, "Your number");
  EXPECT_EQ(host.sent_messages[2].options,
            (std::vector<unsigned>{WM_F_SETCOPYSELF, WM_F_SETCONFIRMDELIVERY, WM_F_SETMIME}));
  EXPECT_TRUE(closed());
}

struct AddressCase {
  const char* data;
  const char* separators;  // nullptr: the tab
  const char* address_field;
  std::vector<std::string> to;
};

class MergeAddresses : public MergeForm, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(MergeAddresses, SeparatorsAndAddressField) {
  const AddressCase& c = GetParam();
  open(c.data, "Hello ~2~\r\n");
  if (c.separators) {
    SendMessageA(item(kOther), BM_CLICK, 0, 0);
    set_text(kSeparators, c.separators);
  }
  set_text(kAddressField, c.address_field);
  send();
  EXPECT_EQ(to_texts(), c.to);
  EXPECT_TRUE(closed());
}

INSTANTIATE_TEST_SUITE_P(Table, MergeAddresses,
                         ::testing::Values(AddressCase{"ann@example.test\tAnn\r\n", nullptr, "1", {"ann@example.test"}},
                                           // below 1 counts as 1
                                           AddressCase{"ann@example.test\tAnn\r\n", nullptr, "0", {"ann@example.test"}},
                                           AddressCase{"Ann,x;ann@example.test\r\n", ",;", "3", {"ann@example.test"}},
                                           // nothing to send, and still done
                                           AddressCase{"", nullptr, "1", {}}));

TEST_F(MergeForm, StopsShowTheirDialogAndKeepTheForm) {
  open("Ann,ann@example.test,7\r\n");
  struct Stop {
    const char* text;  // of the dialog
    std::function<void()> arrange;
  };
  const Stop stops[] = {
      {"No separator characters",
       [&] {
         SendMessageA(item(kOther), BM_CLICK, 0, 0);
         set_text(kSeparators, "");
       }},
      {"The data file cannot be opened", [&] { set_text(kDataFile, path("missing.txt")); }},
      {"The form file cannot be opened", [&] { set_text(kFormFile, path("missing.txt")); }},
      {"could not create a new message", [&] { host.script.new_message_results = {0}; }},
      // A folder that does not exist: the name comes, the file cannot be made.
      {"No temporary file", [&] { host.script.temp_dir = path("no\\such"); }},
  };
  for (const Stop& stop : stops) {
    SCOPED_TRACE(stop.text);
    SendMessageA(item(kTab), BM_CLICK, 0, 0);
    set_text(kDataFile, path("data.txt"));
    set_text(kFormFile, path("form.txt"));
    host.message_boxes.clear();
    stop.arrange();
    const size_t requests = host.requests.size();
    send();
    EXPECT_TRUE(dialog_shown(stop.text));
    EXPECT_TRUE(host.sent_messages.empty());
    EXPECT_TRUE(host.frame_alive());
    // Before the host's message exists, the host hears nothing of it.
    if (std::string(stop.text) != "No temporary file") {
      bool asked = false;
      for (size_t i = requests; i < host.requests.size(); ++i) asked |= host.requests[i].message == WM_F_SETSUBJECT;
      EXPECT_FALSE(asked);
    }
    host.script.temp_dir = path("temp");
  }
}

TEST_F(MergeForm, FailedSendsAndLinesWithoutAddressAreNamedAndKeepTheForm) {
  open("Ann,ann@example.test,7\r\nBob,bob@example.test,8\r\nCyd\r\nDan,dan@example.test,9\r\nEve,,5\r\n");
  SendMessageA(item(kOther), BM_CLICK, 0, 0);
  set_text(kAddressField, "2");
  host.script.send_message_results = {1, 0, 1};
  click(kSend);
  // Lines 3 and 5 have no address: never sent to nobody.
  EXPECT_EQ(to_texts(), (std::vector<std::string>{"ann@example.test", "bob@example.test", "dan@example.test"}));
  EXPECT_EQ(host.requests_of(WM_F_SENDMESSAGE).size(), 3u);
  ASSERT_FALSE(host.message_boxes.empty());
  const std::string& report = host.message_boxes.back();
  EXPECT_NE(report.find("3 messages were not sent (2 sent)"), std::string::npos) << report;
  EXPECT_NE(report.find("Not sent by WinKorvo: line 2"), std::string::npos) << report;
  EXPECT_NE(report.find("No address in the address field: lines 3, 5"), std::string::npos) << report;
  EXPECT_FALSE(closed());
}

TEST_F(MergeForm, LongLinesAreOneRecordAndPlaceholdersFillIn) {
  const std::string name(1500, 'n');
  open("a@example.test," + name + "\r\nb@example.test,Bea\r\n", "~2~|~~|~9~|~1x|~");
  SendMessageA(item(kOther), BM_CLICK, 0, 0);
  send();
  ASSERT_EQ(host.body_files.size(), 2u);
  // The line is read up to 1023 characters; its rest is no record of its own.
  EXPECT_EQ(host.body_files[0], std::string(1023 - 15, 'n') + "|~||~x|");
  EXPECT_EQ(host.body_files[1], "Bea|~||~x|");
}

class MergeBrowse : public MergeForm, public ::testing::WithParamInterface<DWORD> {};

// Below 0x102 the host does not answer, and the form says so when it opens.
TEST_P(MergeBrowse, ReplacesTheNameOnlyWhenTheHostAnswers) {
  const DWORD version = GetParam();
  const bool answered = version >= 0x0102;
  host.script.browse_path = "C:\\chosen\\people.txt";
  open("", "", version);
  EXPECT_EQ(dialog_shown("older than the mail merge needs"), !answered);
  set_text(kDataFile, "typed.txt");
  click(kBrowseData);
  ASSERT_EQ(host.requests_of(WM_F_BROWSEFILE).size(), 1u);
  EXPECT_EQ(host.requests_of(WM_F_BROWSEFILE)[0]->wparam, 1u);
  EXPECT_EQ(text_of(kDataFile), answered ? "C:\\chosen\\people.txt" : "typed.txt");
}

INSTANTIATE_TEST_SUITE_P(Versions, MergeBrowse, ::testing::Values(DWORD{0x0101}, DWORD{0x0102}));

TEST_F(MergeForm, ControlsFocusSizeHelpAndCancel) {
  open("");
  EXPECT_EQ(text_of(kSeparators), ",");
  EXPECT_EQ(text_of(kAddressField), "1");
  EXPECT_EQ(IsDlgButtonChecked(host.form(), kTab), BST_CHECKED);
  EXPECT_FALSE(IsWindowEnabled(item(kSeparators)));
  EXPECT_EQ(GetFocus(), item(kDataFile));
  SetFocus(item(kSubject));
  SetFocus(host.frame());
  host.send_form(WM_FM_ACTIVATE);
  EXPECT_EQ(GetFocus(), item(kSubject));  // the edit that had the focus last
  host.resize(600, 350);
  RECT client;
  GetClientRect(host.form(), &client);
  EXPECT_EQ(client.right, 600);
  EXPECT_EQ(client.bottom, 350);
  const HFONT font = reinterpret_cast<HFONT>(SendMessageA(item(kSubject), WM_GETFONT, 0, 0));
  ASSERT_NE(font, nullptr);

  click(kHelp);
  ASSERT_EQ(host.help_calls.size(), 1u);
  EXPECT_EQ(host.help_calls[0].command, static_cast<UINT>(HELP_CONTEXT));
  EXPECT_EQ(host.help_calls[0].data, 1u);
  const std::string file = host.help_calls[0].file;
  EXPECT_EQ(file.substr(file.size() - 12), "\\merja32.HLP") << file;
  click(kCancel);
  EXPECT_TRUE(closed());
  EXPECT_EQ(GetObjectType(font), 0u);  // the last form gave the font back
  ASSERT_EQ(host.help_calls.size(), 2u);
  EXPECT_EQ(host.help_calls[1].command, static_cast<UINT>(HELP_QUIT));
  EXPECT_EQ(host.help_calls[1].file, file);
}

TEST_F(MergeForm, WithoutAnExtensionHelpOnlyBeeps) {
  // The module under a name without extension (the trailing dot keeps
  // LoadLibrary from adding ".dll").
  char own[MAX_PATH];
  GetModuleFileNameA(host.module(), own, sizeof own);
  const std::string bare = path("merja32");
  ASSERT_TRUE(CopyFileA(own, bare.c_str(), FALSE));
  {  // gone, and the copy unloaded, before the folder goes
    FormHost other;
    ASSERT_TRUE(other.load((bare + ".").c_str()));
    ASSERT_EQ(other.init(0x0102, 0, nullptr), 1);
    other.open(500, 300);
    SendMessageA(GetDlgItem(other.form(), kHelp), BM_CLICK, 0, 0);
    EXPECT_EQ(other.beeps, 1);
    EXPECT_TRUE(other.help_calls.empty());
    other.close();
  }
}

}  // namespace
