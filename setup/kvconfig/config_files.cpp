#include "setup/kvconfig/config_files.h"

#include "setup/kvconfig/config_codec.h"
#include "setup/kvconfig/file_store.h"

mail_cfg_load load_mail_config(const std::string& dir) {
  mail_cfg_load result;
  file_image image = read_file_image(join_path(dir, mail_cfg_file));
  if (!image.exists) return result;
  if (!image.readable) {
    result.state = file_state::unreadable;
    result.error = image.error;
    return result;
  }
  result.cfg = decode_mail_config(image.data.data(), image.data.size());
  result.state = file_state::loaded;
  return result;
}

save_outcome save_mail_config(const std::string& dir, const mail_cfg& cfg, std::size_t blocks) {
  save_outcome outcome;
  outcome.error = write_file_replacing(join_path(dir, mail_cfg_file), encode_mail_config(cfg, blocks));
  outcome.ok = outcome.error.empty();
  return outcome;
}

namespace {

// An empty file is a file without gateways, not a foreign one.
file_state gateway_file_state(const file_image& image) {
  if (!image.exists) return file_state::absent;
  if (!image.readable) return file_state::unreadable;
  if (!image.data.empty() && !gateway_image_well_formed(image.data.size())) return file_state::malformed;
  return file_state::loaded;
}

// A file that holds something other than gateways is kept, not overwritten.
save_outcome keep_foreign_gateway_file(const std::string& dir, const std::string& path) {
  save_outcome outcome;
  file_state state = gateway_file_state(read_file_image(path));
  if (state != file_state::malformed && state != file_state::unreadable) return outcome;
  outcome.backup = join_path(dir, gateway_backup_file);
  outcome.error = move_file_replacing(path, outcome.backup);
  outcome.ok = outcome.error.empty();
  if (!outcome.ok) outcome.backup.clear();
  return outcome;
}

}  // namespace

gateway_load load_gateways(const std::string& dir) {
  gateway_load result;
  const std::string path = join_path(dir, gateway_file);
  file_image image = read_file_image(path);
  result.state = gateway_file_state(image);
  if (result.state == file_state::loaded) {
    result.gateways = decode_gateways(image.data.data(), image.data.size());
  } else if (result.state == file_state::unreadable) {
    result.error = image.error;
  } else if (result.state == file_state::malformed) {
    result.error = path + " is not a gateway file (" + std::to_string(image.data.size()) +
                   " bytes); no gateway was loaded. Saving keeps it as " + gateway_backup_file + ".";
  }
  return result;
}

save_outcome save_gateways(const std::string& dir, const std::vector<gateway_def>& gateways) {
  const std::string path = join_path(dir, gateway_file);
  if (gateways.empty()) {
    save_outcome outcome = keep_foreign_gateway_file(dir, path);
    if (outcome.ok && outcome.backup.empty()) outcome.error = delete_file(path);
    outcome.ok = outcome.error.empty();
    return outcome;
  }
  // Write first, so a failed write leaves the old file where it was.
  const std::string temp = temp_path_for(path);
  save_outcome outcome;
  outcome.error = write_whole_file(temp, encode_gateways(gateways));
  if (outcome.error.empty()) {
    save_outcome kept = keep_foreign_gateway_file(dir, path);
    outcome.backup = kept.backup;
    outcome.error = kept.ok ? move_file_replacing(temp, path) : kept.error;
  }
  if (!outcome.error.empty()) delete_file(temp);
  outcome.ok = outcome.error.empty();
  return outcome;
}
