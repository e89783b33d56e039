// What the fetchers' tests share: a temporary home as the cache folder,
// settings and module state put back after each case, and the dialogs
// answered from a script.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "varnhtml/dialog_service.h"
#include "varnhtml/fetch_control.h"
#include "varnhtml/fetch_rules.h"
#include "varnhtml/load_settings.h"
#include "varnhtml/picture_fetch.h"
#include "varnhtml/tests/fetch_servers.h"
#include "varnhtml/tests/temp_home.h"
#include "varnhtml/varn_settings.h"
#include "varnhtml/wininet_binding.h"

// Settings, fetch state, credentials and dialogs are process-wide, so they are reset both before
// and after each case; otherwise a stop flag or a stored login would leak into the next one.
class FetchTest : public testing::Test {
 protected:
  TempHome home;
  // Declared after home because it is built from it; members are destroyed in reverse, so home
  // outlives it.
  LogToHome scope{home};
  std::vector<CredentialsPrompt> prompts;
  std::deque<Credentials> answers;  // an empty pair cancels
  std::vector<std::string> boxes;
  int box_answer = IDNO;

  void SetUp() override {
    varn_settings() = VarnSettings{};
    fetch_state() = FetchState{};
    credential_store().Clear();
    module_directories() = {home.path(), home.path()};
    home.write("varnhtml.log", "");
    // Both dialog handlers capture this, so TearDown has to reset the dialog service before the
    // fixture is destroyed.
    dialog_service().credentials = [this](const CredentialsPrompt& prompt, Credentials& entered) {
      prompts.push_back(prompt);
      // An empty queue cancels as well, so a prompt that a test did not foresee gets no login, but
      // is still recorded in prompts.
      if (answers.empty() || answers.front().user.empty()) {
        if (!answers.empty()) answers.pop_front();
        return false;
      }
      entered = answers.front();
      answers.pop_front();
      return true;
    };
    dialog_service().message_box = [this](HWND, const std::string& text, const std::string& caption, UINT) {
      boxes.push_back(caption + ": " + text);
      return box_answer;
    };
  }
  void TearDown() override {
    ResetDialogService();
    varn_settings() = VarnSettings{};
    fetch_state() = FetchState{};
    credential_store().Clear();
    module_directories() = {};
  }
  // Each request writes to the same file, so target() shows what the latest fetch left there.
  PictureFetch request(const std::string& url, const char* follow = "F") {
    return PictureFetch{url, home.file("rmt1001.tmp"), follow, nullptr};
  }
  std::string target() const { return home.read("rmt1001.tmp"); }
  bool target_exists() const { return home.exists("rmt1001.tmp"); }
  // Requests the servers saw since the mark.
  static std::vector<std::string> requests_since(size_t mark) {
    std::vector<std::string> all = RequestLog();
    // The min keeps a mark beyond the end of the log from forming an invalid iterator; the result
    // is then empty.
    return std::vector<std::string>(all.begin() + std::min(mark, all.size()), all.end());
  }
};
