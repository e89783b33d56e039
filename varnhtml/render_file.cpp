// The message pipeline: from the host's message file to the viewer.
#include "varnhtml/render_file.h"

#include <windows.h>

#include <cstring>
#include <fstream>

#include "base/ascii_case.h"
#include "varnhtml/dialog_service.h"
#include "varnhtml/encoding_detect.h"
#include "varnhtml/message_rewrite.h"
#include "varnhtml/picture_serve.h"
#include "varnhtml/strip_tag.h"
#include "varnhtml/text_lines.h"
#include "varnhtml/tidy_file.h"
#include "varnhtml/utf8_convert.h"
#include "varnhtml/varn_settings.h"
#include "varnhtml/viewer_form.h"

using namespace htmlengine;

namespace {

constexpr comp::TColor kMessageBackground = 0xFCFCFC;
constexpr char kEmptyNotice[] =
    "<html><body><b><font color=\"red\">VARNHTML is unable to  display this message as it is empty.</font></b>"
    "</body></html>\r\n";

// Through "utf8.tmp" in the file's folder, moved onto the file's name.
bool Replace(const std::string& file, std::string_view text) {
  const size_t slash = file.find_last_of("\\/");
  const std::string temp = (slash == std::string::npos ? std::string() : file.substr(0, slash + 1)) + "utf8.tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out) return false;
  }
  return MoveFileExA(temp.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

std::string ShortName(const char* file) {
  char out[MAX_PATH];
  const DWORD n = GetShortPathNameA(file, out, MAX_PATH);
  return n > 0 && n < MAX_PATH ? std::string(out, n) : std::string(file);
}

// Class 2/3 text converted to UTF-8 in one call; false on any failure.
bool Convert(const IconvApi& api, const std::string& charset, std::string& text) {
  // No declared character set: the system's ANSI code page.
  const std::string from = charset.empty() ? "CP" + std::to_string(GetACP()) : ConverterName(charset);
  std::string out;
  if (!IconvToUtf8(api, from, text, 8, out)) {
    // Nothing was converted into out when the name was refused.
    LogLine(out.empty() ? "2Iconv Open failed: From: " + charset + " to: Utf-8"
                        : "3UT: Charset: " + charset + " not converted to UTF-8 ***");
    return false;
  }
  text = std::move(out);
  LogLine("5UT: Iconv translation completed ok - BOM added");
  LogLine("5UT: Charset: " + charset + " converted to UTF-8");
  return true;
}

// The form's own viewer.
class FormViewer : public MessageViewer {
 public:
  explicit FormViewer(THVChild& form) : form_(form), viewer_(*form.HTMLViewer) {}
  std::string CurrentFile() override { return viewer_.CurrentFile(); }
  void Clear() override { viewer_.Clear(); }
  void SetDefBackground(uint32_t color) override { viewer_.SetDefBackground(color); }
  void LoadFromFile(const std::string& file) override { viewer_.LoadFromFile(file); }
  void SetVScrollBarPosition(int32_t position) override { viewer_.SetVScrollBarPosition(position); }
  void SetCaretPos(int32_t position) override { viewer_.SetCaretPos(position); }
  void SetSelStart(int32_t position) override { viewer_.SetSelStart(position); }
  void ShowForm() override { form_.Show(); }

 private:
  THVChild& form_;
  THTMLViewer& viewer_;
};

}  // namespace

PipelineSteps& pipeline_steps() {
  static PipelineSteps steps;
  return steps;
}

int32_t RenderMessageFile(THVChild& form, const char* charset_in, const char* file_in) {
  VarnModule& m = varn_module();
  FormViewer own(form);
  MessageViewer& viewer = pipeline_steps().viewer ? *pipeline_steps().viewer : own;
  const VarnSettings& settings = varn_settings();
  if (!file_in || !*file_in) {
    if (!viewer.CurrentFile().empty()) {
      viewer.Clear();
      viewer.SetDefBackground(kMessageBackground);
    }
    return 0;
  }
  form.file = ShortName(file_in);
  std::string charset = charset_in ? charset_in : "";
  for (char& c : charset) c = ascii_lower(c);
  if (!charset.empty()) LogLine("5VC: Html file: " + form.file + " Charset: " + charset);

  std::string text;
  if (!read_file_bytes(form.file, text) || text.size() < 4) {
    LogLine("5SF Input file empty: " + form.file);
    if (settings.wantstop)
      dialog_service().message_box(nullptr, "about to rewrite html file, copy first", "stop", MB_OK);
    std::ofstream(form.file, std::ios::binary | std::ios::trunc) << kEmptyNotice;
    text = kEmptyNotice;
  }
  viewer.Clear();
  viewer.SetDefBackground(kMessageBackground);
  const DWORD started = GetTickCount();
  LogLine("5VC Setfile #" + std::to_string(form.slot) + " " + form.file);
  if (charset == "char") charset = "cp1252";

  std::string body(DropByteOrderMark(text));
  EncodingInput detect{reinterpret_cast<unsigned char*>(body.data()), body.size(), &charset, settings.wanttranslit};
  const int encoding = DetectEncoding(detect);
  RewriteLog steps;
  const CharsetChoice choice = CharsetAfterDetection(encoding, charset, steps);
  for (const std::string& line : steps) LogLine(line);
  charset = choice.charset;
  m.charset = charset;

  bool utf8 = encoding == ENCODING_UTF8;
  if (encoding == ENCODING_7BIT) {
    LogLine("5IU: No 8-bit detected");
  } else if (encoding == ENCODING_UTF8) {
    LogLine("5Iconv add BOM completed OK");
  } else {
    const IconvApi* api = pipeline_steps().iconv();
    if (!api) {
      LogLine("2LD Unable to load Iconv.dll");
      dialog_service().message_box(nullptr, "Iconv load failed (1) - critical", "Trace", MB_OK);
      return 0;
    }
    if (!Convert(*api, charset, body)) return 0;
    utf8 = true;
  }
  LogLine("7IU: ConvertToUTF8 ended");

  body = NbspToEntity(body, utf8);
  LogLine("7Calling Striptag");
  body = StripTag("title", body);
  if (!settings.wantcss) {
    steps.clear();
    body = RemoveCss(body, settings.fixamazon, steps);
    for (const std::string& line : steps) LogLine(line);
  }
  body = FixupHtml(body, settings.line_break_pattern, settings.line_break_replacement, utf8);
  if (!Replace(form.file, utf8 ? "\xEF\xBB\xBF" + body : body)) LogLine("5SF CSS write back html crashed");

  tidy_state().editor_fix = false;
  TTidyRecord pair{};
  std::strncpy(pair.source, form.file.c_str(), sizeof pair.source - 1);
  std::strncpy(pair.target, form.file.c_str(), sizeof pair.target - 1);
  const int tidied = pipeline_steps().tidy(utf8 ? "utf-8" : charset, &pair);
  if (tidied == TIDY_NOT_RUN) return 0;

  viewer.Clear();
  m.pool.Slot(form.slot).remote_fetch = false;
  m.pool.Slot(form.slot).hits = m.pool.Slot(form.slot).downloads = 0;
  m.stop = false;
  StartPictureBudget();
  viewer.LoadFromFile(form.file);
  LogLine("5VC Setfile Tidy LoadFile ok");
  viewer.SetVScrollBarPosition(0);
  viewer.SetCaretPos(0);
  viewer.SetSelStart(0);
  viewer.ShowForm();
  const DWORD took = GetTickCount() - started;
  const DWORD ms = took % 1000;
  LogLine("5VC Setfile: process took " + std::to_string(took / 1000 % 60) + "." + (ms < 10 ? "0" : "") +
          std::to_string(ms) + " secs");
  LogLine("3 ");
  return 1;
}
