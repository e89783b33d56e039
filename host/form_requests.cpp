// The host's answers to the form-to-host requests.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "host/form_host.h"

namespace {

// Answers each request of the form from the script and from what earlier requests left behind.
// answer() switches on the message, copies incoming strings at once with text_of, so that none of
// the form's text pointers is kept, and writes outgoing strings with put_text. Its text parameter
// gives the caller the string that went in or out. The setters between WM_F_NEWMESSAGE and
// WM_F_SENDMESSAGE gather one message in building_, and WM_F_OPENMESSAGE rewinds the line counter
// that WM_F_READMESSAGELINE advances.
std::string text_of(LPARAM lparam) { return lparam ? reinterpret_cast<const char*>(lparam) : ""; }

// Copies like the host's fixed buffers: cut to size - 1, always terminated.
std::string put_text(WPARAM size, LPARAM buffer, const std::string& text) {
  // Without a buffer nothing is written and the result is empty. Otherwise the caller gets what
  // really went into the buffer: "abcdef" with size 4 returns "abc".
  if (!buffer || size == 0) return "";
  std::string cut = text.substr(0, size - 1);
  std::memcpy(reinterpret_cast<char*>(buffer), cut.c_str(), cut.size() + 1);
  return cut;
}

// "Name <a@b>" -> "a@b"; a bare word holding '@' stays; anything else -> "".
std::string bare_address(const std::string& from) {
  size_t open = from.find('<');
  // An opening bracket decides the case: with no closing one after it, or nothing between them,
  // the result is "" even if the text holds an '@'.
  if (open != std::string::npos) {
    size_t close = from.find('>', open);
    if (close != std::string::npos && close > open + 1) return from.substr(open + 1, close - open - 1);
    return "";
  }
  size_t at = from.find('@');
  if (at == std::string::npos) return "";
  // The word around the first '@' is cut out at blanks and parentheses: in "Bob a@b (work)" the
  // '@' is at 5, begin becomes 4 and end 7, which gives "a@b".
  size_t begin = from.find_last_of(" \t(", at);
  size_t end = from.find_first_of(" \t)", at);
  begin = begin == std::string::npos ? 0 : begin + 1;
  return from.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

}  // namespace

LRESULT FormHost::answer(UINT message, WPARAM wparam, LPARAM lparam, std::string& text) {
  if (script.refuse) return 0;
  switch (message) {
    case WM_F_PICKADDRESS:
      text = script.pick_address;
      SetWindowTextA(reinterpret_cast<HWND>(wparam), text.c_str());
      return 1;
    case WM_F_NEWMESSAGE: {
      // In a batch the subject, the options and the batch flag carry over to the next message,
      // while recipients and body start empty. Outside a batch everything starts empty.
      const bool batch = building_.batch;
      OutgoingMessage kept;
      if (batch) {
        kept.subject = building_.subject;
        kept.options = building_.options;
        kept.batch = true;
      }
      building_ = kept;
      return next_result(script.new_message_results, new_results_used_);
    }
    case WM_F_SETTO:
      text = text_of(lparam);
      building_.to = text;
      return 1;
    case WM_F_SETCC:
      text = text_of(lparam);
      building_.cc = text;
      return 1;
    case WM_F_SETSUBJECT:
      text = text_of(lparam);
      building_.subject = text;
      return 1;
    case WM_F_SETCOPYSELF:
    case WM_F_SETCONFIRMDELIVERY:
    case WM_F_SETURGENT:
    case WM_F_SETMIME: building_.options.push_back(message); return 1;
    case WM_F_SETBATCHSEND: building_.batch = true; return 1;
    case WM_F_SETBODYFILE: {
      // Read at once: the form may delete the file right after sending.
      text = text_of(lparam);
      std::ifstream in(text, std::ios::binary);
      std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      body_files.push_back(bytes);
      building_.body = bytes;
      // The stream fails only if the file could not be opened, so an empty file answers 1. A
      // failed open still adds an empty entry to body_files.
      return in ? 1 : 0;
    }
    case WM_F_SETBODYTEXT:
      text = text_of(lparam);
      building_.body = text;
      return 1;
    case WM_F_SENDMESSAGE: {
      // Logged before the result is chosen, so sent_messages also holds messages whose scripted
      // result is a failure. Outside a batch building_ is then emptied, whatever the result.
      sent_messages.push_back(building_);
      int result = next_result(script.send_message_results, send_results_used_);
      if (!building_.batch) building_ = OutgoingMessage{};
      return result;
    }
    case WM_F_GETNEWMAILDIR: text = put_text(wparam, lparam, script.newmail_dir); return 1;
    case WM_F_GETMAILBOXDIR: text = put_text(wparam, lparam, script.mailbox_dir); return 1;
    case WM_F_GETBASEDIR: text = put_text(wparam, lparam, script.base_dir); return 1;
    // Ombrel gives no size with this one: its text buffers hold 260 bytes.
    case WM_F_GETUSERNAME: text = put_text(wparam ? wparam : 260, lparam, script.user_name); return 1;
    case WM_F_GETTEMPFILE: {
      CreateDirectoryA(script.temp_dir.c_str(), nullptr);
      char name[MAX_PATH];
      // The counter moves on with each try, so a name is not given twice even if the form never
      // creates the file. The host only picks the name and does not create the file either.
      do {
        std::snprintf(name, sizeof name, "%s\\kv%05u.tmp", script.temp_dir.c_str(), ++temp_counter_);
      } while (GetFileAttributesA(name) != INVALID_FILE_ATTRIBUTES);
      // A path cut short would name another file, so a small buffer is refused instead:
      // "C:\kvtmp\kv00001.tmp" has 20 characters and needs a wparam of at least 21.
      if (std::strlen(name) + 1 > wparam) return 0;
      text = put_text(wparam, lparam, name);
      return 1;
    }
    case WM_F_GETDATETIME:
      if (lparam) std::memcpy(reinterpret_cast<void*>(lparam), script.date_time, 5);
      return 1;
    case WM_F_TCPCONNECT: text = text_of(lparam); return tcp.connect(static_cast<unsigned>(wparam), text);
    case WM_F_TCPREADLINE: {
      int result = tcp.read_line(reinterpret_cast<char*>(lparam), static_cast<int>(wparam));
      // read_line leaves the buffer untouched when it returns 0, so the buffer may be read as a
      // string only after a positive result.
      if (result > 0) text = reinterpret_cast<const char*>(lparam);
      return result;
    }
    case WM_F_TCPSEND: text = text_of(lparam); return tcp.send(text);
    case WM_F_TCPCLOSE: tcp.close(); return 1;
    case WM_F_HAVETCPIP: return script.have_tcpip;
    case WM_F_GETDLGITEMTEXT: {
      HWND control = GetDlgItem(form_, static_cast<int>(wparam));
      int length = control ? GetWindowTextLengthA(control) : 0;
      if (length <= 0) return 0;
      // The form owns this copy until it hands it back through WM_F_FREETEXT, which must release
      // it with delete[] to match. A missing control or an empty text answers 0 with no
      // allocation, so texts_given and texts_freed agree once all copies are back.
      char* copy = new char[length + 1];
      GetWindowTextA(control, copy, length + 1);
      text = copy;
      ++texts_given;
      return reinterpret_cast<LRESULT>(copy);
    }
    case WM_F_FREETEXT:
      if (!lparam) return 0;
      delete[] reinterpret_cast<char*>(lparam);
      ++texts_freed;
      return 1;
    case WM_F_SELECTADDRESSBOOK:
      if (script.address_book.empty()) return 0;
      text = put_text(128, lparam, script.address_book);
      return 1;
    case WM_F_GETSETTING: {
      const unsigned number = static_cast<unsigned>(wparam);
      // Texts win over fonts and fonts over plain numbers when one setting number is in several
      // maps. The first two answer 1 and put the value in lParam; a plain number is itself the
      // answer, and an unknown one gives 0.
      if (auto t = script.text_settings.find(number); t != script.text_settings.end()) {
        text = put_text(260, lparam, t->second);
        return 1;
      }
      if (auto f = script.font_settings.find(number); f != script.font_settings.end()) {
        if (lparam) std::memcpy(reinterpret_cast<void*>(lparam), &f->second, sizeof f->second);
        text = std::string(f->second.name, strnlen(f->second.name, sizeof f->second.name));
        return 1;
      }
      auto found = script.settings.find(number);
      return found == script.settings.end() ? 0 : found->second;
    }
    case WM_F_OPENMESSAGE: message_line_ = 0; return script.open_message_result;
    case WM_F_READMESSAGELINE:
      if (message_line_ >= script.message_lines.size() || !lparam || wparam == 0) return 0;
      text = put_text(wparam, lparam, script.message_lines[message_line_++]);
      // Counts the terminator, so an empty line answers 1 and stays distinct from 0, the end of
      // the message. A line too long for the buffer loses its rest, as the counter has already
      // moved on.
      return static_cast<LRESULT>(text.size()) + 1;
    case WM_F_CLOSEMESSAGE: return 1;
    case WM_F_SETSTATUS:
      text = text_of(lparam);
      // Only section 0 with a null pointer counts as a clear; section 0 with a string is logged as
      // that string.
      status.emplace_back(static_cast<unsigned>(wparam), wparam == 0 && lparam == 0 ? "clear" : text);
      return 1;
    case WM_F_INSERTADDRESS: text = text_of(lparam); return wparam ? 1 : script.insert_address_result;
    case WM_F_GETWINDOW:
      // With the MDI fixture built, the active child is asked for at each request, so the answer
      // follows later activations.
      if (mdi_.frame) {
        if (wparam == FGW_FRAME) return reinterpret_cast<LRESULT>(mdi_.frame);
        if (wparam == FGW_MDICLIENT) return reinterpret_cast<LRESULT>(mdi_.client);
        return SendMessageA(mdi_.client, WM_MDIGETACTIVE, 0, 0);
      }
      return reinterpret_cast<LRESULT>(wparam == FGW_FRAME       ? main_
                                       : wparam == FGW_MDICLIENT ? mdi_client_
                                                                 : mdi_child_);
    case WM_F_CREATEMESSAGE: return script.create_message_fails ? 0 : reinterpret_cast<LRESULT>(create_editor());
    case WM_F_BROWSEFILE:
      // Forms started with a version whose low word is below 0x102 get 0 here, even when a path is
      // scripted.
      if (LOWORD(version_) < 0x102 || script.browse_path.empty()) return 0;
      text = put_text(256, lparam, script.browse_path);
      return 1;
    case WM_F_GETVERSION: return script.host_version;
    case WM_F_ABOOKBEGIN: return script.abook_begin_result;
    case WM_F_ABOOKSETFIELD:
      text = text_of(lparam);
      abook_fields.emplace_back(static_cast<unsigned>(wparam), text);
      return 1;
    case WM_F_ABOOKSAVE: text = text_of(lparam); return script.abook_save_result;
    case WM_F_ABOOKEND: return 1;
    case WM_F_EXTRACTADDRESS:
      if (!lparam) return 0;
      // The result overwrites the input in the same buffer. text_of has copied the input first,
      // and the address is a part of it, so it is never longer than what stood there.
      text = put_text(100, lparam, bare_address(text_of(lparam)));
      return 1;
    case WM_F_PREPAREDIALOG: prepare_dialog(reinterpret_cast<HWND>(lparam)); return 1;
    case WM_F_ADDTOOLBARBUTTON: {
      if (!lparam) return 0;
      const auto* record = reinterpret_cast<const toolbar_button*>(lparam);
      toolbar_records.emplace_back(reinterpret_cast<const char*>(record), sizeof *record);
      // The title may fill its field with no terminator, so the length is bounded by the field's
      // size.
      text = std::string(record->title, strnlen(record->title, sizeof record->title));
      return script.toolbar_result;
    }
    case WM_F_LOADWINSOCK: return script.load_winsock_result;
    case WM_F_GETBUILD: return script.build;
    default:  // WM_F_ADDRESSCHANGED, WM_F_NEXTMESSAGE, WM_F_PREVMESSAGE, WM_F_LOADWINSOCK, ...
      return 1;
  }
}
