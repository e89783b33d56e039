// The settings object's rules that need no system call: the packed DOS
// date-time by which cache files age, the whois answers that name a
// top-level domain, the cache folder's own path and the user names that
// may become a folder in it.
#pragma once

#include <cstdint>
#include <string>

namespace Ombrel {

// DOS date in the high 16 bits ((year - 1980) << 9 | month << 5 | day),
// DOS time in the low 16 (hour << 11 | minute << 5 | second / 2); 0 for a
// year before 1980 or after 2107.
uint32_t PackedDosDateTime(int year, int month, int day, int hour, int minute, int second);
// A file is old enough when now minus its time reaches days whole units
// of 65,536: a month or a year boundary counts as more than one day, a
// time of day earlier than the file's as less.
bool IsWipeAge(uint32_t now_packed, uint32_t file_packed, int32_t days);

// Line ends (CR LF, CR, LF) as CR LF.
std::string NormaliseLineEnds(const std::string& text);
// The lower-cased answer holds an empty line followed by "domain:".
bool IsTopLevelDomainAnswer(const std::string& answer);
// The web whois page's answer: its <pre> block from the first empty line
// after "<pre>" up to "</pre>"; the page itself without a <pre> block.
std::u16string WebWhoisAnswer(const std::u16string& page);

// The folders below a cache root: "Velmora Mail\ImageCache\<user>\".
std::u16string CacheSubPath(const std::u16string& user_name);
// Whether a user name can name one folder: not empty, no path separator,
// drive, wildcard or control character, no "..", no trailing dot or blank,
// no device name.
bool IsUsableFolderName(const std::u16string& name);
// root (with or without a trailing backslash) + CacheSubPath; empty when
// the root is empty or the user name is not usable.
std::u16string JoinCacheFolder(const std::u16string& root, const std::u16string& user_name);
// Whether path ends in "\Velmora Mail\ImageCache\<user>\" (letters in any
// case): the only kind of folder a wipe touches.
bool IsCacheFolder(const std::u16string& path, const std::u16string& user_name);
// path with its drive ("X:") replaced by drive; empty when path has no drive.
std::u16string WithDrive(const std::u16string& path, const std::u16string& drive);

}  // namespace Ombrel
