#include "ombrel/renderer.h"

#include <cstdio>
#include <cstring>

#include "ombrel/services/mdi_children.h"
#include "ombrel/services/win_text.h"

namespace Ombrel {

using StrTools::W;

TRenderer::~TRenderer() {
  for (auto& [value, live] : live_)
    if (live.MdiChild) RemovePropW(live.MdiChild, kPropBrowserClass);
}

uint32_t TRenderer::CreateViewer(const RECT* bounds, HWND hParent, uint32_t id, uint32_t bgcolour, TMsgFunc cfunc,
                                 uint32_t flags, void* korvo_data) {
  if (parts_.ForwardToVarn())
    return ForwardCreateViewer(*parts_.Varn, bounds, hParent, id, bgcolour, cfunc, flags, korvo_data);
  if (!bounds || !hParent) return 0;
  // One Ombrel viewer per MDI child: the child that holds this parent,
  // not whichever child is on top.
  HWND mdi_child = KVTools::TMdiChildren::FindParentMdiChild(hParent);
  if (mdi_child && GetPropW(mdi_child, kPropBrowserClass)) return 0;
  TViewerArgs args{
      {bounds->left - 1, bounds->top - 1, bounds->right + 1, bounds->bottom + 1}, hParent, bgcolour, cfunc, korvo_data};
  std::unique_ptr<TOmbrelViewer> viewer = parts_.NewViewer(args);
  if (!viewer) return 0;
  auto value = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(viewer.get()));
  if (mdi_child) SetPropW(mdi_child, kPropBrowserClass, reinterpret_cast<HANDLE>(viewer.get()));
  live_[value] = {std::move(viewer), mdi_child};
  return value;
}

int32_t TRenderer::ViewerCommand(uint32_t viewer, uint32_t code, uint32_t wParam, uint32_t lParam) {
  if (code == VC_TIDY_FILE) {
    if (parts_.ForwardToVarn()) return ForwardViewerCommand(*parts_.Varn, viewer, code, wParam, lParam);
    return TidyFile(lParam);
  }
  auto found = viewer ? live_.find(viewer) : live_.end();
  if (found == live_.end()) {
    if (viewer == 0 && !parts_.ForwardToVarn()) return 0;
    return ForwardViewerCommand(*parts_.Varn, viewer, code, wParam, lParam);
  }
  if (code == VC_DESTROY) {
    TLive live = std::move(found->second);
    live_.erase(found);
    if (live.MdiChild) RemovePropW(live.MdiChild, kPropBrowserClass);
    return 1;
  }
  return found->second.Viewer->Command(code, wParam, lParam);
}

TOmbrelViewer* TRenderer::ViewerOfWindow(HWND window) const {
  HWND mdi_child = KVTools::TMdiChildren::FindParentMdiChild(window);
  if (!mdi_child) return nullptr;
  auto value = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(GetPropW(mdi_child, kPropBrowserClass)));
  auto found = live_.find(value);
  return found == live_.end() ? nullptr : found->second.Viewer.get();
}

int32_t TRenderer::TidyFile(uint32_t lParam) {
  const auto* record = reinterpret_cast<const TTidyRecord*>(static_cast<uintptr_t>(lParam));
  if (!record || !parts_.TidyFile) return 0;
  std::u16string source = FixedName(record->source, sizeof record->source);
  std::u16string target = FixedName(record->target, sizeof record->target);
  if (source.empty() || target.empty()) return 0;
  return parts_.TidyFile(source, target) ? 1 : 0;
}

std::u16string ViewerBackground(uint32_t bgcolour, COLORREF window_colour) {
  if (bgcolour == 0 && window_colour != 0) return u"white";
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<unsigned>(GetRValue(bgcolour)),
                static_cast<unsigned>(GetGValue(bgcolour)), static_cast<unsigned>(GetBValue(bgcolour)));
  return std::u16string(text, text + 7);
}

RECT ResizedBounds(const TViewerRect& rect, bool first) {
  const int32_t grow = first ? 1 : 2;
  return {rect.left - grow, rect.top - grow, rect.right + grow, rect.bottom + grow};
}

std::string AnsiText(const std::u16string& text, UINT code_page) {
  if (text.empty()) return {};
  int size = WideCharToMultiByte(code_page, 0, W(text), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(size > 0 ? size : 0), '\0');
  if (size > 0)
    WideCharToMultiByte(code_page, 0, W(text), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
  return out;
}

std::u16string FixedName(const char* field, size_t size) {
  const void* end = std::memchr(field, 0, size);
  int length = end ? static_cast<int>(static_cast<const char*>(end) - field) : static_cast<int>(size);
  if (length == 0) return {};
  std::u16string out(static_cast<size_t>(length), u'\0');
  int made = MultiByteToWideChar(CP_ACP, 0, field, length, StrTools::W(out.data()), length);
  out.resize(static_cast<size_t>(made > 0 ? made : 0));
  return out;
}

}  // namespace Ombrel
