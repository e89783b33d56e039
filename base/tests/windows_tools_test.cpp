// Settings, dates, temporary names, random numbers, the log, the
// clipboard and ANSI case folding, against the real system.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>

#include "base/clipboard_tools.h"
#include "base/file_tools.h"
#include "base/linked_list.h"
#include "base/local_dates.h"
#include "base/log_file.h"
#include "base/name_template.h"
#include "base/random_lcg.h"
#include "base/random_tools.h"
#include "base/temp_names.h"
#include "host/testing/temp_folder.h"
#include "base/text_case_ansi.h"
#include "base/thread_name.h"
#include "base/tools_settings.h"

namespace {

TEST(ToolsSettings, FontsOnlyWithTheFontFlag) {
  HINSTANCE self = GetModuleHandleA(nullptr);
  EXPECT_EQ(tools_init(0, self, self), 1);
  EXPECT_EQ(tools_dialog_font(), nullptr);
  EXPECT_EQ(tools_bold_dialog_font(), nullptr);
  EXPECT_EQ(tools_class_module(), self);
  EXPECT_EQ(tools_process_id(), GetCurrentProcessId());
  EXPECT_EQ(tools_thread_id(), GetCurrentThreadId());
  EXPECT_EQ(tools_init(TOOLS_INIT_FONTS, self, self), 1);
  EXPECT_EQ(tools_dialog_font(), GetStockObject(DEFAULT_GUI_FONT));
  LOGFONTW normal{}, bold{};
  ASSERT_TRUE(GetObjectW(tools_dialog_font(), sizeof normal, &normal));
  ASSERT_TRUE(GetObjectW(tools_bold_dialog_font(), sizeof bold, &bold));
  EXPECT_EQ(bold.lfWeight, FW_BOLD);
  EXPECT_EQ(bold.lfHeight, normal.lfHeight);
  EXPECT_STREQ(bold.lfFaceName, normal.lfFaceName);
}

TEST(ToolsSettings, SettersKeepPrivateCopies) {
  char directory[] = "c:\\program";
  set_program_dir(directory);
  directory[3] = 'X';
  EXPECT_STREQ(tools_program_dir(), "c:\\program");
  set_program_dir(nullptr);
  EXPECT_EQ(tools_program_dir(), nullptr);
  set_help_file("help.hlp");
  EXPECT_STREQ(tools_help_file(), "help.hlp");
  set_help_file(nullptr);
  set_owner_window(reinterpret_cast<HWND>(0x1234));
  EXPECT_EQ(tools_owner_window(), reinterpret_cast<HWND>(0x1234));
  set_owner_window(nullptr);
}

TEST(LocalDates, DateLineFromTheClockAndZone) {
  char line[DATE_LINE_SIZE], zone[ZONE_TEXT_SIZE], expected_zone[ZONE_TEXT_SIZE];
  format_date_line(line);
  EXPECT_TRUE(std::regex_match(line, std::regex("Date: (Sun|Mon|Tue|Wed|Thu|Fri|Sat), [0-9]{1,2} [A-Z][a-z]{2} "
                                                "20[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} [+-][0-9]{4}")))
      << line;
  format_zone(zone);
  EXPECT_STREQ(zone, format_zone_from(expected_zone, sizeof expected_zone, current_zone()));
  EXPECT_NE(std::strstr(line, zone), nullptr);
  char text[DATE_LINE_SIZE];
  format_date_text(text);
  EXPECT_EQ(std::strncmp(text, line + 11, 6), 0) << text;
  PackedTime now;
  get_packed_time(&now);
  EXPECT_GE(now.year, 126);
  char packed[DATE_LINE_SIZE];
  PackedTime bad = now;
  bad.month = 13;
  EXPECT_STREQ(format_packed_date(packed, &bad, 0), "");
  EXPECT_NE(format_packed_date(packed, nullptr, PACKED_DATE_ONLY)[0], 0);
}

TEST(TempNames, TemporaryDirectory) {
  char out[MAX_PATH];
  set_temp_dir("c:\\");
  EXPECT_STREQ(get_temp_dir(out, sizeof out), "c:\\");
  set_temp_dir("c:\\temp\\");
  EXPECT_STREQ(get_temp_dir(out, sizeof out), "c:\\temp");
  EXPECT_STREQ(temp_dir_path(out, "x.tmp"), "c:\\temp\\x.tmp");
  EXPECT_STREQ(get_temp_dir(out, 5), "c:\\t");
  set_temp_dir(nullptr);
  std::string saved = std::getenv("TEMP") ? std::getenv("TEMP") : "";
  _putenv("TEMP=  c:\\from env\\");
  EXPECT_STREQ(get_temp_dir(out, sizeof out), "c:\\from env");
  _putenv(("TEMP=" + saved).c_str());
}

TEST(TempNames, UniqueNames) {
  TempFolder tree{"base_test"};
  set_temp_dir(tree.path().c_str());
  char out[64];
  std::memset(out, '#', sizeof out);
  EXPECT_EQ(make_temp_file_name(out, 23), nullptr);
  EXPECT_EQ(out[0], '#');
  ASSERT_NE(make_temp_file_name(out, 24), nullptr);
  EXPECT_EQ(std::strlen(out), 23u);
  char full[MAX_PATH];
  ASSERT_NE(make_temp_file_name(full, sizeof full), nullptr);
  EXPECT_TRUE(std::regex_match(full, std::regex(".*\\\\[A-Z0-9]{8}\\.TMP"))) << full;
  EXPECT_EQ(get_path_type(full), 0);
  char prefix[9] = "SEVENCH";
  EXPECT_EQ(make_unique_name(tree.path().c_str(), prefix, "txt", full, UNIQUE_KEEP_PREFIX), nullptr);
  std::strcpy(prefix, "KV");
  ASSERT_NE(make_unique_name(tree.path().c_str(), prefix, "txt", full, UNIQUE_KEEP_PREFIX), nullptr);
  EXPECT_EQ(std::strncmp(prefix, "KV", 2), 0);
  EXPECT_EQ(std::strlen(prefix), 8u);
  EXPECT_EQ(std::string(full), tree.file(std::string(prefix) + ".txt"));
  ASSERT_EQ(make_unique_letters_name(full, tree.path().c_str(), "LOG", ".ABC"), 1);
  EXPECT_TRUE(std::regex_match(full, std::regex(".*\\\\LOG[A-Z]{5}\\.ABC"))) << full;
  set_temp_dir(nullptr);
}

// A long temporary directory: the name is cut only where out ends.
TEST(TempNames, LongPathsAreCutOnlyToTheBuffer) {
  const struct {
    size_t path_length;  // of the whole name, "\\XXXXXXXX.TMP" included
    size_t size;
    size_t written;
  } rows[] = {{255, MAX_PATH, 255}, {256, MAX_PATH, 256}, {259, MAX_PATH, 259},
              {259, 257, 256},      {259, 256, 255},      {100, 24, 23}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.path_length);
    const std::string directory = "c:\\" + std::string(row.path_length - 3 - 13, 'd');
    set_temp_dir(directory.c_str());
    char out[MAX_PATH];
    ASSERT_NE(make_temp_file_name(out, row.size), nullptr);
    EXPECT_EQ(std::strlen(out), row.written) << row.size;
    EXPECT_EQ(std::string(out).substr(0, directory.size() + 1), (directory + "\\").substr(0, row.written));
    if (row.written == row.path_length) {
      EXPECT_TRUE(std::regex_match(out + directory.size(), std::regex("\\\\[A-Z0-9]{8}\\.TMP"))) << out;
    }
  }
  set_temp_dir(nullptr);
}

TEST(RandomTools, GeneratorAndShuffle) {
  random_seed(12345);
  uint32_t state = 12345;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(random_next(), lcg_next(state));
  for (int i = 0; i < 100; ++i) EXPECT_LT(random_below(36), 36u);
  char* shuffled = shuffle_chars("abcdefghij", 3, 99);
  ASSERT_NE(shuffled, nullptr);
  std::string s = shuffled;
  std::free(shuffled);
  ASSERT_EQ(s.size(), 3u);
  std::sort(s.begin(), s.end());
  EXPECT_EQ(s, "abc");
  EXPECT_TRUE(std::regex_match(random_name8(), std::regex("[A-Z0-9]{8}")));
}

TEST(NameTemplateLocal, EnvironmentAndDate) {
  _putenv("KV_TEMPLATE_TEST=value");
  set_program_dir("c:\\prog");
  char out[128];
  expand_name_template(out, sizeof out, "~%kv_template_test%|~A|~D|~Y", "c:\\f.txt", "user");
  EXPECT_TRUE(std::regex_match(out, std::regex("value\\|c:\\\\prog\\|[0-9A-F]{4}\\|\"[A-Z][a-z]{2}, .*\""))) << out;
  set_program_dir(nullptr);
}

TEST(LogFile, AppendsTimestampedLines) {
  TempFolder tree{"base_test"};
  std::string path = tree.file("test.log");
  log_message(path.c_str(), "first %d", 1);
  log_message(path.c_str(), "%s", std::string(3000, 'z').c_str());
  std::string content = read_whole_file(path);
  EXPECT_TRUE(std::regex_match(content, std::regex("[0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3}: first 1\r\n"
                                                   "[0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3}: z{1099}\r\n")))
      << content.substr(0, 80);
  log_message(tree.file("no\\such\\dir.log").c_str(), "lost");
}

// Counts naming exceptions for thread 1234 that reach it, and lets them go.
int g_names_seen = 0;
LONG CALLBACK note_thread_name(EXCEPTION_POINTERS* info) {
  const EXCEPTION_RECORD& r = *info->ExceptionRecord;
  if (r.ExceptionCode != 0x406D1388) return EXCEPTION_CONTINUE_SEARCH;
  if (r.NumberParameters >= 3 && r.ExceptionInformation[2] == 1234) ++g_names_seen;
  return EXCEPTION_CONTINUE_EXECUTION;
}

TEST(ThreadName, HarmlessWithoutADebugger) {
  set_debugger_thread_name("worker", GetCurrentThreadId());
  set_debugger_thread_name(nullptr, 0);
  // It came back, and the process's handling of the exception is as before:
  // a handler put in front afterwards gets the next one.
  PVOID mine = AddVectoredExceptionHandler(1, note_thread_name);
  ASSERT_NE(mine, nullptr);
  const ULONG_PTR info[3] = {0x1000, reinterpret_cast<ULONG_PTR>("again"), 1234};
  RaiseException(0x406D1388, 0, 3, info);
  RemoveVectoredExceptionHandler(mine);
  EXPECT_EQ(g_names_seen, 1);
}

TEST(Clipboard, MarkedRowsRoundTrip) {
  LinkedList list;
  list_init(&list, 0, LIST_MODE_REFERENCE, 0);
  for (const char* row : {"first", "second", "third"}) list_append(&list, row);
  EXPECT_EQ(copy_marked_to_clipboard(&list, nullptr), 0);
  list.first->flags |= LIST_NODE_MARKED;
  list.last->flags |= LIST_NODE_MARKED;
  ASSERT_EQ(copy_marked_to_clipboard(&list, nullptr), 1);
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE data = GetClipboardData(CF_TEXT);
  ASSERT_NE(data, nullptr);
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(data)), "first\r\nthird\r\n");
  GlobalUnlock(data);
  CloseClipboard();
  list_free_all(&list);
}

TEST(AnsiCase, FoldsWithTheAnsiCodePage) {
  ASSERT_EQ(GetACP(), 1252u);
  const char* text = "Caf\xC9 \x96 ende";  // CAFÉ – ende
  EXPECT_EQ(find_text_nocase_ansi(text, "caf\xE9"), text);
  EXPECT_EQ(find_text_nocase_ansi(text, "u"), nullptr);  // not the en dash
  EXPECT_EQ(find_text_nocase_ansi(text, "ENDE"), text + 7);
  EXPECT_EQ(compare_nocase_ansi("\xC9t\xC9", "\xE9T\xE9"), 0);
  EXPECT_LT(compare_nocase_ansi("abc", "ABD"), 0);
  EXPECT_EQ(char_upper_ansi(0xE9), 0xC9);
}

}  // namespace
