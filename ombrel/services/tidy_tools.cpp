/*
 * Runs HTML through Tidy in three ways: a message into a page to show, a piece of text, and a
 * file. Each pass works on a TDocument in a fixed order: configure, parse, clean, save. BuildPage
 * puts the message pass through further filters and replaces an empty result with an error page,
 * and PrepareHtmlFile writes that page to disk. On failure the text pass returns its input and the
 * file pass returns false.
 */
#include "ombrel/services/tidy_tools.h"

#include <windows.h>

#include <vector>

#include "base/ascii_case.h"
#include "ombrel/services/charsets.h"
#include "ombrel/services/file_tools.h"
#include "ombrel/services/html_filters.h"
#include "ombrel/services/str_hash.h"
#include "ombrel/services/str_platform.h"
#include "ombrel/services/sys_error_text.h"
#include "ombrel/services/tidy_binding.h"
#include "ombrel/services/url_routines.h"

namespace TidyTools {
namespace {

constexpr uint32_t kUnspecifiedError = 0x80000008;

// One option of a pass: a boolean, or a number for the four that take one.
struct TOption {
  const char* name;
  bool number;
  // For a boolean, any nonzero value means yes. output-bom is set as a number because Tidy gives
  // it three states: no, yes and auto.
  unsigned long value;
};

// The message pass (A), the text pass (B) and the file pass (C), by
// Tidy's configuration names; options a pass leaves out keep the default.
// clang-format off
const TOption kMessagePass[] = {
    {"enclose-text", false, 1},      {"enclose-block-text", false, 1}, {"fix-backslash", false, 1},
    {"fix-uri", false, 1},           {"force-output", false, 1},       {"hide-comments", false, 0},
    {"lower-literals", false, 1},    {"bare", false, 1},               {"output-bom", true, 1},
    {"preserve-entities", false, 1}, {"quiet", false, 1},              {"quote-ampersand", false, 1},
    {"quote-marks", false, 0},       {"quote-nbsp", false, 1},         {"wrap", true, 0},
    {"output-xhtml", false, 0},      {"add-xml-decl", false, 0},       {"output-xml", false, 0},
};
// Unlike the other two passes, this one drops comments and leaves ampersands and non-breaking
// spaces unquoted.
const TOption kTextPass[] = {
    {"enclose-text", false, 0},      {"enclose-block-text", false, 0}, {"fix-backslash", false, 1},
    {"fix-uri", false, 1},           {"force-output", false, 1},       {"hide-comments", false, 1},
    {"output-html", false, 1},       {"lower-literals", false, 1},     {"preserve-entities", false, 1},
    {"quiet", false, 1},             {"quote-ampersand", false, 0},    {"quote-marks", false, 0},
    {"quote-nbsp", false, 0},        {"wrap", true, 0},                {"output-xhtml", false, 0},
    {"add-xml-decl", false, 0},      {"output-xml", false, 0},
};
// The only pass that wraps lines, at 998, attribute values and script literals included; a wrap of
// 0 in the other two turns wrapping off.
const TOption kFilePass[] = {
    {"enclose-text", false, 1},      {"enclose-block-text", false, 1}, {"fix-backslash", false, 1},
    {"fix-uri", false, 1},           {"force-output", false, 1},       {"hide-comments", false, 0},
    {"lower-literals", false, 1},    {"bare", false, 1},               {"preserve-entities", false, 1},
    {"quiet", false, 1},             {"quote-ampersand", false, 1},    {"quote-marks", false, 0},
    {"quote-nbsp", false, 1},        {"wrap", true, 998},              {"wrap-attributes", false, 1},
    {"wrap-script-literals", false, 1}, {"output-xhtml", false, 0},    {"add-xml-decl", false, 0},
    {"output-xml", false, 0},
};
// clang-format on

// Tidy's reports have nowhere to go inside the host: they are dropped.
Bool TIDY_CALL DropReport(TidyDoc, TidyReportLevel, uint, uint, ctmbstr) { return no; }

// One Tidy document, released however its pass ends.
class TDocument {
 public:
  // doc_ is null when the library or its entry is missing. Configure is where that is caught: the
  // later steps don't test doc_, so they may run only after Configure has returned true.
  explicit TDocument(const TTidyBinding& b) : b_(b), doc_(b.Create ? b.Create() : nullptr) {
    if (doc_ && b_.SetReportFilter) b_.SetReportFilter(doc_, DropReport);
  }
  ~TDocument() {
    if (doc_ && b_.Release) b_.Release(doc_);
  }
  // A copy would release the same Tidy document twice.
  TDocument(const TDocument&) = delete;
  TDocument& operator=(const TDocument&) = delete;

  // Resets every option, then sets the pass's; false when any step fails.
  template <size_t N>
  bool Configure(const TOption (&options)[N], const char* encoding, bool doctype_loose = false) {
    // The reset is the last term, so it is called only once the entries are known to be there.
    if (!doc_ || !b_.OptResetAllToDefault || !b_.OptGetIdForName || !b_.OptSetBool || !b_.OptSetInt ||
        !b_.SetCharEncoding || !b_.OptResetAllToDefault(doc_))
      return false;
    for (const TOption& option : options) {
      const TidyOptionId id = b_.OptGetIdForName(option.name);
      // Tidy returns this end value for a name it doesn't know, so a library without one of the
      // options fails the whole pass.
      if (id == N_TIDY_OPTIONS) return false;
      const Bool ok =
          option.number ? b_.OptSetInt(doc_, id, option.value) : b_.OptSetBool(doc_, id, option.value ? yes : no);
      if (!ok) return false;
    }
    if (doctype_loose && (!b_.OptParseValue || !b_.OptParseValue(doc_, "doctype", "loose"))) return false;
    // Set after the reset, which would otherwise undo it. Tidy's negative results are failures.
    return b_.SetCharEncoding(doc_, encoding) >= 0;
  }
  // Relies on Configure having checked the two entries used here.
  bool SetNumber(const char* name, unsigned long value) {
    const TidyOptionId id = b_.OptGetIdForName(name);
    return id != N_TIDY_OPTIONS && b_.OptSetInt(doc_, id, value);
  }
  // Warnings and errors in the markup give 1 or 2 and are accepted; only a negative status fails.
  // The text goes over as a C string, so parsing ends at the first zero byte.
  bool Parse(const std::string& text) { return b_.ParseString && b_.ParseString(doc_, text.c_str()) >= 0; }
  bool Clean() { return b_.CleanAndRepair && b_.CleanAndRepair(doc_) >= 0; }
  // The output: asked for its size first, then saved into a buffer of it.
  std::string Save() {
    if (!b_.SaveString) return {};
    uint length = 0;
    // Tidy reports a buffer that is too small as -ENOMEM, which is -12, and puts the size needed
    // in length. Any other result of this call means there is nothing to fetch.
    if (b_.SaveString(doc_, nullptr, &length) != -12 || length == 0) return {};
    std::string out(length, '\0');
    if (b_.SaveString(doc_, out.data(), &length) < 0) return {};
    out.resize(length);
    return out;
  }
  // The XML declaration's encoding, else the content charset of the first
  // head meta whose http-equiv begins "CONTENT-TYPE"; normalised.
  std::string DeclaredCharset() {
    std::string name;
    if (b_.GetRoot && b_.GetChild && b_.NodeGetType && b_.AttrGetById && b_.AttrValue) {
      TidyNode first = b_.GetChild(b_.GetRoot(doc_));
      if (first && b_.NodeGetType(first) == TidyNode_XmlDecl) name = Value(first, TidyAttr_ENCODING);
      // The head is searched only when the XML declaration gave no encoding.
      if (name.empty() && b_.GetHead && b_.GetNext && b_.NodeGetId) {
        TidyNode head = b_.GetHead(doc_);
        for (TidyNode node = head ? b_.GetChild(head) : nullptr; node; node = b_.GetNext(node)) {
          if (b_.NodeGetId(node) != TidyTag_META) continue;
          if (!ascii_starts_nocase(Value(node, TidyAttr_HTTP_EQUIV), "CONTENT-TYPE")) continue;
          name = CharsetOfContentType(Value(node, TidyAttr_CONTENT));
          // The first content-type meta decides, even if it names no charset.
          break;
        }
      }
    }
    return UTF8::NormalizeCharset(name);
  }

 private:
  std::string Value(TidyNode node, TidyAttrId id) {
    TidyAttr attr = b_.AttrGetById(node, id);
    ctmbstr value = attr ? b_.AttrValue(attr) : nullptr;
    // An attribute that is absent or has no value reads as empty, since a string can't be built
    // from null.
    return value ? value : "";
  }

  // Held by reference and used again by the destructor, so the table must outlive the document.
  const TTidyBinding& b_;
  TidyDoc doc_;
};

// An empty charset means that text is already UTF-8. The first parse reads the text as UTF-8,
// mainly to find the declared charset; its output is used only if no conversion is needed.
// Otherwise the text is converted and passed in again with an empty charset, so the recursion goes
// one level deep.
std::string MessagePass(const std::string& text, const std::string& charset) {
  if (text.empty()) return {};
  std::string declared;
  {
    TDocument doc(TidyBinding());
    if (!doc.Configure(kMessagePass, "utf8", true) || !doc.Parse(text)) return {};
    declared = doc.DeclaredCharset();
    if (charset == "UTF-16" && text.size() >= 2) {
      // Without a byte order mark, a leading zero byte tells the order: "<" is 00 3C in big-endian
      // and 3C 00 in little-endian.
      const bool big_endian =
          (static_cast<uint8_t>(text[0]) == 0xFE && static_cast<uint8_t>(text[1]) == 0xFF) || text[0] == 0;
      const std::string utf8 = UTF8::ConvertToUtf8(text, big_endian ? "UTF-16BE" : "UTF-16LE");
      return MessagePass(utf8, {});
    }
    // Text that is valid UTF-8 is kept as it is, even under another ASCII-compatible label. A lone
    // byte E9 is not valid, so a page containing one goes on to the conversions.
    if (charset.empty() || (AsciiCompatibleLabel(charset) && IsValidUtf8(text))) {
      if (!doc.Clean()) return {};
      return RemoveXmlDeclaration(doc.Save());
    }
  }
  // The label, then the document's own declaration, then the ANSI code page.
  for (const std::string& from : {charset, declared, UTF8::NormalizeCharset({})}) {
    std::string page = MessagePass(UTF8::ConvertToUtf8(text, from), {});
    // The first conversion that yields a page wins; one that gives empty text returns at once and
    // the next is tried.
    if (!page.empty()) return page;
  }
  return {};
}

bool IsWebSource(const std::string& url) { return ReadWebData::IsWebUrl(StrTools::FromAnsi(url)); }

// Written beside the target and moved over it, so a reader never sees
// half a page.
bool WriteWhole(const std::u16string& file, const std::string& bytes) {
  const size_t slash = file.rfind(u'\\');
  // The temporary file goes in the target's own folder, so the move stays on one volume. A name
  // without a backslash uses the current folder.
  const std::u16string folder = slash == std::u16string::npos ? u"." : file.substr(0, slash);
  const std::u16string temporary = FileTools::GetTempFileNameIn(folder, u"kvt");
  if (temporary.empty()) return false;
  if (FileTools::WriteFileStr(temporary, bytes) && FileTools::MoveFileTo(temporary, file, true)) return true;
  // Reached when the write or the move failed, so that no temporary file is left behind.
  FileTools::DeleteFileName(temporary);
  return false;
}

}  // namespace

std::string BuildPage(const std::string& text, const std::string& charset, const TFrameInfo& frame_info) {
  if (text.empty()) return kEmptyPage;
  std::string page = MessagePass(text, charset);
  page = ClearTitle(page);
  page = RedirectFrames(page, frame_info.AllowFrames != 0, frame_info.WarnPage, IsWebSource);
  page = FixPictureSources(page);
  // The message pass asks for a byte order mark, so a page without content can still be three
  // bytes long. The test comes after the filters and so also catches a page they left empty.
  if (page.empty() || page == "\xEF\xBB\xBF")
    page = ErrorPage(StrTools::ToAnsi(StrTools::GetSysErrorText(kUnspecifiedError)));
  return page;
}

// target may be a folder or a file name. For a folder, the file name is made from the viewer and
// the hash, and a failed write clears result_file. For a file name, a failed write leaves
// result_file at source_file.
void PrepareHtmlFile(const std::u16string& source_file, const std::u16string& target, const std::string& charset,
                     std::u16string& result_file, std::u16string& message_hash, uint32_t viewer,
                     const TFrameInfo& frame_info) {
  result_file = source_file;
  message_hash.clear();
  if (source_file.empty()) return;
  std::string page = BuildPage(FileTools::ReadFileStr(source_file), UTF8::NormalizeCharset(charset), frame_info);
  BlankConditionalMarkers(page);
  // Hashed after the last change to the page, so the hash belongs to the very bytes that are
  // written.
  message_hash = StrTools::HashTextA(page, 24);
  if (FileTools::DirExists(target)) {
    result_file = CacheFileName(target, viewer, message_hash);
    if (!WriteWhole(result_file, page)) result_file.clear();
  } else if (WriteWhole(target, page)) {
    result_file = target;
  }
}

std::u16string TidyHtmlText(const std::u16string& html, bool body_only) {
  if (html.empty()) return html;
  TDocument doc(TidyBinding());
  // The tests run from left to right, so show-body-only is set after the reset in Configure and
  // before the parse. With "raw", Tidy passes bytes above 127 through instead of making entities
  // of them.
  if (!doc.Configure(kTextPass, "raw") || (body_only && !doc.SetNumber("show-body-only", 1)) ||
      !doc.Parse(StrTools::ToAnsi(html)) || !doc.Clean())
    return html;
  const std::string out = doc.Save();
  return out.empty() ? html : StrTools::FromAnsi(out);
}

bool TidyHtmlFile(const std::u16string& source_file, const std::u16string& target_file) {
  if (source_file.empty()) return false;
  const std::string text = FileTools::ReadFileStr(source_file);
  // Plain ASCII text counts as not UTF-8 here and takes the "ascii" setting, under which Tidy
  // writes characters above 127 as entities.
  const bool utf8 = HasHighBytes(text) && IsValidUtf8(text);
  TDocument doc(TidyBinding());
  // Any failure returns before the write, so the file on disk stays as it was.
  if (!doc.Configure(kFilePass, utf8 ? "utf8" : "ascii") || !doc.Parse(text) || !doc.Clean()) return false;
  std::string out = RemoveXmlDeclaration(doc.Save());
  out = CleanStyleAttributes(ReplaceNbsp(out, utf8));
  // Without a target the source file itself is overwritten.
  return FileTools::WriteFileStr(target_file.empty() ? source_file : target_file, out);
}

}  // namespace TidyTools
