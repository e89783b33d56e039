// The host's object interface as plug-ins see it: the entry point, the
// host function table slots, the class descriptor with its callback slots,
// the property description record and the result codes. Shared by the
// dictionary plug-in and the test host.
#pragma once

#include <cstddef>
#include <cstdint>

// Every entry of the interface is stdcall; the native build has one
// convention.
#if defined(_WIN32)
#define OII_CALL __stdcall
#else
#define OII_CALL
#endif

enum OiiResult : int32_t {
  OII_OK = 1,
  OII_E_FAILED = -1,
  OII_E_NOMEM = -2,
  OII_E_NOINSTANCE = -3,
  OII_E_NOPROPERTY = -9,
  OII_E_RANGE = -10,
  OII_E_READONLY = -11,
  OII_E_NOMETHOD = -12,
  OII_E_NOCREATE = -28,
  OII_E_NOTLOADED = -31,
  OII_E_INDEX = -39,
  OII_E_CHARSET = -46,
  OII_E_NOPATH = -56,
};

constexpr uint32_t OII_CLASS_VERSION = 0x00060001;
constexpr uint32_t OII_PROP_TEXT = 1;
constexpr int OII_SLOT_COUNT = 29;

// An object handle issued by the host; all zero = no handle.
struct oii_handle {
  uint32_t low;
  uint32_t high;
};
static_assert(sizeof(oii_handle) == 8);

#pragma pack(push, 1)
struct oii_class_desc {
  uint32_t version;  // OII_CLASS_VERSION
  uint32_t size;     // sizeof(oii_class_desc)
  uint32_t zero;
  char name[30];  // NUL-padded; a 30-character name has no terminator
  char type[256];
  uint8_t reserved[24];
  void* slots[OII_SLOT_COUNT];  // slot n at 322 + 4n, not 4-aligned
};
#pragma pack(pop)
#if UINTPTR_MAX == 0xFFFFFFFF
static_assert(sizeof(oii_class_desc) == 438);
static_assert(offsetof(oii_class_desc, name) == 12 && offsetof(oii_class_desc, type) == 42 &&
              offsetof(oii_class_desc, reserved) == 298 && offsetof(oii_class_desc, slots) == 322);
#endif

struct oii_prop_info {
  char name[128];
  uint32_t type;  // OII_PROP_TEXT
  uint8_t zero[12];
};
static_assert(sizeof(oii_prop_info) == 144 && offsetof(oii_prop_info, type) == 128);

// Host table entries, by index (byte position / 4).
enum OiiHostIndex {
  OII_HOST_ADD_REF = 5,
  OII_HOST_REGISTER_CLASS = 34,
  OII_HOST_CREATE_OBJECT = 35,
  OII_HOST_CONVERT_CHARSET = 43,
  OII_HOST_RELEASE_OBJECT = 48,
  OII_HOST_TABLE_SIZE = 64,
};

using oii_add_ref_fn = int32_t(OII_CALL*)(uint32_t low, uint32_t high);
using oii_register_class_fn = int32_t(OII_CALL*)(const oii_class_desc* desc);
using oii_create_object_fn = int32_t(OII_CALL*)(int32_t class_id, void* instance, oii_handle* out);
using oii_convert_charset_fn = int32_t(OII_CALL*)(char* dest, int32_t dest_size, const char* target, const char* source,
                                                  int32_t source_length, const char* source_charset, int32_t zero);
using oii_release_object_fn = int32_t(OII_CALL*)(uint32_t low, uint32_t high);

// The host's table: an array of entry points indexed as above.
using oii_host_table = void* const*;

// The plug-in's entry point (ordinal 1): keeps the third argument.
using oii_initialize_fn = int32_t(OII_CALL*)(uint32_t a, uint32_t b, oii_host_table host, uint32_t d);

// Callback slots. Every callback starts with two words the plug-in does not read.
enum OiiSlot {
  OII_SLOT_CREATE = 0,
  OII_SLOT_DESTROY = 1,
  OII_SLOT_DICTIONARY_3 = 3,
  OII_SLOT_GET_PROPERTY = 6,
  OII_SLOT_PROPERTY_INFO = 7,
  OII_SLOT_SET_PROPERTY = 8,
  OII_SLOT_INVOKE = 10,
  OII_SLOT_FIRST_CHILD = 12,
  OII_SLOT_NEXT_CHILD = 14,
  OII_SLOT_PROVIDER_16 = 16,
  OII_SLOT_PROVIDER_17 = 17,
  OII_SLOT_PROVIDER_18 = 18,
  OII_SLOT_PROVIDER_19 = 19,
  OII_SLOT_PROVIDER_25 = 25,
  OII_SLOT_PROVIDER_26 = 26,
  OII_SLOT_PROVIDER_27 = 27,
};

using oii_create_cb = int32_t(OII_CALL*)(uint32_t, uint32_t, oii_handle* out, uint32_t further);
using oii_destroy_cb = int32_t(OII_CALL*)(uint32_t, uint32_t, void* instance);
using oii_get_property_cb = int32_t(OII_CALL*)(uint32_t, uint32_t, void* instance, const char* name, int32_t index,
                                               char* buffer, uint32_t size_low, uint32_t size_high);
using oii_property_info_cb = int32_t(OII_CALL*)(uint32_t, uint32_t, void* instance, const char* name, uint32_t unused,
                                                oii_prop_info* info);
using oii_set_property_cb = int32_t(OII_CALL*)(uint32_t, uint32_t, void* instance, const char* name, int32_t index,
                                               const char* value, uint32_t, uint32_t);
using oii_invoke_cb = int32_t(OII_CALL*)(uint32_t, uint32_t, void* instance, const char* method, const char* argument,
                                         uint32_t size_low, uint32_t size_high, uint32_t, uint32_t, uint32_t);
using oii_child_cb = int32_t(OII_CALL*)(uint32_t, uint32_t, void* instance, oii_handle* out, int32_t* cursor);
using oii_two_words_cb = int32_t(OII_CALL*)(uint32_t, uint32_t, uint32_t, uint32_t);
using oii_three_words_cb = int32_t(OII_CALL*)(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t);
using oii_five_words_cb = int32_t(OII_CALL*)(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t);
using oii_six_words_cb = int32_t(OII_CALL*)(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t,
                                            uint32_t);

// Words each slot's callee pops, two leading words included (0 = unused).
constexpr int oii_slot_words(int slot) {
  switch (slot) {
    case 0: return 4;
    case 1: return 3;
    case 3: return 8;
    case 6: return 8;
    case 7: return 6;
    case 8: return 8;
    case 10: return 10;
    case 12:
    case 14: return 5;
    case 16: return 4;
    case 17: return 7;
    case 18: return 5;
    case 19: return 4;
    case 25: return 5;
    case 26: return 7;
    case 27: return 7;
    default: return 0;
  }
}
