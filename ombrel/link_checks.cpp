#include "ombrel/link_checks.h"

#include <windows.h>

#include "base/ascii_case.h"
#include "ombrel/file_address.h"
#include "ombrel/help_page.h"
#include "ombrel/services/percent_decode.h"
#include "ombrel/services/url_routines.h"
#include "ombrel/services/win_text.h"

namespace Ombrel {

using UrlLists::TFraudReason;

namespace {
constexpr int kSchemeMailTo = 7;
using ReadWebData::IsWebScheme;
}  // namespace

// The host as the link writes it. The system's cracking decodes escapes,
// and an escaped host is itself a reason to warn.
std::u16string LinkHost(const std::u16string& url) {
  const size_t start = url.find(u"://");
  if (start != std::u16string::npos) {
    std::u16string host = url.substr(start + 3, url.find_first_of(u"/?#\\", start + 3) - (start + 3));
    const size_t at = host.rfind(u'@');
    if (at != std::u16string::npos) host.erase(0, at + 1);
    host = host.substr(0, host.find(u':'));
    if (host.find(u'%') != std::u16string::npos) return host;
  }
  return ReadWebData::UrlHostName(url);
}

bool IsVarnCommandUrl(const std::u16string& url) {
  for (const char16_t* command : {u"varn://varnprint/", u"varn://varnini/", u"varn://varnhelp/"})
    if (ascii_equal_nocase(url, command)) return true;
  return false;
}

std::u16string TLinkChecks::QueryDomain(const std::u16string& url) const {
  const std::u16string host = ReadWebData::UrlHostName(url);
  return parts_.DomainList ? parts_.DomainList->GetQueryString(host) : host;
}

TLinkVerdict TLinkChecks::CheckLink(std::u16string& url, const std::u16string& label, int level, bool is_file,
                                    const TPeek& peek) {
  if (IsVarnCommandUrl(url)) {
    if (parts_.RunCommand) parts_.RunCommand(url);
    url.clear();
    return TLinkVerdict::lvConsumed;
  }
  const int scheme = ReadWebData::UrlScheme(url);
  if (scheme <= 0) return TLinkVerdict::lvGo;
  bool refused = false;
  if (is_file || IsWebScheme(scheme)) {
    // A failing look-up lets the link through.
    try {
      const std::u16string domain = QueryDomain(url);
      if (parts_.LocalIps && parts_.LocalIps->IsListed(domain)) return TLinkVerdict::lvGo;
      if (!is_file) {
        refused = BlacklistCheck(domain, level) || FraudCheck(LinkHost(url), url, level, label);
      }
      if (!refused) refused = FileExtensionCheck(url, level, peek);
    } catch (...) {
      return TLinkVerdict::lvGo;
    }
    if (refused) {
      url.clear();
      return TLinkVerdict::lvRefused;
    }
    return TLinkVerdict::lvGo;
  }
  if (scheme == kSchemeMailTo) {
    if (parts_.OpenMail) parts_.OpenMail(url);
    url.clear();
    return TLinkVerdict::lvConsumed;
  }
  return TLinkVerdict::lvGo;
}

bool TLinkChecks::BlacklistCheck(const std::u16string& domain, int level) {
  auto* list = parts_.Blacklisted;
  if (!list || domain.empty() || parts_.WantBlacklist() < level) return false;
  int index = list->IndexOf(domain);
  int answer = 0;
  if (index < 0) {
    answer = list->AddDomain(domain);
    index = list->IndexOf(domain);
  } else {
    answer = static_cast<int>(list->ObjectValue(index));
  }
  if (answer > 0) {
    if (!parts_.AskNoIcon(parts_.Format(u"BlacklistConfirmation", {u"<" + domain + u">", answer}))) return true;
  }
  // Accepted: the domain passes from now on.
  if (index >= 0) list->SetObjectValue(index, 0);
  return false;
}

bool TLinkChecks::FraudCheck(const std::u16string& host, const std::u16string& url, int level,
                             const std::u16string& label) {
  auto* list = parts_.Misleading;
  if (!list || host.empty() || parts_.WantFraudChecks() < level) return false;
  int index = -1;
  TFraudReason reason;
  if (list->Find(host, url, label, index)) {
    reason = static_cast<TFraudReason>(list->ObjectValue(index) & 0x7F);
  } else {
    reason = static_cast<TFraudReason>(list->AddDomain(host, url, label) & 0x7F);
    if (!list->Find(host, url, label, index)) index = -1;
  }
  if (reason != UrlLists::frNone) {
    std::u16string shown = StrTools::PercentDecode(host, false);
    if (reason == UrlLists::frNumeric) {
      const std::u16string name = list->AddressResolve(host);
      shown = name.empty() ? parts_.Format(u"DnsReverseError", {list->InetError}) : name;
    }
    const std::u16string text = parts_.Format(u"FraudConfirmation", {shown, parts_.ReasonText(reason)});
    if (!parts_.AskNoIcon(u"<b>" + text + u"</b>")) return true;
  }
  if (index >= 0) list->SetObjectValue(index, UrlLists::frNone);
  return false;
}

void TLinkChecks::RecordFile(const std::u16string& url, UrlLists::TFileCheck check) {
  int index = parts_.FileList->IndexOf(url);
  if (index < 0) parts_.FileList->AddFile(url, check);
  else parts_.FileList->SetObjectValue(index, check);
}

bool TLinkChecks::FileExtensionCheck(const std::u16string& url, int level, const TPeek& peek) {
  if (!parts_.TldList || !parts_.FileList || !parts_.WarnExtensions || parts_.WarnExtensions() < level) return false;
  std::u16string segment = ReadWebData::UrlPathFileName(url);
  const size_t dot = segment.rfind(u'.');
  // A name that ends like a domain ("www.example.com") is no download.
  if (dot == std::u16string::npos || parts_.TldList->TldCheck(segment.substr(dot + 1)) != UrlLists::tcUnknown)
    return false;
  // Only an accepted file passes unasked; a refused one is asked again.
  if (parts_.FileList->FileCheck(url) == UrlLists::fcIgnore) return false;
  auto text = [this](const char16_t* name) { return parts_.Text ? parts_.Text(name) : std::u16string(); };
  const std::u16string local = ReadWebData::IsFileUrl(url) ? ReadWebData::UrlToLocalPath(url) : std::u16string();
  const bool remote = OmbrelHost::IsRemoteFileAddress(url) || OmbrelHost::IsRemoteFileAddress(local);
  const bool exists = !local.empty() && !remote && GetFileAttributesW(StrTools::W(local)) != INVALID_FILE_ATTRIBUTES;
  TPeekAnswer answer;
  // A share is never contacted, not even for a peek.
  if (!exists && !remote && peek) {
    answer = peek(url, parts_.Format(u"FileCheck", {segment, ReadWebData::UrlExtraInfo(url)}));
    if (answer.Content && answer.ErrorCode != 0) {
      const std::u16string html = u"<p align=\"center\">" + parts_.Format(u"FileCheckError", {u"<" + segment + u">"}) +
                                  u"</p><p align=\"center\">" + HtmlEncode(answer.StatusText) +
                                  u"</p><p align=\"center\">" + text(u"FileDownloadConfirmation") + u"</p>";
      if (!parts_.AskNoIcon(html)) {
        RecordFile(url, UrlLists::fcFailed);
        return true;
      }
      RecordFile(url, UrlLists::fcIgnore);
    }
  }
  const bool application = exists ? ReadWebData::IsApplicationContent(local, u"", std::string())
                                  : ReadWebData::IsApplicationContent(url, answer.Type, answer.Data);
  if (application && !parts_.AskNoIcon(parts_.Format(u"FileExtensionWarning", {segment}) + u"<br>" +
                                       text(u"FileDownloadConfirmation"))) {
    RecordFile(url, UrlLists::fcFailed);
    return true;
  }
  RecordFile(url, UrlLists::fcIgnore);
  return false;
}

std::u16string TLinkChecks::HoverHint(const std::u16string& url, const std::u16string& label, bool is_file) {
  const int scheme = ReadWebData::UrlScheme(url);
  if (!is_file && !IsWebScheme(scheme)) return {};
  if (parts_.Blacklisted && parts_.WantBlacklist() != secOff) {
    const int index = parts_.Blacklisted->IndexOf(QueryDomain(url));
    const int answer = index >= 0 ? static_cast<int>(parts_.Blacklisted->ObjectValue(index)) : 0;
    if (answer > 0) return parts_.Format(u"BlacklistHint", {answer});
  }
  if (parts_.Misleading && parts_.WantFraudChecks() != secOff) {
    int index = -1;
    if (parts_.Misleading->Find(LinkHost(url), url, label, index)) {
      auto reason = static_cast<TFraudReason>(parts_.Misleading->ObjectValue(index) & 0x7F);
      if (reason != UrlLists::frNone) return parts_.Format(u"FraudHint", {parts_.ReasonText(reason)});
    }
  }
  if (parts_.FileList && parts_.FileList->FileCheck(url) == UrlLists::fcFailed)
    return parts_.Format(u"FileCheckFailed", {ReadWebData::UrlPathFileName(url)});
  return {};
}

}  // namespace Ombrel
