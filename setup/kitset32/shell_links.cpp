#include "setup/kitset32/shell_links.h"

#include <windows.h>

#include <objbase.h>
#include <shlobj.h>

#include <vector>

#include "setup/kitset32/setup_commands.h"

namespace {

template <class T>
struct com_ptr {
  T* p = nullptr;
  ~com_ptr() {
    if (p) p->Release();
  }
};

std::string special_folder(int csidl) {
  char path[MAX_PATH] = "";
  return SHGetSpecialFolderPathA(nullptr, path, csidl, FALSE) ? path : "";
}

}  // namespace

bool create_shell_link(const std::string& link_path, const std::string& target, const std::string& arguments,
                       const std::string& description) {
  HRESULT init = CoInitialize(nullptr);
  bool saved = false;
  {
    com_ptr<IShellLinkA> link;
    com_ptr<IPersistFile> file;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                   reinterpret_cast<void**>(&link.p))) &&
        SUCCEEDED(link.p->SetPath(target.c_str())) && SUCCEEDED(link.p->SetArguments(arguments.c_str())) &&
        SUCCEEDED(link.p->SetDescription(description.c_str())) &&
        SUCCEEDED(link.p->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file.p)))) {
      std::vector<wchar_t> wide(link_path.size() + 1);
      int n = MultiByteToWideChar(CP_ACP, 0, link_path.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
      saved = n > 0 && SUCCEEDED(file.p->Save(wide.data(), TRUE));
    }
  }
  if (SUCCEEDED(init)) CoUninitialize();
  return saved;
}

std::string desktop_folder() { return special_folder(CSIDL_DESKTOPDIRECTORY); }
std::string sendto_folder() { return special_folder(CSIDL_SENDTO); }

std::string program_folder() {
  char path[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  return installer_dir_of(path);
}

std::optional<std::string> pick_folder(HWND owner, const char* title) {
  char cwd[MAX_PATH] = "";
  GetCurrentDirectoryA(MAX_PATH, cwd);
  BROWSEINFOA info{};
  info.hwndOwner = owner;
  info.lpszTitle = title && *title ? title : nullptr;
  info.ulFlags = BIF_RETURNONLYFSDIRS;
  std::optional<std::string> chosen;
  if (LPITEMIDLIST list = SHBrowseForFolderA(&info)) {
    char path[MAX_PATH] = "";
    if (SHGetPathFromIDListA(list, path)) chosen = path;
    CoTaskMemFree(list);
  }
  SetCurrentDirectoryA(cwd);
  return chosen;
}
