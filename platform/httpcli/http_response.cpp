/*
 * Turns raw HTTP response bytes into a parsed head and a decoded body, and adds helpers for
 * redirect targets and base64. ParseResponseHead fills a ResponseHead, whose lookups then search
 * the fields in order. ChunkedDecoder is a state machine that goes byte by byte, except for chunk
 * data, which it copies in runs. Its state lives in members, so a body can be cut at any point
 * between calls to Feed.
 */
#include "platform/httpcli/http_response.h"

#include <algorithm>
#include <cctype>

#include "base/ascii_case.h"

namespace httpcli {
namespace {

bool same_name(std::string_view a, std::string_view b) { return lower_copy(a) == lower_copy(b); }

// Returns a view into s, so it must not outlive the text behind it. A trailing CR goes too, which
// lets callers split at LF alone and accept both CRLF and bare LF line ends.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// An absent field and a field with an empty value both give an empty string; HasField tells them
// apart.
std::string ResponseHead::Field(std::string_view name) const {
  for (const auto& f : fields)
    if (same_name(f.first, name)) return f.second;
  return {};
}

bool ResponseHead::HasField(std::string_view name) const {
  for (const auto& f : fields)
    if (same_name(f.first, name)) return true;
  return false;
}

bool ParseResponseHead(std::string_view head, ResponseHead& out) {
  // Fields left from an earlier call are dropped first. The status is stored only after the whole
  // status line has passed, so a false return leaves out at its defaults.
  out = ResponseHead{};
  size_t line_end = head.find('\n');
  std::string_view status_line = trim(head.substr(0, line_end));
  if (status_line.substr(0, 5) != "HTTP/") return false;
  const size_t space = status_line.find(' ');
  if (space == std::string_view::npos) return false;
  std::string_view rest = status_line.substr(space + 1);
  if (rest.size() < 3) return false;
  int status = 0;
  for (int i = 0; i < 3; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(rest[i]))) return false;
    status = status * 10 + (rest[i] - '0');
  }
  // The code must be exactly three digits: 2000 fails here because a fourth digit stands where
  // only a space or the end may be.
  if (rest.size() > 3 && rest[3] != ' ') return false;
  out.status = status;
  out.reason = std::string(trim(rest.substr(3)));
  while (line_end != std::string_view::npos) {
    const size_t start = line_end + 1;
    line_end = head.find('\n', start);
    const std::string_view line =
        trim(head.substr(start, line_end == std::string_view::npos ? std::string_view::npos : line_end - start));
    if (line.empty()) break;
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    out.fields.emplace_back(std::string(trim(line.substr(0, colon))), std::string(trim(line.substr(colon + 1))));
  }
  return true;
}

// Bytes decoded before a malformed one stay in out. Once the state is done, further input is left
// unread and the result is still true.
bool ChunkedDecoder::Feed(std::string_view input, std::string& out) {
  size_t i = 0;
  while (i < input.size() && state_ != State::done) {
    const char c = input[i];
    switch (state_) {
      case State::size: {
        const int v = hex_value(c);
        if (v >= 0) {
          // 15 hexadecimal digits are far more than any body this client keeps.
          if (++size_digits_ > 15) return false;
          // With at most 15 digits the value stays below 2^60, so 64 bits cannot overflow. 1A
          // gives 1 * 16 + 10 = 26.
          remaining_ = remaining_ * 16 + static_cast<unsigned>(v);
          ++i;
        } else if (size_digits_ == 0) {
          // Without this an empty line would count as size 0 and end the body.
          return false;
        } else if (c == ';' || c == ' ' || c == '\t') {
          state_ = State::size_extension;
          ++i;
        } else if (c == '\r') {
          state_ = State::size_lf;
          ++i;
        } else if (c == '\n') {
          state_ = remaining_ ? State::data : State::trailer;
          ++i;
        } else {
          return false;
        }
        break;
      }
      case State::size_extension:
        if (c == '\r') state_ = State::size_lf;
        else if (c == '\n') state_ = remaining_ ? State::data : State::trailer;
        ++i;
        break;
      case State::size_lf:
        if (c != '\n') return false;
        state_ = remaining_ ? State::data : State::trailer;
        ++i;
        break;
      case State::data: {
        // The chunk may run past this piece, or the piece past the chunk, so the smaller is taken,
        // compared in 64 bits before narrowing to size_t.
        const size_t take = static_cast<size_t>(std::min<uint64_t>(remaining_, input.size() - i));
        out.append(input.substr(i, take));
        i += take;
        remaining_ -= take;
        if (remaining_ == 0) state_ = State::data_cr;
        break;
      }
      case State::data_cr:
        if (c == '\r') {
          state_ = State::data_lf;
        } else if (c == '\n') {
          state_ = State::size;
          // remaining_ is already 0, counted down by the data state, so only the digit count needs
          // a reset.
          size_digits_ = 0;
        } else {
          return false;
        }
        ++i;
        break;
      case State::data_lf:
        if (c != '\n') return false;
        state_ = State::size;
        size_digits_ = 0;
        ++i;
        break;
      case State::trailer:
        if (c == '\r') {
          state_ = State::trailer_lf;
        } else if (c == '\n') {
          // An empty line ends the body. trailer_line_empty_ starts true, so a line end straight
          // after the last chunk's size line finishes at once.
          if (trailer_line_empty_) state_ = State::done;
          trailer_line_empty_ = true;
        } else {
          trailer_line_empty_ = false;
        }
        ++i;
        break;
      case State::trailer_lf:
        if (c != '\n') return false;
        state_ = trailer_line_empty_ ? State::done : State::trailer;
        trailer_line_empty_ = true;
        ++i;
        break;
      case State::done: break;
    }
  }
  return true;
}

std::string ResolveLocation(std::string_view base_url, std::string_view location) {
  if (location.find("://") != std::string_view::npos) return std::string(location);
  const size_t scheme_end = base_url.find("://");
  if (scheme_end == std::string_view::npos) return std::string(location);
  const size_t path_start = base_url.find('/', scheme_end + 3);
  const std::string_view origin = base_url.substr(0, path_start);
  if (location.substr(0, 2) == "//") return std::string(base_url.substr(0, scheme_end + 1)) + std::string(location);
  if (!location.empty() && location.front() == '/') return std::string(origin) + std::string(location);
  std::string_view path = path_start == std::string_view::npos ? std::string_view("/") : base_url.substr(path_start);
  path = path.substr(0, path.find('?'));
  // Replaces what follows the last slash: path /a/b.gif with location c.gif gives /a/c.gif. The
  // query was cut first because a slash inside it would be found instead.
  return std::string(origin) + std::string(path.substr(0, path.rfind('/') + 1)) + std::string(location);
}

std::string Base64(std::string_view bytes) {
  static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const uint32_t v = (static_cast<uint8_t>(bytes[i]) << 16) | (static_cast<uint8_t>(bytes[i + 1]) << 8) |
                       static_cast<uint8_t>(bytes[i + 2]);
    out += alphabet[v >> 18];
    out += alphabet[(v >> 12) & 63];
    out += alphabet[(v >> 6) & 63];
    out += alphabet[v & 63];
  }
  if (i + 1 == bytes.size()) {
    const uint32_t v = static_cast<uint8_t>(bytes[i]) << 16;
    out += alphabet[v >> 18];
    out += alphabet[(v >> 12) & 63];
    out += "==";
  } else if (i + 2 == bytes.size()) {
    // Two bytes fill 16 of the 18 bits and the rest are zero: fo is 0x666F00, whose six-bit groups
    // 25, 38 and 60 give Zm8, and one = pads it to four characters.
    const uint32_t v = (static_cast<uint8_t>(bytes[i]) << 16) | (static_cast<uint8_t>(bytes[i + 1]) << 8);
    out += alphabet[v >> 18];
    out += alphabet[(v >> 12) & 63];
    out += alphabet[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

}  // namespace httpcli
