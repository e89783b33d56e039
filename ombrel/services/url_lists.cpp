#include "ombrel/services/url_lists.h"

#include <algorithm>
#include <bit>
#include <fstream>
#include <filesystem>
#include <iterator>

#include "ombrel/services/domain_cut.h"
#include "ombrel/services/percent_decode.h"
#include "ombrel/services/str_platform.h"
#include "ombrel/services/str_search.h"
#include "ombrel/services/url_text.h"
#include "platform/components/text_compare.h"

namespace UrlLists {
namespace {

std::u16string Trimmed(const std::u16string& s) {
  size_t start = 0, end = s.size();
  while (start < end && s[start] <= u' ') ++start;
  while (end > start && s[end - 1] <= u' ') --end;
  return s.substr(start, end - start);
}

bool SameText(const std::u16string& a, const std::u16string& b) { return comp::compare_ignore_case(a, b) == 0; }

// Percent-decoding byte-wise in the ANSI code page, as the URL routines
// do, but only where escapes can be: a non-ASCII character of the text
// stays as it is even when the code page lacks it.
std::u16string DecodePercent(const std::u16string& text) {
  if (text.find(u'%') == std::u16string::npos) return text;
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    size_t j = i;
    if (text[i] < 0x80) {
      while (j < text.size() && text[j] < 0x80) ++j;
      out += StrTools::PercentDecode(text.substr(i, j - i), false);
    } else {
      while (j < text.size() && text[j] >= 0x80) ++j;
      out.append(text, i, j - i);
    }
    i = j;
  }
  return out;
}

// The path of a URL (after its host) and the rest after "?" or "#".
void SplitUrl(const std::u16string& url, std::u16string& path, std::u16string& extra) {
  size_t start = url.find(u"://");
  start = start == std::u16string::npos ? 0 : url.find_first_of(u"/?#", start + 3);
  if (start == std::u16string::npos) start = url.size();
  size_t query = url.find_first_of(u"?#", start);
  if (query == std::u16string::npos) query = url.size();
  path = url.substr(start, query - start);
  extra = url.substr(query);
}

bool IsTokenEnd(char16_t c) { return c == u'\n' || c == u'\r' || c == u' ' || c == u'/' || c == u'\\'; }
bool IsHostChar(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_' ||
         c == u'.' || c >= 0x80;
}

// Block-list answers name the lists that hold a domain as the bits of X
// in 127.0.0.X; the first octet is the address's lowest byte.
int BlockListCount(uint32_t address) {
  if ((address & 0xFF) != 127 || (address & 0xFFFF00) != 0) return 0;
  return std::popcount(address >> 24);
}

}  // namespace

TTldCheck TTldList::TldCheck(const std::u16string& tld) {
  InetError.clear();
  std::u16string run;
  for (char16_t c : tld) {
    if (c >= u'A' && c <= u'Z') c += 32;
    if (c >= u'a' && c <= u'z') run += c;
    else if (!run.empty()) break;
  }
  if (run.empty() || !OnTldCheck) return tcUndefined;
  int index;
  if (Find(run, index)) return static_cast<TTldCheck>(ObjectValue(index));
  std::u16string error;
  TTldCheck check = OnTldCheck(run, FTimeout, error) ? tcSuccess : tcUnknown;
  InetError = error;
  if (InetError.empty()) AddObjectValue(run, check);
  return check;
}

TFileCheck TFileList::FileCheck(const std::u16string& url) const {
  int index;
  return Find(url, index) ? static_cast<TFileCheck>(ObjectValue(index)) : fcUndefined;
}

void TLocalIps::SetCommaText(const std::u16string& text) {
  comp::TStringList entries;
  for (size_t start = 0; start <= text.size();) {
    size_t comma = std::min(text.find(u',', start), text.size());
    std::u16string entry = Trimmed(text.substr(start, comma - start));
    if (entry.size() >= 4 && SameText(entry.substr(0, 4), u"www.")) entry.erase(0, 4);
    if (!entry.empty()) entries.Add(entry);
    start = comma + 1;
  }
  Clear();
  AddStrings(entries);
}

bool TLocalIps::IsListed(const std::u16string& domain) const {
  if (domain.empty()) return false;
  int index;
  if (Find(domain, index)) return true;
  // Every prefix (of an address) or suffix (of a name) at a dot, with the
  // dot and without it: a handful of searches, not a walk of the list.
  bool numeric = ReadWebData::IsNumericHost(domain);
  for (size_t dot = domain.find(u'.'); dot != std::u16string::npos; dot = domain.find(u'.', dot + 1)) {
    if (numeric) {
      if (Find(domain.substr(0, dot), index) || Find(domain.substr(0, dot + 1), index)) return true;
    } else {
      if (Find(domain.substr(dot + 1), index) || Find(domain.substr(dot), index)) return true;
    }
  }
  return false;
}

TDomainList::TDomainList(const std::u16string& file_name) {
  std::ifstream in(std::filesystem::path(file_name), std::ios::binary);
  if (!in) return;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
  comp::TStringList lines;
  lines.SetText(StrTools::FromAnsi(bytes));
  comp::TStringList suffixes;
  for (int i = 0; i < lines.Count(); ++i) {
    std::u16string line = Trimmed(lines[i]);
    if (!line.empty()) suffixes.Add(line);
  }
  AddStrings(suffixes);
}

std::u16string TDomainList::GetQueryString(const std::u16string& domain) const {
  std::u16string name = DomainName(domain);
  if (name.empty() || ReadWebData::IsNumericHost(name)) return name;
  // The labels from the right end: "labels" counts them all.
  int labels = static_cast<int>(std::count(name.begin(), name.end(), u'.')) + 1;
  auto last = [&name](int k) {  // the last k labels, k below the count
    size_t dot = name.size();
    for (int i = 0; i < k; ++i) dot = name.rfind(u'.', dot - 1);
    return name.substr(dot + 1);
  };
  int index;
  int wanted = 2;
  if (labels > 2 && Find(last(2), index)) {
    wanted = 3;
    if (labels > 3 && Find(last(3), index)) wanted = 4;
  }
  wanted = std::max(wanted, PublicSuffixLabels(name) + 1);
  return labels <= wanted ? name : last(wanted);
}

int TBlacklisted::AddDomain(const std::u16string& domain) {
  std::u16string query = FDomainList ? FDomainList->GetQueryString(domain) : DomainName(domain);
  InetError.clear();
  int count = 0;
  bool failed = false;
  if (!query.empty() && FResolver) {
    if (OnDomainCheck) OnDomainCheck(this, query);
    uint32_t error = 0;
    uint32_t address = FResolver->QueryBlockList(query, Zone, error);
    if (error == 0) {
      count = BlockListCount(address);
    } else if (error != kHostNotFound && error != kNoData) {
      InetError = FResolver->ErrorText(error);
      failed = true;
    }
    if (OnDomainCheck) OnDomainCheck(this, u"");
  }
  if (!failed) AddObjectValue(domain, count);
  return count;
}

std::u16string TMisleading::AddressResolve(const std::u16string& address) {
  InetError.clear();
  if (address.empty() || !FResolver) return {};
  if (OnDomainCheck) OnDomainCheck(this, address);
  uint32_t error = 0;
  std::u16string answer = FResolver->GetHostNameByAddr(address, error);
  if (error) InetError = FResolver->ErrorText(error);
  if (OnDomainCheck) OnDomainCheck(this, u"");
  return answer;
}

void TMisleading::Resolve(const std::u16string& name, bool& resolves, bool& failed) {
  uint32_t error = 0;
  if (FResolver && OnDomainCheck) OnDomainCheck(this, name);
  std::u16string answer = FResolver ? FResolver->GetHostNameByAddr(name, error) : std::u16string();
  if (error) InetError = FResolver->ErrorText(error);
  if (FResolver && OnDomainCheck) OnDomainCheck(this, u"");
  resolves = !answer.empty();
  failed = !resolves && error != 0 && error != kHostNotFound && error != kNoData;
}

TMisleading::THiddenName TMisleading::HiddenName(const std::u16string& text) {
  THiddenName found;
  std::u16string decoded = DecodePercent(text);
  size_t dot = decoded.find(u'.');
  if (dot == std::u16string::npos || !FTldList) return found;
  size_t start = dot, end = dot;
  while (start > 0 && !IsTokenEnd(decoded[start - 1])) --start;
  while (end < decoded.size() && !IsTokenEnd(decoded[end])) ++end;
  std::u16string token = decoded.substr(start, end - start);
  TTldCheck check = FTldList->TldCheck(token.substr(token.rfind(u'.')));
  if (!FTldList->InetError.empty()) {
    InetError = FTldList->InetError;
    found.Failed = true;
    return found;
  }
  if (check != tcSuccess) return found;
  // The name proper: the run of host-name characters around the token's
  // last dot, so that what stands before or after it ("to=", ":443", "!")
  // does not make it "no domain".
  size_t last = token.rfind(u'.'), from = last, to = last + 1;
  while (from > 0 && IsHostChar(token[from - 1])) --from;
  while (to < token.size() && IsHostChar(token[to])) ++to;
  std::u16string name = token.substr(from, to - from);
  found.Name = FDomainList ? FDomainList->GetQueryString(name) : DomainName(name);
  return found;
}

bool TMisleading::HiddenNames(const std::u16string& url, const std::u16string& link_label, THiddenName& in_url,
                              THiddenName& in_label) {
  std::u16string path, extra;
  SplitUrl(url, path, extra);
  in_url = HiddenName(path);
  if (!in_url.Failed && in_url.Name.empty()) in_url = HiddenName(extra);
  if (in_url.Failed) return false;
  in_label = HiddenName(link_label);
  return !in_label.Failed;
}

TFraudReason TMisleading::Record(const std::u16string& domain, const std::u16string& name, TFraudReason reason) {
  if (name.empty()) {
    AddObjectValue(domain, reason);
  } else {
    AddObjectValue(domain + u"=" + name, reason);
    named_.insert(StrTools::UpperText(domain));
  }
  return reason;
}

TFraudReason TMisleading::AddDomain(const std::u16string& domain, const std::u16string& url,
                                    const std::u16string& link_label) {
  InetError.clear();
  if (ReadWebData::IsNumericHost(domain)) return Record(domain, {}, frNumeric);
  if (DecodePercent(domain) != domain) return Record(domain, {}, frEscaped);
  // Both sides by their registered domains: a link may name its own site
  // in its path or text under another host name of it.
  std::u16string own = FDomainList ? FDomainList->GetQueryString(domain) : DomainName(domain);
  THiddenName in_url, in_label;
  if (!HiddenNames(url, link_label, in_url, in_label)) return frNone;  // asked again next time
  const struct {
    const THiddenName& hidden;
    TFraudReason reason;
  } steps[] = {{in_url, frUrlFraud}, {in_label, frLinkFraud}};
  for (const auto& step : steps) {
    if (step.hidden.Name.empty() || SameText(step.hidden.Name, own)) continue;
    bool resolves = false, failed = false;
    Resolve(step.hidden.Name, resolves, failed);
    if (failed) return frNone;
    if (resolves) return Record(domain, step.hidden.Name, step.reason);
  }
  return Record(domain, in_url.Name.empty() ? in_label.Name : in_url.Name, frNone);
}

bool TMisleading::Find(const std::u16string& domain, const std::u16string& url, const std::u16string& link_label,
                       int& index) {
  if (TSortedList::Find(domain, index)) return true;
  index = -1;
  if (!named_.count(StrTools::UpperText(domain))) return false;
  InetError.clear();
  THiddenName in_url, in_label;
  if (!HiddenNames(url, link_label, in_url, in_label)) return false;
  for (const THiddenName* hidden : {&in_url, &in_label}) {
    int at;
    if (!hidden->Name.empty() && TSortedList::Find(domain + u"=" + hidden->Name, at) && (index < 0 || at < index))
      index = at;
  }
  return index >= 0;
}

}  // namespace UrlLists
