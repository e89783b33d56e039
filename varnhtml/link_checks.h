// The text rules of the link safety checks: which domain the block list
// is asked about, numeric addresses, relative links, what a clicked
// address hides, and the warning texts. No state and no network.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class LanguageTexts;

// The block-list name of a link domain: the labels after the first when
// there are 3 or more (the 32nd holds the rest), else label 1 "." label 2.
std::string BlockListDomain(std::string_view link_domain);

enum class NumericVerdict { not_numeric, exempt, warn };
// A domain beginning with a digit warns unless, without its port, it is
// made of digits and dots only and begins with a localipaddress entry.
NumericVerdict CheckNumericDomain(std::string_view domain, const std::vector<std::string>& localipaddress);

// A link resolved against the document's base as RFC 3986 (5.2) does;
// empty when the base has no scheme.
std::string ResolveReference(std::string_view base, std::string_view reference);

// A byte 0 or 1 in the address (kept by length-counted decoding).
bool HasHiddenBytes(std::string_view address);

// What a clicked address and its link text give away.
struct LinkAnalysis {
  std::string link_domain;   // user name, port and parameters removed; "xn--" labels decoded to UTF-8
  std::string other_domain;  // of a redirection target or of an address shown as link text
  bool redirect = false;
  bool conflict = false;
  bool extension = false;
  std::vector<std::string> log;  // log lines in order
};
struct LinkAnalysisOptions {
  bool wantidn = true;
  std::string_view warnextensions = ".EXE.PIF.SCR";
};
LinkAnalysis AnalyseLink(std::string_view address, std::string_view link_text, const LinkAnalysisOptions& options);

// The domains of two addresses name the same site when one equals the
// other or ends with "." + the other (case ignored).
bool SameSite(std::string_view a, std::string_view b);

enum class LinkWarning { block_listed, redirection, link_text, hidden_address, numeric_address, extension };
// The text of a warning box; lines end with CR LF.
std::string WarningText(LinkWarning kind, const LanguageTexts& texts, std::string_view address,
                        std::string_view link_domain, std::string_view other_domain);
