#include "platform/nsldap/ber.h"

#include <cstring>

namespace nsldap::ber {

HeaderStatus read_header(const uint8_t* data, size_t available, Header* out) {
  if (available < 2) {
    return available == 1 && (data[0] & 0x1F) == 0x1F ? HeaderStatus::malformed : HeaderStatus::incomplete;
  }
  if ((data[0] & 0x1F) == 0x1F) {
    return HeaderStatus::malformed;  // high tag numbers: LDAP has none
  }
  size_t length = 0;
  size_t header_size = 2;
  uint8_t first = data[1];
  if (first < 0x80) {
    length = first;
  } else {
    size_t count = first & 0x7F;
    if (count == 0 || count > 4) {
      return HeaderStatus::malformed;  // indefinite form, or more than 4 length bytes
    }
    if (available < 2 + count) {
      return HeaderStatus::incomplete;
    }
    for (size_t i = 0; i < count; ++i) {
      length = (length << 8) | data[2 + i];
    }
    header_size += count;
  }
  if (length > kMaxMessageSize) {
    return HeaderStatus::malformed;
  }
  out->tag = data[0];
  out->header_size = header_size;
  out->content_size = length;
  return HeaderStatus::complete;
}

void Writer::begin(uint8_t tag) {
  out_.push_back(tag);
  open_.push_back(out_.size());
  out_.push_back(0);
}

void Writer::end() {
  size_t at = open_.back();
  open_.pop_back();
  size_t length = out_.size() - at - 1;
  if (length < 0x80) {
    out_[at] = static_cast<uint8_t>(length);
    return;
  }
  // Long form: widen the placeholder. Only requests we build pass here,
  // and they are small, so the move is cheap.
  uint8_t bytes[4];
  size_t count = 0;
  for (size_t v = length; v != 0; v >>= 8) {
    bytes[count++] = static_cast<uint8_t>(v);
  }
  out_[at] = static_cast<uint8_t>(0x80 | count);
  out_.insert(out_.begin() + static_cast<std::ptrdiff_t>(at) + 1, count, 0);
  for (size_t i = 0; i < count; ++i) {
    out_[at + 1 + i] = bytes[count - 1 - i];
  }
}

void Writer::add_length(size_t length) {
  if (length < 0x80) {
    out_.push_back(static_cast<uint8_t>(length));
    return;
  }
  size_t count = 0;
  for (size_t v = length; v != 0; v >>= 8) {
    ++count;
  }
  out_.push_back(static_cast<uint8_t>(0x80 | count));
  for (size_t i = count; i-- > 0;) {
    out_.push_back(static_cast<uint8_t>(length >> (8 * i)));
  }
}

void Writer::add_integer(int64_t value, uint8_t tag) {
  // Shortest two's complement form.
  size_t count = 1;
  while (count < 8) {
    int64_t high = value >> (8 * count - 1);
    if (high == 0 || high == -1) {
      break;
    }
    ++count;
  }
  out_.push_back(tag);
  add_length(count);
  for (size_t i = count; i-- > 0;) {
    out_.push_back(static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i)));
  }
}

void Writer::add_octets(std::string_view value, uint8_t tag) {
  out_.push_back(tag);
  add_length(value.size());
  out_.insert(out_.end(), value.begin(), value.end());
}

void Writer::add_boolean(bool value, uint8_t tag) {
  out_.push_back(tag);
  out_.push_back(1);
  out_.push_back(value ? 0xFF : 0x00);
}

bool Reader::next(uint8_t* tag, Reader* content) {
  if (at_end() || depth_ >= kMaxDepth) {
    return false;
  }
  Header h;
  if (read_header(data_ + pos_, size_ - pos_, &h) != HeaderStatus::complete) {
    return false;
  }
  if (h.content_size > size_ - pos_ - h.header_size) {
    return false;  // runs past its enclosing element
  }
  *tag = h.tag;
  *content = Reader(data_ + pos_ + h.header_size, h.content_size, depth_ + 1);
  pos_ += h.header_size + h.content_size;
  return true;
}

bool Reader::enter(uint8_t tag, Reader* content) {
  if (peek_tag() != tag) {
    return false;
  }
  uint8_t got;
  return next(&got, content);
}

bool Reader::skip() {
  uint8_t tag;
  Reader content;
  return next(&tag, &content);
}

bool Reader::read_integer(int32_t* out, uint8_t tag) {
  size_t saved = pos_;
  Reader content;
  if (!enter(tag, &content)) {
    return false;
  }
  if (content.size_ == 0 || content.size_ > 4) {
    pos_ = saved;
    return false;
  }
  uint32_t value = (content.data_[0] & 0x80) ? 0xFFFFFFFFu : 0;
  for (size_t i = 0; i < content.size_; ++i) {
    value = (value << 8) | content.data_[i];
  }
  *out = static_cast<int32_t>(value);
  return true;
}

bool Reader::read_octets(std::string_view* out, uint8_t tag) {
  Reader content;
  if (!enter(tag, &content)) {
    return false;
  }
  *out = std::string_view(reinterpret_cast<const char*>(content.data_), content.size_);
  return true;
}

bool Reader::read_octets(std::string* out, uint8_t tag) {
  std::string_view view;
  if (!read_octets(&view, tag)) {
    return false;
  }
  out->assign(view);
  return true;
}

}  // namespace nsldap::ber
