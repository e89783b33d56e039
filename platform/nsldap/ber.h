// BER as LDAP uses it: definite lengths, single-byte tags, and bounds on
// every length so that a peer cannot make us read or allocate past them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nsldap::ber {

constexpr uint8_t kBoolean = 0x01;
constexpr uint8_t kInteger = 0x02;
constexpr uint8_t kOctetString = 0x04;
constexpr uint8_t kEnumerated = 0x0A;
constexpr uint8_t kSequence = 0x30;
constexpr uint8_t kSet = 0x31;

constexpr size_t kMaxMessageSize = 16u << 20;  // no LDAP message we take is larger
constexpr int kMaxDepth = 32;                  // nesting of constructed elements

enum class HeaderStatus { complete, incomplete, malformed };

struct Header {
  uint8_t tag = 0;
  size_t header_size = 0;  // tag and length bytes
  size_t content_size = 0;
};

// Reads the tag and length at data[0..available). Lengths in the long form
// take at most 4 bytes; the indefinite form and multi-byte tags are refused,
// and so is any content larger than kMaxMessageSize.
HeaderStatus read_header(const uint8_t* data, size_t available, Header* out);

class Writer {
 public:
  void begin(uint8_t tag);  // a constructed element; end() closes it
  void end();
  void add_integer(int64_t value, uint8_t tag = kInteger);
  void add_octets(std::string_view value, uint8_t tag = kOctetString);
  void add_boolean(bool value, uint8_t tag = kBoolean);
  bool balanced() const { return open_.empty(); }
  const std::vector<uint8_t>& bytes() const { return out_; }
  std::vector<uint8_t> take() { return std::move(out_); }

 private:
  void add_length(size_t length);
  std::vector<uint8_t> out_;
  std::vector<size_t> open_;  // offsets of the one-byte length placeholders
};

// A view of a run of elements; each call takes the next one. Every call
// returns false on malformed input and then leaves the reader unchanged.
class Reader {
 public:
  Reader() = default;
  Reader(const uint8_t* data, size_t size, int depth = 0) : data_(data), size_(size), depth_(depth) {}

  bool at_end() const { return pos_ >= size_; }
  // The next element's tag, 0 at the end.
  uint8_t peek_tag() const { return at_end() ? 0 : data_[pos_]; }

  // Any element: its tag and a reader over its content.
  bool next(uint8_t* tag, Reader* content);
  // An element whose tag must be `tag`.
  bool enter(uint8_t tag, Reader* content);
  bool skip();
  bool read_integer(int32_t* out, uint8_t tag = kInteger);
  bool read_octets(std::string* out, uint8_t tag = kOctetString);
  bool read_octets(std::string_view* out, uint8_t tag = kOctetString);

 private:
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
  size_t pos_ = 0;
  int depth_ = 0;
};

}  // namespace nsldap::ber
