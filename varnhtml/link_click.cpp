/*
 * Carries a clicked link from its raw text to a call to the host, a started program or a refusal.
 * ClickLink deals with some schemes at once; for the others it builds a full address, has
 * AnalyseLink examine it, consults the block list and shows the warnings, and only then passes the
 * address on. Name lookups and program starts go through link_system(), whose functions can be
 * replaced. Refused domains stay in a map for the life of the process, or until
 * ForgetRefusedDomains.
 */
#include "varnhtml/link_click.h"

#include <winsock2.h>

#include <windows.h>

#include <cstring>
#include <map>
#include <shellapi.h>

#include "base/ascii_case.h"
#include "interfaces/renderer_api.h"
#include "varnhtml/dialog_service.h"
#include "varnhtml/link_checks.h"
#include "varnhtml/load_settings.h"
#include "varnhtml/picture_request.h"
#include "varnhtml/url_parse.h"
#include "varnhtml/varn_settings.h"
#include "varnhtml/viewer_form.h"
#include "varnhtml/wget_command.h"

namespace {

// Blocks until the lookup ends. The address is copied into a string before WSACleanup because
// gethostbyname and inet_ntoa hand out storage owned by Winsock.
std::string ResolveWithWinsock(const std::string& name) {
  WSADATA data;
  if (WSAStartup(0x0101, &data) != 0) return {};
  std::string address;
  if (hostent* host = gethostbyname(name.c_str()); host && host->h_addr_list && host->h_addr_list[0]) {
    in_addr a;
    std::memcpy(&a, host->h_addr_list[0], sizeof a);
    address = inet_ntoa(a);
  }
  WSACleanup();
  return address;
}

bool StartTarget(const std::string& target, bool shell_open) {
  // ShellExecute reports success as a value above 32.
  if (shell_open)
    return reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, "open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL)) >
           32;
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  // CreateProcess takes a writable command line, hence the copy. Closing the two handles
  // afterwards does not end the process; nothing here waits for it.
  std::string line = target;
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return false;
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return true;
}

// Domains the user refused, with what made them refuse; a later click runs
// every warning again.
enum Verdict { listed_verdict = 1, numeric_verdict = 2 };
// The values are Verdict bits joined by "|"; names that differ only in case share one entry.
std::map<std::string, int, CaseInsensitiveLess>& refused() {
  static std::map<std::string, int, CaseInsensitiveLess> domains;
  return domains;
}

// Cancel is the default button, so a bare Enter refuses, as does closing the box: only IDOK is
// consent.
bool WarnAndAsk(const std::string& text) {
  return dialog_service().message_box(nullptr, text, " ", MB_OKCANCEL | MB_DEFBUTTON2) == IDOK;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

LinkSystem& link_system() {
  static LinkSystem system{ResolveWithWinsock, StartTarget};
  return system;
}

void ForgetRefusedDomains() { refused().clear(); }

// The callee ends at the first "?" and loses its quote marks before it is quoted: bob"x?call
// becomes /callto:bobx.
std::string SkypeCommandLine(const std::string& program, const std::string& host) {
  std::string callee = host.substr(0, host.find('?'));
  std::string bare;
  for (char c : callee)
    if (c != '"') bare += c;
  return QuoteArgument(program) + " " + QuoteArgument("/callto:" + bare);
}

std::string LinkCoveredDomain(const std::string& src) {
  UrlParts parts;
  ParseUrl(src, parts);
  return parts.Host;
}

bool ClickLink(uint32_t slot, const std::string& src, const std::string& base, const std::string& link_text) {
  if (!src.empty() && src[0] == '#') {
    LogLine("4BCC: localref " + src);
    return false;
  }
  const VarnSettings& settings = varn_settings();
  const std::string u(Trim(src));
  if (u.size() >= kMaxAddressLength) {
    LogLine("3BCC: address too long, not followed");
    return true;
  }
  UrlParts parts;
  ParseUrl(u, parts);
  if (parts.Path.empty()) parts.Path = "/";
  // Without a parsed scheme the text before the first ":" is used. A relative link such as
  // "page.htm" has none, so its whole text stands here, matches no scheme and goes on to the base.
  const std::string proto = lower_copy(parts.Proto.empty() ? u.substr(0, u.find(':')) : parts.Proto);

  if (proto == "mailto") {
    CallHost(slot, CB_LINK_CLICK, 0, PercentDecode(src));
    return true;
  }
  if (proto == "callto" || proto == "skype") {
    if (settings.skype.empty()) {
      LogLine(link_system().start(u, true) ? "4BCC: Ok: " + u : "3BCC: shellExecute failed on: " + u);
    } else {
      std::string host = parts.Host.empty() ? u.substr(u.find(':') + 1) : parts.Host;
      const std::string line = SkypeCommandLine(settings.skype, host);
      if (link_system().start(line, false)) LogLine("4BCC: SkypeDir location used Ok: " + line);
      else LogLine("3BCC: WinExec failed " + std::to_string(GetLastError()));
    }
    return true;
  }
  // The click counts as handled, though nothing is opened or sent.
  if (proto == "cid") return true;

  std::string address;
  if (proto == "file") {
    std::string path = parts.Path;
    if (!path.empty() && path[0] == '/') path.erase(0, 1);
    for (char& c : path) c = c == '|' ? ':' : c == '/' ? '\\' : c;
    address = parts.Host.empty() ? "file:///" + path : "file://" + parts.Host + "/" + path;
  } else if (u.find(':') != std::string::npos) {
    address = u;
  } else if (!base.empty()) {
    address = ResolveReference(base, u);
    LogLine("5BCC: Rebuilt Url: " + address);
  }
  if (address.empty()) {
    LogLine("3BCC: no address can be built for: " + u);
    return true;
  }

  const LinkAnalysis analysis = AnalyseLink(address, link_text, {settings.wantidn, settings.warnextensions});
  for (const std::string& line : analysis.log) LogLine(line);
  const std::string& domain = analysis.link_domain;
  bool listed = false;
  // A domain refused earlier as listed skips the query below but still gets its warning.
  auto remembered = refused().find(domain);
  if (remembered != refused().end()) listed = (remembered->second & listed_verdict) != 0;
  if (settings.wantbl && !domain.empty() && !listed) {
    const std::string d = BlockListDomain(domain);
    // A name found in this list is not looked up and stays unlisted; only the others are asked
    // about at the zone.
    if (warn_list().Contains(d)) {
      LogLine("5BL: Domain found in Varnwarn file: " + d);
      LogLine("5BL: Blacklist checked ok");
    } else if (!settings.blzone.empty()) {
      LogLine("5BL: Domain not found in Varnwarn file: " + d);
      LogLine("5BL: checking at SURBl: " + d);
      HCURSOR saved = SetCursor(LoadCursor(nullptr, IDC_WAIT));
      ShowStatus(slot, "Checking Blacklist service", 1000);
      ShowStatus(slot, "", 0);
      // "example.com" with the zone "bl.example" is looked up as "example.com.bl.example". An
      // answer beginning with "127.0.0" means listed, an empty one not listed.
      const std::string answer = link_system().resolve(d + "." + settings.blzone);
      SetCursor(saved);
      if (answer.rfind("127.0.0", 0) == 0) {
        LogLine("3Blacklisted: " + domain + " as " + answer);
        ShowStatus(slot, "Blacklisted: " + domain, 2000);
        listed = true;
      } else if (answer.empty()) {
        LogLine("5BL: Blacklist checked ok");
        ShowStatus(slot, "Blacklist checked Ok", 2000);
      }
    }
  }

  // Bit 0 of the host's answer turns the warning boxes off.
  const bool warnings = (CallHostRaw(slot, CB_QUERY_LANGUAGE, 0, nullptr) & 1) == 0;
  const LanguageTexts& texts = varn_module().texts;
  bool allow = true;
  int verdict = listed ? listed_verdict : 0;
  auto ask = [&](LinkWarning kind, std::string_view other) {
    if (!WarnAndAsk(WarningText(kind, texts, address, domain, other))) allow = false;
  };
  if (warnings) {
    // The order is the priority, since only the first finding that applies is asked about. The
    // extension question comes on top and only if the first was accepted, so a click shows two
    // boxes at most.
    if (listed) ask(LinkWarning::block_listed, "");
    else if (analysis.redirect) ask(LinkWarning::redirection, analysis.other_domain);
    else if (analysis.conflict) ask(LinkWarning::link_text, analysis.other_domain);
    else if (HasHiddenBytes(address) || HasHiddenBytes(PercentDecode(address))) ask(LinkWarning::hidden_address, "");
    else if (CheckNumericDomain(domain, settings.localipaddress) == NumericVerdict::warn) {
      verdict |= numeric_verdict;
      ask(LinkWarning::numeric_address, "");
    } else if (CheckNumericDomain(domain, settings.localipaddress) == NumericVerdict::exempt) {
      LogLine("3CB: HotSpotNumericUrl permitted by LocalIPaddr");
    }
    if (allow && (analysis.extension || proto == "file")) ask(LinkWarning::extension, analysis.other_domain);
  } else if (CheckNumericDomain(domain, settings.localipaddress) == NumericVerdict::warn) {
    verdict |= numeric_verdict;
    allow = false;
  }
  if (!allow) {
    // A new entry begins at 0, so the bits of repeated refusals add up.
    refused()[domain] |= verdict;
    return true;
  }
  CallHost(slot, CB_LINK_CLICK, 0, address);
  return true;
}
