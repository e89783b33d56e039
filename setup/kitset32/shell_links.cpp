#include "setup/kitset32/shell_links.h"

#include <windows.h>

#include <objbase.h>
#include <shlobj.h>

#include <vector>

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
