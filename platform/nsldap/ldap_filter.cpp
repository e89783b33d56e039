#include "platform/nsldap/ldap_filter.h"

#include <string>
#include <vector>

namespace nsldap {
namespace {

constexpr uint8_t kAnd = 0xA0;
constexpr uint8_t kOr = 0xA1;
constexpr uint8_t kNot = 0xA2;
constexpr uint8_t kEquality = 0xA3;
constexpr uint8_t kSubstrings = 0xA4;
constexpr uint8_t kGreaterOrEqual = 0xA5;
constexpr uint8_t kLessOrEqual = 0xA6;
constexpr uint8_t kPresent = 0x87;
constexpr uint8_t kApprox = 0xA8;
constexpr uint8_t kInitial = 0x80;
constexpr uint8_t kAny = 0x81;
constexpr uint8_t kFinal = 0x82;

// Deep enough for any filter a person writes, shallow enough for the stack.
constexpr int kMaxFilterDepth = 24;

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool is_attribute_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ';';
}

class Parser {
 public:
  Parser(std::string_view text, ber::Writer& out) : s_(text), out_(out) {}

  bool parse() { return filter(0) && pos_ == s_.size(); }

 private:
  bool eat(char c) {
    if (pos_ < s_.size() && s_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  bool filter(int depth) {
    if (depth > kMaxFilterDepth || !eat('(')) {
      return false;
    }
    if (pos_ >= s_.size()) {
      return false;
    }
    char c = s_[pos_];
    bool ok;
    if (c == '&' || c == '|') {
      ++pos_;
      out_.begin(c == '&' ? kAnd : kOr);
      int count = 0;
      ok = true;
      while (ok && pos_ < s_.size() && s_[pos_] == '(') {
        ok = filter(depth + 1);
        ++count;
      }
      ok = ok && count > 0;
      out_.end();
    } else if (c == '!') {
      ++pos_;
      out_.begin(kNot);
      ok = filter(depth + 1);
      out_.end();
    } else {
      ok = item();
    }
    return ok && eat(')');
  }

  // One value up to the closing parenthesis, unescaped, split at the
  // unescaped asterisks.
  bool value(std::vector<std::string>* parts) {
    parts->assign(1, std::string());
    while (pos_ < s_.size() && s_[pos_] != ')') {
      char c = s_[pos_];
      if (c == '(' || c == '\0') {
        return false;
      }
      if (c == '*') {
        parts->emplace_back();
        ++pos_;
      } else if (c == '\\') {
        if (s_.size() - pos_ < 3) {
          return false;
        }
        int high = hex_digit(s_[pos_ + 1]);
        int low = hex_digit(s_[pos_ + 2]);
        if (high < 0 || low < 0) {
          return false;
        }
        parts->back().push_back(static_cast<char>(high * 16 + low));
        pos_ += 3;
      } else {
        parts->back().push_back(c);
        ++pos_;
      }
    }
    return pos_ < s_.size();
  }

  bool item() {
    size_t start = pos_;
    while (pos_ < s_.size() && is_attribute_char(s_[pos_])) {
      ++pos_;
    }
    std::string_view attribute = s_.substr(start, pos_ - start);
    if (attribute.empty() || pos_ >= s_.size()) {
      return false;
    }
    uint8_t tag;
    switch (s_[pos_]) {
      case '=':
        tag = kEquality;
        pos_ += 1;
        break;
      case '~': tag = kApprox; break;
      case '>': tag = kGreaterOrEqual; break;
      case '<': tag = kLessOrEqual; break;
      default: return false;  // ':' (extensible) and anything else
    }
    if (tag != kEquality) {
      if (!eat(s_[pos_]) || !eat('=')) {
        return false;
      }
    }
    std::vector<std::string> parts;
    if (!value(&parts)) {
      return false;
    }
    if (parts.size() == 1) {
      out_.begin(tag);
      out_.add_octets(attribute);
      out_.add_octets(parts[0]);
      out_.end();
      return true;
    }
    if (tag != kEquality) {
      return false;  // a wildcard only goes with '='
    }
    if (parts.size() == 2 && parts[0].empty() && parts[1].empty()) {
      out_.add_octets(attribute, kPresent);
      return true;
    }
    bool any_part = false;
    for (const std::string& part : parts) {
      any_part = any_part || !part.empty();
    }
    if (!any_part) {
      return false;  // "**" and the like say nothing
    }
    out_.begin(kSubstrings);
    out_.add_octets(attribute);
    out_.begin(ber::kSequence);
    for (size_t i = 0; i < parts.size(); ++i) {
      if (parts[i].empty()) {
        continue;
      }
      uint8_t kind = i == 0 ? kInitial : i + 1 == parts.size() ? kFinal : kAny;
      out_.add_octets(parts[i], kind);
    }
    out_.end();
    out_.end();
    return true;
  }

  std::string_view s_;
  size_t pos_ = 0;
  ber::Writer& out_;
};

}  // namespace

bool encode_filter(std::string_view text, ber::Writer& out) { return Parser(text, out).parse(); }

}  // namespace nsldap
