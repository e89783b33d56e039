#include "varnhtml/varn_settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "base/ascii_case.h"
#include "varnhtml/text_lines.h"
#include "varnhtml/varn_log.h"

namespace {

void log(std::string_view text) { varn_log().LogMessage(text); }

void log_state(bool on, const char* on_text, const char* off_text) { log(on ? on_text : off_text); }

bool is_on_char(char c) { return c == '1' || c == 'T' || c == 'Y' || c == 't' || c == 'y'; }

// Leading digits as a whole number, 0 when there are none.
int leading_number(std::string_view value) {
  long long n = 0;
  for (char c : value) {
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
    if (n > 0x7FFFFFFF) return 0x7FFFFFFF;
  }
  return static_cast<int>(n);
}

// A decimal number with "." as its point whatever the process locale.
double leading_real(std::string_view value) {
  double d = 0;
  std::from_chars(value.data(), value.data() + value.size(), d);
  return d;
}

std::vector<std::string> split_list(std::string_view value) {
  std::vector<std::string> tokens;
  size_t at = 0;
  while (at <= value.size()) {
    while (at < value.size() && value[at] == ' ') ++at;
    size_t end = value.find(',', at);
    if (end == std::string_view::npos) end = value.size();
    tokens.emplace_back(value.substr(at, end - at));
    at = end + 1;
  }
  return tokens;
}

// switch: on by an on character, off by anything else
void set_switch(bool& field, std::string_view value) { field = is_on_char(value[0]); }
// switch-set: on by an on character, other values leave it
void set_switch_on(bool& field, std::string_view value) {
  if (is_on_char(value[0])) field = true;
}
// off-words: off by "0", "F", "N" (either case), other values leave it
void set_switch_off(bool& field, std::string_view value) {
  const char c = value[0];
  if (c == '0' || c == 'F' || c == 'N' || c == 'f' || c == 'n') field = false;
}
void set_ty(bool& field, std::string_view value) {
  const char c = ascii_upper(value[0]);
  field = c == 'T' || c == 'Y';
}

void apply_key(VarnSettings& s, const std::string& key, std::string_view v) {
  if (key == "wantbl") {
    set_switch_on(s.wantbl, v);
    log_state(s.wantbl, "5Blacklist lookup requested", "5Blacklist checking disabled");
  } else if (key == "wantstop") {
    log("5INI Trap input file selected");
    if (v[0] == 't' || v[0] == 'T') s.wantstop = true;
    else if (v[0] == 'f' || v[0] == 'F') s.wantstop = false;
    log_state(s.wantstop, "5INI: Display stop Enabled", "5INI Display stop disabled");
  } else if (key == "wantcss") {
    set_switch(s.wantcss, v);
    log_state(s.wantcss, "5CSS: Enabled", "5CSS: Disabled");
  } else if (key == "preview") {
    set_switch(s.preview, v);
    log_state(s.preview, "5PP: Print Preview enabled", "5PP: Print Preview disabled");
  } else if (key == "wantidn") {
    set_switch(s.wantidn, v);
    log_state(s.wantidn, "5IDN: Enabled", "5IDN: Disabled");
  } else if (key == "wanttranslit") {
    set_switch(s.wanttranslit, v);
    log_state(s.wanttranslit, "5TRN: Transliteration Enabled", "5IDN: Transliteration Disabled");
  } else if (key == "checkutf8") {
    set_switch_on(s.checkutf8, v);
    log_state(s.checkutf8, "5UTF8 charset checking enabled", "5UTF8 checking disabled");
  } else if (key == "wantcache") {
    set_switch_off(s.wantcache, v);
    log_state(s.wantcache, "5Cache-ing enabled", "5Internal Cache-ing Disabled");
  } else if (key == "shortinfo") {
    set_switch_off(s.shortinfo, v);
    log_state(s.shortinfo, "7Show only Url domain on StatusLine", "7Show whole Url on StatusLine");
  } else if (key == "cache-days") {
    s.cache_days = leading_real(v);
    log("5Cache-Days: " + std::string(v));
  } else if (key == "redirection") {
    set_switch_on(s.redirection, v);
    log_state(s.redirection, "7Http redirection enabled", "7Http redirection disabled");
  } else if (key == "scoretidy") {
    set_switch(s.scoretidy, v);
    log_state(s.scoretidy, "3Tidy checking enabled", "3Tidy checking disabled");
  } else if (key == "unloadwininet") {
    set_switch_on(s.unloadwininet, v);
    log_state(s.unloadwininet, "7Http UnloadWinInet enabled", "7Http UnloadWinInet disabled");
  } else if (key == "wantiecache") {
    set_switch_on(s.wantiecache, v);
    log_state(s.wantiecache, "7IE Cache-ing enabled", "7IE cache-ing disabled");
  } else if (key == "clearondelete") {
    set_switch_on(s.clearondelete, v);
    log_state(s.clearondelete, "7IE Clear display on Delete enabled", "7IE Clear display on Delete disabled");
  } else if (key == "wanturlrequest") {
    set_switch(s.wanturlrequest, v);
    log_state(s.wanturlrequest, "7Passing back parameter Urls to KV: enabled",
              "7Passing back parameter Urls to KV: disabled");
  } else if (key == "printsetup") {
    set_switch(s.printsetup, v);
    log_state(s.printsetup, "5Printer selection dialog enabled", "5IPrinter selection dialog disabled");
  } else if (key == "prtflags") {
    s.prtflags = leading_number(v);
    if (s.prtflags == 1) log("3Print headers only");
    else if (s.prtflags == 2) log("3Print page footer only");
    else if (s.prtflags == 3) log("3Print both headers and footer");
  } else if (key == "remotefetch") {
    s.remotefetch = leading_number(v);
    if (s.remotefetch == 1) log("3Remote_Fetch using RWD");
    else if (s.remotefetch == 2) log("3Remote_Fetch using GetUrl");
    else if (s.remotefetch == 3) log("3Remote_Fetch using ICS");
  } else if (key == "maxfetchtime") {
    s.maxfetchtime = std::max(leading_number(v), 10);
    log("5Remote timeout max: " + std::to_string(s.maxfetchtime));
  } else if (key == "blzone") {
    s.blzone = std::string(v);
    log("5Blacklist zone: " + s.blzone);
  } else if (key == "skype") {
    s.skype = std::string(v);
    log("7Skype location: " + s.skype);
  } else if (key == "scrollpixels") {
    s.scrollpixels = std::max(leading_number(v), 5);
  } else if (key == "scrollrepeat") {
    s.scrollrepeat = std::max(leading_number(v), 1);
  } else if (key == "scrolldelayms") {
    s.scrolldelayms = std::max(leading_number(v), 1);
  } else if (key == "defaultfontname") {
    s.defaultfontname = std::string(v);
  } else if (key == "defaultfontcolor") {
    s.defaultfontcolor = std::string(v);
    log("5DefaultFontColor: " + s.defaultfontcolor);
  } else if (key == "defaultfontsize") {
    s.defaultfontsize = leading_number(v);
  } else if (key == "loglevel") {
    s.loglevel = v[0];
    varn_log().level = s.loglevel;
    log(std::string("1Logging level reset to: ") + s.loglevel);
  } else if (key == "proxyserver") {
    s.proxyserver = std::string(v);
    log("5User Proxy server:port being used: " + s.proxyserver);
  } else if (key == "warnextensions") {
    s.warnextensions = upper_copy(v);
    log("5Warn on Extension types: " + s.warnextensions);
  } else if (key == "fixgoogle") {
    set_ty(s.fixgoogle, v);
    log_state(s.fixgoogle, "7FixGoogle active", "5FixGoogle inactive");
  } else if (key == "fixamazon") {
    set_ty(s.fixamazon, v);
    log_state(s.fixamazon, "7FixAmazon active", "5FixAmazon inactive");
  } else if (key == "localipaddress") {
    for (std::string& token : split_list(v)) s.localipaddress.push_back(std::move(token));
  }
}

}  // namespace

VarnSettings& varn_settings() {
  static VarnSettings settings;
  return settings;
}

void ApplySettingsLine(VarnSettings& settings, std::string_view line) {
  if (line.empty() || line[0] == ';') return;
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) {
    log("3INI data line invalid syntax: " + lower_copy(line));
    return;
  }
  std::string_view value = line.substr(equals + 1);
  if (value.empty()) value = "No";
  apply_key(settings, lower_copy(line.substr(0, equals)), value);
}

void ApplySettingsText(VarnSettings& settings, std::string_view text) {
  for (std::string_view line : split_lines(text)) ApplySettingsLine(settings, line);
  log("3Varnhtml Ini processing completed");
}

void ReadSettingsFile(VarnSettings& settings, const std::string& home, const std::string& base) {
  std::string path = home + "varnhtml.ini";
  if (!file_exists(path)) {
    path = base + "varnhtml.ini";
    if (!file_exists(path)) {
      log("2INI: Unable to find a Varnhtml.ini to process, using default values");
      return;
    }
  }
  std::string text;
  if (!read_file_bytes(path, text)) {
    log("2INI: Unable to open file: " + path);
    return;
  }
  ApplySettingsText(settings, text);
}

bool HostVersionWantsUrlRequest(std::string_view version) {
  const size_t dot = version.find('.');
  const std::string_view major_text = version.substr(0, dot);
  if (major_text.empty()) return false;
  for (char c : major_text)
    if (c < '0' || c > '9') return false;
  const int major = leading_number(major_text);
  if (major != 4) return major > 4;
  std::string minor;
  if (dot != std::string_view::npos)
    for (size_t i = dot + 1; i < version.size() && version[i] >= '0' && version[i] <= '9'; ++i) minor += version[i];
  // Decimal digits after the point: "51" is .51, above .5.
  minor.resize(std::max<size_t>(minor.size(), 1), '0');
  return minor >= "5";
}
