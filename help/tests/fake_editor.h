// The help tests' side of the recording fake editor library: its log, the
// text its HTML save writes, and notifications sent to an editor's parent.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct FakeEditor {
  // Loads the fake (bin/fake_editor/Scrivel.dll) before anything binds the
  // real editor library by name, so that name resolves to the fake.
  FakeEditor();
  bool loaded() const { return module_ != nullptr; }
  // One line per call: "by_rect 101 8c0b8 null", "reset", "load <path> 5",
  // "command16 <text>", "print", "export <first>|<second>", "save <path> 5".
  std::vector<std::string> log() const;
  void clear() const;
  // What tw_save writes for format 5 (NULL: the default page); ok 0 fails it.
  void set_save(const char* text, int ok) const;
  // Sends the notification to the editor's parent with the text in a
  // 256-byte buffer; the answer, the buffer after it and whether the guard
  // bytes behind the buffer are intact.
  struct Answer {
    LRESULT result;
    std::string buffer;
    bool guard_intact;
  };
  Answer notify(HWND editor, UINT message, const std::string& text) const;

 private:
  HMODULE module_;
  int(WINAPI* log_)(char*, int) = nullptr;
  void(WINAPI* clear_)() = nullptr;
  void(WINAPI* set_save_)(const char*, int) = nullptr;
  LRESULT(WINAPI* notify_)(HWND, UINT, const char*, char*, int*) = nullptr;
};
