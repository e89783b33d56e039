#include "varnhtml/varn_settings.h"

#include <gtest/gtest.h>

#include <functional>

#include "varnhtml/tests/temp_home.h"

namespace {

struct SettingCase {
  const char* text;
  std::function<bool(const VarnSettings&)> holds;
};

TEST(Settings, DefaultsMatchTheDocumentedTable) {
  const VarnSettings s;
  EXPECT_FALSE(s.wantbl || s.wantstop || s.wantcss || s.preview || s.wanttranslit || s.checkutf8 || s.redirection ||
               s.unloadwininet || s.wantiecache || s.clearondelete || s.fixgoogle);
  EXPECT_TRUE(s.wantidn && s.wantcache && s.shortinfo && s.scoretidy && s.printsetup && s.fixamazon);
  EXPECT_EQ(s.cache_days, 1.0);
  EXPECT_EQ(s.prtflags, 3);
  EXPECT_EQ(s.remotefetch, 1);
  EXPECT_EQ(s.maxfetchtime, 15);
  EXPECT_EQ(s.scrollpixels, 20);
  EXPECT_EQ(s.scrollrepeat, 1);
  EXPECT_EQ(s.scrolldelayms, 1);
  EXPECT_EQ(s.defaultfontname, "Arial");
  EXPECT_EQ(s.defaultfontcolor, "black");
  EXPECT_EQ(s.defaultfontsize, 12);
  EXPECT_EQ(s.loglevel, '3');
  EXPECT_EQ(s.warnextensions, ".EXE.PIF.SCR");
  EXPECT_TRUE(s.skype.empty() && s.proxyserver.empty() && s.localipaddress.empty());
  EXPECT_EQ(s.language, "en");
}

TEST(Settings, LinesAndValueKinds) {
  const SettingCase cases[] = {
      {"wantbl=1", [](const VarnSettings& s) { return s.wantbl; }},
      {"wantbl=1\r\n", [](const VarnSettings& s) { return s.wantbl; }},
      {"WantBL=Yes", [](const VarnSettings& s) { return s.wantbl; }},
      {"wantbl= 1", [](const VarnSettings& s) { return !s.wantbl; }},
      {"wantbl =1", [](const VarnSettings& s) { return !s.wantbl; }},
      {";wantbl=1", [](const VarnSettings& s) { return !s.wantbl; }},
      {"wantbl=1\nwantbl=0", [](const VarnSettings& s) { return s.wantbl; }},  // switch-set never clears
      {"printsetup=0", [](const VarnSettings& s) { return !s.printsetup; }},
      {"wantcss=t", [](const VarnSettings& s) { return s.wantcss; }},
      {"wantcss=1\nwantcss=x", [](const VarnSettings& s) { return !s.wantcss; }},
      {"wantcache=0", [](const VarnSettings& s) { return !s.wantcache; }},
      {"wantcache=1", [](const VarnSettings& s) { return s.wantcache; }},
      {"shortinfo=no", [](const VarnSettings& s) { return !s.shortinfo; }},
      {"maxfetchtime=3", [](const VarnSettings& s) { return s.maxfetchtime == 10; }},
      {"maxfetchtime=25s", [](const VarnSettings& s) { return s.maxfetchtime == 25; }},
      {"scrollpixels=0", [](const VarnSettings& s) { return s.scrollpixels == 5; }},
      {"scrollrepeat=", [](const VarnSettings& s) { return s.scrollrepeat == 1; }},
      {"scrolldelayms=abc", [](const VarnSettings& s) { return s.scrolldelayms == 1; }},
      {"localipaddress=10.0.0.1, 192.168.1.2",
       [](const VarnSettings& s) {
         return s.localipaddress == std::vector<std::string>{"10.0.0.1", "192.168.1.2"};
       }},
      {"defaultfontname=Courier New", [](const VarnSettings& s) { return s.defaultfontname == "Courier New"; }},
      {"wantstop=x", [](const VarnSettings& s) { return !s.wantstop; }},
      {"wantstop=T", [](const VarnSettings& s) { return s.wantstop; }},
      {"wantstop=t\nwantstop=x", [](const VarnSettings& s) { return s.wantstop; }},
      {"fixgoogle=yes", [](const VarnSettings& s) { return s.fixgoogle; }},
      {"fixamazon=no", [](const VarnSettings& s) { return !s.fixamazon; }},
      {"cache-days=0.5", [](const VarnSettings& s) { return s.cache_days == 0.5; }},
      {"prtflags=7", [](const VarnSettings& s) { return s.prtflags == 7; }},
      {"warnextensions=.exe.bat", [](const VarnSettings& s) { return s.warnextensions == ".EXE.BAT"; }},
      {"proxyserver=proxy.test:8080", [](const VarnSettings& s) { return s.proxyserver == "proxy.test:8080"; }},
      {"loglevel=7", [](const VarnSettings& s) { return s.loglevel == '7'; }},
      {"skype=C:\\Tel\\tel.exe", [](const VarnSettings& s) { return s.skype == "C:\\Tel\\tel.exe"; }},
      {"nosuchkey=1", [](const VarnSettings& s) { return true; }},
  };
  for (const SettingCase& c : cases) {
    SCOPED_TRACE(c.text);
    VarnSettings s;
    ApplySettingsText(s, c.text);
    EXPECT_TRUE(c.holds(s));
  }
}

TEST(Settings, LogLinesNameTheNewState) {
  TempHome home;
  LogToHome scope(home);
  home.write("varnhtml.log", "");
  VarnSettings s;
  ApplySettingsText(s, "wantbl\nprtflags=7\nprtflags=2\nprintsetup=0\nwanttranslit=0\nscrollpixels=9\n");
  EXPECT_EQ(home.read("varnhtml.log"),
            "09:05:07 INI data line invalid syntax: wantbl\r\n"
            "09:05:07 Print page footer only\r\n"
            "09:05:07 IPrinter selection dialog disabled\r\n"
            "09:05:07 IDN: Transliteration Disabled\r\n"
            "09:05:07 Varnhtml Ini processing completed\r\n");
}

TEST(Settings, FileFromHomeBeforeBase) {
  TempHome home, base;
  LogToHome scope(home);
  home.write("varnhtml.log", "");
  base.write("varnhtml.ini", "wantbl=1\r\n");
  VarnSettings s;
  ReadSettingsFile(s, home.path(), base.path());
  EXPECT_TRUE(s.wantbl);
  home.write("varnhtml.ini", "wantcss=1");
  VarnSettings t;
  ReadSettingsFile(t, home.path(), base.path());
  EXPECT_TRUE(t.wantcss);
  EXPECT_FALSE(t.wantbl);

  TempHome none;
  VarnSettings u;
  ReadSettingsFile(u, none.path(), none.path());
  EXPECT_NE(home.read("varnhtml.log").find("INI: Unable to find a Varnhtml.ini to process, using default values"),
            std::string::npos);
}

TEST(Settings, HostVersionComparesNumerically) {
  // clang-format off
  const struct {
    const char* version;
    bool on;
  } cases[] = {{"4.51.2.0", true}, {"4.41.0.0", false}, {"10.0.0.0", true}, {"4.5.0.0", true},
               {"4.50.0.0", true}, {"4.499.0.0", false}, {"3.9.0.0", false}, {"", false}, {"x.5", false}};
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(HostVersionWantsUrlRequest(c.version), c.on) << c.version;
}

}  // namespace
