/*
 * Takes apart and builds the small texts and codes the browser host works with, from address
 * pieces to key and mouse states. The functions keep no state and depend only on their arguments,
 * so they can be called in any order. Addresses are cut by plain searching, without validation.
 */
#include "ombrel/dom_text.h"

#include "base/ascii_case.h"

namespace OmbrelHost {

std::u16string ExtractCssUrl(const std::u16string& text) {
  size_t open = text.find(u'(');
  // Searching from the end keeps brackets inside the address: url(a(1).png) gives a(1).png.
  size_t close = text.rfind(u')');
  if (open == std::u16string::npos || close == std::u16string::npos || close <= open + 1) return {};
  std::u16string inner = text.substr(open + 1, close - open - 1);
  // The size test stops a lone quote from counting as both the opening and the closing one.
  if (inner.size() >= 2 && inner.front() == u'"' && inner.back() == u'"') inner = inner.substr(1, inner.size() - 2);
  return inner;
}

std::u16string MakeCssUrl(const std::u16string& address) { return u"url(" + address + u")"; }

std::u16string UrlSchemePart(const std::u16string& url) {
  size_t marker = url.find(u"://");
  return marker == std::u16string::npos ? std::u16string() : url.substr(0, marker + 1);
}

std::u16string UrlHashPart(const std::u16string& url) {
  size_t hash = url.find(u'#');
  return hash == std::u16string::npos ? std::u16string() : url.substr(hash);
}

std::u16string StripWarnPage(const std::u16string& url, const std::u16string& warn_page_url) {
  if (warn_page_url.empty() || !ascii_starts_nocase(url, warn_page_url)) return url;
  size_t cut = warn_page_url.size() + 1;
  return cut >= url.size() ? std::u16string() : url.substr(cut);
}

std::u16string RefreshUrlOf(const std::u16string& content) {
  size_t last = content.find_last_of(u";=");
  return last == std::u16string::npos ? content : content.substr(last + 1);
}

uint32_t ShiftStateOf(bool shift, bool alt, bool ctrl, int32_t button) {
  uint32_t state = 0;
  if (shift) state |= shift::kShift;
  if (alt) state |= shift::kAlt;
  if (ctrl) state |= shift::kCtrl;
  // The button value is a bit mask, so several buttons can be down together: 3 sets left and
  // right.
  if (button & 1) state |= shift::kLeft;
  if (button & 2) state |= shift::kRight;
  if (button & 4) state |= shift::kMiddle;
  return state;
}

uint32_t CallbackShiftState(uint32_t inner) {
  uint32_t state = 0;
  // Alt and Ctrl trade places between the two layouts: Shift with Ctrl is 5 inside and 3 outside.
  // Button bits are dropped.
  if (inner & shift::kShift) state |= 1;
  if (inner & shift::kCtrl) state |= 2;
  if (inner & shift::kAlt) state |= 4;
  return state;
}

int32_t KeyPressCode(int32_t key_code, bool ctrl) {
  // Ctrl+C arrives as 3 and becomes 67, the letter "C".
  return ctrl && key_code >= 0 && key_code < 27 ? key_code + 64 : key_code;
}

std::u16string CtrlShortcutCommand(int32_t key_code) {
  // Folds lower case to upper, 99 to 67, so the switch needs one case per letter.
  if (key_code >= 'a' && key_code <= 'z') key_code -= 32;
  switch (key_code) {
    case 'A': return u"SelectAll";
    case 'C': return u"Copy";
    case 'O': return u"Open";
    case 'P': return u"Print";
    case 'S': return u"SaveAs";
    case 'V': return u"Paste";
    case 'X': return u"Cut";
    case 'Y': return u"Redo";
    case 'Z': return u"Undo";
    default: return {};
  }
}

}  // namespace OmbrelHost
