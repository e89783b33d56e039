// The safety checks a link passes before it is followed: the DNS block
// list, misleading links and what a link would download. Each check that
// finds something asks; only an accepted record passes silently, so a
// link refused once is asked about again on the next click.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "ombrel/services/url_lists.h"
#include "ombrel/value_list.h"
#include "platform/components/safe_format.h"

namespace Ombrel {

// A click asks with level 1, opening from the context menu with level 2.
constexpr int kClickLevel = 1, kContextMenuLevel = 2;

enum class TLinkVerdict { lvGo, lvConsumed, lvRefused };

// What a peek at the head of a linked resource brought.
struct TPeekAnswer {
  bool Content = false;  // the server answered (whatever its status)
  std::string Data;      // its first bytes
  std::u16string Type;   // the content type the server gave
  uint32_t ErrorCode = 0;
  std::u16string StatusText;
};
// Peeks at url with the status line showing status_text, the viewer's
// download list, cursor and status restored afterwards.
using TPeek = std::function<TPeekAnswer(const std::u16string& url, const std::u16string& status_text)>;

struct TLinkCheckParts {
  std::function<TSecurity()> WantBlacklist, WantFraudChecks, WarnExtensions;
  UrlLists::TLocalIps* LocalIps = nullptr;
  const UrlLists::TDomainList* DomainList = nullptr;
  UrlLists::TBlacklisted* Blacklisted = nullptr;
  UrlLists::TMisleading* Misleading = nullptr;
  // A warning with No as the default; true for Yes.
  std::function<bool(const std::u16string& html)> AskNoIcon;
  // An interface text filled with HTML-encoded values; never fails.
  std::function<std::u16string(const std::u16string& name, std::initializer_list<comp::TFormatArg> args)> Format;
  std::function<std::u16string(UrlLists::TFraudReason reason)> ReasonText;
  // "varn://varnprint/", "varn://varnini/", "varn://varnhelp/".
  std::function<void(const std::u16string& command_url)> RunCommand;
  UrlLists::TTldList* TldList = nullptr;    // not owned; null: no file checks
  UrlLists::TFileList* FileList = nullptr;  // not owned
  std::function<std::u16string(const char16_t* name)> Text;
  std::function<void(const std::u16string& mailto_url)> OpenMail;
};

class TLinkChecks {
 public:
  explicit TLinkChecks(TLinkCheckParts parts) : parts_(std::move(parts)) {}
  // url is emptied when the link was consumed or refused.
  // peek: the asking viewer's look at what a link would download.
  TLinkVerdict CheckLink(std::u16string& url, const std::u16string& label, int level, bool is_file,
                         const TPeek& peek = {});
  // True: refused.
  bool BlacklistCheck(const std::u16string& domain, int level);
  bool FraudCheck(const std::u16string& host, const std::u16string& url, int level, const std::u16string& label);
  bool FileExtensionCheck(const std::u16string& url, int level, const TPeek& peek);
  // The status hint for a hovered link, from recorded results only.
  std::u16string HoverHint(const std::u16string& url, const std::u16string& label, bool is_file);

 private:
  std::u16string QueryDomain(const std::u16string& url) const;
  void RecordFile(const std::u16string& url, UrlLists::TFileCheck check);
  TLinkCheckParts parts_;
};

bool IsVarnCommandUrl(const std::u16string& url);
// The host name of url as written, escapes kept when it has any.
std::u16string LinkHost(const std::u16string& url);

}  // namespace Ombrel
