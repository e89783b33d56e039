#include "setup/kitset32/tests/link_reader.h"

#include <windows.h>

#include <objbase.h>
#include <shlobj.h>

#include <vector>

std::optional<link_fields> read_shell_link(const std::string& link_path) {
  HRESULT init = CoInitialize(nullptr);
  std::optional<link_fields> out;
  IShellLinkA* link = nullptr;
  IPersistFile* file = nullptr;
  std::vector<wchar_t> wide(link_path.size() + 1);
  MultiByteToWideChar(CP_ACP, 0, link_path.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
  if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                 reinterpret_cast<void**>(&link))) &&
      SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
      SUCCEEDED(file->Load(wide.data(), STGM_READ))) {
    char path[MAX_PATH] = "", arguments[1024] = "", description[1024] = "";
    link->GetPath(path, MAX_PATH, nullptr, SLGP_RAWPATH);
    link->GetArguments(arguments, sizeof arguments);
    link->GetDescription(description, sizeof description);
    out = link_fields{path, arguments, description};
  }
  if (file) file->Release();
  if (link) link->Release();
  if (SUCCEEDED(init)) CoUninitialize();
  return out;
}
