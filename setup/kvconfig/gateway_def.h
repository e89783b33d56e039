// KVGATE.SYS: a zero header block, then one 512-byte block per gateway
// holding a gateway_def in its first 304 bytes.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "the record is stored little-endian");

enum : uint32_t {
  GWF_RUN_PROGRAM = 0x001,  // incoming mail comes from running `incoming`
  GWF_INTERNET = 0x002,
  GWF_SIMPLE_HEADERS = 0x004,  // wins over GWF_GLUE_HEADERS
  GWF_ENCODE_ATTACHMENTS = 0x008,
  GWF_ONE_ADDRESS = 0x010,
  GWF_STRIP_NAME = 0x020,
  GWF_ALL_MESSAGES = 0x040,
  GWF_GLUE_HEADERS = 0x080,
  GWF_BCC = 0x100,
};

#pragma pack(push, 1)
struct gateway_def {
  uint32_t flags;
  char name[16];
  char incoming[50];  // directory to read, or program to run with GWF_RUN_PROGRAM
  uint8_t zero1[2];
  char queue_dir[50];
  char out_program[50];
  char address_check[50];
  char file_filter[14];
  char file_name_format[16];
  char reply_format[50];
  uint8_t zero2[2];
};
#pragma pack(pop)

static_assert(sizeof(gateway_def) == 304);
static_assert(offsetof(gateway_def, flags) == 0);
static_assert(offsetof(gateway_def, name) == 4);
static_assert(offsetof(gateway_def, incoming) == 20);
static_assert(offsetof(gateway_def, zero1) == 70);
static_assert(offsetof(gateway_def, queue_dir) == 72);
static_assert(offsetof(gateway_def, out_program) == 122);
static_assert(offsetof(gateway_def, address_check) == 172);
static_assert(offsetof(gateway_def, file_filter) == 222);
static_assert(offsetof(gateway_def, file_name_format) == 236);
static_assert(offsetof(gateway_def, reply_format) == 252);
static_assert(offsetof(gateway_def, zero2) == 302);

constexpr std::size_t gateway_block = 512;

enum class header_format { none, simple, glue };

// The header format a definition stands for; simple wins when both are set.
constexpr header_format gateway_header_format(uint32_t flags) {
  if (flags & GWF_SIMPLE_HEADERS) return header_format::simple;
  if (flags & GWF_GLUE_HEADERS) return header_format::glue;
  return header_format::none;
}
