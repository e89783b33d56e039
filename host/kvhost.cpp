// The test host: plays the mail client's part for the suite's modules.
//
//   kvhost <module> [export ...]   load the module and resolve the exports;
//                                  exit 1 when any is missing, 2 when the
//                                  module does not load
//   kvhost --list <module>         list the module's exports
//   kvhost --dict <module> <dir> [word ...]
//                                  a spelling session with a dictionary
//                                  plug-in over the dictionaries in dir
//   kvhost --editor <module> <file> [--html] [--links] [--save <file>] [--shot <file.bmp>]
//                                  an editor in a frame with the file loaded
//                                  (plain text, or HTML); reports its lines
//   kvhost --render <message file> [--renderer varnhtml|ombrel] [--script <file>] [--charset <name>]
//          [--shot <file.png>] [--seconds <n>] [--repeat <n>]
//                                  the renderer (VarnHtml by default; Ombrel
//                                  opened as a form extension first) shows
//                                  the message; callbacks answered from the
//                                  script and logged
//   kvhost --help <file.KHC> [topic] [--shot <file.bmp>] [--seconds <n>]
//                                  KVHelp's help window on the topic (the
//                                  start page without one), a screenshot of
//                                  it, open for n seconds (0: until closed)
//
// The command line is read as UTF-16: words reach a plug-in in UTF-8 in any
// ANSI code page.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/win_handles.h"
#include "host/command_line.h"
#include "host/dict_session.h"
#include "host/editor_session.h"
#include "host/help_session.h"
#include "host/module_exports.h"
#include "host/render_session.h"

namespace {

LoadedModule load(const std::wstring& path) {
  LoadedModule module(LoadLibraryW(path.c_str()));
  if (!module) std::printf("cannot load %s (error %lu)\n", utf8_of(path).c_str(), GetLastError());
  return module;
}

int list_exports(const std::wstring& path) {
  LoadedModule module = load(path);
  if (!module) return 2;
  std::printf("%s:\n", utf8_of(path).c_str());
  for (const std::string& name : module_export_names(module.get())) std::printf("  %s\n", name.c_str());
  return 0;
}

int resolve_exports(const std::wstring& path, const std::vector<std::wstring>& names) {
  LoadedModule module = load(path);
  if (!module) return 2;
  int missing = 0;
  for (const std::wstring& wide : names) {
    const std::string name = utf8_of(wide);
    const bool found = GetProcAddress(module.get(), name.c_str()) != nullptr;
    std::printf("%s %s\n", found ? "found" : "missing", name.c_str());
    missing += found ? 0 : 1;
  }
  return missing ? 1 : 0;
}

int dict_session(const std::vector<std::wstring>& args) {
  std::string directory;
  if (!ansi_of(args[3], directory)) {
    std::printf("the directory %s has characters the ANSI code page lacks\n", utf8_of(args[3]).c_str());
    return 2;
  }
  std::vector<std::string> words;
  for (size_t i = 4; i < args.size(); ++i) words.push_back(utf8_of(args[i]));
  return run_dict_session(args[2], directory, words, stdout);
}

int help_session(const std::vector<std::wstring>& args) {
  HelpSessionOptions options;
  bool named = false;
  for (size_t i = 2; i < args.size(); ++i) {
    std::string value;
    if ((args[i] == L"--shot" || args[i] == L"--seconds") && i + 1 < args.size()) {
      if (!ansi_of(args[i + 1], value)) return 2;
      if (args[i] == L"--shot") options.shot = value;
      else options.seconds = std::atoi(value.c_str());
      ++i;
    } else if (!ansi_of(args[i], value)) {
      std::printf("%s has characters the ANSI code page lacks\n", utf8_of(args[i]).c_str());
      return 2;
    } else if (!named) {
      options.file = value;
      named = true;
    } else {
      options.topic = value;
    }
  }
  return run_help_session(options, stdout);
}

int editor_session(const std::vector<std::wstring>& args) {
  EditorSession session;
  session.module = args[2];
  std::string* next = nullptr;
  for (size_t i = 3; i < args.size(); ++i) {
    std::string value;
    if (!ansi_of(args[i], value)) {
      std::printf("%s has characters the ANSI code page lacks\n", utf8_of(args[i]).c_str());
      return 2;
    }
    if (next) {
      *next = value;
      next = nullptr;
    } else if (value == "--html") {
      session.html = true;
    } else if (value == "--links") {
      session.mark_links = true;
    } else if (value == "--save") {
      next = &session.save_to;
    } else if (value == "--shot") {
      next = &session.shot_to;
    } else {
      session.file = value;
    }
  }
  if (session.file.empty()) {
    std::printf("no file to load\n");
    return 2;
  }
  return run_editor_session(session, stdout);
}

int render_session(const std::vector<std::wstring>& args) {
  RenderSession session;
  for (size_t i = 2; i < args.size(); ++i) {
    std::string value;
    if (!ansi_of(args[i], value)) return 2;
    std::string* next = value == "--script"     ? &session.script
                        : value == "--shot"     ? &session.shot
                        : value == "--charset"  ? &session.charset
                        : value == "--renderer" ? &session.renderer
                                                : nullptr;
    if ((next || value == "--seconds" || value == "--repeat") && i + 1 < args.size()) {
      std::string option;
      if (!ansi_of(args[++i], option)) return 2;
      if (next) *next = option;
      else if (value == "--seconds") session.seconds = std::atoi(option.c_str());
      else session.repeat = std::max(1, std::atoi(option.c_str()));
    } else {
      session.file = value;
    }
  }
  return run_render_session(session, stdout);
}

}  // namespace

int main() {
  const std::vector<std::wstring> args = command_line_arguments();
  if (args.size() >= 3 && args[1] == L"--list") return list_exports(args[2]);
  if (args.size() >= 4 && args[1] == L"--dict") return dict_session(args);
  if (args.size() >= 3 && args[1] == L"--help") return help_session(args);
  if (args.size() >= 4 && args[1] == L"--editor") return editor_session(args);
  if (args.size() >= 3 && args[1] == L"--render") return render_session(args);
  if (args.size() >= 2) return resolve_exports(args[1], {args.begin() + 2, args.end()});
  std::printf(
      "usage: kvhost <module> [export ...] | kvhost --list <module> | kvhost --dict <module> <dir> [word ...] |\n"
      "       kvhost --editor <module> <file> [--html] [--links] [--save <file>] [--shot <file.bmp>] |\n"
      "       kvhost --help <file.KHC> [topic] [--shot <file.bmp>] [--seconds <n>] |\n"
      "       kvhost --render <message file> [--renderer varnhtml|ombrel] [--script <file>] [--charset <name>]\n"
      "                [--shot <file.png>] [--seconds <n>] [--repeat <n>]\n");
  return 2;
}
