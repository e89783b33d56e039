// What the plug-in keeps for its whole life: the host's table and the two
// class ids; and the calls it makes into the host.
#pragma once

#include <cstdint>

#include "interfaces/oii_interface.h"

struct zezi_record;

struct ZeziModule {
  oii_host_table host = nullptr;
  int32_t provider_class = 0;
  int32_t dictionary_class = 0;
};
ZeziModule& zezi_module();

int32_t host_add_ref(const oii_handle& handle);
int32_t host_register_class(const oii_class_desc& desc);
int32_t host_create_object(int32_t class_id, void* instance, oii_handle* out);
int32_t host_convert_charset(char* dest, int32_t size, const char* target, const char* source, int32_t length,
                             const char* source_charset);
int32_t host_release_object(const oii_handle& handle);

// Registers both classes with the host table; 1, or -1 when either failed.
int32_t zezi_initialize(oii_host_table host);

// Builds a class descriptor: zeroed, version, size, name, type and slots.
void build_class_desc(oii_class_desc& desc, const char* name, const char* type);

// Position of name in a NULL-terminated table (case ignored); the
// terminator's position when absent.
int find_name(const char* const* table, const char* name);

void fill_prop_info(oii_prop_info* info, const char* name);

// The two classes' descriptors.
void provider_class_desc(oii_class_desc& desc);
void dictionary_class_desc(oii_class_desc& desc);

// Hands out a record's dictionary object: created on first use, else one
// more reference. The handle is written to out.
int32_t hand_out_record(zezi_record* record, oii_handle* out);
