// KVHelp's exports and start-up.
#include <mutex>

#include "base/dialog_tools.h"
#include "base/tools_settings.h"
#include "base/window_rects.h"
#include "boundary/guard.h"
#include "help/kvhelp_api.h"
#include "help/kvhelp_messages.h"
#include "help/kvhelp_resources.h"
#include "help/kvhelp_viewer.h"
#include "help/module_pin.h"
#include "help/mpctrl.h"

LRESULT CALLBACK kvhelp_page_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

namespace {

HINSTANCE g_instance;
HFONT g_font;

// Posted once the dialog is in front: the focus goes to the panes.
void focus_dialog(HWND dialog) {
  PostMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, KVHELP_ID_PANES)), TRUE);
}

}  // namespace

void kvhelp_set_instance(HINSTANCE instance) { g_instance = instance; }
HINSTANCE kvhelp_instance() { return g_instance; }
HFONT kvhelp_font() { return g_font; }

void kvhelp_startup() {
  static std::once_flag once;
  std::call_once(once, [] {
    kvhelp_pin_module();
    tools_init(TOOLS_INIT_FONTS, g_instance, g_instance);
    HDC screen = GetDC(nullptr);
    int height = -MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    g_font = CreateFontA(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                         DEFAULT_QUALITY, DEFAULT_PITCH, "Tahoma");
    WNDCLASSA wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = kvhelp_page_proc;
    wc.cbWndExtra = sizeof(LONG_PTR);
    wc.hInstance = g_instance;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = KVHELP_PAGE_CLASS;
    RegisterClassA(&wc);
  });
}

int kvhelp_ex_impl(kvhelp_context* context, const char* topic, const char* contents_topic) {
  kvhelp_context* c = kvhelp_resolve_context(context);
  if (!c || !topic || !c->has_topic_table) return 0;
  int32_t page = 0;
  if (*topic && !(page = kvhelp_topic_page(c, topic))) return 0;
  HWND dialog = static_cast<HWND>(c->dialog);
  if (dialog && IsWindow(dialog)) {
    ShowWindow(dialog, IsIconic(dialog) ? SW_RESTORE : SW_SHOW);
  } else {
    c->suppress_start_page = *topic ? 1 : 0;
    dialog = kvhelp_create_help_window(c, nullptr);
    c->suppress_start_page = 0;
    if (!dialog) return 0;
  }
  SetForegroundWindow(dialog);
  focus_dialog(dialog);
  if (!*topic) {
    PostMessageA(GetDlgItem(dialog, KVHELP_ID_PANES), WM_MPCTRL_SELECT_PAGE, 1, 0);
    return 0;
  }
  kvhelp_select_in_contents(c, contents_topic ? contents_topic : topic);
  if (!GetDlgItem(dialog, KVHELP_ID_PAGE)) return 0;
  PostMessageA(dialog, WM_KVHELP_SHOW_PAGE, 1, page);
  return 1;
}

extern "C" {

int WINAPI kvhelp_ex(kvhelp_context* context, const char* topic, const char* contents_topic) {
  return boundary::Guard("kvhelp_ex", 0, [&] {
    kvhelp_startup();
    return kvhelp_ex_impl(context, topic, contents_topic);
  });
}

int WINAPI kvhelp(kvhelp_context* context, const char* topic) { return kvhelp_ex(context, topic, nullptr); }

HWND WINAPI kvhelp_by_rect(HWND parent, const RECT* rect, int id, const char* title) {
  return boundary::Guard("kvhelp_by_rect", HWND(nullptr), [&] {
    kvhelp_startup();
    return kvhelp_create_page_window(parent, rect, id, title, kvhelp_current_context());
  });
}

HWND WINAPI kvhelp_by_template(HWND dialog, int placeholder, int id) {
  return boundary::Guard("kvhelp_by_template", HWND(nullptr), [&]() -> HWND {
    if (!dialog) return nullptr;
    HWND holder = GetDlgItem(dialog, placeholder);
    if (!holder) return nullptr;
    char title[256] = "";
    GetWindowTextA(holder, title, sizeof title);
    RECT r;
    get_child_rect(holder, &r);
    return kvhelp_by_rect(dialog, &r, id, title);
  });
}

kvhelp_context* WINAPI kvhelp_open_help(const char* path) {
  return boundary::Guard("kvhelp_open_help", static_cast<kvhelp_context*>(nullptr), [&] {
    kvhelp_startup();
    return kvhelp_model_open(path);
  });
}

// The context's windows go before the context does, so that nothing
// queued for them finds it freed.
int WINAPI kvhelp_close_help(kvhelp_context* context) {
  return boundary::Guard("kvhelp_close_help", 0, [&] {
    if (!kvhelp_context_live(context)) return 0;
    if (HWND popup = static_cast<HWND>(context->popup)) EndDialog(popup, IDCANCEL);
    context->popup = nullptr;
    if (HWND dialog = static_cast<HWND>(context->dialog)) DestroyWindow(dialog);
    context->dialog = nullptr;
    return kvhelp_model_close(context);
  });
}

HWND WINAPI kvhelp_create_help_window(kvhelp_context* context, HWND parent) {
  return boundary::Guard("kvhelp_create_help_window", HWND(nullptr), [&]() -> HWND {
    kvhelp_startup();
    kvhelp_context* c = kvhelp_resolve_context(context);
    if (!c) return nullptr;
    kvhelp_set_current_context(c);
    HWND dialog =
        CreateDialogParamA(g_instance, KVHELP_DIALOG, parent, kvhelp_dialog_proc, reinterpret_cast<LPARAM>(c));
    if (!dialog || !IsWindow(dialog)) return nullptr;
    if (c->header.title[0]) SetWindowTextW(dialog, reinterpret_cast<const wchar_t*>(c->header.title));
    c->dialog = dialog;
    ShowWindow(dialog, SW_SHOW);
    return dialog;
  });
}

int WINAPI kvhelp_show_help(kvhelp_context* context, HWND page_window, int32_t page, int history) {
  return boundary::Guard("kvhelp_show_help", 0, [&] {
    kvhelp_startup();
    return context ? kvhelp_show_page(context, page_window, page, history) : 0;
  });
}

int WINAPI kvhelp_window_open(kvhelp_context* context) {
  return boundary::Guard("kvhelp_window_open", 0, [&] {
    if (!kvhelp_context_live(context) || !context->dialog) return 0;
    return IsWindow(static_cast<HWND>(context->dialog)) ? 1 : 0;
  });
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) kvhelp_set_instance(instance);
  return TRUE;
}

}  // extern "C"
