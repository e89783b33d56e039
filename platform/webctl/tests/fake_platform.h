// A platform for the engine's tests: posted tasks wait in a queue the test
// pumps, files and resources come from maps, and every event the engine
// raises is written to a list as "BeforeNavigate2 top file:///C:/m/a.htm".
#pragma once

#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/webctl/engine.h"
#include "platform/webctl/text_tools.h"

namespace webctl::standin::testing {

// Lets a test decide when the engine's work runs and what it reads. Posted tasks sit in a queue
// until the test pumps them, and file and resource reads are answered from maps the test fills
// beforehand. Paths read, prompts, clipboard text and written bytes stay in public fields for
// checking afterwards. The event list turns the engine's callbacks into lines in the order they
// arrive, and its flags and hooks let a test cancel a navigation or act from inside an event.
class FakePlatform : public EnginePlatform {
 public:
  void Post(std::function<void()> task) override { queue.push_back(std::move(task)); }
  std::optional<std::string> ReadResource(const Text& module, const Text& name) override {
    // Only the module part of the key is lowered, so a test must fill the map with a lower-case
    // module name and the resource name exactly as it is asked for.
    const auto it = resources.find(Lower(module) + u"/" + name);
    if (it == resources.end()) return std::nullopt;
    return it->second;
  }
  std::optional<std::string> ReadLocalFile(const Text& path) override {
    // Recorded before the lookup, so a read of a path missing from the map is listed too.
    reads.push_back(ToUtf8(path));
    const auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second;
  }
  std::optional<int32_t> AskDownloadControl() override {
    ++asked;
    return downloadControl;
  }
  void SetClipboard(const Text& text) override { clipboard = text; }
  bool WriteFile(const Text& path, const std::string& bytes) override {
    written[ToUtf8(path)] = bytes;
    return true;
  }
  // Runs what is queued, and what that queues, until nothing is left.
  void Pump() {
    // The guard ends the pump after 1000 tasks, so a task that keeps posting itself leaves work
    // queued instead of hanging the test.
    for (int guard = 0; !queue.empty() && guard < 1000; ++guard) {
      // Taken off the queue before it runs, because the task may post and so change the deque.
      auto task = std::move(queue.front());
      queue.pop_front();
      task();
    }
  }

  std::deque<std::function<void()>> queue;
  std::map<Text, std::string> files;      // by local path
  std::map<Text, std::string> resources;  // "module.dll/NAME"
  std::vector<std::string> reads;
  std::optional<int32_t> downloadControl = 0x700CD780;
  int asked = 0;
  Text clipboard;
  std::map<std::string, std::string> written;
};

class EventList : public ControlEvents {
 public:
  static std::string Who(const BrowserPtr& b) {
    if (b->IsTop()) return "top";
    const auto node = std::dynamic_pointer_cast<BrowserNode>(b);
    return "frame:" + (node ? ToUtf8(node->name_) : std::string("?"));
  }
  void BeforeNavigate2(const BrowserPtr& sender, const Text& url, int32_t flags, const Text& target,
                       bool& cancel) override {
    Add("BeforeNavigate2 " + Who(sender) + " " + ToUtf8(url));
    cancel = cancelBefore.count(ToUtf8(url)) > 0;
    // The hook runs after the line is added and cancel is set, so events it raises are listed
    // later and it can't change this answer.
    if (onBefore) onBefore(sender, url);
  }
  void NavigateComplete2(const BrowserPtr& sender, const Text& url) override {
    Add("NavigateComplete2 " + Who(sender) + " " + ToUtf8(url));
    if (onComplete) onComplete(sender, url);
  }
  void DocumentComplete(const BrowserPtr& sender, const Text& url) override {
    Add("DocumentComplete " + Who(sender) + " " + ToUtf8(url) + " ready " + std::to_string(sender->ReadyState()));
  }
  void NavigateError(const BrowserPtr& sender, const Text& url, const Text&, int32_t status, bool& cancel) override {
    char hex[16];
    // Eight digits whatever the sign: 404 is listed as 00000194 and -1 as FFFFFFFF.
    std::snprintf(hex, sizeof hex, "%08X", static_cast<unsigned>(status));
    Add("NavigateError " + Who(sender) + " " + ToUtf8(url) + " " + hex);
    cancel = cancelErrors;
  }
  void NewWindow2(bool& cancel) override {
    Add("NewWindow2");
    cancel = true;
  }
  void FileDownload(bool, bool& cancel) override {
    Add("FileDownload");
    cancel = true;
  }
  void CommandStateChange(int32_t command, bool enable) override {
    if (withCommands) Add("CommandStateChange " + std::to_string(command) + (enable ? " on" : " off"));
  }
  void Add(std::string what) { seen.push_back(std::move(what)); }

  std::vector<std::string> seen;
  std::set<std::string> cancelBefore;
  bool cancelErrors = false;
  bool withCommands = false;
  std::function<void(const BrowserPtr&, const Text&)> onBefore;
  std::function<void(const BrowserPtr&, const Text&)> onComplete;
};

}  // namespace webctl::standin::testing
