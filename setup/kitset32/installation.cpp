#include "setup/kitset32/installation.h"

#include <cstring>
#include <ctime>

#include "base/ascii_case.h"
#include "base/win_handles.h"
#include "setup/kitset32/file_list_copy.h"
#include "setup/kitset32/install_files.h"
#include "setup/kitset32/install_log.h"
#include "setup/kitset32/mail_handlers.h"
#include "setup/kitset32/setup_commands.h"
#include "setup/kitset32/setup_runner.h"
#include "setup/kitset32/shell_links.h"
#include "setup/kvconfig/config_codec.h"
#include "setup/kvconfig/config_files.h"
#include "setup/kvconfig/file_store.h"
#include "setup/regtext/registry_text.h"

namespace {

const char* list_section(operating_mode mode) {
  switch (mode) {
    case operating_mode::nds: return "Base NetWare NDS";
    case operating_mode::bindery: return "Base NetWare Bindery";
    case operating_mode::standalone: break;
  }
  return "Base Standalone";
}

void log_dirs(install_log& log, const std::string& dir) {
  create_directories(dir, [&log](const std::string& made) { log.add('D', made); });
}

std::string local_stamp() {
  std::time_t now = std::time(nullptr);
  const char* text = std::ctime(&now);  // 24 characters and a line feed
  return text ? std::string(text, std::strlen(text) > 24 ? 24 : std::strlen(text)) : std::string(24, ' ');
}

bool write_text_file(const std::string& path, const std::string& text) {
  return write_file_replacing(path, byte_buffer(text.begin(), text.end())).empty();
}

void make_group(const install_plan& plan, const setup_script& script, const install_layout& layout, progman_client* dde,
                install_log& log) {
  std::optional<std::vector<script_line>> lines = script.section("Group");
  if (!lines || !plan.group || !dde || !dde->ok()) return;
  group_request request;
  request.program_dir = layout.program_dir;
  request.mode = plan.mode;
  request.language = plan.settings.language;
  request.admin_item = plan.mode == operating_mode::standalone && plan.default_user &&
                       !is_file(join_dir(layout.base_dir, "MAIL\\KORVO.USR"));
  request.group_lines = *lines;
  if (dde->make_group(installer_group_items(request))) log.add('G', product_name);
}

void make_desktop_link(const install_plan& plan, const install_layout& layout, install_log& log) {
  if (!plan.desktop) return;
  const std::string dir = plan.desktop_dir.empty() ? desktop_folder() : plan.desktop_dir;
  if (dir.empty()) return;
  const std::string link = join_dir(dir, "Velmora Mail.LNK");
  const std::string arguments =
      installer_link_arguments(plan.roaming, plan.mode == operating_mode::standalone, plan.settings.language);
  if (create_shell_link(link, join_dir(layout.program_dir, host_program), arguments, "Run Velmora Mail"))
    log.add('F', link);
}

void write_wkset_file(const install_plan& plan, const install_layout& layout, install_log& log) {
  const std::string path = join_dir(layout.program_dir, "WKSet.dat");
  if (is_file(path)) return;
  if (write_text_file(path,
                      wkset_file_text(layout.base_dir, layout.old_layout, plan.mode, plan.roaming, local_stamp())))
    log.add('F', path);
}

void copy_dmi_files(const std::string& base_dir, const std::string& admin_dir) {
  WIN32_FIND_DATAA data;
  FileSearch search(FindFirstFileA(join_dir(base_dir, "*.DMI").c_str(), &data));
  if (!search.valid()) return;
  do {
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    std::string name = data.cFileName;
    name = name.substr(0, name.rfind('.')) + ".CNM";
    copy_file_replacing(join_dir(base_dir, data.cFileName), join_dir(admin_dir, name), nullptr);
  } while (FindNextFileA(search.get(), &data));
}

void set_up_default_user(const install_plan& plan, const install_layout& layout, install_log& log) {
  if (plan.mode != operating_mode::standalone || !plan.default_user) return;
  const std::string users = join_dir(layout.base_dir, "MAIL\\KORVO.USR");
  const std::string cfg_path = join_dir(layout.program_dir, mail_cfg_file);
  if (is_file(users) || is_file(cfg_path)) return;
  const std::string admin_dir = join_dir(layout.base_dir, "MAIL\\ADMIN");
  log_dirs(log, admin_dir);
  if (base_dir_fits(layout.base_dir) &&
      write_file_replacing(cfg_path,
                           encode_mail_config(default_user_config(layout.base_dir), mail_cfg_installer_blocks))
          .empty())
    log.add('F', cfg_path);
  write_text_file(users, user_database_text());
  copy_dmi_files(layout.base_dir, admin_dir);
}

void write_uninstall_entry(const install_layout& layout) {
  HKEY key = open_or_create_registry_key(HKEY_LOCAL_MACHINE, uninstall_key);
  if (!key) return;
  write_registry_text(key, "DisplayName", product_name);
  write_registry_text(key, "HelpLink", product_web_site);
  write_registry_text(key, "URLInfoAbout", product_web_site);
  write_registry_text(key, "Publisher", product_publisher);
  write_registry_text(key, "URLUpdateInfo", product_download_page);
  write_registry_text(key, "UninstallString", uninstall_command(layout.program_dir));
  RegCloseKey(key);
}

}  // namespace

install_layout decide_layout(const std::string& chosen) {
  install_layout layout;
  layout.base_dir = chosen;
  while (!layout.base_dir.empty() && layout.base_dir.back() == '\\' && layout.base_dir.size() > 3)
    layout.base_dir.pop_back();
  const std::string& b = layout.base_dir;
  if (is_directory(b) && b.size() > 9 && ascii_equal_nocase(std::string_view(b).substr(b.size() - 8), "PROGRAMS") &&
      (b[b.size() - 9] == '\\' || b[b.size() - 9] == '/'))
    layout.base_dir = b.substr(0, b.size() - 9);
  layout.old_layout = is_file(join_dir(layout.base_dir, host_program));
  layout.program_dir = layout.old_layout ? layout.base_dir : join_dir(layout.base_dir, programs_dir);
  return layout;
}

install_result perform_installation(const install_plan& plan, const setup_script& script, install_ui& ui,
                                    progman_client* dde) {
  // Refused before anything is made: "%s\\MAIL\\~N" must fit KORVO.CFG.
  const install_layout layout = decide_layout(plan.base_dir);
  if (!base_dir_fits(layout.base_dir)) return install_result::refused;
  create_directories(layout.base_dir, nullptr);
  bool made_program_dir = false;
  if (!layout.old_layout)
    create_directories(layout.program_dir, [&made_program_dir](const std::string&) { made_program_dir = true; });

  const setup_dirs dirs{plan.installer_dir, layout.program_dir};
  run_pre_setup(script, plan.settings, dirs);
  install_log log;
  log.create(join_dir(layout.program_dir, "WKVSETUP.LOG"));
  if (made_program_dir) log.add('D', layout.program_dir);
  ui.begin();

  if (plan.settings.copy_files) {
    std::vector<script_line> lines = script.section(list_section(plan.mode)).value_or(std::vector<script_line>{});
    switch (copy_file_list(lines, plan.installer_dir, layout.program_dir, log, ui)) {
      case list_copy_outcome::done: break;
      case list_copy_outcome::stopped: return install_result::stopped;
      case list_copy_outcome::cancelled: return install_result::cancelled;
    }
  }
  ui.finishing();

  make_group(plan, script, layout, dde, log);
  make_desktop_link(plan, layout, log);
  install_mail_handlers({layout.program_dir, plan.mode == operating_mode::standalone, plan.mailto,
                         plan.sendto_dir.empty() ? sendto_folder() : plan.sendto_dir},
                        log);
  write_wkset_file(plan, layout, log);
  set_up_default_user(plan, layout, log);
  run_post_setup(script, plan.settings, dirs);
  log.close();
  write_uninstall_entry(layout);
  return install_result::finished;
}
