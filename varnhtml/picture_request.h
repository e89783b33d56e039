// The text rules of a picture request: how the engine's source name
// becomes the address asked for, which answer the host's reply leads to,
// what a fetched file holds and whether it may be shown and cached, and
// inline "data:" pictures. No files and no network.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Addresses this long or longer are never asked for or followed.
constexpr size_t kMaxAddressLength = 2084;

struct PictureSource {
  enum Kind { base_file, inline_data, refused, address } kind = address;
  std::string url;  // the resolved address; the base-directory file's name for base_file
  std::string log;  // the line the resolution logs, if any
};
struct PictureBase {
  std::string scheme, host;  // of the document's base; empty without one
};
PictureSource ResolvePictureSource(std::string_view src, const PictureBase& base, bool fixgoogle);

// What serves the picture: the answer after the host's reply and the rules.
struct AnswerInput {
  std::string_view url;     // resolved
  std::string_view scheme;  // of the parsed address
  std::string_view path;
  bool wanturlrequest = false;
  bool remote_fetch = false;  // the form's flag before this request
  bool stop = false;
};
struct AnswerResult {
  bool ask_host = false;
  uint32_t answer = 4;
};
// First step: whether the host is asked; then FinalAnswer with its reply.
AnswerResult PictureAnswerStart(const AnswerInput& input);
// host_answer is ignored when the host was not asked. remote_fetch is the
// form's flag, set here when the host answered 2.
uint32_t FinalAnswer(const AnswerInput& input, bool asked, uint32_t host_answer, bool& remote_fetch);

enum FileKind : int {
  KIND_UNKNOWN = 0,
  KIND_HTML = 1,
  KIND_JPEG = 2,
  KIND_GIF = 3,
  KIND_PNG = 4,
  KIND_BMP = 5,
  KIND_TIFF = 6,
  KIND_GZIP = 8,
};
// From the first bytes of a file (up to 17 are looked at).
FileKind PictureFileKind(std::string_view head);

// Whether a fetched file may be shown and cached: status 0 or 200-299, not
// empty, a picture kind (after unpacking) and an accepted content type.
struct FetchVerdict {
  bool accepted = false;
  std::string log;
};
FetchVerdict JudgeFetchedPicture(int status, std::string_view content_type, FileKind kind, uint64_t size);

// An inline "data:" address: its header and the payload's bytes.
struct InlineData {
  std::string header;  // between "data:" and the first ","
  std::string bytes;
};
// nullopt when there is no "," or the Base64 payload is broken.
std::optional<InlineData> DecodeInlineData(std::string_view url);
// RFC 4648 alphabet; CR and LF skipped; "=" ends a group. nullopt on any
// other byte.
std::optional<std::string> DecodeBase64(std::string_view text);
