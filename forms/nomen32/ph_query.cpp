// The PH transaction through the host's TCP services (WM_F_TCPCONNECT and
// its family): one query, the reply saved line by line, then "quit".
#include <cstdio>
#include <string>

#include "interfaces/form_api.h"
#include "forms/ctlkit/kit_window.h"
#include "forms/nomen32/ph_form.h"
#include "forms/nomen32/ph_reply.h"

namespace {

constexpr int kLineBuffer = 256;

// One line from the host, without its line end; false when the read failed.
bool read_line(HWND frame, char (&line)[kLineBuffer]) {
  line[0] = 0;
  const LRESULT result = SendMessageA(frame, WM_F_TCPREADLINE, kLineBuffer, reinterpret_cast<LPARAM>(line));
  line[kLineBuffer - 1] = 0;
  return result > 0;
}

std::string without_line_end(const char* line) {
  std::string text = line;
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
  return text;
}

bool send_text(HWND frame, const std::string& text) {
  return SendMessageA(frame, WM_F_TCPSEND, 0, reinterpret_cast<LPARAM>(text.c_str())) > 0;
}

void save_line(FILE* file, const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), file);
  std::fputc('\n', file);
}

}  // namespace

PhTransaction run_ph_transaction(HWND frame, HWND owner, HWND progress, const ph_server& server,
                                 const std::string& search, const std::string& reply_file) {
  FILE* file = std::fopen(reply_file.c_str(), "wb");
  if (!file) return PhTransaction::no_file;
  const char* host = server.host ? server.host : "";
  edit_printf(progress, "Opening connection to %s...\r\n", host);
  if (SendMessageA(frame, WM_F_TCPCONNECT, static_cast<WPARAM>(server.port), reinterpret_cast<LPARAM>(host)) <= 0) {
    std::fclose(file);
    DeleteFileA(reply_file.c_str());
    edit_printf(progress, "Error connecting to server.\r\n");
    return PhTransaction::not_connected;
  }
  const std::string command = ph_query_command(search);
  edit_printf(progress, "Sending query \"%s\"...\r\n", command.substr(0, command.size() - 2).c_str());
  if (!send_text(frame, command)) {
    // Nothing will come back: waiting for the reply would only end when
    // the host's read gives up.
    edit_printf(progress, "Error sending query to server.\r\n");
    SendMessageA(frame, WM_F_TCPCLOSE, 0, 0);
    std::fclose(file);
    return PhTransaction::not_sent;
  }
  char line[kLineBuffer];
  for (size_t count = 1;; ++count) {
    if (!read_line(frame, line)) {
      MessageBoxA(owner, "Network error", "PH Client", MB_OK | MB_ICONERROR);
      edit_printf(progress, "Error reading from network.\r\n");
      SendMessageA(frame, WM_F_TCPCLOSE, 0, 0);
      std::fclose(file);
      return PhTransaction::read_failed;
    }
    const std::string text = without_line_end(line);
    if (text.empty()) break;  // as PH clients do: an empty line ends the reply
    save_line(file, text);
    if (const char* mark = ph_progress_mark(count); *mark) edit_printf(progress, "%s", mark);
    if (!ph_reply_goes_on(text)) break;
  }
  send_text(frame, "quit\r\n");
  read_line(frame, line);  // the server's farewell
  edit_printf(progress, "\r\nQuery complete - closing connection.\r\n");
  SendMessageA(frame, WM_F_TCPCLOSE, 0, 0);
  std::fclose(file);
  return PhTransaction::done;
}
