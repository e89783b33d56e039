// KORVO.CFG: the host's configuration record, read by the host, gwconfig
// and the installer. Byte layout is fixed by the file.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "the record is stored little-endian");

#pragma pack(push, 1)
struct mail_cfg {
  char base_dir[66];        // mailbox base directory, zero-terminated (64 characters entered)
  char base_dir_copy[66];   // second copy of the same
  uint16_t installer_mark;  // 2 when the installer wrote the file; kept by gwconfig
  uint8_t kept[70];         // not ours: written back as read
};
#pragma pack(pop)

static_assert(sizeof(mail_cfg) == 204);
static_assert(offsetof(mail_cfg, base_dir) == 0);
static_assert(offsetof(mail_cfg, base_dir_copy) == 66);
static_assert(offsetof(mail_cfg, installer_mark) == 132);
static_assert(offsetof(mail_cfg, kept) == 134);

constexpr std::size_t mail_cfg_block = 512;
constexpr std::size_t mail_cfg_max_entered = 64;
// The installer writes one block, gwconfig two.
constexpr std::size_t mail_cfg_installer_blocks = 1;
constexpr std::size_t mail_cfg_gwconfig_blocks = 2;
