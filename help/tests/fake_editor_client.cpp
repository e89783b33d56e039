#include <string>

#include "help/tests/fake_editor.h"

namespace {

HMODULE load_fake() {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string dir(path, n);
  dir.resize(dir.find_last_of("\\/") + 1);
  return LoadLibraryA((dir + "fake_editor\\Scrivel.dll").c_str());
}

template <class F>
void bind(HMODULE module, const char* name, F* slot) {
  *slot = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

FakeEditor::FakeEditor() : module_(load_fake()) {
  if (!module_) return;
  bind(module_, "fake_log", &log_);
  bind(module_, "fake_clear", &clear_);
  bind(module_, "fake_set_save", &set_save_);
  bind(module_, "fake_notify", &notify_);
}

std::vector<std::string> FakeEditor::log() const {
  std::string text(size_t(log_(nullptr, 0)) + 1, '\0');
  log_(text.data(), int(text.size()));
  text.resize(text.size() - 1);
  std::vector<std::string> lines;
  size_t start = 0, end;
  while ((end = text.find('\n', start)) != std::string::npos) {
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

void FakeEditor::clear() const { clear_(); }
void FakeEditor::set_save(const char* text, int ok) const { set_save_(text, ok); }

FakeEditor::Answer FakeEditor::notify(HWND editor, UINT message, const std::string& text) const {
  char buffer[256];
  int intact = 0;
  LRESULT result = notify_(editor, message, text.c_str(), buffer, &intact);
  return {result, buffer, intact != 0};
}
