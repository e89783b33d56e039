// Reading an HTTP/1.x response head and a chunked body. Sizes the server
// states are never used to allocate: bodies are passed on as they arrive.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace httpcli {

struct ResponseHead {
  int status = 0;
  std::string reason;
  std::vector<std::pair<std::string, std::string>> fields;  // names as written
  // The first field of that name (case ignored), or empty.
  std::string Field(std::string_view name) const;
  bool HasField(std::string_view name) const;
};

// The head ends at the first empty line; false when it is not a response head.
bool ParseResponseHead(std::string_view head, ResponseHead& out);

// Decodes "chunked" transfer coding incrementally.
class ChunkedDecoder {
 public:
  // Consumes input, appending body bytes to out; false on malformed input.
  bool Feed(std::string_view input, std::string& out);
  bool Done() const { return state_ == State::done; }

 private:
  enum class State { size, size_extension, size_lf, data, data_cr, data_lf, trailer, trailer_lf, done };
  State state_ = State::size;
  uint64_t remaining_ = 0;
  int size_digits_ = 0;
  bool trailer_line_empty_ = true;
};

// A Location header against the request it answers.
std::string ResolveLocation(std::string_view base_url, std::string_view location);

std::string Base64(std::string_view bytes);

}  // namespace httpcli
