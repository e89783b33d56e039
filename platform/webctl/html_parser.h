// The stand-in's HTML parser: a tokenizer after the HTML5 rules (character
// references, raw text and RCDATA elements, comments, DOCTYPE) and a
// tolerant tree builder (implied HTML, HEAD, BODY, TBODY and TR; elements
// that close paragraphs, list items and cells; foster parenting out of
// tables; framesets). Unmatched end tags are ignored. Start tags that
// would nest deeper than kMaxDepth are dropped with their end tags, so
// any input gives a bounded tree in time linear in its size times the
// depth bound.
#pragma once

#include <string_view>
#include <vector>

#include "platform/webctl/dom.h"

namespace webctl::standin {

class DomDocument;

// Builds the whole tree of doc (which has no children yet) and sets its
// compatibility mode from the DOCTYPE.
void ParseDocument(DomDocument& doc, std::u16string_view html);

// The nodes of markup inserted into an element of tag context (innerHTML,
// insertAdjacentHTML), at most maxDepth levels deep; they belong to doc
// and have no parent yet.
std::vector<DomPtr> ParseFragment(DomDocument& doc, std::u16string_view context, std::u16string_view html,
                                  int maxDepth);

}  // namespace webctl::standin
