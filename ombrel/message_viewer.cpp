#include "ombrel/message_viewer.h"

#include <cstring>

namespace Ombrel {

TMyBrowser::TMyBrowser(const TViewerArgs& args, webctl::Backend backend, OmbrelHost::THostSeams seams,
                       UINT code_page)
    : TBrowserHost(args.Parent, args.Bounds, backend, std::move(seams)),
      FVarnCallback(args.Callback),
      FKorvoData(args.KorvoData),
      FCodePage(code_page) {
  Initialize(true);
  SetBodyColor(ViewerBackground(args.BgColour, GetSysColor(COLOR_WINDOW)));
}

int32_t TMyBrowser::Callback(uint32_t code, uint32_t wParam, uint32_t lParam) const {
  return FVarnCallback ? FVarnCallback(FKorvoData, code, wParam, lParam) : 0;
}

std::u16string TMyBrowser::HostText(uint32_t lParam) const {
  const char* text = reinterpret_cast<const char*>(static_cast<uintptr_t>(lParam));
  if (!text || !*text) return {};
  int length = static_cast<int>(std::strlen(text));
  std::u16string out(static_cast<size_t>(length), u'\0');
  int made = MultiByteToWideChar(FCodePage, 0, text, length, reinterpret_cast<wchar_t*>(out.data()), length);
  out.resize(static_cast<size_t>(made > 0 ? made : 0));
  return out;
}

void TMyBrowser::RenderFile(const char* file_name) {
  // No file clears the viewer rather than reading through a null name.
  if (!file_name || !*file_name) return OpenUrl(OmbrelHost::ModulePages().BlankPageUrl());
  LoadFile(HostText(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(file_name))));
}

int32_t TMyBrowser::GetSelection(uint32_t wParam, uint32_t lParam) {
  // The host sizes its buffer by the answer, so the answer is the byte
  // count of the 8-bit text (a double-byte page needs more than the
  // UTF-16 count).
  std::string text = AnsiText(SelectedText(), FCodePage);
  char* buffer = reinterpret_cast<char*>(static_cast<uintptr_t>(lParam));
  if (wParam == 0 && buffer) {
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
  }
  return static_cast<int32_t>(text.size());
}

int32_t TMyBrowser::Command(uint32_t code, uint32_t wParam, uint32_t lParam) {
  switch (code) {
    case VC_RESIZE: {
      const auto* rect = reinterpret_cast<const TViewerRect*>(static_cast<uintptr_t>(lParam));
      if (rect) {
        ResizeBrowser(ResizedBounds(*rect, FNewViewer));
        FNewViewer = false;
      }
      return 1;
    }
    case VC_RENDER_FILE:
      RenderFile(reinterpret_cast<const char*>(static_cast<uintptr_t>(lParam)));
      return 1;
    case VC_SET_FOCUS:
      if (GetFocus()) ActivateBrowser();
      return 1;
    case VC_SCROLL_DOWN:
      PageDown();
      return 1;
    case VC_SCROLL_UP:
      PageUp();
      return 1;
    case VC_PRINT:
      Print();
      return 1;
    case VC_GET_SELECTION:
      return GetSelection(wParam, lParam);
    case VC_SELECT_ALL:
      SelectAll();
      return 1;
    case VC_COPY:
      Copy();
      return 1;
    case VC_SET_FONT:
      SetBodyFont(HostText(lParam), static_cast<int32_t>(wParam));
      return 1;
    case VC_FIND:
      FindText(HostText(lParam), u"", static_cast<int>(wParam));
      return 1;
    case VC_SHOW_IMAGES:
      // The host blocks pictures through its CB_REQUEST_URL answers.
      SetEnableMediaAccess(true);
      return 1;
    default:
      return 1;
  }
}

}  // namespace Ombrel
