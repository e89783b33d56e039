// Clipline32: hangs up the dial-up connections opened while the host had
// its network stack loaded. FORMINIT is its one export; its windows are
// dialogs with procedures of their own.
#include <windows.h>

#include <commctrl.h>

#include "boundary/guard.h"
#include "forms/clipline32/clipline_form.h"
#include "forms/ctlkit/kit_window.h"
#include "interfaces/form_api.h"

ClipForm clip;

namespace {

// Kept outside clip, since FORMINIT replaces clip with a fresh ClipForm and then copies the
// instance back in from here.
HINSTANCE module_instance = nullptr;
constexpr unsigned kSettingNetwork = 61, kSettingNetworkLoaded = 62;
constexpr LRESULT kLoadOnDemand = 0x40;

// Refuses on either side's version: the caller's major version may not exceed 1, and the host's
// own version, asked for by message, has to satisfy host_version_refusal. clip.frame must already
// be set, because ask_host sends to it and the boxes use it as owner.
bool versions_accepted(DWORD version) {
  if (form_major_version(version) > 1) {
    MessageBoxA(clip.frame, "You need an updated version of the CLIPLINE32 to work with this version of WinKorvo!",
                kClipCaption, MB_OK | MB_ICONERROR);
    return false;
  }
  const std::string refusal = host_version_refusal(static_cast<unsigned>(LOWORD(ask_host(WM_F_GETVERSION))));
  if (refusal.empty()) return true;
  MessageBoxA(clip.frame, refusal.c_str(), kClipCaption, MB_OK | MB_ICONERROR);
  return false;
}

}  // namespace

LRESULT ask_host(UINT message, WPARAM wparam, LPARAM lparam) {
  return SendMessageA(clip.frame, message, wparam, lparam);
}

void check_network_mode() {
  // Two settings must agree: 61 has the 0x40 bit and 62 is 0. With 61 at 0x40 but 62 at 1, the
  // form is disabled.
  const bool on_demand = (ask_host(WM_F_GETSETTING, kSettingNetwork) & kLoadOnDemand) &&
                         ask_host(WM_F_GETSETTING, kSettingNetworkLoaded) == 0;
  // A form that is already disabled stays so without the beep and the box.
  if (on_demand || clip.settings.disabled) return;
  kit_beep();
  MessageBoxA(clip.frame,
              "Extennsion disabled because Velmora Mail is not set to load WINSOCK 'On demand only' in Advanced "
              "settings!",
              kClipCaption, MB_OK | MB_ICONWARNING);
  clip.settings.disabled = true;
}

extern "C" WORD WINAPI FORMINIT(DWORD version, DWORD, HWND frame, LPCSTR, HWND* window, LPSTR proc_name) {
  return boundary::Guard("FORMINIT", WORD(0), [&]() -> WORD {
    // The host sends the form's messages to the window.
    if (proc_name) proc_name[0] = 0;
    if (!frame) return 0;
    // Drops the snapshot, edited state and settings of an earlier opening.
    clip = ClipForm{};
    clip.instance = module_instance;
    clip.frame = frame;
    if (!versions_accepted(version)) return 0;
    clip.settings = read_clip_settings();
    // Has to follow the reading of the settings, which would overwrite the flag it may set.
    check_network_mode();
    // The up-down class must be registered before the dialog with the spin is created.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&controls);
    clip.options = create_options_window();
    if (!clip.options) return 0;
    const LONG_PTR style = GetWindowLongPtrA(frame, GWL_STYLE);
    SetWindowLongPtrA(frame, GWL_STYLE, style & ~static_cast<LONG_PTR>(WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    // A changed frame style takes effect only with SWP_FRAMECHANGED; the other flags leave size,
    // place, order and activation alone.
    SetWindowPos(frame, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    RECT client;
    GetClientRect(frame, &client);
    MoveWindow(clip.options, 0, 0, client.right, client.bottom, FALSE);
    if (window) *window = clip.options;
    return 1;
  });
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    module_instance = instance;
    DisableThreadLibraryCalls(instance);
  }
  return TRUE;
}
