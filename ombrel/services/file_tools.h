// Folders, temporary files, whole-file reads and writes, version resources,
// the folder picker and the texts of dialog and menu resources.
#pragma once

#include <windows.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "ombrel/services/backslash_paths.h"
#include "ombrel/services/dialog_template.h"

// The system's name is a macro for its wide form; FileTools has its own
// operation of that name.
#undef GetFileVersionInfo

namespace FileTools {

enum class TFVIParameter {
  fviFixed,
  fviComments,
  fviCompanyName,
  fviFileDescription,
  fviFileVersion,
  fviInternalName,
  fviLegalCopyright,
  fviLegalTrademarks,
  fviOriginalFilename,
  fviPrivateBuild,
  fviProductName,
  fviProductVersion,
  fviSpecialBuild,
};

class TFVIParameters {
 public:
  TFVIParameters() = default;
  TFVIParameters(std::initializer_list<TFVIParameter> members) {
    for (TFVIParameter m : members) Include(m);
  }
  static TFVIParameters All() {
    TFVIParameters all;
    all.bits_ = (1u << (static_cast<int>(TFVIParameter::fviSpecialBuild) + 1)) - 1;
    return all;
  }
  void Include(TFVIParameter m) { bits_ |= 1u << static_cast<int>(m); }
  bool Has(TFVIParameter m) const { return bits_ & 1u << static_cast<int>(m); }

 private:
  uint32_t bits_ = 0;
};

static_assert(sizeof(VS_FIXEDFILEINFO) == 52, "the fixed file information");

struct TFileVersionInfo {
  std::u16string QueryFile;
  std::u16string QueryLanguage;  // 8 hex digits, language then code page; the file's first when empty
  TFVIParameters QueryParameters;
  VS_FIXEDFILEINFO Fixed{};
  std::u16string Comments, CompanyName, FileDescription, FileVersion, InternalName, LegalCopyright, LegalTrademarks,
      OriginalFilename, PrivateBuild, ProductName, ProductVersion, SpecialBuild;
};

// The short form of an existing path; the path itself otherwise.
std::u16string GetShortPath(const std::u16string& path);
std::u16string GetTempDir();  // with one trailing backslash; empty on failure
// A new empty file with a unique name; empty when folder or prefix is.
std::u16string GetTempFileNameIn(const std::u16string& folder, const std::u16string& prefix);
std::u16string GetSpecialFolder(int csidl);  // with one trailing backslash
// An existing file or folder opens for reading and writing, others sharing both.
bool IsFileWritable(const std::u16string& path);
// The requested parts of the file's version resource; false, with every
// string empty and Fixed zero, when it has none.
bool GetFileVersionInfo(TFileVersionInfo& info);
bool CopyFileTo(const std::u16string& source, const std::u16string& target, bool fail_if_exists);
// Written through, copied across volumes; replaces the target when asked.
bool MoveFileTo(const std::u16string& source, const std::u16string& target, bool replace);
// Creates or overwrites the file (others may read; written through); true
// only when every byte was written.
bool WriteFileStr(const std::u16string& file, const std::string& bytes);
// The whole file; empty when it cannot be opened or read whole.
std::string ReadFileStr(const std::u16string& file);
bool DeleteFileName(const std::u16string& file);
bool FileExistsEx(const std::u16string& file);
bool DirExists(const std::u16string& folder);
// The folder picker, starting in file_name's folder and centred over
// owner; the chosen folder with one trailing backslash, empty when cancelled.
std::u16string BrowseForFolder(HWND owner, const std::u16string& file_name, const std::u16string& title);

// The caption of a dialog resource; a zero info and empty caption when
// it is missing.
bool GetDialogResCaption(HMODULE module, const wchar_t* name, TDialogResInfo& info, std::u16string& caption);
std::u16string GetDialogCaption(HMODULE module, const wchar_t* name);
// The text of item id of a menu resource; empty when absent.
std::u16string GetMenuResItemText(HMODULE module, const wchar_t* name, uint32_t id);

}  // namespace FileTools
