// The module's settings, read once per process from "varnhtml.ini"
// (key=value lines). Every part of the module reads them directly.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct VarnSettings {
  bool wantbl = false;
  bool wantstop = false;
  bool wantcss = false;
  bool preview = false;
  bool wantidn = true;
  bool wanttranslit = false;
  bool checkutf8 = false;
  bool wantcache = true;
  bool shortinfo = true;
  double cache_days = 1.0;
  bool redirection = false;
  bool scoretidy = true;
  bool unloadwininet = false;
  bool wantiecache = false;
  bool clearondelete = false;
  bool wanturlrequest = false;  // default follows the host's version
  bool printsetup = true;
  int prtflags = 3;
  int remotefetch = 1;
  int maxfetchtime = 15;
  std::string skype;
  std::string blzone;  // the block list's name suffix; the query is skipped while empty
  int scrollpixels = 20;
  int scrollrepeat = 1;
  int scrolldelayms = 1;
  std::string defaultfontname = "Arial";
  std::string defaultfontcolor = "black";
  int defaultfontsize = 12;
  char loglevel = '3';
  std::string proxyserver;  // "host:port" as written
  std::string warnextensions = ".EXE.PIF.SCR";
  bool fixgoogle = false;
  bool fixamazon = true;
  std::vector<std::string> localipaddress;

  // Other start values.
  std::string language = "en";
  std::string line_break_pattern = "\r\n>";
  std::string line_break_replacement = ">\r\n";
};

// The one settings record of the module.
VarnSettings& varn_settings();

// Applies one line of the settings file (comments and empty lines included).
void ApplySettingsLine(VarnSettings& settings, std::string_view line);

// Applies a whole settings file's text, then logs the end of processing.
void ApplySettingsText(VarnSettings& settings, std::string_view text);

// Reads "varnhtml.ini" from home, else from base; logs when there is none.
void ReadSettingsFile(VarnSettings& settings, const std::string& home, const std::string& base);

// Whether a host version text ("4.51.2.0") is at least 4.5: the major
// number compares as a number, the minor part as decimal digits.
bool HostVersionWantsUrlRequest(std::string_view version);
