// Ombrel's message viewer: the browser host on the host's window, with the
// host callback and reference it was made with, answering the commands of
// the renderer interface.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "ombrel/browser_host.h"
#include "ombrel/renderer.h"

namespace Ombrel {

class TMyBrowser : public OmbrelHost::TBrowserHost, public TOmbrelViewer {
 public:
  // code_page: the one the host's 8-bit texts use (the system ANSI page).
  TMyBrowser(const TViewerArgs& args, webctl::Backend backend, OmbrelHost::THostSeams seams = {},
             UINT code_page = CP_ACP);

  int32_t Command(uint32_t code, uint32_t wParam, uint32_t lParam) override;
  // The host callback with this viewer's own reference.
  int32_t Callback(uint32_t code, uint32_t wParam, uint32_t lParam) const;

 private:
  int32_t GetSelection(uint32_t wParam, uint32_t lParam);
  void RenderFile(const char* file_name);
  std::u16string HostText(uint32_t lParam) const;  // an 8-bit text of the host

  TMsgFunc FVarnCallback;  // the host's
  void* FKorvoData;
  UINT FCodePage;
  bool FNewViewer = true;  // its first resize grows by 1 pixel, later ones by 2
};

}  // namespace Ombrel
