// The stand-in's browsing engine, free of the window system: navigations
// with their events in the control's order, the download-control answer
// asked for every navigation and obeyed, res: resources, local files and
// frames, history, the ExecWB commands, and the test driver that raises
// events inside documents. It never touches the network: web addresses
// end in a navigation error and the log records the refusal.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/webctl/decode.h"
#include "platform/webctl/document.h"
#include "platform/webctl/events.h"

namespace webctl::standin {

// What the engine needs of the platform it runs on.
class EnginePlatform {
 public:
  virtual ~EnginePlatform() = default;
  // Runs task later on the same thread, after the caller has returned.
  virtual void Post(std::function<void()> task) = 0;
  // An RT_HTML resource of a loaded module, by file name and resource name.
  virtual std::optional<std::string> ReadResource(const Text& module, const Text& name) = 0;
  // A local-drive file (never anything else: the engine checks first).
  virtual std::optional<std::string> ReadLocalFile(const Text& path) = 0;
  // The host's DISPID_AMBIENT_DLCONTROL answer; nullopt when it gives none.
  virtual std::optional<int32_t> AskDownloadControl() = 0;
  virtual void SetClipboard(const Text& text) {}
  virtual bool WriteFile(const Text& path, const std::string& bytes) { return false; }
  // The shown document changed: paint again.
  virtual void Changed() {}
  // Its selection moved: show it (and bring it into view).
  virtual void SelectionChanged() {}
  // The element painted at a point of the document window.
  virtual ElementPtr ElementAt(DomDocument& doc, Point client) { return nullptr; }
  virtual std::optional<std::u16string> Decode(std::string_view bytes, std::string_view charset) {
    return std::nullopt;
  }
};

class StandinEngine;

// The control itself or one of its frames.
class BrowserNode : public BrowserObject, public std::enable_shared_from_this<BrowserNode> {
 public:
  int32_t ReadyState() override { return readyState_; }
  Text LocationUrl() override { return location_; }
  DocumentPtr GetDocument() override { return doc_; }
  bool IsTop() override { return level_ == 0; }

  BrowserNode* parent_ = nullptr;
  Text name_;  // the frame's name
  std::shared_ptr<DomDocument> doc_;
  Text location_;
  int32_t readyState_ = 0;
  uint64_t navigation_ = 0;  // a new navigation or Stop supersedes the one under way
  int level_ = 0;            // frames below the control
  std::vector<std::shared_ptr<BrowserNode>> frames_;
};

// Status codes of the navigation errors.
namespace inet {
constexpr int32_t kCannotConnect = static_cast<int32_t>(0x800C0004u);
constexpr int32_t kResourceNotFound = static_cast<int32_t>(0x800C0005u);
constexpr int32_t kDataNotAvailable = static_cast<int32_t>(0x800C0007u);
constexpr int32_t kUnknownProtocol = static_cast<int32_t>(0x800C000Du);
constexpr int32_t kSecurityProblem = static_cast<int32_t>(0x800C000Eu);
}  // namespace inet

constexpr int kMaxFrameLevels = 8;
constexpr int kMaxFrames = 64;

class StandinEngine : public DocumentSite {
 public:
  StandinEngine(EnginePlatform& platform, ControlEvents& events);
  ~StandinEngine() override;

  const std::shared_ptr<BrowserNode>& Top() const { return top_; }
  // The control's methods.
  bool Navigate2(const Text& url, int32_t flags, const Text& targetFrame);
  void Stop();
  bool GoBack();
  bool GoForward();
  uint32_t QueryStatusWB(int32_t command);
  std::optional<Variant> ExecWB(int32_t command, int32_t option, const Variant& in);
  // Text size 0-4 and optical zoom per cent, as the painter applies them.
  int32_t TextSize() const { return textSize_; }
  int32_t ZoomPercent() const { return zoomPercent_; }

  // The test driver.
  RaiseResult Raise(const ElementPtr& element, const EventInit& init);
  // elementFromPoint and the caret's element answer this element while it
  // is set, whatever the point.
  void SetPointedElement(ElementPtr element) { pointed_ = std::move(element); }
  // ExecWB of the command fails while set (the zoom failure path).
  void FailCommand(int32_t command, bool fail);
  // What the control did that a user would have seen or that it refused:
  // "navigate <url> flags 0x300", "network refused <url>", "scripts would
  // have run", "copy", "print dialog", "new window <url>" ...
  const std::vector<std::string>& Log() const { return log_; }
  void ClearLog() { log_.clear(); }
  int32_t LastNavigateFlags() const { return lastFlags_; }
  // The pictures the shown document would display: IMG sources that are
  // local files or resources, while its download control loads pictures.
  std::vector<Text> ShownPictures() const;
  const std::vector<Text>& History() const { return history_; }

  // DocumentSite
  bool Navigate(DomDocument& doc, const Text& url, const Text& target) override;
  bool HistoryGo(const Text& entry) override;
  std::vector<BrowserPtr> Frames(DomDocument& doc) override;
  bool IsTop(DomDocument& doc) override;
  Text WindowName(DomDocument& doc) override;
  ElementPtr ElementFromPoint(DomDocument& doc, Point client) override;
  void Effect(const std::string& what) override { Note(what); }
  void SetClipboard(const Text& text) override { platform_.SetClipboard(text); }
  bool WriteFile(const Text& path, const std::string& bytes) override;
  void Changed(DomDocument& doc) override;
  void SelectionChanged(DomDocument& doc) override;

 private:
  struct Outcome {
    enum Kind { Document, Download, Nothing, Error } kind = Nothing;
    std::u16string html;
    int32_t status = 0;
  };

  void Note(std::string what) { log_.push_back(std::move(what)); }
  BrowserNode* NodeOf(const DomDocument& doc);
  BrowserNode* FindFrame(BrowserNode& from, const Text& name);
  bool Begin(BrowserNode& node, const Text& url, int32_t flags, const Text& target, int historyStep);
  void Complete(BrowserNode& node, uint64_t navigation, const Text& url, int32_t flags, const Text& target,
                int32_t downloadControl, int historyStep);
  Outcome Load(const Text& url, int32_t downloadControl);
  std::u16string DocumentOf(const Text& url, const std::string& bytes);
  void Show(BrowserNode& node, const Text& url, const std::u16string& html, int32_t downloadControl);
  void LoadFrames(BrowserNode& node, int32_t downloadControl, int& budget);
  void NewWindow(const Text& url);
  void Detach(BrowserNode& node);
  void NoteActiveContent(DomDocument& doc, int32_t downloadControl);
  std::optional<std::u16string> LoadSheet(const Text& url);
  int32_t AskDownloadControl();
  std::optional<Variant> Setting(const Variant& in, int32_t low, int32_t high, int32_t& value, const char* what);

  EnginePlatform& platform_;
  ControlEvents& events_;
  std::shared_ptr<BrowserNode> top_;
  std::shared_ptr<bool> alive_;  // posted tasks check it
  std::vector<Text> history_;
  int historyIndex_ = -1;
  std::vector<std::string> log_;
  std::set<int32_t> failing_;
  ElementPtr pointed_;
  int32_t lastFlags_ = 0;
  int32_t textSize_ = 2;
  int32_t zoomPercent_ = 100;
};

// The pages the stand-in shows for errors: res:///http_403.htm,
// res:///http_404.htm and the page of a failed navigation.
const char* OwnPage(std::u16string_view name);
std::u16string ErrorPage(const Text& url, int32_t status);

}  // namespace webctl::standin
