#include "forms/merja32/merge_run.h"

#include <cstdio>
#include <memory>

#include "forms/merja32/merge_text.h"
#include "interfaces/form_api.h"

namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

File open_text(const std::string& path, const char* mode) {
  return File(path.empty() ? nullptr : std::fopen(path.c_str(), mode), std::fclose);
}

constexpr unsigned kTempNameSize = 128;

// The form file, from its start, into a new file with the fields filled
// in. False when the body could not be written whole: a cut message must
// not go out.
bool write_body(std::FILE* form, const char* path, const std::vector<std::string_view>& fields) {
  File body = open_text(path, "w");
  if (!body) return false;
  std::rewind(form);
  MergeSubstitution substitution(fields);
  char chunk[4096];
  std::string out;
  bool written = true;
  for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, form)) > 0;) {
    out.clear();
    for (size_t i = 0; i < got; ++i) substitution.feed(chunk[i], out);
    if (std::fwrite(out.data(), 1, out.size(), body.get()) != out.size()) written = false;
  }
  if (std::ferror(form)) written = false;
  return std::fclose(body.release()) == 0 && written;
}

}  // namespace

MergeOutcome run_merge(const MergeSettings& settings, const MergeRequest& request) {
  MergeOutcome outcome;
  if (settings.separators.empty()) {
    outcome.stop = MergeStop::no_separators;
    return outcome;
  }
  File data = open_text(settings.data_file, "r");
  if (!data) {
    outcome.stop = MergeStop::no_data_file;
    return outcome;
  }
  File form = open_text(settings.form_file, "r");
  if (!form) {
    outcome.stop = MergeStop::no_form_file;
    return outcome;
  }
  if (!request(WM_F_NEWMESSAGE, 0, nullptr)) {
    outcome.stop = MergeStop::no_message;
    return outcome;
  }
  std::string subject = settings.subject;
  request(WM_F_SETSUBJECT, 0, subject.data());
  const std::pair<bool, unsigned> options[] = {{settings.copy_self, WM_F_SETCOPYSELF},
                                               {settings.urgent, WM_F_SETURGENT},
                                               {settings.confirm_delivery, WM_F_SETCONFIRMDELIVERY},
                                               {settings.mime, WM_F_SETMIME}};
  for (const auto& [on, message] : options)
    if (on) request(message, 1, nullptr);
  request(WM_F_SETBATCHSEND, 1, nullptr);

  const size_t address_field = settings.address_field < 1 ? 1 : settings.address_field;
  std::string line;
  for (size_t number = 1; read_merge_line(data.get(), line); ++number) {
    if (line.empty()) continue;
    const std::vector<std::string_view> fields = split_merge_fields(line, settings.separators);
    // Without an address the host would be asked to send to nobody.
    if (address_field > fields.size() || fields[address_field - 1].empty()) {
      outcome.no_address_lines.push_back(number);
      continue;
    }
    char temp[kTempNameSize] = {};
    request(WM_F_GETTEMPFILE, kTempNameSize, temp);
    temp[kTempNameSize - 1] = 0;
    if (!write_body(form.get(), temp, fields)) {
      if (temp[0]) std::remove(temp);
      outcome.stop = MergeStop::no_temp_file;
      return outcome;
    }
    std::string to(fields[address_field - 1]);
    request(WM_F_SETTO, 0, to.data());
    request(WM_F_SETBODYFILE, 0, temp);
    if (request(WM_F_SENDMESSAGE, 0, nullptr)) ++outcome.sent;
    else outcome.failed_lines.push_back(number);
    std::remove(temp);
  }
  return outcome;
}

namespace {

void append_lines(std::string& text, const char* heading, const std::vector<size_t>& lines) {
  if (lines.empty()) return;
  constexpr size_t kListed = 20;
  text += heading;
  if (lines.size() > 1) text += 's';
  for (size_t i = 0; i < lines.size() && i < kListed; ++i) text += (i ? ", " : " ") + std::to_string(lines[i]);
  if (lines.size() > kListed) text += ", ...";
  text += "\r\n";
}

}  // namespace

std::string merge_failure_text(const MergeOutcome& outcome) {
  const size_t failed = outcome.failed_lines.size() + outcome.no_address_lines.size();
  if (!failed) return "";
  std::string text = std::to_string(failed) + (failed == 1 ? " message was" : " messages were") + " not sent (" +
                     std::to_string(outcome.sent) + " sent).\r\n";
  append_lines(text, "Not sent by WinKorvo: line", outcome.failed_lines);
  append_lines(text, "No address in the address field: line", outcome.no_address_lines);
  return text;
}
