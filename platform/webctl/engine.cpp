/*
 * Drives a tree of browser nodes, the top one and its frames, from a requested address to a shown
 * document, telling the host through events. Host calls, links and history moves end in Begin,
 * which asks the host and posts the rest; Complete then loads, shows, updates the history and
 * fills the frames within one call. A node's navigation_ counter identifies its latest navigation,
 * and work under way gives up when the counter has moved on, since a handler may start or stop a
 * navigation. Content comes from local files, resources and built-in pages; web addresses are
 * refused and noted.
 */
#include "platform/webctl/engine.h"

#include <cstdio>

#include "platform/webctl/serialize.h"
#include "platform/webctl/text_tools.h"
#include "platform/webctl/url_tools.h"

namespace webctl::standin {
namespace {

std::string Hex(int32_t value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%X", static_cast<unsigned>(value));
  return buffer;
}

bool IsWebScheme(std::u16string_view scheme) {
  return scheme == u"http" || scheme == u"https" || scheme == u"ftp" || scheme == u"gopher";
}

bool IsShellScheme(std::u16string_view scheme) {
  return scheme == u"mailto" || scheme == u"news" || scheme == u"nntp" || scheme == u"telnet" || scheme == u"callto";
}

enum class Content { Html, Text, Image, Download };

// How the control shows a file: by the kind its name says.
Content ContentOf(std::u16string_view name) {
  const std::size_t dot = name.rfind(u'.');
  const std::size_t slash = name.find_last_of(u"/\\");
  // A dot before the last slash belongs to a folder: "a.b/c" has no extension and counts as Html,
  // while "a/c.TXT" is lowered to txt and counts as Text. An unlisted extension means Download.
  if (dot == std::u16string_view::npos || (slash != std::u16string_view::npos && dot < slash)) return Content::Html;
  const std::u16string ext = Lower(name.substr(dot + 1));
  for (const char16_t* e : {u"htm", u"html", u"shtml", u"xhtml", u"mht", u"mhtml", u"tmp"})
    if (ext == e) return Content::Html;
  for (const char16_t* e : {u"txt", u"log", u"ini", u"csv", u"xml"})
    if (ext == e) return Content::Text;
  for (const char16_t* e : {u"gif", u"jpg", u"jpeg", u"jpe", u"png", u"bmp", u"ico"})
    if (ext == e) return Content::Image;
  return Content::Download;
}

// The name must go on after the prefix: with "on", onclick counts and an attribute named just on
// does not.
bool HasAttributePrefix(const DomNode& n, std::u16string_view prefix) {
  for (const Attribute& a : n.attrs_)
    if (StartsNoCase(a.name, prefix) && a.name.size() > prefix.size()) return true;
  return false;
}

}  // namespace

const char* OwnPage(std::u16string_view name) {
  if (EqualNoCase(name, u"http_403.htm"))
    return "<html><head><title>HTTP 403 Forbidden</title></head><body><h1>Forbidden</h1>"
           "<p>You are not allowed to view this page.</p></body></html>\r\n";
  if (EqualNoCase(name, u"http_404.htm"))
    return "<html><head><title>HTTP 404 Not Found</title></head><body><h1>The page cannot be found</h1>"
           "<p>The page you are looking for is not there.</p></body></html>\r\n";
  return nullptr;
}

std::u16string ErrorPage(const Text& url, int32_t status) {
  return u"<html><head><title>Cannot find server</title></head><body><h1>The page cannot be displayed</h1><p>" +
         EscapeText(url) + u"</p><p>" + FromAscii(Hex(status)) + u"</p></body></html>";
}

StandinEngine::StandinEngine(EnginePlatform& platform, ControlEvents& events)
    : platform_(platform),
      events_(events),
      top_(std::make_shared<BrowserNode>()),
      alive_(std::make_shared<bool>(true)) {}

// The flag is cleared first, so a posted completion finds it false. Detach then clears site_ in
// the documents, which others may hold longer than the engine lives.
StandinEngine::~StandinEngine() {
  *alive_ = false;
  Detach(*top_);
}

void StandinEngine::Detach(BrowserNode& node) {
  for (const auto& f : node.frames_) Detach(*f);
  ++node.navigation_;  // what it still had under way never completes
  if (node.doc_) node.doc_->site_ = nullptr;
}

int32_t StandinEngine::AskDownloadControl() {
  const auto answer = platform_.AskDownloadControl();
  return answer ? *answer : dlctl::kDefault;
}

// A document that has been replaced is no longer held by a node and gives nullptr, which callers
// take as not shown.
BrowserNode* StandinEngine::NodeOf(const DomDocument& doc) {
  std::vector<BrowserNode*> todo{top_.get()};
  while (!todo.empty()) {
    BrowserNode* n = todo.back();
    todo.pop_back();
    if (n->doc_.get() == &doc) return n;
    for (const auto& f : n->frames_) todo.push_back(f.get());
  }
  return nullptr;
}

// Skips the starting node and takes the node stacked last first, so of two sibling frames with the
// same name the later one wins. Callers rule out an empty name, which would match unnamed frames.
BrowserNode* StandinEngine::FindFrame(BrowserNode& from, const Text& name) {
  std::vector<BrowserNode*> todo{&from};
  while (!todo.empty()) {
    BrowserNode* n = todo.back();
    todo.pop_back();
    if (n != &from && EqualNoCase(n->name_, name)) return n;
    for (const auto& f : n->frames_) todo.push_back(f.get());
  }
  return nullptr;
}

void StandinEngine::NewWindow(const Text& url) {
  bool cancel = false;
  events_.NewWindow2(cancel);
  Note((cancel ? "new window cancelled " : "new window ") + ToUtf8(url));
}

bool StandinEngine::Navigate2(const Text& url, int32_t flags, const Text& targetFrame) {
  lastFlags_ = flags;
  Note("navigate " + ToUtf8(url) + " flags " + Hex(flags));
  if (flags & nav::kOpenInNewWindow) {
    NewWindow(url);
    return true;
  }
  BrowserNode* node = top_.get();
  // Just _self and _top are special here. Other names, _blank included, are looked up among the
  // frames and lead to a new window when no frame bears them.
  if (!targetFrame.empty() && !EqualNoCase(targetFrame, u"_self") && !EqualNoCase(targetFrame, u"_top")) {
    node = FindFrame(*top_, targetFrame);
    if (!node) {
      NewWindow(url);
      return true;
    }
  }
  return Begin(*node, url, flags, targetFrame, 0);
}

bool StandinEngine::Begin(BrowserNode& node, const Text& urlIn, int32_t flags, const Text& target, int historyStep) {
  // A plain path is shown by its file address.
  const std::u16string_view trimmed = Trim(urlIn);
  const Text url = LocalPathOf(trimmed) && SchemeOf(trimmed).empty() ? FileUrlOf(trimmed) : Text(trimmed);
  // Asked once, before the event, and carried to Complete, so that the whole navigation works with
  // one answer.
  const int32_t downloadControl = AskDownloadControl();
  bool cancel = false;
  events_.BeforeNavigate2(node.shared_from_this(), url, flags, target, cancel);
  // A cancelled request counts as handled and leaves navigation_ alone, so a load already under
  // way goes on to its end.
  if (cancel) {
    Note("navigation cancelled " + ToUtf8(url));
    return true;
  }
  const uint64_t navigation = ++node.navigation_;
  node.readyState_ = 1;
  // Completion always comes later, from the message queue.
  std::weak_ptr<BrowserNode> weak = node.shared_from_this();
  std::weak_ptr<bool> alive = alive_;
  // The task captures this as a raw pointer and so needs both weak pointers: a node may be held
  // longer than the engine lives, and the engine may drop the node before the task runs.
  platform_.Post([this, weak, alive, navigation, url, flags, target, downloadControl, historyStep] {
    const auto keep = weak.lock();
    const auto live = alive.lock();
    if (!keep || !live || !*live) return;
    Complete(*keep, navigation, url, flags, target, downloadControl, historyStep);
  });
  return true;
}

StandinEngine::Outcome StandinEngine::Load(const Text& url, int32_t downloadControl) {
  Outcome out;
  const std::u16string scheme = SchemeOf(url);
  auto error = [&](int32_t status) {
    out.kind = Outcome::Error;
    out.status = status;
    return out;
  };
  auto shown = [&](const Text& name, const std::string& bytes) {
    if (ContentOf(name) == Content::Download) {
      out.kind = Outcome::Download;
      return out;
    }
    out.kind = Outcome::Document;
    out.html = DocumentOf(name, bytes);
    return out;
  };
  if (scheme == u"about") {
    out.kind = Outcome::Document;
    return out;
  }
  if (scheme == u"res") {
    const auto res = ParseResUrl(url);
    if (!res) return error(inet::kResourceNotFound);
    std::optional<std::string> bytes;
    // The module's own resource comes first; the built-in page fills in when the module is empty
    // or lacks the name.
    if (!res->module.empty()) bytes = platform_.ReadResource(res->module, Upper(res->name));
    if (!bytes) {
      // The error pages, wherever they are asked for (Wine has no module
      // of error pages, so the address has an empty host there).
      if (const char* own = OwnPage(res->name)) bytes = own;
    }
    if (!bytes) return error(inet::kResourceNotFound);
    return shown(res->name, *bytes);
  }
  // Has to come before LocalPathOf, so that an address of this form is refused rather than handed
  // to ReadLocalFile.
  if (IsRemoteFileForm(url)) {
    Note("refused remote file " + ToUtf8(url));
    return error(inet::kSecurityProblem);
  }
  if (const auto path = LocalPathOf(url)) {
    const auto bytes = platform_.ReadLocalFile(*path);
    if (!bytes) return error(inet::kResourceNotFound);
    return shown(*path, *bytes);
  }
  if (IsWebScheme(scheme)) {
    Note("network refused " + ToUtf8(url));
    return error(downloadControl & dlctl::kForceOffline ? inet::kDataNotAvailable : inet::kCannotConnect);
  }
  if (scheme == u"javascript" || scheme == u"vbscript") {
    Note(downloadControl & dlctl::kNoScripts ? "script address blocked" : "scripts would have run");
    return out;
  }
  if (IsShellScheme(scheme)) {
    Note("handed to the shell " + ToUtf8(url));
    return out;
  }
  return error(inet::kUnknownProtocol);
}

std::u16string StandinEngine::DocumentOf(const Text& name, const std::string& bytes) {
  const auto decode = [this](std::string_view b, std::string_view cs) { return platform_.Decode(b, cs); };
  switch (ContentOf(name)) {
    case Content::Html: return DecodeMarkup(bytes, decode);
    // Escaped, so that a text file holding <b> shows those characters. An image's bytes go unused:
    // its page refers to it by name.
    case Content::Text: return u"<html><body><pre>" + EscapeText(DecodeMarkup(bytes, decode)) + u"</pre></body></html>";
    case Content::Image: return u"<html><body><img src=\"" + EscapeAttribute(name) + u"\"></body></html>";
    case Content::Download: break;
  }
  return {};
}

std::optional<std::u16string> StandinEngine::LoadSheet(const Text& url) {
  // Style sheets come only from local files and resources, as the host
  // rewrote the addresses; web addresses are never fetched.
  if (IsWebScheme(SchemeOf(url))) {
    Note("network refused " + ToUtf8(url));
    return std::nullopt;
  }
  if (IsRemoteFileForm(url)) {
    Note("refused remote file " + ToUtf8(url));
    return std::nullopt;
  }
  std::optional<std::string> bytes;
  if (const auto path = LocalPathOf(url)) {
    bytes = platform_.ReadLocalFile(*path);
  } else if (const auto res = ParseResUrl(url); res && !res->module.empty()) {
    bytes = platform_.ReadResource(res->module, Upper(res->name));
  }
  // A sheet that cannot be read is simply absent; unlike Load, this falls back on no built-in or
  // error page.
  if (!bytes) return std::nullopt;
  return DecodeMarkup(*bytes);
}

void StandinEngine::Show(BrowserNode& node, const Text& url, const std::u16string& html, int32_t downloadControl) {
  // Others may still hold these frames, so each is cut from its parent before the list is cleared;
  // parent_ is a raw pointer and would not notice the parent going.
  for (const auto& f : node.frames_) {
    Detach(*f);
    f->parent_ = nullptr;
  }
  node.frames_.clear();
  if (node.doc_) node.doc_->site_ = nullptr;
  // site_ is set after parsing, so building the tree is not reported change by change; the one
  // Changed at the end covers it. The former document lost its site_ above, so later edits to it
  // no longer report here.
  auto doc = DomDocument::Parse(url, html);
  doc->downloadControl_ = downloadControl;
  doc->sheetLoader_ = [this](const Text& u) { return LoadSheet(u); };
  doc->site_ = this;
  node.doc_ = doc;
  node.location_ = url;
  platform_.Changed();
}

void StandinEngine::NoteActiveContent(DomDocument& doc, int32_t downloadControl) {
  // Flags rather than notes inside the walk: a page with a SCRIPT and ten onclick attributes gives
  // one script note.
  bool scripts = false, java = false, activeX = false;
  Walk(*doc.root_, [&](const DomNode& n) {
    if (!n.IsElement()) return true;
    if (n.Is(u"SCRIPT") || HasAttributePrefix(n, u"on")) scripts = true;
    if (const std::u16string* href = n.Attr(u"href"); href && SchemeOf(*href) == u"javascript") scripts = true;
    if (n.Is(u"APPLET")) java = true;
    if (n.Is(u"OBJECT") || n.Is(u"EMBED")) activeX = true;
    return true;
  });
  if (scripts && !(downloadControl & dlctl::kNoScripts)) Note("scripts would have run");
  if (java && !(downloadControl & dlctl::kNoJava)) Note("java would have run");
  if (activeX && !(downloadControl & dlctl::kNoRunActiveX)) Note("activex would have run");
}

void StandinEngine::Complete(BrowserNode& node, uint64_t navigation, const Text& url, int32_t flags, const Text& target,
                             int32_t downloadControl, int historyStep) {
  // A newer navigation, Stop or Detach has raised the counter since Begin, so this completion is
  // dropped without an event.
  if (node.navigation_ != navigation) return;
  // Holds the node while handlers run, as they may cause its owner to drop it.
  const auto keep = node.shared_from_this();
  const auto superseded = [&] { return node.navigation_ != navigation; };
  Outcome out = Load(url, downloadControl);
  // A navigation that ends without a new document leaves the former one shown: 4 if there is one,
  // 0 if not.
  const auto settle = [&] { node.readyState_ = node.doc_ ? 4 : 0; };
  switch (out.kind) {
    case Outcome::Error: {
      bool cancel = false;
      events_.NavigateError(keep, url, target, out.status, cancel);
      if (superseded()) return;
      if (cancel) {
        settle();
        return;
      }
      // The error page becomes the document of the failing address, so it enters the history and
      // raises the completion events like another page.
      out.html = ErrorPage(url, out.status);
      break;
    }
    case Outcome::Download: {
      bool cancel = false;
      events_.FileDownload(true, cancel);
      Note((cancel ? "download cancelled " : "download would start ") + ToUtf8(url));
      settle();
      return;
    }
    case Outcome::Nothing: settle(); return;
    case Outcome::Document: break;
  }
  Show(node, url, out.html, downloadControl);
  if (node.IsTop()) {
    if (historyStep != 0) {
      historyIndex_ += historyStep;
    } else if ((flags & nav::kNoHistory) && historyIndex_ >= 0) {
      history_[historyIndex_] = url;  // replaces the current entry
    } else {
      // Entries after the current one are dropped: a b c at index 1 going to d becomes a b d at
      // index 2. With an index of -1 there is no entry to replace, and the list is cut to 0 before
      // the first one is added.
      history_.resize(historyIndex_ + 1);
      history_.push_back(url);
      ++historyIndex_;
    }
  }
  // The state is set before its event, 3 here and 4 before DocumentComplete, so a handler that
  // reads it sees the step being reported.
  node.readyState_ = 3;
  events_.NavigateComplete2(keep, url);
  if (superseded()) return;
  if (node.IsTop()) {
    events_.CommandStateChange(nav::kCommandForward, historyIndex_ + 1 < static_cast<int>(history_.size()));
    events_.CommandStateChange(nav::kCommandBack, historyIndex_ > 0);
    if (superseded()) return;
  }
  NoteActiveContent(*node.doc_, downloadControl);
  // One budget for the whole page, passed by reference so that nested frames draw on it too.
  int budget = kMaxFrames;
  LoadFrames(node, downloadControl, budget);
  if (superseded()) return;
  node.readyState_ = 4;
  events_.DocumentComplete(keep, url);
}

void StandinEngine::LoadFrames(BrowserNode& node, int32_t downloadControl, int& budget) {
  if (node.level_ >= kMaxFrameLevels || !node.doc_) return;
  const auto doc = node.doc_;
  // Collected before a frame loads, because the handlers called below may change the tree.
  std::vector<DomPtr> elements;
  Walk(*doc->root_, [&](const DomNode& n) {
    if (n.Is(u"FRAME") || n.Is(u"IFRAME")) elements.push_back(const_cast<DomNode&>(n).Self());
    return true;
  });
  const uint64_t navigation = node.navigation_;
  for (const DomPtr& el : elements) {
    // With a budget of 2 two frames pass, and the third finds 0 and ends the loop; the outer
    // levels then find it below 0 and end as well. The other tests end it when a handler has
    // navigated this node or its document was replaced.
    if (budget-- <= 0 || node.navigation_ != navigation || node.doc_ != doc) return;
    auto frame = std::make_shared<BrowserNode>();
    frame->parent_ = &node;
    frame->level_ = node.level_ + 1;
    if (const std::u16string* name = el->Attr(u"name")) frame->name_ = *name;
    // Added before the host is asked, so a skipped or cancelled frame still counts in Frames.
    node.frames_.push_back(frame);
    // NoFrameDownload keeps frames with web addresses from being asked for
    // at all; local frames load whatever the flags say, so that the host's
    // own frame rules decide what they show.
    const std::u16string* src = el->Attr(u"src");
    const Text url = src && !Trim(*src).empty() ? ResolveUrl(doc->BaseUrl(), *src) : Text(u"about:blank");
    if ((downloadControl & dlctl::kNoFrameDownload) && IsWebScheme(SchemeOf(url))) continue;
    bool cancel = false;
    events_.BeforeNavigate2(frame, url, 0, u"", cancel);
    if (cancel || node.navigation_ != navigation) continue;
    // A handler that navigates this frame changes the number. The loop then turns to the next
    // frame and leaves this one to the navigation just begun.
    const uint64_t own = ++frame->navigation_;
    frame->readyState_ = 1;
    // A frame's document comes within the control's own completion.
    Outcome out = Load(url, downloadControl);
    if (out.kind == Outcome::Error) {
      bool stop = false;
      events_.NavigateError(frame, url, frame->name_, out.status, stop);
      if (frame->navigation_ != own) continue;
      if (stop) {
        frame->readyState_ = 0;
        continue;
      }
      out.html = ErrorPage(url, out.status);
    } else if (out.kind != Outcome::Document) {
      frame->readyState_ = 0;
      continue;
    }
    Show(*frame, url, out.html, downloadControl);
    frame->readyState_ = 3;
    events_.NavigateComplete2(frame, url);
    if (frame->navigation_ != own) continue;
    NoteActiveContent(*frame->doc_, downloadControl);
    // Nested frames load before this one is reported, so DocumentComplete comes from the inside
    // out, with the node that Complete works on last.
    LoadFrames(*frame, downloadControl, budget);
    if (frame->navigation_ != own) continue;
    frame->readyState_ = 4;
    events_.DocumentComplete(frame, url);
  }
}

void StandinEngine::Stop() {
  std::vector<BrowserNode*> todo{top_.get()};
  while (!todo.empty()) {
    BrowserNode* n = todo.back();
    todo.pop_back();
    // A posted completion will find a different number and drop out. No event tells the host of
    // the stop.
    ++n->navigation_;
    n->readyState_ = n->doc_ ? 4 : 0;
    for (const auto& f : n->frames_) todo.push_back(f.get());
  }
}

bool StandinEngine::GoBack() {
  if (historyIndex_ <= 0) return false;
  // The index does not move here but in Complete, once the page is shown, so a cancelled step
  // leaves the history as it was.
  return Begin(*top_, history_[historyIndex_ - 1], 0, u"", -1);
}

bool StandinEngine::GoForward() {
  if (historyIndex_ + 1 >= static_cast<int>(history_.size())) return false;
  return Begin(*top_, history_[historyIndex_ + 1], 0, u"", 1);
}

uint32_t StandinEngine::QueryStatusWB(int32_t command) {
  switch (command) {
    case olecmd::kPrint:
    case olecmd::kPageSetup:
    case olecmd::kZoom:
    case olecmd::kOpticalZoom: return olecmd::kSupported | (top_->doc_ ? olecmd::kEnabled : 0);
    default: return 0;
  }
}

std::optional<Variant> StandinEngine::ExecWB(int32_t command, int32_t option, const Variant& in) {
  // nullopt means the command failed; an empty Variant means it worked and has no value to give.
  if (failing_.count(command) || !top_->doc_) return std::nullopt;
  switch (command) {
    case olecmd::kPrint: Note(option == olecmd::kDontPromptUser ? "print" : "print dialog"); return Variant{};
    case olecmd::kPageSetup: Note("page setup dialog"); return Variant{};
    case olecmd::kZoom: return Setting(in, 0, 4, textSize_, "text size ");
    case olecmd::kOpticalZoom: return Setting(in, 10, 1000, zoomPercent_, "zoom ");
    default: return std::nullopt;
  }
}

std::optional<Variant> StandinEngine::Setting(const Variant& in, int32_t low, int32_t high, int32_t& value,
                                              const char* what) {
  // An integer sets the value; without one the command reads it.
  if (const int32_t* wanted = std::get_if<int32_t>(&in)) {
    // A value out of range is refused and the setting kept: with limits 10 and 1000, 5 gives
    // nullopt and 150 is stored.
    if (*wanted < low || *wanted > high) return std::nullopt;
    value = *wanted;
    Note(what + std::to_string(value));
    platform_.Changed();
  }
  return Variant{value};
}

std::vector<Text> StandinEngine::ShownPictures() const {
  std::vector<Text> out;
  const auto doc = top_->doc_;
  // Goes by the answer stored when the document was shown, so a changed answer counts from the
  // next navigation on.
  if (!doc || !(doc->downloadControl_ & dlctl::kDlImages)) return out;
  Walk(*doc->root_, [&](const DomNode& n) {
    if (n.Is(u"IMG")) {
      const Text src = n.Property(Prop::Src).value_or(Text());
      if (LocalPathOf(src) || SchemeOf(src) == u"res") out.push_back(src);
    }
    return true;
  });
  return out;
}

void StandinEngine::FailCommand(int32_t command, bool fail) {
  if (fail) failing_.insert(command);
  else failing_.erase(command);
}

RaiseResult StandinEngine::Raise(const ElementPtr& element, const EventInit& init) {
  const auto node = std::dynamic_pointer_cast<DomNode>(element);
  if (!node) return {};
  const auto doc = node->Doc();
  if (!doc) return {};
  return RaiseEvent(*doc, node, init);
}

bool StandinEngine::Navigate(DomDocument& doc, const Text& url, const Text& target) {
  BrowserNode* node = NodeOf(doc);
  if (!node) return false;
  if (target.empty() || EqualNoCase(target, u"_self")) return Begin(*node, url, 0, u"", 0);
  if (EqualNoCase(target, u"_top")) return Begin(*top_, url, 0, u"", 0);
  // At the top _parent means the node itself. Other names are searched from the top down, so a
  // link can reach frames outside its own.
  if (EqualNoCase(target, u"_parent")) return Begin(node->parent_ ? *node->parent_ : *node, url, 0, u"", 0);
  if (!EqualNoCase(target, u"_blank")) {
    if (BrowserNode* frame = FindFrame(*top_, target)) return Begin(*frame, url, 0, target, 0);
  }
  NewWindow(url);
  return true;
}

bool StandinEngine::HistoryGo(const Text& entry) {
  // A number walks that far; a text goes to the latest entry holding it.
  const std::u16string_view e = Trim(entry);
  if (e.empty()) return false;
  bool number = true;
  for (std::size_t i = 0; i < e.size(); ++i)
    if (!((e[i] >= '0' && e[i] <= '9') || (i == 0 && (e[i] == '-' || e[i] == '+')))) number = false;
  int target = -1;
  // At most nine characters keep stoi within int, up to 999999999. A lone sign or a longer number
  // is searched for as text. At index 2, "-1" gives target 1.
  if (number && e.size() < 10 && !(e.size() == 1 && (e[0] == '-' || e[0] == '+'))) {
    target = historyIndex_ + std::stoi(ToUtf8(e));
  } else {
    const std::u16string wanted = Lower(e);
    for (int i = static_cast<int>(history_.size()) - 1; i >= 0 && target < 0; --i)
      if (i != historyIndex_ && Lower(history_[i]).find(wanted) != std::u16string::npos) target = i;
  }
  if (target < 0 || target >= static_cast<int>(history_.size()) || target == historyIndex_) return false;
  // The step is the distance Complete adds to the index: from index 2 to entry 0 it is -2. The
  // current entry was refused above, as a step of 0 would count as a new navigation.
  return Begin(*top_, history_[target], 0, u"", target - historyIndex_);
}

std::vector<BrowserPtr> StandinEngine::Frames(DomDocument& doc) {
  std::vector<BrowserPtr> out;
  if (BrowserNode* node = NodeOf(doc))
    for (const auto& f : node->frames_) out.push_back(f);
  return out;
}

bool StandinEngine::IsTop(DomDocument& doc) { return top_->doc_.get() == &doc; }

Text StandinEngine::WindowName(DomDocument& doc) {
  BrowserNode* node = NodeOf(doc);
  return node ? node->name_ : Text();
}

ElementPtr StandinEngine::ElementFromPoint(DomDocument& doc, Point client) {
  // When set, pointed_ answers for whatever document and point is asked about, ahead of the
  // platform.
  if (pointed_) return pointed_;
  return platform_.ElementAt(doc, client);
}

bool StandinEngine::WriteFile(const Text& path, const std::string& bytes) {
  const bool ok = platform_.WriteFile(path, bytes);
  Note((ok ? "saved " : "could not save ") + ToUtf8(path));
  return ok;
}

void StandinEngine::Changed(DomDocument& doc) {
  // A document that is no longer shown can still be edited by its holders; that does not concern
  // the platform.
  if (NodeOf(doc)) platform_.Changed();
}

void StandinEngine::SelectionChanged(DomDocument& doc) {
  // Unlike Changed, this passes on the top document's selection and leaves out those in frames.
  if (top_->doc_.get() == &doc) platform_.SelectionChanged();
}

}  // namespace webctl::standin
