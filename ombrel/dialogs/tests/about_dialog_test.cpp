#include "ombrel/dialogs/about_dialog.h"

#include <gtest/gtest.h>

#include <functional>

#include "ombrel/controls/flat_btn.h"
#include "ombrel/controls/hot_label.h"
#include "ombrel/dialogs/message_layout.h"
#include "ombrel/services/file_tools.h"
#include "ombrel/dialogs/tests/dialog_driver.h"
#include "platform/components/tests/test_support.h"

namespace OmbrelDialogs {
namespace {

// The texts as the settings object takes them from the module's version resource.
TAboutTexts TextsOfThisProgram() {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  FileTools::TFileVersionInfo info;
  info.QueryFile = std::u16string(path, path + wcslen(path));
  info.QueryParameters = FileTools::TFVIParameters::All();
  EXPECT_TRUE(FileTools::GetFileVersionInfo(info));
  TAboutTexts t;
  t.Caption = u"&About Ombrel";
  t.ModuleName = info.InternalName;
  t.FileVersion = info.FileVersion;
  t.LegalCopyright = info.LegalCopyright;
  t.ProductName = info.ProductName;
  t.LabelUpdate = u"Check for updates";
  t.UrlUpdate = u"http://127.0.0.1/update";
  t.LabelAddress = u"Write to support";
  t.UrlAddress = u"support@example.invalid";
  return t;
}

std::u16string U16(const std::wstring& s) { return std::u16string(s.begin(), s.end()); }

TEST(AboutDialog, ShowsTheVersionResourceAndReturnsOnlyAClickedLink) {
  KVTools::TDlgConfig config;
  config.DialogOwner = dialogs_test::TestOwner();
  TAboutTexts texts = TextsOfThisProgram();
  EXPECT_EQ(texts.ModuleName, u"Ombrel");

  struct Case {
    const char* name;
    std::function<void(TAboutDialog&)> act;
    const char16_t* clicked;  // null: unchanged
  } cases[] = {
      {"update link", [](TAboutDialog& d) { d.hlUpdate->Click(); }, u"Check for updates"},
      {"address link", [](TAboutDialog& d) { d.hlAddress->Click(); }, u"Write to support"},
      {"button", [](TAboutDialog& d) { d.fbAbout->Click(); }, nullptr},
      {"Enter", [](TAboutDialog&) { test_support::PostKey(VK_RETURN); }, nullptr},
      {"Escape", [](TAboutDialog&) { test_support::PostKey(VK_ESCAPE); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::wstring caption, version, legal, product;
    dialogs_test::AfterStart([&] {
      auto* d = dynamic_cast<TAboutDialog*>(comp::TWinControl::FindControl(FindWindowW(L"TAboutDialog", nullptr)));
      ASSERT_NE(d, nullptr);
      caption = d->Caption();
      version = d->hlVersion->Caption();
      legal = d->hlLegal->Caption();
      product = d->hlName->Caption();
      if (c.clicked == nullptr && std::string(c.name) == "button") dialogs_test::ReviewShot(d->Handle(), "about");
      c.act(*d);
    });
    std::u16string clicked = u"before";
    ShowAboutDialog(&config, texts, clicked);
    EXPECT_EQ(clicked, c.clicked ? c.clicked : u"before");
    EXPECT_EQ(U16(caption), u"About Ombrel");
    EXPECT_EQ(U16(version), u"Ombrel 2.7.1.0");
    EXPECT_EQ(U16(legal), u"(c) the Ombrel authors");
    EXPECT_EQ(U16(product), u"Ombrel for Velmora Mail");
    EXPECT_EQ(config.DialogOwner, dialogs_test::TestOwner());
  }
}

}  // namespace
}  // namespace OmbrelDialogs
