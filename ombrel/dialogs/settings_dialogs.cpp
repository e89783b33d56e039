#include "ombrel/dialogs/settings_dialogs.h"

#include "ombrel/dialogs/options_dialog.h"

namespace OmbrelDialogs {

TMessageContext MessageContextOf(Ombrel::TVarnIni& ini) {
  TMessageContext c;
  c.Config = &ini.FormApi();
  Ombrel::TVarnHelp* help = ini.VarnHelp();
  if (help) {
    c.Text = [help](const char16_t* name) { return help->Text(name); };
    c.HtmlToRtf = [help](const std::u16string& html) { return help->HtmlToRtf(html, true); };
    c.RtfToHtml = [help](const std::u16string& rtf) { return help->RtfToHtml(rtf); };
    c.HintRtf = [help](const std::u16string& key, const std::u16string& caption) {
      return help->GetHintRtf(key, caption);
    };
  }
  return c;
}

TMessageContext TOmbrelDialogs::Context() const {
  if (context_) return context_();
  if (ini_) return MessageContextOf(*ini_);
  return {};
}

std::u16string TOmbrelDialogs::Rich(const TMessageContext& c, const std::u16string& html) const {
  return c.HtmlToRtf ? c.HtmlToRtf(html) : html;
}

void TOmbrelDialogs::ShowInfo(const std::u16string& text) {
  TMessageContext c = Context();
  if (c.Config) OmbrelDialogs::ShowInfo(c, Rich(c, text));
}

void TOmbrelDialogs::ShowError(const std::u16string& text) {
  TMessageContext c = Context();
  if (c.Config) OmbrelDialogs::ShowError(c, Rich(c, text));
}

bool TOmbrelDialogs::AskYes(const std::u16string& text) {
  TMessageContext c = Context();
  return c.Config && !AskNo(c, Rich(c, text));
}

bool TOmbrelDialogs::ShowInfoEx(const std::u16string& text, int seconds) {
  TMessageContext c = Context();
  if (!c.Config) return false;
  bool ticked = false;
  std::u16string check = c.Text ? c.Text(u"DontShowAgain") : std::u16string();
  OmbrelDialogs::ShowInfoEx(c, Rich(c, text), check, seconds, ticked);
  return ticked;
}

// The owner is the configuration's: a dialog open over the host names
// itself there (the help dialog for the options it opens).
bool TOmbrelDialogs::ShowOptions(HWND, int page_index) {
  TMessageContext c = Context();
  return ini_ && c.Config && ShowOptionsDialog(*ini_, c, page_index);
}

void TOmbrelDialogs::ShowHelp(HWND, const std::u16string& url) {
  TMessageContext c = Context();
  if (ini_ && c.Config) ShowHelpDialog(*ini_, c, url, help_seams_);
}

}  // namespace OmbrelDialogs
