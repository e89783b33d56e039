/*
 * Turns addresses and link texts into domains, verdicts and warning texts, working only on what is
 * passed in. AnalyseLink percent-decodes the address, takes its domain through DomainOf and
 * DecodeIdn, and compares it through SameSite with a second address inside the link or with an
 * address shown as the link text; last it looks at the extension. ResolveReference takes both
 * addresses apart with Split and joins the chosen parts again. BlockListDomain and
 * CheckNumericDomain expect a domain, not a whole address.
 */
#include "varnhtml/link_checks.h"

#include <cctype>
#include <string>

#include "base/ascii_case.h"
#include "base/utf8_append.h"
#include "varnhtml/language_file.h"
#include "varnhtml/punycode.h"
#include "varnhtml/url_parse.h"

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string BlockListDomain(std::string_view link_domain) {
  std::vector<std::string_view> labels;
  size_t at = 0;
  while (labels.size() < 32) {
    while (at < link_domain.size() && link_domain[at] == ' ') ++at;
    // Once 31 labels are taken the rest becomes the 32nd, dots included. Each way out of the loop
    // adds a label first, so labels[0] below exists even for an empty domain.
    const size_t dot = labels.size() == 31 ? std::string_view::npos : link_domain.find('.', at);
    if (dot == std::string_view::npos) {
      labels.push_back(link_domain.substr(at < link_domain.size() ? at : link_domain.size()));
      break;
    }
    labels.push_back(link_domain.substr(at, dot - at));
    at = dot + 1;
  }
  std::string out;
  if (labels.size() < 3) {
    out = std::string(labels[0]) + ".";
    if (labels.size() == 2) out += labels[1];
    return out;
  }
  for (size_t i = 1; i < labels.size(); ++i) {
    if (i > 1) out += '.';
    out += labels[i];
  }
  return out;
}

NumericVerdict CheckNumericDomain(std::string_view domain, const std::vector<std::string>& localipaddress) {
  if (domain.empty() || !is_digit(domain[0])) return NumericVerdict::not_numeric;
  const std::string_view bare = domain.substr(0, domain.find(':'));
  for (char c : bare)
    if (!is_digit(c) && c != '.') return NumericVerdict::warn;
  // Entries are compared as text prefixes. An empty one is skipped because it would match every
  // domain.
  for (const std::string& entry : localipaddress)
    if (!entry.empty() && bare.substr(0, entry.size()) == entry) return NumericVerdict::exempt;
  return NumericVerdict::warn;
}

namespace {

// The views point into the text given to Split, which has to outlive them. The flags tell an empty
// part from a missing one: "a?" has a query, "a" has none.
struct Reference {
  std::string_view scheme, authority, path, query, fragment;
  bool has_scheme = false, has_authority = false, has_query = false, has_fragment = false;
};

// A colon ends a scheme only before the first "/", "?" or "#", so "a/b:c" is all path. The
// fragment is cut before the query because a "?" after "#" belongs to the fragment, and both go
// before the authority so that a "/" inside them is not taken for the path's start.
Reference Split(std::string_view text) {
  Reference r;
  const size_t colon = text.find(':');
  const size_t stop = text.find_first_of("/?#");
  if (colon != std::string_view::npos && colon > 0 && (stop == std::string_view::npos || colon < stop)) {
    r.has_scheme = true;
    r.scheme = text.substr(0, colon);
    text.remove_prefix(colon + 1);
  }
  if (const size_t hash = text.find('#'); hash != std::string_view::npos) {
    r.has_fragment = true;
    r.fragment = text.substr(hash + 1);
    text = text.substr(0, hash);
  }
  if (const size_t question = text.find('?'); question != std::string_view::npos) {
    r.has_query = true;
    r.query = text.substr(question + 1);
    text = text.substr(0, question);
  }
  if (text.substr(0, 2) == "//") {
    r.has_authority = true;
    const size_t slash = text.find('/', 2);
    r.authority = text.substr(2, slash == std::string_view::npos ? std::string_view::npos : slash - 2);
    text = slash == std::string_view::npos ? std::string_view() : text.substr(slash);
  }
  r.path = text;
  return r;
}

// RFC 3986 5.2.4, in one pass over the segments.
std::string RemoveDotSegments(std::string_view input) {
  std::string out;
  while (!input.empty()) {
    if (input.substr(0, 3) == "../") {
      input.remove_prefix(3);
    } else if (input.substr(0, 2) == "./") {
      input.remove_prefix(2);
    } else if (input.substr(0, 3) == "/./") {
      // Only two of the three characters go; the second "/" begins the next segment.
      input.remove_prefix(2);
    } else if (input == "/.") {
      input = "/";
    } else if (input.substr(0, 4) == "/../" || input == "/..") {
      // For "/a/b/../c", out holds "/a/b" here and the input becomes "/c"; out shrinks to "/a" and
      // the result is "/a/c". When out has no "/" left it is simply emptied, so surplus ".."
      // segments cannot climb above the root.
      input = input.size() == 3 ? std::string_view("/") : input.substr(3);
      const size_t slash = out.rfind('/');
      out.erase(slash == std::string::npos ? 0 : slash);
    } else if (input == "." || input == "..") {
      input = {};
    } else {
      // The search begins at 1 so that a leading "/" stays with its segment; at least one
      // character is moved, so the loop always advances.
      const size_t next = input.find('/', 1);
      const size_t length = next == std::string_view::npos ? input.size() : next;
      out.append(input.substr(0, length));
      input.remove_prefix(length);
    }
  }
  return out;
}

}  // namespace

std::string ResolveReference(std::string_view base_text, std::string_view reference) {
  const Reference base = Split(base_text);
  if (!base.has_scheme) return {};
  const Reference ref = Split(reference);
  std::string scheme, authority, path, query;
  bool has_authority = false, has_query = false;
  if (ref.has_scheme) {
    scheme = ref.scheme;
    has_authority = ref.has_authority;
    authority = ref.authority;
    path = RemoveDotSegments(ref.path);
    has_query = ref.has_query;
    query = ref.query;
  } else {
    scheme = base.scheme;
    if (ref.has_authority) {
      has_authority = true;
      authority = ref.authority;
      path = RemoveDotSegments(ref.path);
      has_query = ref.has_query;
      query = ref.query;
    } else {
      has_authority = base.has_authority;
      authority = base.authority;
      if (ref.path.empty()) {
        path = base.path;
        has_query = ref.has_query || base.has_query;
        query = ref.has_query ? ref.query : base.query;
      } else {
        if (ref.path[0] == '/') {
          path = RemoveDotSegments(ref.path);
        } else {
          std::string merged;
          if (base.has_authority && base.path.empty()) {
            merged = "/" + std::string(ref.path);
          } else {
            const size_t slash = base.path.rfind('/');
            merged = std::string(slash == std::string_view::npos ? std::string_view() : base.path.substr(0, slash + 1));
            merged += ref.path;
          }
          path = RemoveDotSegments(merged);
        }
        has_query = ref.has_query;
        query = ref.query;
      }
    }
  }
  std::string out = scheme + ":";
  if (has_authority) out += "//" + authority;
  out += path;
  if (has_query) out += "?" + query;
  if (ref.has_fragment) out += "#" + std::string(ref.fragment);
  return out;
}

bool HasHiddenBytes(std::string_view address) {
  // The length is given because the literal begins with a zero byte and would otherwise count as
  // empty.
  return address.find_first_of(std::string_view("\0\1", 2)) != std::string_view::npos;
}

bool SameSite(std::string_view a, std::string_view b) {
  const std::string x = lower_copy(a), y = lower_copy(b);
  if (x == y) return true;
  const std::string& longer = x.size() > y.size() ? x : y;
  const std::string& shorter = x.size() > y.size() ? y : x;
  return !shorter.empty() && longer.size() > shorter.size() &&
         longer.compare(longer.size() - shorter.size(), shorter.size(), shorter) == 0 &&
         longer[longer.size() - shorter.size() - 1] == '.';
}

namespace {

// "xn--" labels decoded; a label that does not decode stays as written.
std::string DecodeIdn(std::string_view domain) {
  std::string out;
  size_t at = 0;
  while (at <= domain.size()) {
    size_t dot = domain.find('.', at);
    if (dot == std::string_view::npos) dot = domain.size();
    const std::string_view label = domain.substr(at, dot - at);
    bool decoded = false;
    if (label.size() > 4 && lower_copy(label.substr(0, 4)) == "xn--") {
      std::u16string ascii;
      for (char c : label.substr(4)) ascii += static_cast<char16_t>(static_cast<unsigned char>(c));
      const std::u16string text = TPunyClass().Decode(ascii);
      // An empty or unchanged result counts as not decoded, so the label is copied as written,
      // prefix included.
      if (!text.empty() && text != ascii) {
        for (size_t i = 0; i < text.size(); ++i) {
          char32_t c = text[i];
          // Joins a surrogate pair into one code point: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
          // 0x1F600. The ++i steps over the second half.
          if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size())
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
          AppendUtf8(out, c);
        }
        decoded = true;
      }
    }
    if (!decoded) out.append(label);
    if (dot == domain.size()) break;
    out += '.';
    at = dot + 1;
  }
  return out;
}

// Host of an address (user name, port and parameters removed), with log lines.
std::string DomainOf(std::string_view address, std::vector<std::string>* log) {
  UrlParts parts;
  ParseUrl(address, parts);
  std::string host = parts.Host;
  if (host.empty() && address.find("://") == std::string_view::npos) {
    // "mailto:x@h", "www.h/path": the text up to the first "/", "?" or blank.
    std::string_view rest = address.substr(0, address.find_first_of("/ "));
    if (const size_t colon = rest.find(':'); colon != std::string_view::npos && rest.find('.') > colon)
      rest.remove_prefix(colon + 1);
    host = std::string(rest);
  }
  // The user name has to go before the port: in "user:pw@h:80" the port cut would otherwise stop
  // at the first colon and leave "user".
  if (const size_t at = host.rfind('@'); at != std::string::npos) {
    host.erase(0, at + 1);
    if (log) log->push_back("7HSC user name stripped: " + host);
  }
  if (const size_t question = host.find('?'); question != std::string::npos) {
    host.erase(question);
    if (log) log->push_back("7HSC params stripped: " + host);
  }
  if (const size_t colon = host.find(':'); colon != std::string::npos) host.erase(colon);
  return host;
}

// "shop.example" counts as an address; "click here", ".com" and "Done." do not, and such texts are
// never compared with the link's domain.
bool LooksLikeAddress(std::string_view text) {
  if (text.empty() || text.find(' ') != std::string_view::npos) return false;
  if (text.find("://") != std::string_view::npos) return true;
  const size_t dot = text.find('.');
  return dot != std::string_view::npos && dot > 0 && dot + 1 < text.size();
}

// The unsigned casts keep UTF-8 bytes from 128 up from comparing as negative, where char is
// signed, and being cut as blanks.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

LinkAnalysis AnalyseLink(std::string_view address, std::string_view link_text, const LinkAnalysisOptions& options) {
  LinkAnalysis result;
  // Decoding comes first so that a second address written as "http%3A%2F%2F" is found like a plain
  // one.
  const std::string decoded = PercentDecode(address);
  std::string domain = DomainOf(decoded, &result.log);
  if (options.wantidn) domain = DecodeIdn(domain);
  result.link_domain = domain;

  // A second address after the host: in the path or the parameters.
  const size_t scheme_end = decoded.find("://");
  // The search begins behind "://" so that the scheme's own slashes do not count. Without a scheme
  // the whole text is searched; without "/" or "?" after the host there is nothing to search.
  const size_t after_host = scheme_end == std::string::npos ? 0 : decoded.find_first_of("/?", scheme_end + 3);
  if (after_host != std::string::npos) {
    const std::string_view tail = std::string_view(decoded).substr(after_host);
    size_t best = std::string_view::npos;
    size_t skip = 0;
    for (std::string_view marker : {"://", "//", "mailto:", "callto:", "file://"}) {
      // Searching from 1 keeps an address from finding itself: in "mailto:x@h" the tail is the
      // whole text and its own marker is at 0.
      size_t at = tail.find(marker, 1);
      if (at == std::string_view::npos) continue;
      // "://" counts from its scheme; "//" only on its own.
      size_t start = at;
      if (marker == "://") {
        while (start > 0 && (std::isalnum(static_cast<unsigned char>(tail[start - 1])) || tail[start - 1] == '+' ||
                             tail[start - 1] == '-' || tail[start - 1] == '.'))
          --start;
      }
      if (start < best) {
        best = start;
        skip = marker == "//" ? 2 : 0;
      }
    }
    if (best != std::string_view::npos) {
      std::string target(tail.substr(best + skip));
      if (skip) target = "http://" + target;
      std::string other = DomainOf(target, nullptr);
      if (options.wantidn) other = DecodeIdn(other);
      if (!other.empty() && !SameSite(other, domain)) {
        result.redirect = true;
        result.other_domain = other;
        result.log.push_back("3HSC: Redirect domain differs from Linkdomain");
      } else if (!other.empty()) {
        result.log.push_back("5HSC: Redirect domain same as Linkdomain");
      }
    }
  }

  const std::string_view text = Trimmed(link_text);
  // The link text is compared only when no redirection was found, so redirect and conflict are
  // never both set and other_domain belongs to the one that is.
  if (!result.redirect && LooksLikeAddress(text)) {
    std::string text_domain = DomainOf(PercentDecode(text), nullptr);
    if (options.wantidn) text_domain = DecodeIdn(text_domain);
    result.log.push_back("5HSC: LinkDomain: " + domain);
    result.log.push_back("5HSC: TextDomain: " + text_domain);
    if (!text_domain.empty() && !SameSite(text_domain, domain)) {
      result.conflict = true;
      result.other_domain = text_domain;
    }
  }

  // The extension of the path's last segment, with its ".".
  UrlParts parts;
  ParseUrl(decoded, parts);
  std::string_view path = parts.Path.empty() ? std::string_view(decoded) : std::string_view(parts.Path);
  path = path.substr(0, path.find_first_of("?#"));
  const size_t slash = path.find_last_of("/\\");
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const size_t dot = name.rfind('.');
  if (dot != std::string_view::npos && dot + 1 < name.size()) {
    std::string extension(name.substr(dot));
    // Only the extension is raised to upper case, so warnextensions has to be written in upper
    // case.
    for (char& c : extension) c = ascii_upper(c);
    const std::string_view list = options.warnextensions;
    for (size_t at = list.find(extension); at != std::string_view::npos; at = list.find(extension, at + 1)) {
      const size_t end = at + extension.size();
      // A hit counts only where the list entry ends too: in ".EXE.PIF.SCR", ".PI" is followed by
      // "F" and the search goes on, while ".PIF" ends at 8 before a "." and counts.
      if (end == list.size() || list[end] == '.') {
        result.extension = true;
        break;
      }
    }
  }
  return result;
}

std::string WarningText(LinkWarning kind, const LanguageTexts& texts, std::string_view address,
                        std::string_view link_domain, std::string_view other_domain) {
  // "{key}" a language text, {A} the address, {L} the link domain, {O} the
  // other domain, "/" a line end.
  static constexpr std::string_view kTemplates[] = {
      "{uaamsg1}  //{uaamsg2}  /{A}  //{msgsafe}  //{msgok}  /{msgcancel}  ",
      "{rdamsg1}//{rdamsg2} {L}  /{rdamsg3} {O}  //{rdamsg4}  /{rdamsg5} {A}  /{msgok}  /{msgcancel}  ",
      "{mlamsg1}//{mlamsg2} {O}  /{mlamsg3} {L}  //{mlamsg4}  /{mlamsg5} {A}  /{msgok}  /{msgcancel}  ",
      "{ifamsg1}  //{ifamsg2}  /{L}  //{ifamsg3}  //{msgsafe}  //{msgok}  /{msgcancel}  ",
      "{iaamsg1}  //{iaamsg2}  /{A}  //{iaamsg3}  /{iaamsg4}  //{msgsafe}  //{msgok}  /{msgcancel}  ",
      "{mlamsg6}//{mlamsg7} {O}  /{mlamsg8} {A}  //{mlamsg9}  /{mlamsg10} {A}  //{msgok}  /{msgcancel}  ",
  };
  // The enum's value is the index, so the templates have to stay in the order of LinkWarning.
  const std::string_view pattern = kTemplates[static_cast<int>(kind)];
  std::string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    // Only the template's own "/" makes a line end; inserted texts are not scanned, so an address
    // keeps its slashes.
    if (pattern[i] == '/') {
      out += "\r\n";
    } else if (pattern[i] == '{') {
      const size_t close = pattern.find('}', i);
      const std::string_view key = pattern.substr(i + 1, close - i - 1);
      if (key == "A") out.append(address);
      else if (key == "L") out.append(link_domain);
      else if (key == "O") out.append(other_domain);
      else out += texts.Get(key);
      i = close;
    } else {
      out += pattern[i];
    }
  }
  return out;
}
