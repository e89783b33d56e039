// Mail-like HTML the project makes for its tests and benchmarks, the same
// every run: newsletters of nested layout tables, replies quoted several
// levels deep, signatures, and the broken markup mail programs send.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace htmlengine::testing {

enum class TMailKind { Newsletter, QuotedReply, Signature, Broken };

// A document of about the given size (at least one whole part of it).
std::string MailDocument(TMailKind kind, std::size_t bytes, unsigned seed = 1);

// A corpus of every kind, document sizes from 5 KB to 200 KB.
std::vector<std::string> MailCorpus();

}  // namespace htmlengine::testing
