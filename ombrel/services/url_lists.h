// The lists with which the link checks remember and decide things about
// domains: known top-level domains, examined file URLs, local hosts, the
// suffixes under which names are registered, block-list answers and
// misleading links. Each list lives as long as the library, so a domain
// is looked up on the network once; a look-up that failed on the network
// is not recorded, so the next check asks again.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>

#include "ombrel/services/sorted_list.h"
#include "platform/components/types.h"

namespace UrlLists {

enum TTldCheck : int { tcUndefined = 0, tcUnknown = 1, tcSuccess = 2 };
enum TFileCheck : int { fcUndefined = 0, fcIgnore = 1, fcFailed = 2 };
enum TFraudReason : int { frNone = 0, frNumeric = 1, frEscaped = 2, frUrlFraud = 3, frLinkFraud = 4 };

// "Host not found" and "no data": a name that does not exist, no failure.
constexpr uint32_t kHostNotFound = 11001;
constexpr uint32_t kNoData = 11004;

// The network behind the lists: the system resolver in Ombrel, a fake in
// tests. Errors are Winsock's codes (0 = success).
class TNameResolver {
 public:
  virtual ~TNameResolver() = default;
  // The block list's IPv4 answer for domain in zone, first octet in the
  // lowest byte; 0 when there is none.
  virtual uint32_t QueryBlockList(const std::u16string& domain, const std::u16string& zone, uint32_t& error) = 0;
  // An address's host name, a name's address as text; empty on failure.
  virtual std::u16string GetHostNameByAddr(const std::u16string& text, uint32_t& error) = 0;
  virtual std::u16string ErrorText(uint32_t error) = 0;
};

// Called with the domain when a look-up starts and with an empty one when
// it ends, also when it ends in an error.
using TOnDomainCheck = comp::TEvent<void(TSortedList* Sender, const std::u16string& Domain)>;
// Whether a top-level domain exists; a network failure sets Error.
using TOnTldCheck = comp::TEvent<bool(const std::u16string& Tld, uint32_t Timeout, std::u16string& Error)>;

// Top-level domains in lower case with their TTldCheck.
class TTldList : public TSortedList {
 public:
  explicit TTldList(uint32_t timeout) : FTimeout(timeout) {}
  // The first run of letters a-z of the lower-cased text: tcUndefined
  // without one or without a handler, else its recorded state, else the
  // handler's answer (recorded unless it failed on the network).
  TTldCheck TldCheck(const std::u16string& tld);

  uint32_t FTimeout;  // seconds, given to the handler
  std::u16string InetError;
  TOnTldCheck OnTldCheck;
};

// URLs with their TFileCheck; the first state recorded stays.
class TFileList : public TSortedList {
 public:
  explicit TFileList(uint32_t timeout) : FTimeout(timeout) {}
  int AddFile(const std::u16string& url, TFileCheck check) { return AddObjectValue(url, check); }
  TFileCheck FileCheck(const std::u16string& url) const;

  uint32_t FTimeout;  // seconds, kept for the caller
};

// Host names and address prefixes of the local network.
class TLocalIps : public TSortedList {
 public:
  explicit TLocalIps(const std::u16string& local_ips) { SetCommaText(local_ips); }
  // Splits at commas; each entry without blanks around it and without a
  // leading "www."; empty entries dropped.
  void SetCommaText(const std::u16string& text);
  // An address matches an entry that is its prefix up to a dot or its
  // end; a name an entry that is its suffix from a dot or its start.
  bool IsListed(const std::u16string& domain) const;
};

// Two- and three-label suffixes under which names are registered a level
// deeper (co.uk), one a line in an 8-bit file.
class TDomainList : public TSortedList {
 public:
  TDomainList() = default;
  explicit TDomainList(const std::u16string& file_name);  // a missing file: empty
  // The registered domain of a host name: empty when it is no domain
  // (DomainName), an address as it is, else the last two labels, three
  // when those two are listed, four when those three are listed too, and
  // never fewer than the public suffix and one label more. A name with no
  // more labels comes back whole.
  std::u16string GetQueryString(const std::u16string& domain) const;
};

// Domains as given with their block-list counts (0: not listed).
class TBlacklisted : public TSortedList {
 public:
  TBlacklisted(const TDomainList* domain_list, TNameResolver* resolver)
      : FDomainList(domain_list), FResolver(resolver) {}
  // Looks the registered domain up in Zone: an answer 127.0.0.X counts the
  // bits set in X, anything else 0. Records domain with its count (a count
  // there stays) unless the look-up failed on the network.
  int AddDomain(const std::u16string& domain);

  const TDomainList* FDomainList;  // not owned
  TNameResolver* FResolver;        // not owned
  std::u16string Zone;
  std::u16string InetError;
  TOnDomainCheck OnDomainCheck;
};

// Links with their TFraudReason, as "domain" or "domain=name found".
class TMisleading : public TSortedList {
 public:
  TMisleading(const TDomainList* domain_list, TTldList* tld_list, TNameResolver* resolver)
      : FDomainList(domain_list), FTldList(tld_list), FResolver(resolver) {}
  // Numeric, escaped, a name hidden in the URL (path, then query) or in
  // the link text whose registered domain is not domain's and which
  // resolves; first match wins. Not recorded when a look-up failed on the
  // network.
  TFraudReason AddDomain(const std::u16string& domain, const std::u16string& url, const std::u16string& link_label);
  // The look-up alone: an address's name, a name's address.
  std::u16string AddressResolve(const std::u16string& address);
  // Domain recorded alone, else its entry for a name hidden in url or
  // link_label (the first such entry).
  using TSortedList::Find;
  bool Find(const std::u16string& domain, const std::u16string& url, const std::u16string& link_label, int& index);

  const TDomainList* FDomainList;  // not owned
  TTldList* FTldList;              // not owned
  TNameResolver* FResolver;        // not owned
  std::u16string InetError;
  TOnDomainCheck OnDomainCheck;

 private:
  struct THiddenName {
    std::u16string Name;  // registered domain; empty when none was found
    bool Failed = false;  // the top-level domain check failed on the network
  };
  THiddenName HiddenName(const std::u16string& text);
  // The names hidden in url (path, then the rest) and in link_label.
  bool HiddenNames(const std::u16string& url, const std::u16string& link_label, THiddenName& in_url,
                   THiddenName& in_label);
  // resolves: a non-empty answer; failed: an error other than "not found".
  void Resolve(const std::u16string& name, bool& resolves, bool& failed);
  TFraudReason Record(const std::u16string& domain, const std::u16string& name, TFraudReason reason);

  std::unordered_set<std::u16string> named_;  // domains with "domain=name" entries, upper-cased
};

}  // namespace UrlLists
