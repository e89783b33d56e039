// The preparation of a loaded document before the user sees it: every
// picture, background, sound, frame, style sheet, script and image button
// address becomes a local file the owner supplies, a cached or downloaded
// copy, or the grey placeholder; rules that would hide the viewer's scroll
// bars are narrowed; forms are hooked and the event sink connected. The
// control runs offline, so this is the only road remote content takes.
#include <windows.h>

#include "base/ascii_case.h"
#include "ombrel/browser_host.h"
#include "ombrel/dom_text.h"
#include "ombrel/file_address.h"
#include "ombrel/host_strings.h"
#include "ombrel/services/read_web_data.h"
#include "ombrel/services/url_routines.h"
#include "platform/components/application.h"

namespace OmbrelHost {

namespace {

// Rewriting replaces an element's address with a local one, so the address it had before is kept
// under this attribute.
const Text kImgUrlAttribute = u"IMG-URL";

// The text as an attribute value between double quotes.
Text AttributeText(const Text& text) {
  // Works one character at a time, so an "&" it has just written is never escaped again: a"b&c
  // becomes a&quot;b&amp;c. A ">" stays as it is, since it cannot end a quoted value.
  Text out;
  for (char16_t c : text) {
    if (c == u'&') out += u"&amp;";
    else if (c == u'"') out += u"&quot;";
    else if (c == u'<') out += u"&lt;";
    else out += c;
  }
  return out;
}

Text FullPath(const Text& path) {
  wchar_t buffer[MAX_PATH + 1];
  // On success the call returns the length without the terminator; when the buffer is too small it
  // returns the size needed instead. A value above MAX_PATH therefore means the buffer holds no
  // usable path, and the caller gets its own text back, as it does on 0.
  DWORD length = GetFullPathNameW(reinterpret_cast<const wchar_t*>(path.c_str()), MAX_PATH + 1, buffer, nullptr);
  return length == 0 || length > MAX_PATH ? path : Text(buffer, buffer + length);
}

// The first META whose http-equiv is "refresh" decides, even when its content is missing and the
// answer is empty; later ones are not looked at.
Text GetMetaRefreshUrl(const webctl::DocumentPtr& doc) {
  auto metas = doc->ElementsByTagName(u"META");
  for (int32_t i = 0; metas && i < metas->Length(); ++i) {
    auto meta = metas->Item(i);
    auto equiv = meta ? meta->Property(webctl::Prop::HttpEquiv) : std::nullopt;
    if (equiv && ascii_equal_nocase(*equiv, u"refresh")) {
      auto content = meta->Property(webctl::Prop::Content);
      return RefreshUrlOf(content ? *content : Text());
    }
  }
  return {};
}

}  // namespace

// A top-level completion records the page's redirection, frames and scripts, then prepares the
// documents ForEachDocument hands it. A completion from a frame prepares that frame's document
// alone, and only once a top-level pass has set contains_frames_. An empty address or the blank
// page gets the zoom and nothing else.
void TBrowserHost::DocumentComplete(const webctl::BrowserPtr& sender, const Text& url) {
  if (url.empty() || ascii_equal_nocase(url, ModulePages().BlankPageUrl())) {
    SetZoomValue(Zoom);
    return;
  }
  comp::TWaitCursor wait;
  auto doc = sender ? sender->GetDocument() : nullptr;
  if (sender && sender->IsTop()) {
    // The closing steps run whatever the preparation did.
    struct Finally {
      TBrowserHost& host;
      ~Finally() {
        host.PumpPendingMessages();
        if (host.download_list_) host.download_list_->Clear();
        host.new_url_ = false;
      }
    } finally{*this};
    // The closing object already exists here, so the messages are pumped, the list cleared and
    // new_url_ reset even without a document.
    if (!doc) return;
    redirection_url_ = GetMetaRefreshUrl(doc);
    contains_frames_ = doc->FramesLength() > 0;
    auto scripts = doc->ElementsByTagName(u"SCRIPT");
    contains_scripts_ = scripts && scripts->Length() > 0;
    ForEachDocument(doc, [this](const webctl::DocumentPtr& d) {
      PrepareAndAdvise(d);
      return true;
    });
    // Tested after the preparation, so a frame warning PrepareElement put into the body counts as
    // content. A body of blanks alone counts as empty.
    if (!contains_frames_) {
      auto body = doc->Body();
      if (body && TrimBlanks(body->InnerHtml()).empty())
        InsertElement(doc, u"P", u"", BlankPageWarning, u"", TAlignment::taCenter, TElementPosition::epBeforeEnd);
    }
    // Relies on new_url_ still being set: the closing steps reset it only when this block is left,
    // after the handler has returned.
    if (new_url_ && OnPageCompletion) OnPageCompletion(url, ReadWebData::IsResUrl(url));
  } else if (contains_frames_ && doc) {
    PrepareAndAdvise(doc);
  }
}

void TBrowserHost::PrepareAndAdvise(const webctl::DocumentPtr& doc) {
  PrepareDocument(doc);
  // One sink per document: a connection already there is left alone.
  if (doc->Connections().empty()) doc->Advise(sink_);
}

void TBrowserHost::PrepareDocument(const webctl::DocumentPtr& doc) {
  // Universal rules that would hide the viewer's own scroll bars.
  for (const auto& sheet : doc->StyleSheets()) {
    for (int32_t i = 0; sheet && i < sheet->RuleCount(); ++i) {
      // A rule that sets no overflow at all also differs from "auto" and is narrowed too.
      if (sheet->RuleSelector(i) != u"*" || sheet->RuleStyle(i, webctl::StyleProp::Overflow) == u"auto") continue;
      // The text must be read before the rule is removed. The new rule goes back to the same
      // index, which keeps its place in the cascade and lets the loop move on to i + 1. A "*" rule
      // with overflow hidden then applies to what lies inside the body, no longer to the html and
      // body elements. If the removal fails nothing is added, so the rule is never doubled.
      const Text css = sheet->RuleCssText(i);
      if (sheet->RemoveRule(i)) sheet->AddRule(u"body *", css, i);
    }
  }
  const bool is_top = doc->IsTopWindow();
  // Lives for one pass over one document. A BASE element fills it and later links read it, so
  // links that stand before the BASE do not get its target.
  Text default_target;
  auto all = doc->All();
  // Read again at each step: elements added on the way are visited too.
  for (int32_t i = 0; all && i < all->Length(); ++i) {
    auto element = all->Item(i);
    if (!element) continue;
    const Text tag = element->TagName();
    // The closing steps reset new_url_, so a repeated completion of the top document does not send
    // its already rewritten addresses through again. Frame documents are not held to that flag.
    // Forms below are hooked whatever the media setting is.
    if (enable_media_ && (new_url_ || !is_top)) PrepareElement(tag, element, default_target, is_top);
    if (!AllowForms && tag == u"FORM") element->SetOnSubmit(sink_);
  }
}

// Addresses that need no fetching come back unchanged, and shares become the placeholder before
// the owner is asked. For the rest a cached copy wins over the owner's answer unless ReloadImages
// is set. With want_status the result may be a status text instead of an address, so such a caller
// must tell the two apart.
Text TBrowserHost::GetLocalFile(const Text& url, bool want_status) {
  if (url.empty() || ReadWebData::IsResUrl(url) || ascii_starts_nocase(url, u"data:")) return url;
  // A share is never contacted: such a picture is blocked unasked.
  if (IsRemoteFileAddress(url)) return ModulePages().BlankImageUrl();
  if (IsFileAddress(url)) return url;
  const Text file_name = ReadWebData::UrlPathFileName(url);
  const Text folder = download_list_->DestFolder();
  // Without a destination folder the cache path stays empty, and the cache is never consulted.
  const Text cache_path = folder.empty() ? Text() : ReadWebData::UrlFileName(url, folder);
  Text source;
  if (OnFileRequest) OnFileRequest(url, file_name, source);
  Text result;
  if (!ReloadImages && !cache_path.empty() && LocalFileExists(cache_path)) {
    result = u"file://" + cache_path;
  } else if (source.empty() || IsRemoteFileAddress(source)) {
    result = ModulePages().BlankImageUrl();
  } else if (source != url) {
    result = u"file://" + source;
  } else {
    const Text downloaded = download_list_->ReadFromWeb(url);
    // A failed download gives its status text only to a caller that asked for it; the others get a
    // file address in either case.
    if (want_status && (downloaded.empty() || !LocalFileExists(downloaded))) {
      // The status of this picture's own download, not the first one's.
      const int index = download_list_->IndexOf(url);
      result = index >= 0 ? download_list_->StatusText(index) : Text();
      if (result.empty()) result = u"file://" + downloaded;
    } else {
      result = u"file://" + downloaded;
    }
  }
  if (result.empty()) return url;
  // Only a result without a scheme that names an existing file is turned into a full file address;
  // a status text naming no file passes through as it is.
  if (ReadWebData::UrlScheme(result) < 0 && LocalFileExists(result)) return u"file://" + FullPath(result);
  return result;
}

void TBrowserHost::PrepareElement(const Text& tag, const webctl::ElementPtr& element, Text& default_target,
                                  bool is_top) {
  using webctl::Prop;
  using webctl::StyleProp;
  // Once the connection is cancelled, the elements still to come keep their addresses and styles.
  if (download_list_->ConnectionCancelled) return;
  auto property = [&](Prop p) {
    auto value = element->Property(p);
    return value ? *value : Text();
  };
  // The current style is the computed one, so backgrounds set by style sheets are found too. A
  // value of "none" has no brackets and yields no address.
  const Text background =
      ReadWebData::CanonicalizeUrl(ExtractCssUrl(element->CurrentStyle(StyleProp::BackgroundImage)), false);
  // A line height of 0 would collapse the lines onto each other; elements without text are left
  // alone.
  if (!element->InnerText().empty() && element->CurrentStyle(StyleProp::LineHeight) == u"0")
    element->SetStyle(StyleProp::LineHeight, u"1");
  if (!background.empty()) {
    element->SetStyle(StyleProp::BackgroundImage, MakeCssUrl(GetLocalFile(background, false)));
    element->SetAttribute(kImgUrlAttribute, background);
  }
  // A source of its own through GetLocalFile, and no title.
  auto localise = [&](Prop p) {
    // An absent source is skipped, so that no address is set where there was none.
    const Text source = property(p);
    if (source.empty()) return;
    element->SetProperty(p, GetLocalFile(source, false));
    element->SetTitle(u"");
  };
  if (tag == u"A") {
    const Text name = property(Prop::Name);
    auto href = element->GetAttribute(u"href", webctl::kAttributeAsWritten);
    if (!name.empty() && href && !href->empty()) {
      // The new anchor takes this element's index and pushes the element to the next one, so the
      // loop in PrepareDocument meets it again. Removing the name ends this: otherwise each visit
      // would insert a further anchor and the loop would not finish.
      element->InsertAdjacentHtml(webctl::Where::BeforeBegin, u"<A name=\"" + AttributeText(name) + u"\"></A>");
      element->RemoveAttribute(u"name");
    }
  } else if (tag == u"BASE") {
    default_target = property(Prop::Target);
  } else if (tag == u"BODY") {
    ForEachDocument(nullptr, [this](const webctl::DocumentPtr& d) {
      ApplyBodyFont(d);
      return true;
    });
    const Text body_background = property(Prop::Background);
    if (!body_background.empty()) {
      element->SetProperty(Prop::Background, GetLocalFile(body_background, false));
      element->SetAttribute(kImgUrlAttribute, body_background);
    }
    auto doc = element->OwnerDocument();
    // "BackCompat" is the mode name of a page in quirks mode; standards-mode pages and frames keep
    // their border as it is.
    if (is_top && doc && element->CurrentStyle(StyleProp::BorderStyle) == u"none" &&
        doc->CompatMode() == u"BackCompat") {
      element->SetStyle(StyleProp::BorderStyle, u"inset");
      element->SetStyle(StyleProp::BorderWidth, u"2");
    }
    const Text warn = ModulePages().WarnPageUrl();
    if (doc && !FrameWarning.empty() && ascii_starts_nocase(doc->Url(), warn)) {
      // The address is text inside HTML: encoded, never markup.
      Text blocked = AttributeText(StripWarnPage(doc->Url(), warn));
      Text warning = FrameWarning;
      size_t slot = warning.find(u"%s");
      // Only the first "%s" is filled in; a warning without one is inserted unchanged.
      if (slot != Text::npos) warning.replace(slot, 2, blocked);
      element->InsertAdjacentHtml(webctl::Where::BeforeEnd, warning);
    }
  } else if (tag == u"BGSOUND" || tag == u"INPUT" || tag == u"SCRIPT") {
    localise(Prop::Src);
  } else if (tag == u"LINK") {
    localise(Prop::Href);
  } else if (tag == u"FRAME" || tag == u"IFRAME") {
    element->SetStyle(StyleProp::Visibility, u"visible");
    const Text source = property(Prop::Src);
    if (!source.empty()) {
      // Noted before the checks below, so embedded frames are recorded even when frames are
      // disabled.
      if (is_top && ascii_starts_nocase(source, u"cid:")) embedded_frames_ = true;
      if (enable_frames_ && (!ReadWebData::IsWebUrl(source) || AllowOutgoingLinks)) {
        const Text local = GetLocalFile(source, false);
        // Setting the source makes a frame load again, so an address that came back unchanged is
        // not written.
        if (local != source) {
          element->SetProperty(Prop::Src, local);
          element->SetTitle(u"");
        }
      }
    }
  } else if (tag == u"IMG") {
    const Text address = property(Prop::Href);
    const Text local = GetLocalFile(address, true);
    const int scheme = ReadWebData::UrlScheme(local);
    // Neither a scheme nor inline data means GetLocalFile returned a status text. It is shown as
    // the alternative text, and the source is emptied because the text is no address.
    if (scheme < 0 && !ascii_starts_nocase(local, u"data:")) {
      element->SetProperty(Prop::Alt, local);  // a download's status text
      element->SetProperty(Prop::Src, u"");
    } else {
      element->SetProperty(Prop::Src, local);
    }
    if (scheme == 11) element->SetAttribute(kImgUrlAttribute, address);
    else element->SetTitle(u"");
  }
  if (tag == u"A" || tag == u"AREA" || tag == u"LINK") {
    Text target = property(Prop::Target);
    if (target.empty()) target = default_target;
    if (!target.empty()) {
      Text frame_path;
      // Looks for the window the link aims at, ignoring letter case, and stops at the first match.
      // The link then gets that window's own document path, and only the part UrlExtraInfo finds
      // in its former address is kept. Without a match, or with a resource page there, the link
      // stays as it is.
      ForEachDocument(nullptr, [&](const webctl::DocumentPtr& d) {
        if (!ascii_equal_nocase(d->WindowName(), target)) return true;
        frame_path = ReadWebData::CanonicalizeUrl(ReadWebData::UrlPath(d->Url()), true);
        return false;
      });
      if (!frame_path.empty() && !ReadWebData::IsResUrl(frame_path))
        element->SetProperty(Prop::Href, frame_path + ReadWebData::UrlExtraInfo(property(Prop::Href)));
    }
  }
  if (WrapLines && element->CurrentStyle(StyleProp::WhiteSpace) != u"normal") {
    // The runtime style overrides the element's own style without being written into its style
    // attribute. Preformatted text loses its line breaks here as well.
    element->SetRuntimeStyle(StyleProp::WordWrap, u"break-word");
    element->SetRuntimeStyle(StyleProp::WhiteSpace, u"normal");
  }
}

}  // namespace OmbrelHost
