// The HTML export: every RTF page shown in the help window's page window,
// saved by the editor as HTML and copied to its final name with its index
// keywords after the body tag.
#include <cstdio>
#include <string>
#include <vector>

#include "base/path_tools.h"
#include "boundary/guard.h"
#include "help/kvhelp_api.h"
#include "help/kvhelp_editor.h"
#include "help/kvhelp_messages.h"
#include "help/kvhelp_page_copy.h"
#include "help/kvhelp_viewer.h"

namespace {

std::vector<uint32_t> rtf_pages(recfile* file) {
  std::vector<uint32_t> ids;
  recfile_find find{};
  if (recfile_find_first(file, KVHELP_REC_RTF_PAGE, 0xFFFFFFFF, &find, RECFILE_MATCH_ID_MASK) == RECFILE_OK) {
    do ids.push_back(find.id);
    while (recfile_find_next(&find) == RECFILE_OK);
  }
  recfile_find_close(&find);
  return ids;
}

std::string joined(const char* directory, const std::string& name) {
  char path[2 * MAX_PATH];
  path_join_n(path, sizeof path, directory, name.c_str());
  return path;
}

bool read_all(const std::string& path, std::string* out) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  char chunk[4096];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) out->append(chunk, n);
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

// A failed write leaves no half-written page behind.
bool write_all(const std::string& path, const std::string& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = std::fclose(f) == 0 && ok;
  if (!ok) std::remove(path.c_str());
  return ok;
}

bool export_page(kvhelp_context* c, const kvhelp_editor_api& api, const char* directory, uint32_t id, bool has_topic,
                 const std::string& topic) {
  if (has_topic && !kvhelp_export_name_safe(topic)) return false;
  HWND dialog = static_cast<HWND>(c->dialog);
  HWND page_window = dialog ? GetDlgItem(dialog, KVHELP_ID_PAGE) : nullptr;
  if (!page_window || !kvhelp_show_page(c, page_window, int32_t(id), 0)) return false;
  std::string name = has_topic ? topic : std::to_string(id);
  std::string second = has_topic ? topic : name + "-image";
  api.set_export_data(0, nullptr, second.c_str());
  std::string temporary = joined(directory, name + ".tmp"), final_path = joined(directory, name + ".htm");
  bool saved = api.save(GetDlgItem(page_window, KVHELP_ID_EDITOR), temporary.c_str(), KVHELP_FORMAT_HTML) != 0;
  std::string bytes;
  bool ok = saved && read_all(temporary, &bytes) &&
            write_all(final_path, kvhelp_copy_page(bytes, kvhelp_page_keywords(c->index, int32_t(id))));
  std::remove(temporary.c_str());
  return ok;
}

int run_export(kvhelp_context* context, const char* directory) {
  kvhelp_context* c = kvhelp_resolve_context(context);
  if (!c || !directory) return 0;
  if (c->header.flags & KVHELP_HTML_PAGES) return 1;
  const kvhelp_editor_api* api = kvhelp_editor();
  if (!api) return 0;
  api->set_export_data(0, directory, nullptr);
  bool all = true, first = true;
  for (uint32_t id : rtf_pages(c->file)) {
    std::string topic;
    bool has_topic = kvhelp_page_topic(c, int32_t(id), &topic);
    if (first && has_topic && kvhelp_export_name_safe(topic)) kvhelp_ex(c, topic.c_str(), nullptr);
    first = false;
    if (!export_page(c, *api, directory, id, has_topic, topic)) all = false;
  }
  return all ? 1 : 0;
}

}  // namespace

extern "C" int WINAPI kvhelp_export(kvhelp_context* context, const char* directory) {
  return boundary::Guard("kvhelp_export", 0, [&] {
    kvhelp_startup();
    return run_export(context, directory);
  });
}
