// The host's object system as the test host offers it to plug-ins: the
// function table handed to oii_initialize, class registration, objects
// with reference counts, and the calls a host makes on objects.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "interfaces/oii_interface.h"

class ObjectHost {
 public:
  ObjectHost();
  ~ObjectHost();
  ObjectHost(const ObjectHost&) = delete;
  ObjectHost& operator=(const ObjectHost&) = delete;

  // The one host whose table the plug-ins call.
  static ObjectHost* current();

  oii_host_table table() const { return table_.data(); }

  // Registration copies each descriptor; class ids count from 1.
  std::vector<oii_class_desc> classes;
  bool refuse_registration = false;          // answer 0: no class registered
  int32_t class_id(const char* name) const;  // 0 when not registered

  // Conversions the plug-in asked for, and a switch to make them fail.
  int convert_calls = 0;
  bool convert_fails = false;

  // Objects: creating through a class's create slot, reading and writing
  // properties, invoking methods, enumerating children, releasing.
  int32_t create(const char* class_name, oii_handle* out);
  int32_t get_property(const oii_handle& h, const char* name, int32_t index, std::string& value);
  int32_t set_property(const oii_handle& h, const char* name, int32_t index, const char* value);
  int32_t property_info(const oii_handle& h, const char* name, oii_prop_info* info);
  int32_t invoke(const oii_handle& h, const char* method, const char* argument);
  int32_t first_child(const oii_handle& h, oii_handle* out, int32_t* cursor);
  int32_t next_child(const oii_handle& h, oii_handle* out, int32_t* cursor);
  void release(const oii_handle& h);
  int references(const oii_handle& h) const;  // 0 once destroyed
  size_t live_objects() const { return objects_.size(); }
  int created = 0;  // objects made through create_object

  // Host table entries.
  int32_t add_ref(const oii_handle& h);
  int32_t register_class(const oii_class_desc* desc);
  int32_t create_object(int32_t class_id, void* instance, oii_handle* out);
  int32_t convert_charset(char* dest, int32_t size, const char* target, const char* source, int32_t length,
                          const char* source_charset);

 private:
  struct Object {
    int32_t class_id;
    void* instance;
    int references;
  };
  const oii_class_desc* class_of(const oii_handle& h, void** instance) const;
  std::vector<void*> table_;
  std::map<uint64_t, Object> objects_;
  uint32_t next_handle_ = 1;
};

// Code page of a character-set name the host knows, 0 for others.
UINT charset_code_page(const char* name);
