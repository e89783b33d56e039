// Text routines of the browser host's document tools: style-sheet
// addresses, parts of an address, the warn page's prefix, the refresh
// address of a META element, and the host's shift states.
#pragma once

#include <cstdint>
#include <string>

namespace OmbrelHost {

// Between the first "(" and the last ")", one pair of enclosing double
// quotes removed; empty when a bracket is missing or nothing lies between.
std::u16string ExtractCssUrl(const std::u16string& text);
std::u16string MakeCssUrl(const std::u16string& address);
// Up to and including the colon of the first "://"; empty without one.
std::u16string UrlSchemePart(const std::u16string& url);
// From the first "#" to the end; empty without one.
std::u16string UrlHashPart(const std::u16string& url);
// The warn page's address (any letter case) and the one character after it
// removed from the front of url.
std::u16string StripWarnPage(const std::u16string& url, const std::u16string& warn_page_url);
// The address of a refresh META's content: what follows its last ";" or
// "=" ("5; URL=x" gives "x"), the whole content without either.
std::u16string RefreshUrlOf(const std::u16string& content);

// Shift states inside the renderer: 1 Shift, 2 Alt, 4 Ctrl, then the
// buttons 8 left, 16 right, 32 middle.
namespace shift {
constexpr uint32_t kShift = 1, kAlt = 2, kCtrl = 4, kLeft = 8, kRight = 16, kMiddle = 32;
}
uint32_t ShiftStateOf(bool shift, bool alt, bool ctrl, int32_t button);
// The host's key callback wants 1 Shift, 2 Ctrl, 4 Alt.
uint32_t CallbackShiftState(uint32_t inner);
// A key press with Ctrl: codes below 27 are control characters, made
// letters again.
int32_t KeyPressCode(int32_t key_code, bool ctrl);
// The command of a Ctrl shortcut (A, C, O, P, S, V, X, Y, Z in any case);
// empty for other keys. "Print" is no document command: the host prints.
std::u16string CtrlShortcutCommand(int32_t key_code);

}  // namespace OmbrelHost
