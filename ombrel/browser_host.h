// The browser host: one web-browser control in a window the caller owns,
// made a closed, offline message viewer. It answers what the control may
// download and run, replaces every remote address of a loaded document by
// a local file the owner supplies (or a placeholder), turns document
// events into its own, and offers the document tools, commands, find,
// zoom, history, printing and saving. User-interface thread only.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ombrel/ambient_dispatch.h"
#include "ombrel/download_control.h"
#include "platform/webctl/control.h"

namespace ReadWebData {
class TDownloadList;
}

namespace OmbrelHost {

using Text = std::u16string;

class TBrowserHost;
class TDocEventHandler;

enum class TMouseEvent { meClick, meDown, meUp };
enum class TElementPosition { epBeforeBegin, epAfterBegin, epBeforeEnd, epAfterEnd };
enum class TSelectionType { stNone, stText, stCtrl };
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class THRefType { htNoHRef, htAnchor, htArea, htLink };

struct THRefElement {
  THRefType HRefType = THRefType::htNoHRef;
  webctl::ElementPtr Element;
  bool Error = false;
  Text Url;
};

// Shift states as the renderer keeps them (see dom_text.h): 1 Shift,
// 2 Alt, 4 Ctrl, 8/16/32 the left, right and middle buttons.
using TShiftState = uint32_t;

// Values of the module, read once: the browser version from the registry,
// the roots of the control's error pages and of this module's own pages.
struct TModulePages {
  int BrowserVersion = 0;
  Text ErrorPageRoot;   // "res://<host of AboutURLs\NavigationFailure>/"
  Text ModulePageRoot;  // "res://<module file name>/"
  Text ForbiddenPageUrl() const { return ErrorPageRoot + u"http_403.htm"; }
  Text NotFoundPageUrl() const { return ErrorPageRoot + u"http_404.htm"; }
  Text BlankImageUrl() const { return ModulePageRoot + u"blankimg.bmp"; }
  Text BlankPageUrl() const { return ModulePageRoot + u"blankpage.htm"; }
  Text WarnPageUrl() const { return ModulePageRoot + u"warnpage.htm"; }
  Text WarnSignUrl() const { return ModulePageRoot + u"warnsign.png"; }
};
const TModulePages& ModulePages();
// "res://" + the host part of an about-address ("res://ieframe.dll/x.htm"
// gives "res://ieframe.dll/"); "res:///" without one.
Text ErrorPageRootOf(const Text& navigation_failure);
// The first character of a version text as a digit, 0 otherwise.
int BrowserVersionOf(const Text& version);

// Test seams: what the host would do to the world outside the control.
struct THostSeams {
  std::function<void()> Beep;                                   // MessageBeep(MB_ICONERROR)
  std::function<bool(HWND window, const Text& url)> ShellOpen;  // the shell's default verb, SW_SHOW
  std::function<bool(const Text& path)> FileExists;             // existence of a local-drive file
  std::function<bool(UINT code)> LockForeground;                // LockSetForegroundWindow
  int BrowserVersion = -1;                                      // the registry's when negative
};

class TBrowserHost : public webctl::ControlHost {
 public:
  // With a parent of 0 no control is made: Initialize fails and every
  // operation acts as without a document.
  TBrowserHost(HWND parent, const RECT& bounds, webctl::Backend backend = webctl::Backend::Auto, THostSeams seams = {});
  ~TBrowserHost() override;
  TBrowserHost(const TBrowserHost&) = delete;
  TBrowserHost& operator=(const TBrowserHost&) = delete;

  bool Initialize(bool drop_target);
  void ActivateBrowser();
  void LoadFile(const Text& file_name);
  void OpenUrl(const Text& url);
  void ResizeBrowser(const RECT& bounds);
  // Removes and dispatches what is posted, sent or painted while the
  // control loads (never other windows' input); input to the browser
  // window is dropped.
  void PumpPendingMessages();
  void PostErrorPage(int code);

  // Properties.
  HWND BrowserHandle() const { return browser_handle_; }
  HWND ParentHandle() const { return parent_; }
  webctl::Control* WebBrowser() const { return control_.get(); }
  ReadWebData::TDownloadList& DownloadList() { return *download_list_; }
  bool ContainsFrames() const { return contains_frames_; }
  bool ContainsScripts() const { return contains_scripts_; }
  bool EmbeddedFrames() const { return embedded_frames_; }
  const Text& RedirectionUrl() const { return redirection_url_; }
  bool AllowForms = false;
  bool AllowHistory = true;
  bool AllowOutgoingLinks = false;
  Text BlankPageWarning;
  Text FrameWarning;  // HTML with one "%s", the blocked address (inserted encoded)
  bool FilesOnly = false;
  bool PrintSetup = false;
  bool ReloadImages = false;
  bool WrapLines = false;
  int Zoom = 100;
  bool EnableCache() const { return enable_cache_; }
  void SetEnableCache(bool v);
  bool EnableFrames() const { return enable_frames_; }
  void SetEnableFrames(bool v);
  bool EnableMediaAccess() const { return enable_media_; }
  void SetEnableMediaAccess(bool v);
  bool EnableScriptContent() const { return enable_scripts_; }
  void SetEnableScriptContent(bool v);
  const TDownloadFlags& DownloadFlags() const { return flags_; }
  int ZoomValue() const { return zoom_value_; }
  // The registry's browser version, as zoom and the font size use it.
  int BrowserVersion = 0;
  Text DefFontStyle() const;

  // Events (each runs only when assigned).
  std::function<void(const Text& url, const Text& label, const Text& image_url, const Text& location, POINT origin,
                     bool& handled)>
      OnContextMenuClick;
  std::function<void(const Text& page_url, const Text& target_domain, bool& cancel)> OnFormSubmit;
  std::function<void(const Text& url, const Text& file_name, Text& source_file)> OnFileRequest;
  std::function<void(int32_t key, TShiftState shift, bool&handled)> OnKeyDown, OnKeyPress, OnKeyUp;
  std::function<void(const Text& url, const Text& label, bool is_file, TMouseEvent event, bool& handled)> OnLinkClick;
  std::function<void(const Text& url, const Text& label, bool is_file, bool& change_cursor)> OnLinkOver;
  std::function<void(const Text& url, const Text& label, bool is_file)> OnLinkOut;
  std::function<void(TShiftState buttons, TShiftState shift, bool&handled)> OnMouseDown, OnMouseUp;
  std::function<void(const Text& page_url, uint32_t error_code, bool& handled)> OnNavigationError;
  std::function<void(const Text& page_url, bool internal_page)> OnPageCompletion;
  std::function<void(const Text& page_url, const Text& selected_text)> OnSelectionChange;
  std::function<void(Text& url, bool& domain_only, bool& hash_only, bool& skip)> OnSetUrlToolTip;
  std::function<void(Text& url, bool& skip)> OnClearUrlToolTip;
  std::function<void(const Text& page_url, bool backwards, bool& go)> OnWalkHistory;

  // Document tools (a null document means the top document).
  webctl::DocumentPtr GetDocument();
  bool ForEachDocument(const webctl::DocumentPtr& doc,
                       const std::function<bool(const webctl::DocumentPtr& doc)>& callback);
  webctl::ElementPtr InsertElement(webctl::DocumentPtr doc, const Text& tag, const Text& name, const Text& html,
                                   const Text& title, TAlignment alignment, TElementPosition position);
  bool DeleteElement(webctl::DocumentPtr doc, TElementPosition position);
  bool DisplayElement(webctl::DocumentPtr doc, const Text& id, TElementPosition position, bool show);
  webctl::ElementPtr ElementAtCursor(webctl::DocumentPtr doc);
  webctl::ElementPtr ElementAtCaret(webctl::DocumentPtr doc);
  POINT GetCaretPos(webctl::DocumentPtr doc);
  void SetCaretPos(webctl::DocumentPtr doc, POINT screen);
  void SetBodyColor(const webctl::Variant& value);
  void SetBodyFont(const Text& face, const webctl::Variant& size);
  const Text& BodyFontSize() const { return body_font_size_; }
  void SetElementFocus(const webctl::ElementPtr& element);
  bool FindFrame(const Text& url);
  Text HtmlEncode(const Text& text);
  Text StripTags(const Text& html);
  Text SelectedText();
  int SelStart();
  void SetSelStart(int value);
  int SelLength();
  void SetSelLength(int value);
  Text TitleText();
  void SetTitleText(const Text& title);
  void FindHRefElement(const webctl::ElementPtr& element, bool decode, bool walk_up, THRefElement& link);
  Text ResolveLinkUrl(const Text& href, const Text& raw_href, bool decode);

  // Commands, find, zoom, history, printing and saving.
  bool ExecCommand(webctl::DocumentPtr doc, const Text& command, const webctl::Variant& value = {});
  bool CommandEnabled(webctl::DocumentPtr doc, const Text& command);
  webctl::Variant CommandValue(webctl::DocumentPtr doc, const Text& command);
  bool Copy() { return ExecCommand(nullptr, u"Copy"); }
  bool Cut() { return ExecCommand(nullptr, u"Cut"); }
  bool Delete() { return ExecCommand(nullptr, u"Delete"); }
  bool Open() { return ExecCommand(nullptr, u"Open"); }
  bool Paste() { return ExecCommand(nullptr, u"Paste"); }
  bool Redo() { return ExecCommand(nullptr, u"Redo"); }
  bool Save() { return ExecCommand(nullptr, u"SaveAs"); }
  bool SelectAll() { return ExecCommand(nullptr, u"SelectAll"); }
  bool Undo() { return ExecCommand(nullptr, u"Undo"); }
  bool Unselect() { return ExecCommand(nullptr, u"Unselect"); }
  void PageDown();
  void PageUp();
  void Print();
  void ZoomIn();
  void ZoomOut();
  bool SetZoomValue(int value);
  void GoBack(const Text& url);
  void GoForward(const Text& url);
  void FindText(const Text& find, const Text& replace, int flags);
  // Frame copies are written only into the download list's folder (the
  // viewer's cache): a frame showing a file elsewhere is never rewritten.
  bool SaveToFile(const Text& file_name);

 protected:
  virtual LRESULT WndProc(UINT message, WPARAM wparam, LPARAM lparam);
  // Queued messages for the browser window, before they are dispatched.
  virtual void PreTranslateMessage(MSG& msg, bool& handled);

  // ControlHost
  IDispatch* AmbientDispatch() override { return ambient_; }
  void BeforeNavigate2(const webctl::BrowserPtr& sender, const Text& url, int32_t flags, const Text& target,
                       bool& cancel) override;
  void NavigateComplete2(const webctl::BrowserPtr& sender, const Text& url) override;
  void DocumentComplete(const webctl::BrowserPtr& sender, const Text& url) override;
  void NavigateError(const webctl::BrowserPtr& sender, const Text& url, const Text& target, int32_t status,
                     bool& cancel) override;
  void NewWindow2(bool& cancel) override { cancel = true; }
  void FileDownload(bool active_document, bool& cancel) override;
  void CommandStateChange(int32_t command, bool enable) override;

 private:
  friend class TDocEventHandler;
  static LRESULT CALLBACK BrowserProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  void SetBrowserHandle(HWND window);
  void NavigateTo(const Text& url);
  bool IsFileAddress(const Text& url);
  bool LocalFileExists(const Text& path);
  void Beep();
  bool QueryWalkHistory(bool backwards);
  void WalkHistory(bool backwards, const Text& url);
  void ShowErrorPage(int code);
  void UnhookDocuments();

  // Document events (document_events.cpp).
  void BindDocumentEvents();
  bool KeyPressPath(int32_t key, TShiftState shift);
  void LinkRule(const webctl::ElementPtr& source, TShiftState shift, TMouseEvent event, bool& cancel);
  void ShowUrlToolTip(const webctl::ElementPtr& source);
  void HideUrlToolTip(const webctl::ElementPtr& source);
  void DocClick(const webctl::ElementPtr& source, TShiftState buttons, TShiftState shift, bool& cancel);
  void DocMouseButton(const webctl::ElementPtr& source, TShiftState buttons, TShiftState shift, bool down,
                      bool& cancel);
  void DocMouseOver(const webctl::ElementPtr& source, bool& cancel);
  void DocMouseOut(const webctl::ElementPtr& source);
  void DocSelChange(const webctl::ElementPtr& source);
  void DocContextMenu(const webctl::ElementPtr& source, POINT origin, bool& cancel);
  void DocFormSubmit(const webctl::ElementPtr& source, bool& cancel);

  // Preparation (document_prepare.cpp).
  void PrepareAndAdvise(const webctl::DocumentPtr& doc);
  void PrepareDocument(const webctl::DocumentPtr& doc);
  void PrepareElement(const Text& tag, const webctl::ElementPtr& element, Text& default_target, bool is_top);
  Text GetLocalFile(const Text& url, bool want_status);
  void ApplyBodyFont(const webctl::DocumentPtr& doc);

  THostSeams seams_;
  HWND parent_ = nullptr;
  HWND browser_handle_ = nullptr;
  WNDPROC browser_proc_ = nullptr;
  std::unique_ptr<webctl::Control> control_;
  std::unique_ptr<ReadWebData::TDownloadList> download_list_;
  TAmbientDispatch* ambient_ = nullptr;  // counted: one reference held
  std::shared_ptr<TDocEventHandler> sink_;
  TDownloadFlags flags_;
  bool enable_cache_ = false, enable_frames_ = false, enable_media_ = false, enable_scripts_ = false;
  Text body_color_;
  Text body_font_face_;
  Text body_font_size_;
  bool contains_frames_ = false, contains_scripts_ = false, embedded_frames_ = false;
  Text redirection_url_;
  Text download_file_;
  bool navigate_forward_ = false, navigate_back_ = false;
  bool new_url_ = false;
  int zoom_value_ = 100;
};

// The document event sink: connected to every prepared document and made
// the submit handler of its forms. It finds the event's element and asks
// its element-level events, then tells the control whether the default
// action goes on. The host binds every event at its creation.
class TDocEventHandler : public webctl::EventSink {
 public:
  using TElement = webctl::ElementPtr;
  // What the sink needs of its host: whether the control is complete, the
  // current event (frames before their parents), the top body.
  std::function<bool()> Ready;
  std::function<webctl::EventPtr()> CurrentEvent;
  std::function<TElement()> TopBody;
  std::function<void(const TElement&)> ShowUrlToolTip, HideUrlToolTip;

  std::function<void(const TElement&, TShiftState buttons, TShiftState shift, bool& cancel)> OnClick;
  std::function<void(const TElement&, POINT origin, bool& cancel)> OnContextMenu;
  std::function<void(const TElement&, int32_t key, TShiftState shift, bool&cancel)> OnKeyDown, OnKeyPress, OnKeyUp;
  std::function<void(const TElement&, TShiftState buttons, TShiftState shift, bool&cancel)> OnMouseDown, OnMouseUp;
  std::function<void(const TElement&, bool& handled)> OnMouseOver;
  std::function<void(const TElement&)> OnMouseOut;
  std::function<void(const TElement&)> OnSelChange;
  std::function<void(const TElement&, bool& cancel)> OnFormSubmit;

  void Invoke(int32_t dispid) override;
  // cancelBubble = !value, returnValue = value as a boolean.
  static void SetEventResult(const webctl::EventPtr& event, bool value);
  // The active element of the element's document loses the focus unless
  // it is the BODY.
  static void BlurActiveElement(const TElement& source);
};

// The old title of element; element and every descendant get title.
Text SetElementTitles(const webctl::ElementPtr& element, const Text& title);

}  // namespace OmbrelHost
