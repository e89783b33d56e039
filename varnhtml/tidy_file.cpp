#include "varnhtml/tidy_file.h"

#include <tidy.h>
#include <tidybuffio.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>

#include "base/ascii_case.h"
#include "varnhtml/encoding_detect.h"
#include "varnhtml/text_lines.h"
#include "varnhtml/varn_log.h"
#include "varnhtml/varn_settings.h"

const char kTidyErrorPage[] =
    "<html><body><b>Unable to display Html message, severe errors found\r\n"
    "<br>If possible, switch to Plain View</b></body></html>\r\n";

namespace {

void log(const std::string& text) { varn_log().LogMessage(text); }

// libtidy reports failures by results; our own steps raise this.
struct TidyFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

void check(int result, const char* step) {
  if (result < 0) throw TidyFailure(step);
}

// The options every document gets, by configuration name: the library's
// numbering of its options changes between versions.
const struct {
  const char* name;
  bool value;
} kOptions[] = {
    {"force-output", true}, {"numeric-entities", false}, {"quote-ampersand", true},
    {"quote-marks", false}, {"quote-nbsp", true},
};

Bool TIDY_CALL report_filter(TidyDoc, TidyReportLevel level, uint line, uint column, ctmbstr message) {
  // A C callback: nothing may leave it.
  try {
    log("5TD Level: " + std::to_string(static_cast<int>(level)) + " Line: " + std::to_string(line) +
        " Col: " + std::to_string(column) + " Error: " + (message ? message : ""));
  } catch (...) {
  }
  return no;
}

// A document with the sink for the library's own output, released on
// every path.
class TidyDocument {
 public:
  TidyDocument() : doc_(tidyCreate()) { tidyBufInit(&sink_); }
  ~TidyDocument() {
    if (doc_) tidyRelease(doc_);
    tidyBufFree(&sink_);
  }
  TidyDocument(const TidyDocument&) = delete;
  TidyDocument& operator=(const TidyDocument&) = delete;
  TidyDoc get() const { return doc_; }
  TidyBuffer* sink() { return &sink_; }

 private:
  TidyDoc doc_;
  TidyBuffer sink_;
};

class TidyBytes {
 public:
  explicit TidyBytes(const std::string& bytes) {
    tidyBufInit(&buffer_);
    if (bytes.size() > std::numeric_limits<uint>::max()) throw TidyFailure("source too large");
    if (!bytes.empty()) tidyBufAppend(&buffer_, const_cast<char*>(bytes.data()), static_cast<uint>(bytes.size()));
  }
  ~TidyBytes() { tidyBufFree(&buffer_); }
  TidyBytes(const TidyBytes&) = delete;
  TidyBytes& operator=(const TidyBytes&) = delete;
  TidyBuffer* get() { return &buffer_; }

 private:
  TidyBuffer buffer_;
};

bool write_file(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

// The same name, or two names of one existing file (case, links, "..").
bool same_file(const std::string& a, const std::string& b) {
  if (a == b) return true;
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec);
}

bool is_utf8_name(std::string_view charset) {
  const std::string lower = lower_copy(charset);
  return lower == "utf8" || lower == "utf-8";
}

// The source as Tidy should read it: the file itself, or (after detection
// on the editor road) a changed copy in memory, so the host's file stays as
// it was.
struct Source {
  std::string path;
  bool in_memory = false;
  std::string bytes;
};

int run_tidy(TidyDocument& document, const std::string& encoding, Source& source, const std::string& target) {
  const TidyDoc doc = document.get();
  for (const auto& option : kOptions) {
    const TidyOptionId id = tidyOptGetIdForName(option.name);
    if (id == N_TIDY_OPTIONS || !tidyOptSetBool(doc, id, option.value ? yes : no)) throw TidyFailure(option.name);
  }
  check(tidySetCharEncoding(doc, encoding.c_str()), "encoding");
  // UTF-8 output for the viewer keeps its mark: the viewer reads unmarked
  // text in the system's code page.
  if (encoding == "utf8" && !tidy_state().editor_fix &&
      !tidyOptSetInt(doc, tidyOptGetIdForName("output-bom"), TidyYesState))
    throw TidyFailure("output-bom");
  if (!tidySetReportFilter(doc, report_filter)) throw TidyFailure("report filter");
  // The summary lines bypass the filter; they go nowhere.
  check(tidySetErrorBuffer(doc, document.sink()), "report sink");

  // Read and written whole: the library's own file streams take a byte per
  // call of the C library, which costs a 100 KB message tens of
  // milliseconds under Wine.
  if (!source.in_memory && !read_file_bytes(source.path, source.bytes)) throw TidyFailure("unreadable source");
  {
    TidyBytes bytes(source.bytes);
    check(tidyParseBuffer(doc, bytes.get()), "parse");
  }
  check(tidyCleanAndRepair(doc), "clean and repair");
  check(tidyRunDiagnostics(doc), "diagnostics");
  const unsigned errors = tidyErrorCount(doc);
  const unsigned warnings = tidyWarningCount(doc);
  log("5VC Tidy scorecard: File: " + source.path + " " + std::to_string(errors) + " errors " +
      std::to_string(warnings) + " warnings");
  TidyBytes output("");
  check(tidySaveBuffer(doc, output.get()), "save");
  const TidyBuffer& out = *output.get();
  if (!write_file(target, std::string_view(reinterpret_cast<const char*>(out.bp), out.size))) throw TidyFailure("save");
  return errors > 0 ? TIDY_ERRORS : TIDY_CLEAN;
}

void fix_for_editor(const std::string& target) {
  log("7Tidy Fixing TER/HTS problem");
  std::string text;
  if (read_file_bytes(target, text)) write_file(target, EditorNbspFix(text));
}

}  // namespace

TidyState& tidy_state() {
  static TidyState state;
  return state;
}

std::string TidyPath(const char (&field)[256]) {
  const void* end = std::memchr(field, 0, sizeof field);
  return std::string(field, end ? static_cast<const char*>(end) - field : sizeof field);
}

std::string EditorNbspFix(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (text.compare(i, 6, "&nbsp;") == 0) {
      out.push_back('\xA0');
      i += 6;
    } else if (text.compare(i, 6, "&#160;") == 0) {
      out.push_back('\xA0');
      i += 6;
    } else {
      out.push_back(text[i++]);
    }
  }
  return out;
}

int TidyFile(std::string_view charset, const TidyFilePair* files) {
  if (!varn_settings().scoretidy) return TIDY_CLEAN;
  TidyState& state = tidy_state();
  int result = TIDY_NOT_RUN;
  std::string target;
  try {
    TidyDocument doc;
    std::string encoding = is_utf8_name(charset) ? "utf8" : "ascii";
    Source source;
    if (files) {
      source.path = TidyPath(files->source);
      target = TidyPath(files->target);
    }
    if (charset.empty() && files) {
      encoding = "ascii";
      if (!read_file_bytes(source.path, source.bytes)) throw TidyFailure("unreadable source");
      if (source.bytes.size() > 3) {
        std::string declared;
        EncodingInput input{reinterpret_cast<unsigned char*>(source.bytes.data()), source.bytes.size(), &declared,
                            varn_settings().wanttranslit};
        state.detected_encoding = DetectEncoding(input);
        if (same_file(source.path, target)) {
          if (!write_file(source.path, source.bytes)) throw TidyFailure("source not written");
        } else {
          source.in_memory = true;
        }
        if (state.detected_encoding == ENCODING_UTF8) encoding = "utf8";
      }
    }
    if (doc.get() && files) result = run_tidy(doc, encoding, source, target);
  } catch (...) {
    // An error of the library or of our own steps: the error page stands in
    // for the message.
    if (files) write_file(target, kTidyErrorPage);
    log("2VC Tidy abort");
    result = TIDY_ABORTED;
  }
  log("5TD Tidy returned " + std::to_string(result));
  if (state.editor_fix) {
    if (files) fix_for_editor(target);
    state.editor_fix = false;
  }
  return result;
}
