// The thin adapter to the system web-browser control: a hand-written OLE
// container (client site, in-place site and frame, control site, ambient
// properties), the DWebBrowserEvents2 sink, IWebBrowser2 behind the
// control port, and the choice between the system control and the
// stand-in, made once per process.
#include <exdisp.h>
#include <exdispid.h>
#include <mshtml.h>
#include <ocidl.h>
#include <olectl.h>

#include "boundary/guard.h"
#include "platform/webctl/com_support_internal.h"
#include "platform/webctl/control.h"
#include "platform/webctl/standin_control.h"
#include "platform/webctl/system_dom_internal.h"

namespace webctl {
namespace {

using com::Bstr;
using com::Ptr;
using com::Var;

// {8856F961-340A-11D0-A96B-00C04FD705A2}
constexpr CLSID kWebBrowser = {0x8856F961, 0x340A, 0x11D0, {0xA9, 0x6B, 0x00, 0xC0, 0x4F, 0xD7, 0x05, 0xA2}};

// Stays Auto until the first Auto call of CreateControl settles it; from then on it holds System
// or StandIn, and later Auto calls reuse it without another trial.
Backend g_choice = Backend::Auto;
// Milliseconds that CreateControl's first Auto trial may wait for the blank page.
// ProbeSystemControl takes its own limit instead.
DWORD g_timeBox = 3000;

class SystemControl;

// The argument n (as the event declares them, from 0) of a dispatch call,
// by-reference variants followed.
VARIANT* Arg(DISPPARAMS* p, UINT n) {
  if (!p || n >= p->cArgs) return nullptr;
  // Dispatch arguments arrive last-first, so the index is mirrored: with cArgs 7, n 0 reads
  // rgvarg[6] and n 6 reads rgvarg[0].
  VARIANT* v = &p->rgvarg[p->cArgs - 1 - n];
  // The followed pointer may itself be null, so callers test the result even when n is in range.
  if (v->vt == (VT_BYREF | VT_VARIANT)) v = v->pvarVal;
  return v;
}

Text ArgText(DISPPARAMS* p, UINT n) {
  const VARIANT* v = Arg(p, n);
  return v ? com::VariantText(*v) : Text();
}

int32_t ArgInt(DISPPARAMS* p, UINT n) {
  const VARIANT* v = Arg(p, n);
  // A missing argument reads as 0, the same as a real zero or false; a caller that must tell them
  // apart has to check cArgs itself. Values that convert to neither an integer nor a boolean also
  // give 0.
  if (!v) return 0;
  const Variant x = com::FromVariant(*v);
  if (const int32_t* i = std::get_if<int32_t>(&x)) return *i;
  if (const bool* b = std::get_if<bool>(&x)) return *b ? 1 : 0;
  return 0;
}

// A by-reference boolean out-argument (Cancel).
void SetCancel(DISPPARAMS* p, UINT n, bool cancel) {
  if (!p || n >= p->cArgs) return;
  VARIANT* v = &p->rgvarg[p->cArgs - 1 - n];
  // The answer is written only through a by-reference boolean. With any other type the event's
  // argument is left as it came.
  if (v->vt == (VT_BYREF | VT_BOOL) && v->pboolVal) *v->pboolVal = cancel ? VARIANT_TRUE : VARIANT_FALSE;
}

// The returned pointer is borrowed from keep, which holds the reference, so keep must outlive
// every use of it. Null comes back when the argument is absent, is not a plain VT_DISPATCH, or
// does not offer IWebBrowser2.
IWebBrowser2* ArgBrowser(DISPPARAMS* p, UINT n, Ptr<IWebBrowser2>& keep) {
  const VARIANT* v = Arg(p, n);
  if (v && v->vt == VT_DISPATCH && v->pdispVal)
    v->pdispVal->QueryInterface(__uuidof(IWebBrowser2), reinterpret_cast<void**>(keep.out()));
  return keep.get();
}

// The in-place frame a control asks its site for.
class Frame : public com::Object<IOleInPlaceFrame> {
 public:
  explicit Frame(HWND window) : window_(window) {}
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* out) override {
    if (!out) return E_POINTER;
    *out = window_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  // Refusing tool space here and in RequestBorderSpace tells the control that it gets no room for
  // toolbars around the frame.
  HRESULT STDMETHODCALLTYPE GetBorder(LPRECT) override { return INPLACE_E_NOTOOLSPACE; }
  HRESULT STDMETHODCALLTYPE RequestBorderSpace(LPCBORDERWIDTHS) override { return INPLACE_E_NOTOOLSPACE; }
  HRESULT STDMETHODCALLTYPE SetBorderSpace(LPCBORDERWIDTHS) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RemoveMenus(HMENU) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetStatusText(LPCOLESTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE EnableModeless(BOOL) override { return S_OK; }
  // S_FALSE reports the key as not handled, so the control carries on with it; S_OK would swallow
  // the keystroke.
  HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

 protected:
  bool Accepts(REFIID iid) const override {
    return iid == IID_IOleWindow || iid == IID_IOleInPlaceUIWindow || iid == IID_IOleInPlaceFrame;
  }

 private:
  HWND window_;
};

// The container's site for the one control: client site, in-place site,
// control site and the ambient properties, which the host's ambient
// dispatch answers first.
class Site : public IOleClientSite, public IOleInPlaceSite, public IOleControlSite, public IDispatch {
 public:
  // host is kept by reference and used in each ambient query, so it must outlive the site,
  // including any references the control itself still holds on it.
  Site(HWND parent, ControlHost& host) : parent_(parent), host_(host), base_(new com::BaseAmbient, false) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    // The four bases have separate vtables, so each interface needs its own cast. IUnknown is
    // always answered through IOleClientSite, because COM compares IUnknown pointers to decide
    // whether two interfaces belong to one object.
    if (iid == IID_IUnknown || iid == IID_IOleClientSite) *out = static_cast<IOleClientSite*>(this);
    else if (iid == IID_IOleWindow || iid == IID_IOleInPlaceSite) *out = static_cast<IOleInPlaceSite*>(this);
    else if (iid == IID_IOleControlSite) *out = static_cast<IOleControlSite*>(this);
    else if (iid == IID_IDispatch) *out = static_cast<IDispatch*>(this);
    else return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --refs_;
    // Reaching zero is the only way the site is destroyed, since its destructor is private. The
    // count starts at 1 for the creator, which SystemControl gives back in its destructor.
    if (!left) delete this;
    return left;
  }

  // IOleClientSite
  HRESULT STDMETHODCALLTYPE SaveObject() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** out) override {
    // The out pointer is cleared even on failure, as COM callers expect; the site offers no
    // container to enumerate.
    if (out) *out = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE ShowObject() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override { return E_NOTIMPL; }

  // IOleWindow, IOleInPlaceSite
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* out) override {
    if (!out) return E_POINTER;
    *out = parent_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  // S_OK permits activation. S_FALSE would refuse it, and the DoVerb call in SystemControl's
  // constructor depends on it.
  HRESULT STDMETHODCALLTYPE CanInPlaceActivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnInPlaceActivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnUIActivate() override { return S_OK; }
  // Called while the control activates in place. It hands over a new Frame whose reference passes
  // to the caller, and describes the whole client area of the parent as both position and clip.
  // The null doc means that the document window and the frame window are the same.
  HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** doc, LPRECT pos,
                                             LPRECT clip, LPOLEINPLACEFRAMEINFO info) override {
    return boundary::Guard("webctl GetWindowContext", E_FAIL, [&]() -> HRESULT {
      if (!frame || !doc || !pos || !clip || !info) return E_POINTER;
      *frame = new Frame(parent_);
      *doc = nullptr;
      GetClientRect(parent_, pos);
      *clip = *pos;
      info->fMDIApp = FALSE;
      info->hwndFrame = parent_;
      // No accelerator table is offered, so the control has no container shortcuts to check keys
      // against.
      info->haccel = nullptr;
      info->cAccelEntries = 0;
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE Scroll(SIZE) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnUIDeactivate(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE DiscardUndoState() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE DeactivateAndUndo() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnPosRectChange(LPCRECT) override { return S_OK; }

  // IOleControlSite
  HRESULT STDMETHODCALLTYPE OnControlInfoChanged() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE LockInPlaceActive(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetExtendedControl(IDispatch** out) override {
    if (out) *out = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE TransformCoords(POINTL*, POINTF*, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE TranslateAccelerator(MSG*, DWORD) override { return S_FALSE; }
  HRESULT STDMETHODCALLTYPE OnFocus(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ShowPropertyFrame() override { return E_NOTIMPL; }

  // IDispatch: the ambient properties.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count) *count = 0;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  // Names are not resolved; ambient properties are asked for by their fixed DISPIDs, which go
  // straight to Invoke.
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID dispid, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* excep, UINT* argErr) override {
    return boundary::Guard("webctl ambient", DISP_E_EXCEPTION, [&]() -> HRESULT {
      // The host is asked on each call, so it may change its dispatch between calls. Its dispatch
      // then answers the whole call: if it returns an error, that error goes to the control and
      // base_ is not tried as a second step.
      IDispatch* target = host_.AmbientDispatch();
      if (!target) target = base_.get();
      return target->Invoke(dispid, iid, lcid, flags, params, result, excep, argErr);
    });
  }

  // Borrowed pointer, valid as long as the site lives.
  IDispatch* Base() const { return base_.get(); }

 private:
  virtual ~Site() = default;
  HWND parent_;
  ControlHost& host_;
  Ptr<IDispatch> base_;
  std::atomic<ULONG> refs_{1};
};

// DWebBrowserEvents2 for the host's events; quiet while the control is
// only being tried.
class EventSinkImpl : public com::Dispatch {
 public:
  // Both arguments are kept without a reference count. SystemControl declares identity_ before
  // sink_, so the object behind top is still held when its own sink reference goes.
  EventSinkImpl(ControlHost& host, IUnknown* top) : host_(host), top_(top) {}
  bool quiet = false;
  bool documentArrived = false;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* p, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    boundary::GuardVoid("webctl browser event", [&] { Dispatch(dispid, p); });
    // The browser always sees success; a host's refusal travels only through the Cancel argument.
    return S_OK;
  }

 protected:
  bool Accepts(REFIID iid) const override { return iid == IID_IDispatch || iid == __uuidof(DWebBrowserEvents2); }

 private:
  void Dispatch(DISPID dispid, DISPPARAMS* p) {
    if (dispid == DISPID_DOCUMENTCOMPLETE) documentArrived = true;
    if (quiet) return;
    // Declared outside the switch so that the browser pointer taken from the event stays
    // referenced until the host's handler has returned.
    Ptr<IWebBrowser2> keep;
    switch (dispid) {
      case DISPID_BEFORENAVIGATE2: {
        bool cancel = false;
        // Indexes follow the event's declaration: 0 browser, 1 URL, 2 flags, 3 target frame, 6
        // Cancel. Arguments 4 and 5, the post data and headers, are not passed on. A host that
        // leaves cancel alone lets the navigation proceed.
        host_.BeforeNavigate2(system::WrapBrowser(ArgBrowser(p, 0, keep), top_), ArgText(p, 1), ArgInt(p, 2),
                              ArgText(p, 3), cancel);
        SetCancel(p, 6, cancel);
        break;
      }
      case DISPID_NAVIGATECOMPLETE2:
        host_.NavigateComplete2(system::WrapBrowser(ArgBrowser(p, 0, keep), top_), ArgText(p, 1));
        break;
      case DISPID_DOCUMENTCOMPLETE:
        host_.DocumentComplete(system::WrapBrowser(ArgBrowser(p, 0, keep), top_), ArgText(p, 1));
        break;
      case DISPID_NAVIGATEERROR: {
        bool cancel = false;
        host_.NavigateError(system::WrapBrowser(ArgBrowser(p, 0, keep), top_), ArgText(p, 1), ArgText(p, 2),
                            ArgInt(p, 3), cancel);
        SetCancel(p, 4, cancel);
        break;
      }
      case DISPID_NEWWINDOW2: {
        bool cancel = false;
        // The event's argument 0, where a replacement browser could be supplied, is left
        // untouched; the host can only allow or cancel the window.
        host_.NewWindow2(cancel);
        SetCancel(p, 1, cancel);
        break;
      }
      case DISPID_FILEDOWNLOAD: {
        bool cancel = false;
        // The event is accepted in two shapes. With two arguments, 0 is the flag and 1 is Cancel;
        // with one, that argument is Cancel at index 0 and the flag is reported as true.
        host_.FileDownload(p && p->cArgs >= 2 ? ArgInt(p, 0) != 0 : true, cancel);
        SetCancel(p, p && p->cArgs >= 2 ? 1 : 0, cancel);
        break;
      }
      case DISPID_COMMANDSTATECHANGE: host_.CommandStateChange(ArgInt(p, 0), ArgInt(p, 1) != 0); break;
    }
  }

  ControlHost& host_;
  IUnknown* top_;
};

void EnsureOle() {
  // The initializer of a function-local static runs once, so OLE is set up on the thread that
  // builds the first SystemControl.
  static const bool done = [] {
    OleInitialize(nullptr);  // S_FALSE when the thread had it already
    return true;
  }();
  (void)done;
}

// Owns the browser object, its site and its event sink. Construction may stop partway, leaving
// ready_ false and some members null, so the methods test what they use and the destructor copes
// with any stage.
class SystemControl : public Control {
 public:
  SystemControl(HWND parent, const RECT& bounds, ControlHost& host) : parent_(parent), host_(host) {
    EnsureOle();
    if (FAILED(CoCreateInstance(kWebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                                reinterpret_cast<void**>(object_.out()))) ||
        !object_)
      return;
    site_ = new Site(parent, host);
    // The site must be in place before DoVerb, because activation asks it for the parent window
    // and the frame.
    if (FAILED(object_->SetClientSite(site_))) return;
    OleSetContainedObject(object_.get(), TRUE);
    RECT r = bounds;
    if (FAILED(object_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site_, 0, parent, &r))) return;
    browser_ = object_.As<IWebBrowser2>(__uuidof(IWebBrowser2));
    // COM returns the same IUnknown pointer for an object every time, which makes this one usable
    // as the identity of the top browser. It is handed to the sink and to the document wrapper.
    object_->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(identity_.out()));
    if (!browser_) return;
    sink_ = Ptr<EventSinkImpl>(new EventSinkImpl(host, identity_.get()), false);
    if (const auto points = object_.As<IConnectionPointContainer>(IID_IConnectionPointContainer)) {
      // A failed connection does not stop construction: the control still becomes ready, with
      // cookie_ left at 0 and no events arriving.
      if (SUCCEEDED(points->FindConnectionPoint(__uuidof(DWebBrowserEvents2), point_.out())) && point_)
        point_->Advise(static_cast<IDispatch*>(sink_.get()), &cookie_);
    }
    SetBounds(bounds, false);
    ready_ = true;
  }

  ~SystemControl() override {
    // Unadvise comes first so that Stop and Close below cannot raise events into the host during
    // teardown.
    if (point_ && cookie_) point_->Unadvise(cookie_);
    if (browser_) browser_->Stop();
    if (object_) {
      // Close runs while the client site is still attached, since the control may call back into
      // it as it deactivates; only then is the site detached.
      object_->Close(OLECLOSE_NOSAVE);
      object_->SetClientSite(nullptr);
    }
    browser_.reset();
    object_.reset();
    // Drops the creator's reference last, after the control has been released. If the control
    // still holds one, the site lives on until that is given back.
    if (site_) site_->Release();
  }

  bool ready() const { return ready_; }
  // Valid only once ready() is true: a construction that stopped early has no sink.
  EventSinkImpl& sink() { return *sink_.get(); }

  // BrowserObject
  int32_t ReadyState() override {
    READYSTATE state = READYSTATE_UNINITIALIZED;
    // 0 is READYSTATE_UNINITIALIZED, so a missing browser or failed query looks like one that has
    // not begun loading.
    return browser_ && SUCCEEDED(browser_->get_ReadyState(&state)) ? state : 0;
  }
  Text LocationUrl() override {
    Bstr url;
    return browser_ && SUCCEEDED(browser_->get_LocationURL(url.out())) ? url.text() : Text();
  }
  DocumentPtr GetDocument() override {
    Ptr<IDispatch> doc;
    if (!browser_ || FAILED(browser_->get_Document(doc.out())) || !doc) return nullptr;
    return system::WrapDocument(doc.get(), identity_.get());
  }
  bool IsTop() override { return true; }

  // Control
  HWND Window() override {
    HWND window = nullptr;
    if (const auto ole = object_.As<IOleWindow>(IID_IOleWindow)) ole->GetWindow(&window);
    return window;
  }
  bool SetBounds(const RECT& bounds, bool repaint) override {
    const auto place = object_.As<IOleInPlaceObject>(IID_IOleInPlaceObject);
    if (!place) return false;
    RECT r = bounds;
    // The same rectangle serves as position and clip, in client coordinates of the parent, so
    // nothing of the control is cut off inside its bounds.
    if (FAILED(place->SetObjectRects(&r, &r))) return false;
    if (repaint)
      if (HWND w = Window()) InvalidateRect(w, nullptr, TRUE);
    return true;
  }
  // True means that the browser accepted the request, not that the page loaded; the outcome comes
  // later through the sink's events.
  bool Navigate2(const Text& url, int32_t flags, const Text& targetFrame) override {
    if (!browser_) return false;
    Var u, f, t, empty1, empty2;
    com::ToVariant(url, *u.get());
    com::ToVariant(flags, *f.get());
    // With no target frame t is left as constructed, instead of carrying an empty string as a
    // frame name. The last two arguments, post data and headers, are likewise passed unfilled.
    if (!targetFrame.empty()) com::ToVariant(targetFrame, *t.get());
    return SUCCEEDED(browser_->Navigate2(u.get(), f.get(), t.get(), empty1.get(), empty2.get()));
  }
  void Stop() override {
    if (browser_) browser_->Stop();
  }
  bool GoBack() override { return browser_ && SUCCEEDED(browser_->GoBack()); }
  bool GoForward() override { return browser_ && SUCCEEDED(browser_->GoForward()); }
  uint32_t QueryStatusWB(int32_t command) override {
    OLECMDF flags = static_cast<OLECMDF>(0);
    // 0 stands both for a failed query and for a command the browser does not support. A usable
    // command typically gives 3, supported (1) plus enabled (2).
    if (!browser_ || FAILED(browser_->QueryStatusWB(static_cast<OLECMDID>(command), &flags))) return 0;
    return static_cast<uint32_t>(flags);
  }
  // nullopt means that the command failed or there is no browser; a command that succeeds without
  // output still returns a Variant.
  std::optional<Variant> ExecWB(int32_t command, int32_t option, const Variant& in) override {
    if (!browser_) return std::nullopt;
    Var input, output;
    com::ToVariant(in, *input.get());
    if (FAILED(browser_->ExecWB(static_cast<OLECMDID>(command), static_cast<OLECMDEXECOPT>(option), input.get(),
                                output.get())))
      return std::nullopt;
    return com::FromVariant(output.ref());
  }
  void SetRegisterAsDropTarget(bool on) override {
    if (browser_) browser_->put_RegisterAsDropTarget(on ? VARIANT_TRUE : VARIANT_FALSE);
  }
  // Borrowed from the site, so it must not be used after this control is destroyed.
  IDispatch* BaseAmbient() override { return site_ ? site_->Base() : nullptr; }
  Backend Kind() const override { return Backend::System; }

 private:
  HWND parent_;
  ControlHost& host_;
  Ptr<IOleObject> object_;
  Ptr<IWebBrowser2> browser_;
  Ptr<IUnknown> identity_;
  Ptr<IConnectionPoint> point_;
  Ptr<EventSinkImpl> sink_;
  Site* site_ = nullptr;
  DWORD cookie_ = 0;
  bool ready_ = false;
};

// Messages are pumped (as the control needs them to load) until the blank
// page arrives with a document or the time box ends.
bool WaitForDocument(SystemControl& control, DWORD timeBox, SystemProbe& probe) {
  const DWORD start = GetTickCount();
  for (;;) {
    // Recorded on every round, so after a timeout the probe shows the last state reached.
    probe.readyState = control.ReadyState();
    // 4 is READYSTATE_COMPLETE. The document is asked for as well, because completion alone does
    // not prove that one can be obtained.
    if (probe.readyState == 4 && control.GetDocument()) return true;
    // Unsigned subtraction stays right when the tick counter wraps: a start of 0xFFFFFFF0 and a
    // current count of 0x10 give 32.
    const DWORD spent = GetTickCount() - start;
    if (spent >= timeBox) return false;
    // Sleeps until a message arrives, but at most 50 ms, so the state is polled even when the
    // queue is silent. Near the end the remainder counts: with 3000 allowed and 2980 spent, it
    // waits at most 20.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, std::min<DWORD>(timeBox - spent, 50), QS_ALLINPUT);
    MSG msg;
    // Takes messages for every window of the thread, so other handlers can run, and re-enter this
    // module, while CreateControl or ProbeSystemControl has not yet returned.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
}

// Tries the system control in parent; kept when its blank page arrived.
std::unique_ptr<SystemControl> TrySystem(HWND parent, const RECT& bounds, ControlHost& host, DWORD timeBox,
                                         SystemProbe& probe) {
  const DWORD start = GetTickCount();
  auto control = std::make_unique<SystemControl>(parent, bounds, host);
  probe.created = control->ready();
  if (probe.created) {
    // The blank page is the trial's own navigation, so its events are kept from the host until the
    // wait is over.
    control->sink().quiet = true;
    probe.navigated = control->Navigate2(u"about:blank", 0, u"");
    // The wait is skipped when the navigation was refused. Otherwise document becomes true only if
    // the page completed within timeBox.
    probe.document = probe.navigated && WaitForDocument(*control, timeBox, probe);
    control->sink().quiet = false;
  }
  // Covers creation as well as loading, so it can exceed timeBox, which limits only the wait.
  probe.elapsed = GetTickCount() - start;
  // Returning null destroys the control here, which closes the browser in parent before a caller
  // puts anything else there.
  if (!probe.document) return nullptr;
  return control;
}

// Overrides nothing, so a probe runs on ControlHost's own default behaviour.
class QuietHost : public ControlHost {};

}  // namespace

// Runs the trial and reports its findings without touching g_choice, so probing does not decide
// the backend for later Auto calls.
SystemProbe ProbeSystemControl(HWND parent, DWORD timeBox) {
  return boundary::Guard("webctl probe", SystemProbe{}, [&] {
    SystemProbe probe;
    QuietHost host;
    RECT r{0, 0, 1, 1};
    // The returned control is discarded and destroyed at the end of this statement, while host,
    // which it refers to, is still alive.
    TrySystem(parent, r, host, timeBox, probe);
    return probe;
  });
}

std::unique_ptr<Control> CreateControl(HWND parent, const RECT& bounds, ControlHost& host, Backend backend) {
  return boundary::Guard("webctl CreateControl", std::unique_ptr<Control>(), [&]() -> std::unique_ptr<Control> {
    if (!parent || !IsWindow(parent)) return nullptr;
    // Auto takes the process's earlier decision. If none was made, backend remains Auto, passes
    // both tests below and reaches the trial.
    if (backend == Backend::Auto) backend = g_choice;
    if (backend == Backend::StandIn) return CreateStandinControl(parent, bounds, host);
    if (backend == Backend::System) {
      auto control = std::make_unique<SystemControl>(parent, bounds, host);
      if (control->ready()) return control;
      return nullptr;
    }
    // The first Auto decides for the process.
    SystemProbe probe;
    if (auto control = TrySystem(parent, bounds, host, g_timeBox, probe)) {
      g_choice = Backend::System;
      return control;
    }
    g_choice = Backend::StandIn;
    return CreateStandinControl(parent, bounds, host);
  });
}

// Auto here means that no Auto call has decided yet, even if controls were already created with an
// explicit backend.
Backend ChosenBackend() { return g_choice; }
// Has an effect only before the first Auto trial starts, because the time box is not consulted
// once the choice is made.
void SetSystemTimeBox(DWORD milliseconds) { g_timeBox = milliseconds; }

}  // namespace webctl
