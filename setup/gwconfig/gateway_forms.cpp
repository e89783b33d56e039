/*
 * Turns the values typed or chosen in the dialogs into gateway flags, reply formats and tilde
 * texts without touching a window. The reply format is built before the definition, so a domain
 * that is refused gives nullopt and no half-filled gateway.
 */
#include "setup/gwconfig/gateway_forms.h"

int header_format_index(uint32_t flags) {
  switch (gateway_header_format(flags)) {
    case header_format::simple: return 1;
    case header_format::glue: return 2;
    case header_format::none: break;
  }
  return 0;
}

uint32_t header_format_flag(int index) {
  if (index == 1) return GWF_SIMPLE_HEADERS;
  if (index == 2) return GWF_GLUE_HEADERS;
  return 0;
}

std::optional<std::string> halvard_reply_format(std::string_view domain) {
  // The fixed text takes 14 characters, so with the limit of 48 a domain of 34 characters fits and
  // one of 35 gives nullopt.
  std::string reply = "\"~O\" <~L~L~N@" + std::string(domain) + ">";
  if (reply.size() > halvard_reply_max) return std::nullopt;
  return reply;
}

std::optional<gateway_def> halvard_gateway(std::string_view name, std::string_view queue, std::string_view domain) {
  std::optional<std::string> reply = halvard_reply_format(domain);
  if (!reply) return std::nullopt;
  // Starts from zeros: the fields not set below, such as incoming and file_filter, stay empty.
  gateway_def def{};
  def.flags = GWF_INTERNET | GWF_ENCODE_ATTACHMENTS | GWF_STRIP_NAME | GWF_GLUE_HEADERS;
  set_field(def.name, name, halvard_name_chars);
  set_field(def.queue_dir, queue, halvard_queue_chars);
  set_field(def.file_name_format, "~d~d.101", gw_file_name_format_chars);
  set_field(def.reply_format, *reply, static_cast<int>(halvard_reply_max));
  return def;
}

std::string substitution_text(int button, std::string_view asked) {
  switch (button) {
    case 101: return "~D";
    case 102: return "~A";
    case 103: return "~H";
    case 104: return "~N";
    case 105: return "~8";
    case 106: return "~R";
    case 107: return "~P";
    case 108: return "~O";
    case 109: return "~%" + std::string(asked) + "%";
    case 110: return "~L~L~N@" + std::string(asked);
    case 111: return "~~";
  }
  return {};
}
