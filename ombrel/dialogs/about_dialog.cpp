#include "ombrel/dialogs/about_dialog.h"

#include "ombrel/controls/flat_btn.h"
#include "ombrel/controls/hot_label.h"
#include "ombrel/dialogs/message_layout.h"
#include "ombrel/services/str_trim.h"
#include "platform/components/panels.h"

namespace OmbrelDialogs {

namespace {

comp::TPanel* NewPanel(comp::TWinControl* parent, comp::TAlign align, int width) {
  comp::TPanel* p = NewPlainPanel(parent, align);
  p->SetWidth(width);
  return p;
}

}  // namespace

TAboutDialog::TAboutDialog(KVTools::TDlgConfig* config, const TAboutTexts& texts) : TKVDialog(config) {
  SetBorderStyle(comp::TFormBorderStyle::bsSingle);
  SetBorderIcons(comp::biSystemMenu);
  SetDoubleBuffered(true);
  SetClientSize(357, 219);

  comp::TPanel* pnLeft = NewPanel(this, comp::TAlign::alLeft, 59);
  pnLeft->SetBorderWidth(10);
  comp::TPanel* pnImage = NewPanel(pnLeft, comp::TAlign::alClient, 0);
  pnImage->SetBevelInner(comp::TBevelCut::bvLowered);
  NewPanel(this, comp::TAlign::alRight, 12);
  comp::TPanel* pnCenter = NewPanel(this, comp::TAlign::alClient, 0);

  auto* gbeInfo = new OmbrelControls::TGroupBoxEx(pnCenter);
  gbeInfo->SetParent(pnCenter);
  gbeInfo->SetBounds(2, 10, 283, 169);
  // Top-aligned in this order: each new one goes below the last.
  auto label = [&](int height, const std::u16string& caption, bool link) {
    auto* l = new OmbrelControls::THotLabel(gbeInfo);
    l->SetParent(gbeInfo);
    l->SetHeight(height);
    l->SetTop(10000);
    l->SetAlign(comp::TAlign::alTop);
    l->SetAlignment(comp::TAlignment::taCenter);
    l->SetVerticalAlignment(OmbrelControls::TVertAlign::center);
    l->SetHorizontalMargin(0);
    l->SetLinkColor(comp::clBlue);
    l->SetHotColor(comp::clRed);
    l->SetCaption(Wide(caption));
    if (link) l->SetLinkLabel(true);
    return l;
  };
  hlVersion = label(20, texts.ModuleName + u" " + texts.FileVersion, false);
  hlVersion->Font().SetStyle(comp::fsBold);
  hlLegal = label(20, texts.LegalCopyright, false);
  label(10, u"", false);
  hlName = label(20, texts.ProductName, false);
  hlName->Font().SetName(L"Arial");
  hlName->Font().SetHeight(-16);
  hlName->Font().SetStyle(comp::fsBold);
  label(15, u"", false);
  hlUpdate = label(20, texts.LabelUpdate, true);
  label(5, u"", true);
  hlAddress = label(20, texts.LabelAddress, true);
  for (OmbrelControls::THotLabel* link : {hlUpdate, hlAddress}) {
    link->Font().SetColor(comp::clBlue);
    link->Font().SetStyle(comp::fsUnderline);
    link->OnClick = [this](comp::TObject* sender) { LinkClick(sender); };
  }
  hlUpdate->SetHint(Wide(texts.UrlUpdate));
  hlAddress->SetHint(Wide(texts.UrlAddress));

  fbAbout = new OmbrelControls::TFlatBtn(pnCenter);
  fbAbout->SetParent(pnCenter);
  fbAbout->SetBounds(128, 184, 30, 30);
  fbAbout->SetCaption(L"OK");
  fbAbout->SetDefault(true);
  fbAbout->SetCancel(true);
  fbAbout->SetModalResult(mrOk);
  fbAbout->SetTabStop(true);
  SetActiveControl(fbAbout);

  SetCaption(Wide(StrTools::StripAccelerator(texts.Caption)));
}

void TAboutDialog::LinkClick(comp::TObject* sender) {
  auto* label = dynamic_cast<OmbrelControls::THotLabel*>(sender);
  if (!label) return;
  std::wstring caption = label->Caption();
  FClickedCaption.assign(caption.begin(), caption.end());
  SetModalResult(mrYes);
}

void ShowAboutDialog(KVTools::TDlgConfig* config, const TAboutTexts& texts, std::u16string& clicked) {
  auto* dialog = new TAboutDialog(config, texts);
  RunModal(dialog, [&](int result) {
    if (result == mrYes) clicked = dialog->ClickedCaption();
  });
}

}  // namespace OmbrelDialogs
