// The browser host's commands on the whole document: editing commands,
// find and replace, zoom, history, printing, scrolling and saving.
#include <windows.h>

#include "base/ascii_case.h"
#include "ombrel/browser_host.h"
#include "ombrel/dom_text.h"
#include "ombrel/file_address.h"
#include "ombrel/host_strings.h"
#include "ombrel/saved_html.h"
#include "ombrel/services/file_tools.h"
#include "ombrel/services/read_web_data.h"
#include "ombrel/services/system_entries.h"
#include "ombrel/services/url_routines.h"

namespace OmbrelHost {

namespace {

// The negated value also fits an int32_t, so FindText can turn the direction round by changing the
// sign.
constexpr int32_t kWholeText = 2147483647;
// More matches than any message holds: a replace-all that keeps finding
// its own replacement ends here.
constexpr int kMaxFindSteps = 1 << 20;

// A match without a parent element counts as hidden, so FindText passes over it.
bool Hidden(const webctl::ElementPtr& parent) {
  return !parent || parent->CurrentStyle(webctl::StyleProp::Display) == u"none" ||
         parent->CurrentStyle(webctl::StyleProp::Visibility) == u"hidden";
}

// BOM, the DOCTYPE comment with CR LF, the document element's markup.
std::string DocumentHtml(const webctl::DocumentPtr& doc) {
  std::string html = "\xEF\xBB\xBF";
  // The document element's markup does not contain the DOCTYPE, so it is taken from the document's
  // child nodes, and the first match ends the search.
  for (const auto& node : doc->ChildNodes()) {
    if (node && node->Kind() == webctl::NodeKind::Comment && ascii_starts_nocase(node->NodeValue(), u"<!DOCTYPE")) {
      html += ToUtf8(node->NodeValue()) + "\r\n";
      break;
    }
  }
  if (auto root = doc->DocumentElement()) html += ToUtf8(root->OuterHtml());
  return html;
}

// Hits are looked up in lowered copies and the pieces cut from the original at the same offsets,
// so the text between hits keeps its case. With "aXbx", "x" and "--", the hits at 1 and 3 give
// "a--b--". The scan goes on behind each hit in the source, so inserted text is not searched
// again.
std::string ReplaceAllNoCase(const std::string& text, const std::string& what, const std::string& with) {
  // An empty needle would match at every position without moving forward, and the loop would not
  // end.
  if (what.empty()) return text;
  const std::string lower = lower_copy(text), needle = lower_copy(what);
  std::string out;
  size_t at = 0;
  for (size_t hit; (hit = lower.find(needle, at)) != std::string::npos; at = hit + needle.size())
    out.append(text, at, hit - at) += with;
  return out.append(text, at, std::string::npos);
}

}  // namespace

bool TBrowserHost::ExecCommand(webctl::DocumentPtr doc, const Text& command, const webctl::Variant& value) {
  if (!doc) doc = GetDocument();
  return doc && doc->ExecCommand(command, false, value);
}

bool TBrowserHost::CommandEnabled(webctl::DocumentPtr doc, const Text& command) {
  if (!doc) doc = GetDocument();
  return doc && doc->QueryCommandEnabled(command);
}

webctl::Variant TBrowserHost::CommandValue(webctl::DocumentPtr doc, const Text& command) {
  if (!doc) doc = GetDocument();
  // Without a document the value is a boolean false, not an empty variant.
  return doc ? doc->QueryCommandValue(command) : webctl::Variant(false);
}

void TBrowserHost::PageDown() {
  if (browser_handle_) SendMessageW(browser_handle_, WM_VSCROLL, SB_PAGEDOWN, 0);
}

void TBrowserHost::PageUp() {
  if (browser_handle_) SendMessageW(browser_handle_, WM_VSCROLL, SB_PAGEUP, 0);
}

void TBrowserHost::Print() {
  if (!control_) return;
  // With PrintSetup on and the command supported, the page setup is run and nothing is printed by
  // this call. Printing below is reached with PrintSetup off, or as the fallback with a prompt.
  if (PrintSetup && (control_->QueryStatusWB(webctl::olecmd::kPageSetup) & webctl::olecmd::kSupported)) {
    // The seam goes first. The system entry may be null, and then the lock is left out.
    if (seams_.LockForeground) {
      seams_.LockForeground(LSFW_LOCK);
    } else if (auto lock = StrTools::SystemEntries().LockSetForegroundWindow) {
      lock(LSFW_LOCK);
    }
    control_->ExecWB(webctl::olecmd::kPageSetup, webctl::olecmd::kDoDefault, {});
    return;
  }
  control_->ExecWB(webctl::olecmd::kPrint, PrintSetup ? webctl::olecmd::kDoDefault : webctl::olecmd::kDontPromptUser,
                   {});
}

bool TBrowserHost::SetZoomValue(int value) {
  if (!control_) return false;
  std::optional<webctl::Variant> done;
  if (BrowserVersion < 7) {
    // The older scale has five steps: 80 to 120 percent become 0 to 4. A value of 100 gives 2, and
    // 130 is cut to 120 and gives 4.
    value = value < 80 ? 80 : value > 120 ? 120 : value;
    done = control_->ExecWB(webctl::olecmd::kZoom, webctl::olecmd::kDontPromptUser, int32_t((value - 80) / 10));
  } else {
    value = value < 10 ? 10 : value > 1000 ? 1000 : value;
    done = control_->ExecWB(webctl::olecmd::kOpticalZoom, webctl::olecmd::kDontPromptUser, int32_t(value));
  }
  // A refused command leaves zoom_value_ alone, so ZoomIn and ZoomOut keep stepping from the last
  // zoom that took effect.
  if (!done) return false;
  zoom_value_ = value;
  return true;
}

void TBrowserHost::ZoomIn() {
  // SetZoomValue does the exact limiting: 995 asks for 1005 and ends at 1000, and below version 7
  // a step up from 120 stays at 120.
  if (zoom_value_ < 1000) SetZoomValue(zoom_value_ + 10);
}

void TBrowserHost::ZoomOut() {
  if (zoom_value_ > 10) SetZoomValue(zoom_value_ - 10);
}

bool TBrowserHost::QueryWalkHistory(bool backwards) {
  // Starts as true, so without a handler or a document the walk goes ahead; a handler stops it by
  // clearing the flag.
  bool go = true;
  if (OnWalkHistory && control_ && control_->GetDocument()) OnWalkHistory(control_->LocationUrl(), backwards, go);
  return go;
}

void TBrowserHost::GoBack(const Text& url) { WalkHistory(true, url); }
void TBrowserHost::GoForward(const Text& url) { WalkHistory(false, url); }

void TBrowserHost::WalkHistory(bool backwards, const Text& url) {
  // The two flags are kept by CommandStateChange. They are tested first, so the handler is not
  // asked about a step that cannot be made.
  if (!(backwards ? navigate_back_ : navigate_forward_) || !QueryWalkHistory(backwards)) return;
  auto doc = GetDocument();
  if (!doc) return;
  // The calls on control_ below need no null test, since GetDocument gives null without a control.
  if (!url.empty()) doc->HistoryGo(url);
  else if (backwards) control_->GoBack();
  else control_->GoForward();
}

// Bits of flags: 1 match case, 2 whole word, 4 backwards, 8 start from the edge, 16 replace.
// Replacing everything takes both 8 and 16, so 24; with 16 alone one match is replaced.
void TBrowserHost::FindText(const Text& find, const Text& replace, int flags) {
  if (find.empty()) return Beep();
  webctl::DocumentPtr found_doc;
  // A document with a text selection is preferred. Returning false ends the walk, so found_doc is
  // the first one met.
  ForEachDocument(nullptr, [&](const webctl::DocumentPtr& doc) {
    if (doc->Selection() != webctl::SelectionKind::Text) return true;
    found_doc = doc;
    return false;
  });
  if (!found_doc) {
    // Otherwise the first document without frames of its own is searched, since a frame page's
    // text sits in its frames.
    ForEachDocument(nullptr, [&](const webctl::DocumentPtr& doc) {
      if (doc->FramesLength() > 0) return true;
      found_doc = doc;
      return false;
    });
  }
  auto range = found_doc ? found_doc->SelectionRange() : nullptr;
  if (!range) return Beep();
  const bool backwards = flags & 4, from_edge = flags & 8, replacing = flags & 16;
  const int32_t count = backwards ? -kWholeText : kWholeText;
  // Moves against the search direction: to the start for a forward search, to the end for a
  // backward one. Without the edge flag the search leaves from the far side of the selection, so
  // the selected match is not found again.
  if (from_edge) range->Move(webctl::Unit::Character, -count);
  else if (found_doc->Selection() == webctl::SelectionKind::Text) range->Collapse(backwards);
  int32_t search = 0;
  if (flags & 2) search |= webctl::kFindWholeWord;
  if (flags & 1) search |= webctl::kFindMatchCase;
  bool found = false;
  // Hidden matches are passed over and the search goes on behind them.
  for (int step = 0; step < kMaxFindSteps && range->FindText(find, count, search); ++step) {
    if (!Hidden(range->ParentElement())) {
      found = true;
      if (replacing) range->SetText(replace);
      range->Select();
      if (!(replacing && from_edge)) break;
    }
    range->Collapse(backwards);
  }
  if (!found) Beep();
}

bool TBrowserHost::SaveToFile(const Text& file_name) {
  auto top = GetDocument();
  if (!top) return false;
  const TModulePages& pages = ModulePages();
  const std::string warn = ToUtf8(pages.WarnPageUrl()), blank = ToUtf8(pages.BlankImageUrl());
  std::string html = RestoreOriginalUrls(DocumentHtml(top), warn, blank);
  const Text cache = download_list_ ? download_list_->DestFolder() : Text();
  auto in_cache = [&](const Text& path) {
    // A path with ".." could begin with the cache folder and still lead out of it. Without a
    // download list the cache is empty, and no path counts as inside.
    return !cache.empty() && ascii_starts_nocase(path, cache) && path.find(u"..") == Text::npos;
  };
  ForEachDocument(top, [&](const webctl::DocumentPtr& frame) {
    // The top document's markup is already in html and is written at the end.
    if (frame->IsTopWindow()) return true;
    const Text url = frame->Url();
    const Text stripped = StripWarnPage(url, pages.WarnPageUrl());
    // Leaves before any file test or file request is made for a remote address.
    if (IsRemoteFileAddress(stripped)) return true;
    const Text path = ReadWebData::UrlToLocalPath(stripped);
    if (LocalFileExists(path)) {
      // Only the viewer's own copies are rewritten, never a file of the
      // user's that a frame happens to show.
      if (in_cache(path)) FileTools::WriteFileStr(path, RestoreOriginalUrls(DocumentHtml(frame), warn, blank));
    } else if (ReadWebData::UrlScheme(stripped) < 1 && OnFileRequest) {
      Text source;
      OnFileRequest(stripped, path, source);
      // A source other than the path makes the saved page point to that source; the full frame URL
      // is searched for, because that is what the markup may hold.
      if (source != path) html = ReplaceAllNoCase(html, ToUtf8(url), ToUtf8(u"file://" + source));
      else if (in_cache(path)) FileTools::WriteFileStr(path, RestoreOriginalUrls(DocumentHtml(frame), warn, blank));
    }
    return true;
  });
  // Written last, because the walk may still change addresses in html.
  return FileTools::WriteFileStr(file_name, html);
}

}  // namespace OmbrelHost
