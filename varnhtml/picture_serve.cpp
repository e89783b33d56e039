/*
 * Turns a picture source from a message into a stream for the engine. ServePicture resolves the
 * address, asks the host if the rules allow it, and then serves a host file, a cached file, a
 * fresh download or the placeholder. Fetch downloads into a file named by the remote cache and
 * records it there only after it has been judged acceptable. The module's stop flag and the time
 * budget are shared by the viewers, while hit and download counts belong to a slot.
 * StartPictureBudget has to be called for a new message, or the old budget goes on running.
 */
#include "varnhtml/picture_serve.h"

#include <windows.h>
#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "interfaces/renderer_api.h"
#include "varnhtml/load_settings.h"
#include "varnhtml/picture_fetch.h"
#include "varnhtml/picture_request.h"
#include "varnhtml/remote_cache.h"
#include "varnhtml/url_parse.h"
#include "varnhtml/varn_settings.h"
#include "varnhtml/viewer_form.h"

using namespace htmlengine;

namespace {

// While false, the next download takes the current time as its start, so time spent before the
// first download is not charged.
bool budget_started = false;
uint32_t budget_start = 0;

// False means the file could not be opened, and bytes is then untouched. An empty file counts as
// read.
bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

TPictureStream FileStream(const std::string& path) {
  TPictureStream stream;
  stream.Kind = TPictureStream::Bytes;
  if (!ReadFile(path, stream.Data)) {
    LogLine("3IR: *** LoadFromFile aborted *** " + path);
    return PlaceholderStream();
  }
  return stream;
}

// A gzip file unpacked in place: through name + ".png", then back.
bool Gunzip(const std::string& path) {
  LogLine("3gzip: Unzipping Gzipped PNG: " + path);
  const std::string unpacked = path + ".png";
  LogLine("5GZIP: Creating unzipped file: " + unpacked);
  gzFile in = gzopen(path.c_str(), "rb");
  if (!in) return false;
  std::ofstream out(unpacked, std::ios::binary);
  char block[4096];
  int n = 0;
  while ((n = gzread(in, block, sizeof block)) > 0) out.write(block, n);
  gzclose(in);
  out.close();
  // A negative n is a zlib read error. Testing out after close also catches data that failed to
  // reach the disk in the final flush.
  if (n < 0 || !out) {
    DeleteFileA(unpacked.c_str());
    return false;
  }
  // MoveFileA does not replace an existing file, so the packed one has to go first.
  DeleteFileA(path.c_str());
  return MoveFileA(unpacked.c_str(), path.c_str()) != 0;
}

std::string Head(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char head[17] = {};
  in.read(head, sizeof head);
  // gcount keeps the length right for files under 17 bytes, and the explicit length preserves zero
  // bytes.
  return std::string(head, static_cast<size_t>(in.gcount()));
}

// Runs for answer 2 when the cache has no file for the address. The order is download, unpack,
// judge, then show and record.
TPictureStream Fetch(uint32_t slot, const std::string& url) {
  VarnModule& m = varn_module();
  const VarnSettings& settings = varn_settings();
  if (!budget_started) {
    budget_started = true;
    budget_start = picture_clock()();
  }
  PictureFetch request;
  request.url = url;
  request.target = remote_cache().NewDataFilePath();
  request.content_type = settings.redirection ? "T" : "F";
  request.owner = m.current_parent;
  const int status = FetchPicture(request);
  // Counted whether or not the download succeeded.
  ++m.pool.Slot(slot).downloads;
  // Unsigned subtraction stays right when the 32-bit clock wraps: from 0xFFFFFF00 to 0x100 is 512
  // ms. The division rounds down, so 10,999 ms still counts as 10 seconds.
  const uint32_t seconds = (picture_clock()() - budget_start) / 1000;
  if (seconds > static_cast<uint32_t>(settings.maxfetchtime)) {
    // Running over the limit does not discard this picture; the flag makes FinalAnswer return 4
    // for those that follow.
    m.stop = true;
    LogLine("3Timeout: Graphics fetching stopped for this messageTime taken: " + std::to_string(seconds) +
            " allowed: " + std::to_string(settings.maxfetchtime));
    ShowStatus(slot, "Timeout: Graphics fetching stopped", 2000);
  }
  FileKind kind = PictureFileKind(Head(request.target));
  // The kind is read again because the judgement needs what was inside the gzip file.
  if (kind == KIND_GZIP && Gunzip(request.target)) kind = PictureFileKind(Head(request.target));
  WIN32_FILE_ATTRIBUTE_DATA info{};
  const uint64_t size = GetFileAttributesExA(request.target.c_str(), GetFileExInfoStandard, &info)
                            ? (static_cast<uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow
                            : 0;
  const FetchVerdict verdict = JudgeFetchedPicture(status, request.content_type, kind, size);
  if (!verdict.log.empty()) LogLine(verdict.log);
  if (!verdict.accepted) {
    DeleteFileA(request.target.c_str());
    return PlaceholderStream();
  }
  TPictureStream stream = FileStream(request.target);
  // A picture that arrives once stop is set is still shown but not recorded.
  if (!m.stop) {
    const size_t slash = request.target.find_last_of('\\');
    // The cache records bare file names, and readers put directory() in front again. Without a
    // backslash, npos + 1 is 0 and the whole name is used.
    remote_cache().CacheAdd(url, request.target.substr(slash + 1));
  }
  return stream;
}

}  // namespace

std::function<uint32_t()>& picture_clock() {
  // One function object lives for the whole process and is handed out by reference, so a
  // replacement holds for later readings.
  static std::function<uint32_t()> clock = [] { return static_cast<uint32_t>(GetTickCount()); };
  return clock;
}

void StartPictureBudget() { budget_started = false; }

TPictureStream PlaceholderStream() {
  TPictureStream stream;
  stream.Kind = TPictureStream::Bytes;
  // Reads directly rather than through FileStream, which falls back to this function and would
  // recurse without end if default.bmp were missing.
  ReadFile(module_directories().base + "default.bmp", stream.Data);
  return stream;
}

namespace {

// A data: picture, written to a cache file and recorded under its address
// (with the cache on); the same address later is served from that file.
TPictureStream InlineStream(const std::string& address) {
  RemoteCache& cache = remote_cache();
  if (const std::string cached = cache.CacheLookup(address); !cached.empty())
    return FileStream(cache.directory() + cached);
  std::optional<InlineData> data = DecodeInlineData(address);
  if (!data) {
    LogLine("3DTA Inline data abort");
    // The min keeps substr within range for an address shorter than the prefix.
    const std::string_view rest = std::string_view(address).substr(std::min<size_t>(5, address.size()));
    const std::string header(rest.substr(0, rest.find(',')));
    const size_t semicolon = header.find(';');
    const std::string type = header.substr(0, semicolon);
    const size_t slash = type.find('/');
    LogLine("5DTA imagetype: " + type + " imageExt: " + (slash == std::string::npos ? "" : type.substr(slash + 1)) +
            " decodetype: " + (semicolon == std::string::npos ? "" : header.substr(semicolon + 1)));
    return PlaceholderStream();
  }
  if (varn_settings().wantcache) {
    const std::string file = cache.NewDataFilePath();
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(data->bytes.data(), static_cast<std::streamsize>(data->bytes.size()));
    out.close();
    // A file that was not written completely is not recorded; the picture is still shown, since
    // the stream is filled from memory.
    if (out) cache.CacheAdd(address, file.substr(file.find_last_of("\\/") + 1));
  }
  TPictureStream stream;
  stream.Kind = TPictureStream::Bytes;
  stream.Data.assign(data->bytes.begin(), data->bytes.end());
  return stream;
}

}  // namespace

namespace {

// Shared by ServePicture and ResolvedPictureAddress, so both reach the same address and therefore
// the same cache key.
PictureSource Resolve(const std::string& src, const std::string& document_base) {
  UrlParts base_parts;
  if (!document_base.empty()) ParseUrl(document_base, base_parts);
  return ResolvePictureSource(src, {base_parts.Proto, base_parts.Host}, varn_settings().fixgoogle);
}

}  // namespace

std::string ResolvedPictureAddress(const std::string& src, const std::string& document_base) {
  return Resolve(src, document_base).url;
}

TPictureStream ServePicture(uint32_t slot, const std::string& src, const std::string& document_base) {
  VarnModule& m = varn_module();
  ViewerSlot& s = m.pool.Slot(slot);
  const VarnSettings& settings = varn_settings();
  const PictureSource source = Resolve(src, document_base);
  if (!source.log.empty()) LogLine(source.log);
  switch (source.kind) {
    case PictureSource::base_file: return FileStream(module_directories().base + source.url);
    case PictureSource::refused: return PlaceholderStream();
    case PictureSource::inline_data: return InlineStream(source.url);
    case PictureSource::address: break;
  }
  const std::string& url = source.url;
  if (url.size() >= kMaxAddressLength) return PlaceholderStream();
  UrlParts parts;
  ParseUrl(url, parts);
  std::string scheme = parts.Proto;
  // Covers a cid address for which the parser reports no scheme; an empty scheme would be refused.
  if (scheme.empty() && url.rfind("cid:", 0) == 0) scheme = "cid";
  // The text members are views into url, scheme and parts, so these locals must stay unchanged
  // while input is in use.
  const AnswerInput input{url,
                          scheme,
                          parts.Path.empty() ? std::string_view(url) : std::string_view(parts.Path),
                          settings.wanturlrequest,
                          s.remote_fetch,
                          m.stop};
  const AnswerResult start = PictureAnswerStart(input);
  int32_t host_answer = 0;
  if (start.ask_host) {
    host_answer = CallHost(slot, CB_REQUEST_URL, 0, url);
    LogLine("7IR: UrlRequest returned: " + std::to_string(host_answer) + " " + BufferText());
  } else if (start.answer == 0) {
    LogLine("7IR: Initial UrlRequest with params(?) held back");
  }
  // For answer 1 this is the path of the file to show. The string is a copy, so later use of the
  // buffer cannot change it.
  const std::string host_file = BufferText();
  // A negative reply becomes a large unsigned number, which FinalAnswer refuses like any other
  // unknown answer.
  const uint32_t answer = FinalAnswer(input, start.ask_host, static_cast<uint32_t>(host_answer), s.remote_fetch);
  if (m.stop && answer == 4) LogLine("3IR: Stopdownloads signalled");

  TPictureStream stream;
  // The remote cache serves only remote addresses: parts of the message
  // and files the host names never come from it.
  const bool remote = scheme != "cid" && answer != 1;
  const std::string cached = remote ? remote_cache().CacheLookup(url) : std::string();
  switch (answer) {
    // Answer 0 never downloads: it shows the cached file or the placeholder, and counts as a hit
    // either way.
    case 0:
      ++s.hits;
      stream = cached.empty() ? PlaceholderStream() : FileStream(remote_cache().directory() + cached);
      break;
    case 1:
      ++s.hits;
      stream = FileStream(host_file);
      break;
    case 2:
      // The cache is tried before the network. Fetch raises the download count itself, so only the
      // hit is counted here.
      if (!cached.empty()) {
        ++s.hits;
        stream = FileStream(remote_cache().directory() + cached);
      } else {
        stream = Fetch(slot, url);
      }
      break;
    default: LogLine("3IR: No-Show ImageFile URL(4)"); stream = PlaceholderStream();
  }
  // Refused pictures raise neither count, so no status appears until something has been served.
  if (s.hits + s.downloads > 0)
    ShowStatus(slot,
               "Cache-hits: " + std::to_string(s.hits) + " Downloads: " + std::to_string(s.downloads) +
                   " Total: " + std::to_string(s.hits + s.downloads),
               10);
  return stream;
}
