// The settings object's dialogs answered by Ombrel's own: its texts are
// HTML (values already encoded), shown as rich text through the interface
// texts' converter; the options and help dialogs open over the dialog
// configuration's owner.
#pragma once

#include <functional>

#include "ombrel/dialogs/help_dialog.h"
#include "ombrel/dialogs/message_dialog.h"
#include "ombrel/varn_ini.h"

namespace OmbrelDialogs {

class TOmbrelDialogs : public Ombrel::TSettingsDialogs {
 public:
  // The settings object is made after this, with this; bind it then.
  void Bind(Ombrel::TVarnIni* ini) { ini_ = ini; }
  // Tests and a host without interface texts give the context directly.
  void SetContext(std::function<TMessageContext()> context) { context_ = std::move(context); }
  // The browser the help dialog makes (tests name the stand-in).
  void SetHelpSeams(THelpSeams seams) { help_seams_ = std::move(seams); }

  void ShowInfo(const std::u16string& text) override;
  void ShowError(const std::u16string& text) override;
  bool AskYes(const std::u16string& text) override;
  bool ShowInfoEx(const std::u16string& text, int seconds) override;
  bool ShowOptions(HWND parent, int page_index) override;
  void ShowHelp(HWND parent, const std::u16string& url) override;

 private:
  TMessageContext Context() const;
  std::u16string Rich(const TMessageContext& c, const std::u16string& html) const;
  Ombrel::TVarnIni* ini_ = nullptr;
  std::function<TMessageContext()> context_;
  THelpSeams help_seams_;
};

// The message context of a settings object: its form API and its texts.
TMessageContext MessageContextOf(Ombrel::TVarnIni& ini);

}  // namespace OmbrelDialogs
