// The wizard driven with PSM_PRESSBUTTON: its pages, their buttons, what
// they read back, and where their help goes.
#include "setup/kitset32/wizard.h"

#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <functional>

#include "forms/ctlkit/kit_window.h"
#include "host/testing/temp_folder.h"
#include "setup/kitset32/kitset_dialogs.h"
#include "setup/kitset32/kitset_ids.h"
#include "setup/kitset32/tests/dialog_driver.h"

namespace {

constexpr int back_button = 0x3023, next_button = 0x3024, finish_button = 0x3025;

std::vector<std::string> refusals;
void record_refusal(HWND, const char* text) { refusals.push_back(text); }

std::vector<std::string> help_calls;
BOOL record_help(HWND, const char* file, UINT command, ULONG_PTR data) {
  help_calls.push_back(std::to_string(command) + " " + std::to_string(data));
  return TRUE;
}

// Which page shows: the marker static it holds.
int page_marker(HWND sheet) {
  HWND page = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
  for (int marker : {100, 200, 300, 400, 500})
    if (GetDlgItem(page, marker)) return marker;
  return 0;
}
HWND current_page(HWND sheet) { return reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)); }

bool usable(HWND sheet, int id) {
  HWND button = GetDlgItem(sheet, id);
  return button && IsWindowVisible(button) && IsWindowEnabled(button);
}

// Steps run one per timer tick, so the sheet handles its posted messages
// between them.
using Step = std::function<void(HWND sheet)>;
std::vector<Step> steps;
std::size_t next_step = 0;
HWND the_sheet = nullptr;
void CALLBACK run_step(HWND, UINT, UINT_PTR id, DWORD) {
  if (next_step >= steps.size() || !IsWindow(the_sheet)) {
    KillTimer(nullptr, id);
    return;
  }
  steps[next_step++](the_sheet);
}

void press(HWND sheet, int button) { SendMessageA(sheet, PSM_PRESSBUTTON, button, 0); }

class Wizard : public testing::Test {
 protected:
  void SetUp() override {
    InitCommonControls();
    create_kitset_fonts();
    help_.open(kit_.path());  // no KITSET32.KHC: the platform's viewer
    set_kitset_context({GetModuleHandleA(nullptr), &help_});
    set_wizard_refusal(record_refusal);
    kit_set_help_hook(record_help);
    refusals.clear();
    help_calls.clear();
    steps.clear();
    next_step = 0;
  }
  void TearDown() override {
    set_wizard_refusal(nullptr);
    kit_set_help_hook(nullptr);
  }
  bool run(wizard_choices& choices) {
    driver_.then([](HWND sheet) {
      the_sheet = sheet;
      SetTimer(nullptr, 0, 30, run_step);
    });
    return run_wizard(nullptr, choices);
  }

  TempFolder kit_{"kit-wiz"};
  installer_help help_;
  DialogDriver driver_;
};

TEST_F(Wizard, FivePagesWithTheirButtonsReadBackOnFinish) {
  wizard_choices choices;
  choices.netware_page = true;
  choices.group = choices.mailto = choices.default_user = true;
  std::vector<std::string> seen;
  auto expect_page = [&seen](int marker, bool back, bool next, bool finish) {
    return [=, &seen](HWND sheet) {
      seen.push_back(std::to_string(page_marker(sheet)) + (usable(sheet, back_button) ? " back" : "") +
                     (usable(sheet, next_button) ? " next" : "") + (usable(sheet, finish_button) ? " finish" : ""));
      EXPECT_EQ(page_marker(sheet), marker);
    };
  };
  steps = {
      expect_page(100, false, true, false),
      [](HWND sheet) { press(sheet, PSBTN_HELP); },
      [](HWND sheet) { press(sheet, PSBTN_NEXT); },
      expect_page(200, true, true, false),
      [](HWND sheet) {
        EXPECT_EQ(dialog_item_text(current_page(sheet), IDC_BASE_DIR), "C:\\KORVO");
        SetDlgItemTextA(current_page(sheet), IDC_BASE_DIR, ("C:\\" + std::string(60, 'x')).c_str());
        press(sheet, PSBTN_NEXT);
      },
      [](HWND sheet) {
        EXPECT_EQ(page_marker(sheet), 200);  // refused: the page stays
        SetDlgItemTextA(current_page(sheet), IDC_BASE_DIR, "D:\\MAIL");
        press(sheet, PSBTN_HELP);
        press(sheet, PSBTN_NEXT);
      },
      expect_page(300, true, true, false),
      [](HWND sheet) {
        HWND page = current_page(sheet);
        for (int id : {IDC_GROUP, IDC_MAILTO, IDC_DESKTOP, IDC_MAILBOX, IDC_ROAMING})
          EXPECT_EQ(IsDlgButtonChecked(page, id), BST_CHECKED) << id;
        CheckDlgButton(page, IDC_GROUP, BST_UNCHECKED);
        press(sheet, PSBTN_NEXT);
      },
      expect_page(400, true, true, false),
      [](HWND sheet) {
        HWND page = current_page(sheet);
        EXPECT_EQ(IsDlgButtonChecked(page, IDC_NO_NETWARE), BST_CHECKED);
        CheckRadioButton(page, IDC_NO_NETWARE, IDC_NDS, IDC_NDS);
        press(sheet, PSBTN_NEXT);
      },
      expect_page(500, true, false, true),
      [](HWND sheet) { press(sheet, PSBTN_FINISH); },
  };
  EXPECT_TRUE(run(choices));
  EXPECT_EQ(next_step, steps.size());
  EXPECT_EQ(seen, (std::vector<std::string>{"100 next", "200 back next", "300 back next", "400 back next",
                                            "500 back finish"}));
  EXPECT_EQ(refusals.size(), 1u);
  EXPECT_EQ(choices.base_dir, "D:\\MAIL");
  EXPECT_FALSE(choices.group);
  EXPECT_TRUE(choices.desktop);
  EXPECT_EQ(choices.mode, operating_mode::nds);
  // HELP_CONTEXT 1 on page 1, 2 on page 2 of a new installation.
  EXPECT_EQ(help_calls,
            (std::vector<std::string>{std::to_string(HELP_CONTEXT) + " 1", std::to_string(HELP_CONTEXT) + " 2"}));
}

TEST_F(Wizard, WithoutTheNetwareClientFourPagesStandaloneAndCancelEndsIt) {
  wizard_choices choices;
  choices.update = true;  // SETUP2U, every box unticked
  choices.mode = operating_mode::nds;
  choices.group = choices.mailto = choices.desktop = choices.default_user = choices.roaming = false;
  std::vector<int> markers;
  auto note = [&markers](HWND sheet) { markers.push_back(page_marker(sheet)); };
  steps = {note, [](HWND sheet) { press(sheet, PSBTN_NEXT); },
           [&note](HWND sheet) {
             note(sheet);
             EXPECT_NE(GetDlgItem(current_page(sheet), IDC_PAGE2U), nullptr);
             press(sheet, PSBTN_HELP);
             press(sheet, PSBTN_NEXT);
           },
           [&note](HWND sheet) {
             note(sheet);
             HWND page = current_page(sheet);
             for (int id : {IDC_GROUP, IDC_MAILTO, IDC_DESKTOP, IDC_MAILBOX, IDC_ROAMING})
               EXPECT_EQ(IsDlgButtonChecked(page, id), BST_UNCHECKED) << id;
             press(sheet, PSBTN_NEXT);
           },
           [&note](HWND sheet) {
             note(sheet);
             press(sheet, PSBTN_CANCEL);
           }};
  EXPECT_FALSE(run(choices));
  EXPECT_EQ(markers, (std::vector<int>{100, 200, 300, 500}));
  EXPECT_EQ(choices.mode, operating_mode::standalone);
  EXPECT_EQ(help_calls, (std::vector<std::string>{std::to_string(HELP_CONTEXT) + " 6"}));
}

}  // namespace

namespace {

// The NetWare page follows the client library on the search path.
TEST(NetwareClient, FoundOnTheSearchPath) {
  EXPECT_FALSE(netware_client_present());
  TempFolder folder("kit-path");
  folder.write("DAYPLN32.DLL", "client");
  char old_path[32768] = "";
  GetEnvironmentVariableA("PATH", old_path, sizeof old_path);
  SetEnvironmentVariableA("PATH", (folder.path() + ";" + old_path).c_str());
  EXPECT_TRUE(netware_client_present());
  SetEnvironmentVariableA("PATH", old_path);
  EXPECT_FALSE(netware_client_present());
}

}  // namespace
