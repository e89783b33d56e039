// Host names as domains: which texts are one, and how many labels the
// public suffix of one has. Link checks see host names from the messages
// they guard, so anything odd is "not a domain" rather than a guess.
#pragma once

#include <string>

namespace UrlLists {

// name as a domain, or empty when it is none. One leading and one trailing
// dot go; the ideographic and full-width full stops count as dots and
// full-width ASCII as ASCII, as a browser reads them. A domain has labels
// of 1 to 63 characters and at most 253 in all; its characters are ASCII
// letters, digits, "-" and "_", or non-ASCII letters (no controls, spaces,
// invisible or direction marks, private-use characters, non-characters
// or broken surrogate pairs); a label "xn--..." must be valid Punycode.
std::u16string DomainName(const std::u16string& name);

// The labels of the public suffix of domain (a DomainName result, not
// empty) by the registry section of the Public Suffix List: an exception
// rule gives its own labels but the first, else the longest matching rule
// (a wildcard matching any one label) its labels, else 1.
int PublicSuffixLabels(const std::u16string& domain);

}  // namespace UrlLists
