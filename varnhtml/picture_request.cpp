/*
 * Decides by text alone how a picture request is handled. A source name is first resolved to an
 * address, then PictureAnswerStart says whether the host is to be asked, and FinalAnswer combines
 * its reply with the form's flag and the stop signal. After a download, PictureFileKind and
 * JudgeFetchedPicture decide whether the file is kept. The functions hold no state; the one thing
 * changed outside a result is the remote_fetch flag passed to FinalAnswer.
 */
#include "varnhtml/picture_request.h"

#include "base/ascii_case.h"

namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = ascii_lower(c);
  return out;
}

bool starts_with(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The unsigned comparison strips blanks and control bytes but keeps bytes from 0x80 up, which a
// signed char would turn negative.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

// The first rule that matches wins, so the order of the tests is part of the behaviour.
PictureSource ResolvePictureSource(std::string_view src, const PictureBase& base, bool fixgoogle) {
  PictureSource out;
  const std::string name = lower(src);
  // Only these two fixed names lead to the base directory, so a message cannot pick another file
  // there.
  if (src.find(':') == std::string_view::npos && (name == "varngrfn.png" || name == "default.bmp")) {
    out.kind = PictureSource::base_file;
    out.url = name;
    return out;
  }
  if (starts_with(name, "data:")) {
    out.kind = PictureSource::inline_data;
    // The original spelling is kept, since Base64 distinguishes upper and lower case; the
    // lower-cased name served only to recognise the prefix.
    out.url = std::string(src);
    return out;
  }
  if (starts_with(src, "../../")) {
    out.kind = PictureSource::refused;
    out.log = "4GR multilevel directory traversal unsupported";
    return out;
  }
  const bool has_base = !base.scheme.empty() && !base.host.empty();
  const size_t dot = src.find('.');
  // A bare file name in a message without a base names one of its parts.
  if (!has_base && src.find('/') == std::string_view::npos && dot != std::string_view::npos && dot > 0) {
    out.url = "cid:" + std::string(src);
    return out;
  }
  // Stands before the base rules, so "//h/a.png" becomes https even when the base is http. With
  // the setting off, the base's scheme is used further down.
  if (fixgoogle && starts_with(src, "//") && src.find(':') == std::string_view::npos) {
    out.url = "https:" + std::string(src);
    out.log = "7FixGoogle: " + out.url;
    return out;
  }
  if (!has_base) {
    out.url = std::string(trimmed(src));
    return out;
  }
  const std::string root = base.scheme + "://" + base.host;
  const size_t colon = src.find(':');
  const size_t slash = src.find('/');
  if (colon != std::string_view::npos && (slash == std::string_view::npos || colon < slash)) {
    out.url = std::string(src);
    return out;
  }
  if (starts_with(src, "//"))
    out.url = base.scheme + ":" + std::string(src);
  else if (starts_with(src, "/"))
    out.url = root + std::string(src);
  else if (starts_with(src, "./"))
    out.url = root + "/" + std::string(src.substr(2));
  else if (starts_with(src, "../"))
    out.url = root + "/" + std::string(src.substr(3));
  else
    out.url = root + "/" + std::string(src);
  out.log = "5BB Base tag applied: " + out.url;
  return out;
}

AnswerResult PictureAnswerStart(const AnswerInput& input) {
  AnswerResult result;
  // The untouched result means refusal: answer 4 without asking the host.
  if (input.scheme.empty() || input.url.size() >= kMaxAddressLength) return result;
  const size_t data = input.url.find("data:");
  if (data != std::string_view::npos && data >= 1 && data <= 64) return result;
  const bool parameters = input.path.find('?') != std::string_view::npos;
  // An address with parameters is not shown to the host unless wanturlrequest is on; answer 0 with
  // ask_host false marks it as held back.
  result.ask_host = !parameters || input.wanturlrequest;
  result.answer = 0;
  return result;
}

// Later rules override earlier ones: a "?" in the path outweighs the cid rule, and stop outweighs
// everything before it.
uint32_t FinalAnswer(const AnswerInput& input, bool asked, uint32_t host_answer, bool& remote_fetch) {
  const AnswerResult start = PictureAnswerStart(input);
  if (!start.ask_host && start.answer == 4) return 4;
  uint32_t answer = 0;
  if (asked) {
    // A refusal is final; an answer the interface does not know is one.
    if (host_answer != 0 && host_answer != 1 && host_answer != 2) return 4;
    answer = host_answer;
  }
  if (answer == 2) remote_fetch = true;
  // The flag outlives this request, so once the host has answered 2, a later 0 or 1 for the same
  // form also becomes 2.
  if (answer < 2 && remote_fetch) answer = 2;
  if (lower(input.scheme) == "cid") answer = 1;
  if (input.path.find('?') != std::string_view::npos) answer = remote_fetch ? 2 : 0;
  if (input.stop) answer = 4;
  return answer;
}

FileKind PictureFileKind(std::string_view head) {
  // Past the end this yields -1, which equals no byte, so short heads need no length checks.
  auto at = [&](size_t i) { return i < head.size() ? static_cast<unsigned char>(head[i]) : -1; };
  if (head.empty()) return KIND_UNKNOWN;
  if (at(0) == '<') return KIND_HTML;
  if (at(0) == 0xFF && at(1) == 0xD8) return KIND_JPEG;
  if (at(0) == 'G' && at(1) == 'I') return KIND_GIF;
  if (at(1) == 'P' && at(2) == 'N') return KIND_PNG;
  if (at(0) == 'B' && at(1) == 'M') return KIND_BMP;
  if (at(2) == 0 && at(3) == '*') return KIND_TIFF;
  if (at(0) == 0x1F && at(1) == 0x8B) return KIND_GZIP;
  return KIND_UNKNOWN;
}

FetchVerdict JudgeFetchedPicture(int status, std::string_view content_type, FileKind kind, uint64_t size) {
  FetchVerdict verdict;
  const bool picture = kind == KIND_JPEG || kind == KIND_GIF || kind == KIND_PNG || kind == KIND_BMP || kind == KIND_GZIP;
  if (!(status == 0 || (status >= 200 && status <= 299)) || size == 0 || !picture) {
    verdict.log = "3CG Unsupported graphic type: " + std::to_string(status);
    return verdict;
  }
  const std::string type = lower(content_type);
  if (starts_with(type, "image/")) {
    // "image/jpeg" gives "jpe", which is in the list; "image/svg+xml" gives "svg", which is not.
    // An empty subtype needs its own test because find would report it at 0.
    const std::string t = type.substr(6, 3);
    verdict.accepted = !t.empty() && std::string_view("gifjpgjpebmppngpjp").find(t) != std::string_view::npos;
    if (!verdict.accepted) verdict.log = "3CG Unknown graphic type";
    return verdict;
  }
  // A type outside "image/" does not count against the file, as its first bytes have already been
  // recognised.
  verdict.accepted = true;
  return verdict;
}

std::optional<std::string> DecodeBase64(std::string_view text) {
  std::string out;
  uint32_t bits = 0;
  int count = 0;
  for (char c : text) {
    int value;
    if (c >= 'A' && c <= 'Z')
      value = c - 'A';
    else if (c >= 'a' && c <= 'z')
      value = c - 'a' + 26;
    else if (c >= '0' && c <= '9')
      value = c - '0' + 52;
    else if (c == '+')
      value = 62;
    else if (c == '/')
      value = 63;
    else if (c == '\r' || c == '\n')
      continue;
    else if (c == '=') {
      // Leftover padding bits are dropped, so another group may follow the "=".
      bits = 0;
      count = 0;
      continue;
    } else
      return std::nullopt;
    bits = (bits << 6) | static_cast<uint32_t>(value);
    count += 6;
    // At most 12 bits are pending here. For "TW" the values 19 and 22 make 1238; shifted right by
    // 4 that is 77, "M", and 4 bits wait for the next character.
    if (count >= 8) {
      count -= 8;
      out += static_cast<char>((bits >> count) & 0xFF);
    }
  }
  return out;
}

std::optional<InlineData> DecodeInlineData(std::string_view url) {
  if (url.size() < 5) return std::nullopt;
  // The caller must already have recognised "data:"; these five characters are removed unchecked.
  url.remove_prefix(5);
  const size_t comma = url.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  InlineData data;
  data.header = std::string(url.substr(0, comma));
  const std::string_view payload = url.substr(comma + 1);
  const size_t semicolon = data.header.find(';');
  // The first letter after the first semicolon selects Base64, as in "image/png;base64". Otherwise
  // the payload is taken byte for byte.
  if (semicolon != std::string::npos && semicolon + 1 < data.header.size() &&
      ascii_lower(data.header[semicolon + 1]) == 'b') {
    std::optional<std::string> bytes = DecodeBase64(payload);
    if (!bytes) return std::nullopt;
    data.bytes = std::move(*bytes);
  } else {
    data.bytes = std::string(payload);
  }
  return data;
}
