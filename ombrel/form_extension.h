// Ombrel as a form extension of the host: the form messages FORMPROC gets,
// the form window's own browser host, and the toolbar button's menu.
#pragma once

#include <windows.h>

#include <memory>

#include "ombrel/browser_host.h"
#include "ombrel/message_hooks.h"
#include "ombrel/renderer.h"
#include "ombrel/toolbar_menu.h"
#include "ombrel/varn_ini.h"

namespace Ombrel {

class TFormExtension {
 public:
  TFormExtension(TVarnIni& ini, TRenderer& renderer) : ini_(ini), renderer_(renderer) {}
  LRESULT FormProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  TToolbarMenuState MenuState() const;
  void MenuCommand(UINT id);

 private:
  void ShowToolbarMenu();
  // The about box, and what its chosen link asks for.
  void About();
  THookViewer* TopViewer() const;

  TVarnIni& ini_;
  TRenderer& renderer_;
  std::unique_ptr<OmbrelHost::TBrowserHost> form_host_;
};

}  // namespace Ombrel
