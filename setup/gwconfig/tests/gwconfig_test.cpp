// gwconfig's dialogs under Wine, each answered as it shows: the gateway
// dialog's fields and flags, the Halvard gateway, the substitutions, and
// the program's flow over real files.
#include "setup/gwconfig/gwconfig_dialogs.h"

#include <gtest/gtest.h>

#include <cstring>

#include "base/tools_settings.h"
#include "host/testing/temp_folder.h"
#include "host/testing/test_process.h"
#include "setup/gwconfig/gwconfig_ids.h"
#include "setup/gwconfig/gwconfig_program.h"
#include "setup/kitset32/tests/dialog_driver.h"
#include "setup/kvconfig/config_codec.h"
#include "setup/kvconfig/config_files.h"
#include "setup/regtext/registry_text.h"

namespace {

std::string text_of(HWND dialog, int id) { return dialog_item_text(dialog, id); }

// Reads the text of the selected entry, so a test sees what the user sees and not just an index.
std::string combo_text(HWND dialog) {
  HWND combo = GetDlgItem(dialog, IDC_HEADER_FORMAT);
  char text[64] = "";
  SendMessageA(combo, CB_GETLBTEXT, SendMessageA(combo, CB_GETCURSEL, 0, 0), reinterpret_cast<LPARAM>(text));
  return text;
}

// Zeroed except for name, flags and a fixed queue, so comparisons after a dialog do not depend on
// leftover bytes.
gateway_def named(const char* name, uint32_t flags = 0) {
  gateway_def def{};
  std::strcpy(def.name, name);
  def.flags = flags;
  std::strcpy(def.queue_dir, "Q:\\OUT");
  return def;
}

// Sets the tools library up with the test program's own module before each test, so templates and
// strings come from there. Answers are queued with driver_ before the call that opens the dialogs,
// since that call returns only when they are closed.
class GwconfigDialogs : public testing::Test {
 protected:
  void SetUp() override { tools_init(0, GetModuleHandleA(nullptr), GetModuleHandleA(nullptr)); }
  DialogDriver driver_;
};

TEST_F(GwconfigDialogs, HeaderFormatFlagsThroughTheCombo) {
  struct Case {
    uint32_t flags;
    const char* shown;
    uint32_t kept;
  };
  // The last row has both header flags: the combo shows the simple format and OK drops the glue
  // flag, while the two check-box flags come through unchanged.
  const Case cases[] = {{0, "No special formatting", 0},
                        {GWF_SIMPLE_HEADERS, "Simple headers", GWF_SIMPLE_HEADERS},
                        {GWF_GLUE_HEADERS, "Halvard-style 'Glue' headers", GWF_GLUE_HEADERS},
                        {GWF_SIMPLE_HEADERS | GWF_GLUE_HEADERS | GWF_BCC | GWF_INTERNET, "Simple headers",
                         GWF_SIMPLE_HEADERS | GWF_BCC | GWF_INTERNET}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    gateway_def def = named("GW", c.flags);
    std::string shown;
    // Queued first, because edit_gateway blocks until this handler has closed the dialog.
    driver_.then([&shown](HWND dialog) {
      shown = combo_text(dialog);
      EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_HEADER_FORMAT, CB_GETCOUNT, 0, 0), 3);
      post_click(dialog, IDOK);
    });
    ASSERT_TRUE(edit_gateway(nullptr, def));
    EXPECT_EQ(shown, c.shown);
    // Compares all flags, so one set by mistake by another control would show as well.
    EXPECT_EQ(def.flags, c.kept);
  }
}

TEST_F(GwconfigDialogs, ProgramModeShowsTheProgramGroupOnly) {
  // Opens in program mode, so the incoming text belongs in the program edit and the directory
  // group starts hidden.
  gateway_def def = named("RUNNER", GWF_RUN_PROGRAM);
  std::strcpy(def.incoming, "C:\\BIN\\FETCH.EXE");
  driver_.then([](HWND dialog) {
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, IDC_IN_DIR)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, IDC_IN_DIR_SUBST)));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, IDC_IN_PROGRAM)));
    EXPECT_EQ(text_of(dialog, IDC_IN_PROGRAM), "C:\\BIN\\FETCH.EXE");
    // Switching to reading a directory swaps the groups.
    CheckRadioButton(dialog, IDC_READ_DIR, IDC_RUN_PROGRAM, IDC_READ_DIR);
    // CheckRadioButton sends no notification. The click is what makes gw_events swap the groups,
    // while the checked button is what read_gateway goes by on OK.
    click(dialog, IDC_READ_DIR);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, IDC_IN_DIR)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, IDC_IN_PROGRAM)));
    // The hidden program edit still holds the old path; OK has to take this one instead.
    SetDlgItemTextA(dialog, IDC_IN_DIR, "C:\\SPOOL");
    SetDlgItemTextA(dialog, IDC_FILTER, "*.IN");
    post_click(dialog, IDOK);
  });
  ASSERT_TRUE(edit_gateway(nullptr, def));
  EXPECT_EQ(def.flags & GWF_RUN_PROGRAM, 0u);
  EXPECT_STREQ(def.incoming, "C:\\SPOOL");
  // The filter is kept only because the mode is now reading a directory; in program mode
  // read_gateway would clear it.
  EXPECT_STREQ(def.file_filter, "*.IN");
}

TEST_F(GwconfigDialogs, EditsTakeNoMoreThanTheirFields) {
  struct Limit {
    int id;
    int chars;
  };
  // The widths are written out as numbers rather than taken from the constants, so a changed
  // constant fails here.
  const Limit limits[] = {{IDC_GW_NAME, 15}, {IDC_FILE_FORMAT, 15}, {IDC_FILTER, 13},        {IDC_QUEUE, 49},
                          {IDC_IN_DIR, 49},  {IDC_OUT_PROGRAM, 49}, {IDC_ADDRESS_CHECK, 49}, {IDC_REPLY_FORMAT, 49}};
  // An empty definition leaves every edit empty, so the text put in below can fill each one
  // exactly to its limit.
  gateway_def def{};
  driver_.then([&limits](HWND dialog) {
    const std::string typed(80, 'x');
    for (const Limit& l : limits) {
      HWND edit = GetDlgItem(dialog, l.id);
      // EM_REPLACESEL obeys the edit's limit as typing does; SetDlgItemTextA would go past it and
      // prove nothing.
      SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(typed.c_str()));
      EXPECT_EQ(GetWindowTextLengthA(edit), l.chars) << l.id;
    }
    post_click(dialog, IDOK);
  });
  ASSERT_TRUE(edit_gateway(nullptr, def));
  EXPECT_EQ(std::strlen(def.name), 15u);
  EXPECT_EQ(std::strlen(def.reply_format), 49u);
  EXPECT_EQ(std::strlen(def.file_filter), 13u);
  // With the edits full these bytes must still be zero, so no text has run over into them.
  EXPECT_EQ(def.zero1[0] | def.zero1[1] | def.zero2[0] | def.zero2[1], 0);

  driver_.then([](HWND dialog) {
    // The Halvard dialog takes one character less than the gateway dialog for both: 14 against 15
    // and 48 against 49.
    for (auto [id, chars] : {std::pair{IDC_HGW_NAME, 14}, std::pair{IDC_HGW_QUEUE, 48}}) {
      // Selects what is there first, as the name edit opens with "HALVARD" in it.
      SendDlgItemMessageA(dialog, id, EM_SETSEL, 0, -1);
      SendDlgItemMessageA(dialog, id, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(std::string(80, 'q').c_str()));
      EXPECT_EQ(GetWindowTextLengthA(GetDlgItem(dialog, id)), chars) << id;
    }
    post_click(dialog, IDCANCEL);
  });
  // Cancel gives false even though the edits were changed.
  EXPECT_FALSE(make_halvard_gateway(nullptr, def));
}

TEST_F(GwconfigDialogs, TheHalvardGatewayAndItsHelpLine) {
  gateway_def def{};
  std::vector<std::string> help_lines;
  driver_.then([&help_lines](HWND dialog) {
    EXPECT_EQ(text_of(dialog, IDC_HGW_NAME), "HALVARD");
    help_lines.push_back(text_of(dialog, IDC_HGW_HELP));
    // Moving the focus is what changes the help line, through the subclassed edit's WM_SETFOCUS.
    SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, IDC_HGW_DOMAIN)), TRUE);
    help_lines.push_back(text_of(dialog, IDC_HGW_HELP));
    SetDlgItemTextA(dialog, IDC_HGW_QUEUE, "F:\\HALVARD\\OUT");
    // 40 characters and the 14 fixed ones make 54, over the limit of 48.
    SetDlgItemTextA(dialog, IDC_HGW_DOMAIN, std::string(40, 'd').c_str());
    click(dialog, IDOK);  // too long: refused with a message, still open
    EXPECT_TRUE(IsWindow(dialog));
    SetDlgItemTextA(dialog, IDC_HGW_DOMAIN, "example.org");
    // The same dialog now accepts the shorter domain, with the name and queue still in place after
    // the refusal.
    post_click(dialog, IDOK);
  });
  driver_.then(nullptr);  // the refusal's message box: OK
  ASSERT_TRUE(make_halvard_gateway(nullptr, def));
  // Two windows were shown: HGW and the refusal's message box.
  ASSERT_EQ(driver_.log().size(), 2u);
  // The message has to tell the user the limit.
  EXPECT_NE(driver_.log()[1].find("48"), std::string::npos) << driver_.log()[1];
  // The first help line is the name's, set when the dialog opens; the second is the domain's,
  // shown once it has the focus.
  EXPECT_EQ(help_lines[0].substr(0, 20), "Ein Name von bis zu ");
  EXPECT_NE(help_lines[1].find("'@'\\ kommt."), std::string::npos) << help_lines[1];

  gateway_def expected{};
  expected.flags = 0xAA;
  std::strcpy(expected.name, "HALVARD");
  std::strcpy(expected.queue_dir, "F:\\HALVARD\\OUT");
  std::strcpy(expected.file_name_format, "~d~d.101");
  std::strcpy(expected.reply_format, "\"~O\" <~L~L~N@example.org>");
  // A byte comparison, so the refused first try must have left nothing behind in the definition.
  EXPECT_EQ(std::memcmp(&def, &expected, sizeof def), 0);
}

TEST_F(GwconfigDialogs, SubstitutionsReplaceTheSelectionAndAskForTheirName) {
  gateway_def def = named("GW");
  // Five characters with the word to be replaced at positions 1 to 3, so the brackets show that
  // only the selection is changed.
  std::strcpy(def.reply_format, "<old>");
  driver_.then([](HWND gw) {
    SendDlgItemMessageA(gw, IDC_REPLY_FORMAT, EM_SETSEL, 1, 4);  // "old"
    click(gw, IDC_REPLY_FORMAT_SUBST);                           // SUB, then VPARM
    // SUB and VPARM ran inside the click above, so the result is already here: "<", then
    // "~%TEMP%", then ">".
    EXPECT_EQ(text_of(gw, IDC_REPLY_FORMAT), "<~%TEMP%>");
    EXPECT_TRUE(SendDlgItemMessageA(gw, IDC_REPLY_FORMAT, EM_CANUNDO, 0, 0));
    // The focus has come back from the button to the edit it serves.
    EXPECT_EQ(GetFocus(), GetDlgItem(gw, IDC_REPLY_FORMAT));
    SendDlgItemMessageA(gw, IDC_FILE_FORMAT, EM_SETSEL, 0, -1);
    click(gw, IDC_FILE_FORMAT_SUBST);  // SUB; VPARM cancelled; then "~~"
    EXPECT_EQ(text_of(gw, IDC_FILE_FORMAT), "~~");
    post_click(gw, IDOK);
  });
  // The answers below are queued in the order in which the dialogs open: SUB and VPARM for the
  // reply format, then SUB and VPARM again for the file format.
  driver_.then([](HWND sub) { click(sub, 109); });
  driver_.then([](HWND vparm) {
    SetDlgItemTextA(vparm, IDC_PARM, "TEMP");
    post_click(vparm, IDOK);
  });
  driver_.then([](HWND sub) {
    // Returns only after VPARM has been cancelled, so the next line looks at SUB after the cancel.
    click(sub, 109);
    EXPECT_TRUE(IsWindow(sub));  // Cancel in VPARM keeps SUB open
    post_click(sub, 111);
  });
  driver_.then([](HWND vparm) { post_click(vparm, IDCANCEL); });
  ASSERT_TRUE(edit_gateway(nullptr, def));
  // The edits were changed through messages from SUB, and OK in GW is what carries them into the
  // definition.
  EXPECT_STREQ(def.reply_format, "<~%TEMP%>");
  EXPECT_STREQ(def.file_name_format, "~~");
}

// --- the program over real files -------------------------------------------

class GwconfigProgram : public testing::Test {
 protected:
  void SetUp() override {
    // Removes what an earlier run or an installed program may have left, so that the directory DIR
    // offers can come only from the key written below.
    RegDeleteTreeA(HKEY_CURRENT_USER, product_key);
    RegDeleteTreeA(HKEY_CLASSES_ROOT, product_key);
    HKEY key = open_or_create_registry_key(HKEY_CURRENT_USER, "Software\\Velmora Mail\\BaseDir");
    write_registry_text(key, "", dir_.path());
    RegCloseKey(key);
    mail_cfg cfg{};
    std::strcpy(cfg.base_dir, "C:\\OLD\\MAIL");
    // The mark and the odd byte in `kept` have no control in any dialog. They are set so that a
    // save can be seen to carry them through.
    cfg.installer_mark = 2;
    cfg.kept[5] = 0x55;
    byte_buffer image = encode_mail_config(cfg, 1);
    cfg_bytes_ = dir_.write("KORVO.CFG", std::string(image.begin(), image.end()));
    // Two names in different case and with different flags, so a mix-up of the entries would
    // change the file.
    byte_buffer gateways = encode_gateways({named("ALPHA", GWF_INTERNET), named("beta", GWF_GLUE_HEADERS)});
    gate_bytes_ = std::string(gateways.begin(), gateways.end());
    dir_.write("KVGATE.SYS", gate_bytes_);
    // What is on disk before the run; a quit must leave exactly these bytes.
    cfg_bytes_ = read_whole_file(dir_.file("KORVO.CFG"));
  }
  void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, product_key); }
  // DIR: keeps the registry's directory and goes on.
  void accept_dir() {
    // Only queues the answer. It has to be called before the other handlers of a test, since DIR
    // is the first dialog to open.
    driver_.then([this](HWND dir) {
      EXPECT_EQ(text_of(dir, IDC_CONFIG_DIR), dir_.path());
      post_click(dir, IDOK);
    });
  }
  // Goes through the whole program in this process and returns when its last dialog has closed.
  int run() { return run_gwconfig(GetModuleHandleA(nullptr)); }

  TempFolder dir_{"gwconfig"};
  std::string cfg_bytes_, gate_bytes_;
  DialogDriver driver_;
};

TEST_F(GwconfigProgram, QuittingWithoutSavingLeavesBothFilesAsTheyWere) {
  accept_dir();
  driver_.then([](HWND main) {
    EXPECT_EQ(text_of(main, IDC_BASE_DIR), "C:\\OLD\\MAIL");
    EXPECT_EQ(SendDlgItemMessageA(main, IDC_GATEWAYS, LB_GETCOUNT, 0, 0), 2);
    // Each of these clicks returns after its own dialog has closed, so the count below includes
    // both: two loaded and two added.
    click(main, IDC_NEW_GATEWAY);
    click(main, IDC_HALVARD);
    EXPECT_EQ(SendDlgItemMessageA(main, IDC_GATEWAYS, LB_GETCOUNT, 0, 0), 4);
    SetDlgItemTextA(main, IDC_BASE_DIR, "C:\\NEW");
    // Quits with the list and the base directory changed, so either change reaching the disk would
    // be noticed.
    post_click(main, IDCANCEL);
  });
  driver_.then([](HWND gw) {
    SetDlgItemTextA(gw, IDC_GW_NAME, "GAMMA");
    post_click(gw, IDOK);
  });
  driver_.then([](HWND hgw) {
    // The name is already filled in and the queue stays empty, which is accepted; only the length
    // of the domain can refuse.
    SetDlgItemTextA(hgw, IDC_HGW_DOMAIN, "example.org");
    post_click(hgw, IDOK);
  });
  EXPECT_EQ(run(), 0);
  // Both files are compared byte for byte, as even saving the same content anew is not expected
  // after a quit.
  EXPECT_EQ(read_whole_file(dir_.file("KORVO.CFG")), cfg_bytes_);
  EXPECT_EQ(read_whole_file(dir_.file("KVGATE.SYS")), gate_bytes_);
}

TEST_F(GwconfigProgram, SavingTheBaseDirectoryKeepsEveryGatewayAndARenameShowsAtOnce) {
  accept_dir();
  driver_.then([](HWND main) {
    SetDlgItemTextA(main, IDC_BASE_DIR, "D:\\MAIL\\~N");
    // Row 1 is "beta", the second of the two gateways in the file.
    SendDlgItemMessageA(main, IDC_GATEWAYS, LB_SETCURSEL, 1, 0);
    click(main, IDC_EDIT_GATEWAY);
    char row[32] = "";
    // Read straight after the click, so edit_selected must have replaced the row itself and not
    // left it until the next start.
    SendDlgItemMessageA(main, IDC_GATEWAYS, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(row));
    EXPECT_STREQ(row, "BETA2");
    // Back to the old name, so the file must come out as it was.
    SendDlgItemMessageA(main, IDC_GATEWAYS, LB_SETCURSEL, 1, 0);
    click(main, IDC_EDIT_GATEWAY);
    post_click(main, IDOK);
  });
  driver_.then([](HWND gw) {
    // The dialog opens on the name in its stored case.
    EXPECT_EQ(text_of(gw, IDC_GW_NAME), "beta");
    SetDlgItemTextA(gw, IDC_GW_NAME, "BETA2");
    post_click(gw, IDOK);
  });
  driver_.then([](HWND gw) {
    SetDlgItemTextA(gw, IDC_GW_NAME, "beta");
    post_click(gw, IDOK);
  });
  EXPECT_EQ(run(), 0);
  // The entry went through read_gateway twice, each time built anew from the controls. Equal bytes
  // mean that its queue and flags survived both.
  EXPECT_EQ(read_whole_file(dir_.file("KVGATE.SYS")), gate_bytes_);
  std::string cfg = read_whole_file(dir_.file("KORVO.CFG"));
  // Pins the layout of the saved record: the base directory at 0, its copy at 66, the mark at 132,
  // the kept bytes from 134, and zeros from 204 to the end.
  ASSERT_EQ(cfg.size(), 1024u);
  EXPECT_STREQ(cfg.data(), "D:\\MAIL\\~N");
  // The second copy follows the first on a save, as main_events writes both.
  EXPECT_STREQ(cfg.data() + 66, "D:\\MAIL\\~N");
  EXPECT_EQ(cfg[132], 2);         // the installer's mark kept
  EXPECT_EQ(cfg[134 + 5], 0x55);  // bytes that are not ours kept
  EXPECT_EQ(cfg.find_first_not_of('\0', 204), std::string::npos);
}

TEST_F(GwconfigProgram, AMalformedGatewayFileIsWarnedAboutAndKeptAside) {
  // Stands in for a file that is no gateway list; 1000 bytes is also short of the 1024 that one
  // saved gateway takes.
  dir_.write("KVGATE.SYS", std::string(1000, 'z'));
  accept_dir();
  driver_.then(nullptr);  // the warning
  driver_.then([](HWND main) {
    // After the warning the program goes on with an empty list instead of ending.
    EXPECT_EQ(SendDlgItemMessageA(main, IDC_GATEWAYS, LB_GETCOUNT, 0, 0), 0);
    click(main, IDC_NEW_GATEWAY);
    post_click(main, IDOK);
  });
  driver_.then([](HWND gw) {
    SetDlgItemTextA(gw, IDC_GW_NAME, "NEW");
    post_click(gw, IDOK);
  });
  EXPECT_EQ(run(), 0);
  ASSERT_GE(driver_.log().size(), 2u);
  // Entry 0 of the log is DIR, so the warning is entry 1.
  EXPECT_NE(driver_.log()[1].find("is not a gateway file"), std::string::npos) << driver_.log()[1];
  // The new file holds just the gateway added here.
  EXPECT_EQ(read_whole_file(dir_.file("KVGATE.SYS")).size(), 1024u);
  // The save must not destroy what could not be understood: the old content is found unchanged
  // under the .BAK name.
  EXPECT_EQ(read_whole_file(dir_.file("KVGATE.BAK")), std::string(1000, 'z'));
}

// A file held open by someone else can be neither read nor replaced: the
// warning comes at load, the failure at the save, and the file is as it was.
TEST_F(GwconfigProgram, AFailedSaveIsShownAndTheFileKept) {
  // The same steps with each file held in turn, as the two are loaded and saved separately.
  for (const char* name : {"KVGATE.SYS", "KORVO.CFG"}) {
    SCOPED_TRACE(name);
    // The log grows over both rounds, so only the entries added in this one are counted.
    const std::size_t shown_before = driver_.log().size();
    const std::string before = read_whole_file(dir_.file(name));
    // Share mode 0 keeps everyone else from opening the file until the handle is closed.
    HANDLE held = CreateFileA(dir_.file(name).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    accept_dir();
    driver_.then(nullptr);  // the warning
    driver_.then([](HWND main) {
      click(main, IDC_NEW_GATEWAY);
      post_click(main, IDOK);
    });
    driver_.then([](HWND gw) {
      SetDlgItemTextA(gw, IDC_GW_NAME, "NEW");
      post_click(gw, IDOK);
    });
    driver_.then(nullptr);  // the save's error
    // A failed save is told to the user by message; the exit code stays 0.
    EXPECT_EQ(run(), 0);
    // Closed before the file is read again, since the test's own read would be shut out too.
    CloseHandle(held);
    EXPECT_EQ(read_whole_file(dir_.file(name)), before);
    const std::vector<std::string>& log = driver_.log();
    // The five are DIR, the load warning, MAIN, GW and the save error. A sixth would mean that the
    // other file failed as well.
    ASSERT_EQ(log.size() - shown_before, 5u) << testing::PrintToString(log);
    // For KORVO.CFG no write is even tried after the unreadable load, yet the user gets the same
    // message.
    EXPECT_NE(log.back().find("Die Konfiguration konnte nicht gespeichert werden:"), std::string::npos) << log.back();
  }
}

TEST_F(GwconfigProgram, AnEmptyDirectoryMeansTheCurrentOneAndQuitEndsAtOnce) {
  TempFolder here("gwconfig-cwd");
  char before[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, before);
  // The empty edit becomes ".", so the current directory has to be the temporary folder for the
  // files to land there.
  SetCurrentDirectoryA(here.path().c_str());
  driver_.then([](HWND dir) {
    // Clears the directory that came from the registry; otherwise the fixture's own files would be
    // used.
    SetDlgItemTextA(dir, IDC_CONFIG_DIR, "");
    post_click(dir, IDOK);
  });
  // MAIN follows DIR directly: neither file exists here yet, and no handler is queued for a
  // warning, so missing files must load without one.
  driver_.then([](HWND main) {
    SetDlgItemTextA(main, IDC_BASE_DIR, "E:\\M");
    click(main, IDC_NEW_GATEWAY);
    post_click(main, IDOK);
  });
  driver_.then([](HWND gw) {
    SetDlgItemTextA(gw, IDC_GW_NAME, "HERE");
    post_click(gw, IDOK);
  });
  EXPECT_EQ(run(), 0);
  // The directory is four characters long, and comparing just those leaves the rest of the record
  // out of this test.
  EXPECT_EQ(read_whole_file(here.file("KORVO.CFG")).substr(0, 4), std::string("E:\\M"));
  EXPECT_EQ(read_whole_file(here.file("KVGATE.SYS")).size(), 1024u);

  // "&Beenden" in DIR: nothing is read or written.
  DeleteFileA(here.file("KORVO.CFG").c_str());
  // The only handler queued, as the run must end without opening MAIN.
  driver_.then([](HWND dir) { post_click(dir, IDCANCEL); });
  EXPECT_EQ(run(), 0);
  EXPECT_FALSE(read_existing_file(here.file("KORVO.CFG")));
  // Goes back before `here` is cleaned up, because Windows does not remove a directory that is a
  // process's current one.
  SetCurrentDirectoryA(before);
}

}  // namespace

namespace {

// gwconfig.exe itself: DIR from its own resources; "&Beenden" ends it
// with code 0.
TEST(GwconfigExe, QuitInTheFirstDialogEndsWithCodeZero) {
  // Starts the built program as a process of its own, so WinMain and the resources linked into it
  // take part; the tests above call run_gwconfig with the test program's module instead.
  DWORD code = run_program_with_dialog("\"" + bin_path("gwconfig.exe") + "\"", "Velmora Mail Konfigurationsprogramm",
                                       [](HWND dialog) { post_click(dialog, IDCANCEL); });
  EXPECT_EQ(code, 0u);
}

}  // namespace
