/*
 * Keeps the classes a plug-in registers and the objects it creates, and carries calls in both
 * directions. The plug-in calls plain functions in a table; these have no context argument and so
 * reach the host through one global pointer. In the other direction, a handle leads to an object,
 * the object to its class, and the class to the slot that is called. A class must be registered
 * before objects can be created with its id, and the last release of an object calls its class's
 * destroy slot.
 */
#include "host/object_host.h"
#include "base/ascii_case.h"
#include "base/code_page_text.h"
#include "boundary/guard.h"

#include <cstdlib>
#include <cstring>

namespace {

// Set by the constructor. The entries below use it without a check, so an ObjectHost must exist
// whenever a plug-in calls the table.
ObjectHost* the_host = nullptr;

// Widened before the shift, since shifting a 32-bit value by 32 is undefined. High 0x4B560000 and
// low 1 give 0x4B56000000000001.
uint64_t key_of(const oii_handle& h) { return (static_cast<uint64_t>(h.high) << 32) | h.low; }

// The entries a plug-in calls: a failure answers 0, as a refusal does.
template <class F>
int32_t host_entry(const char* where, F&& body) noexcept {
  return boundary::Guard(where, int32_t(0), body);
}

int32_t WINAPI entry_add_ref(uint32_t low, uint32_t high) {
  return host_entry("host add_ref", [&] { return the_host->add_ref({low, high}); });
}
int32_t WINAPI entry_register_class(const oii_class_desc* desc) {
  return host_entry("host register_class", [&] { return the_host->register_class(desc); });
}
int32_t WINAPI entry_create_object(int32_t class_id, void* instance, oii_handle* out) {
  return host_entry("host create_object", [&] { return the_host->create_object(class_id, instance, out); });
}
int32_t WINAPI entry_convert_charset(char* dest, int32_t size, const char* target, const char* source, int32_t length,
                                     const char* source_charset, int32_t) {
  return host_entry("host convert_charset",
                    [&] { return the_host->convert_charset(dest, size, target, source, length, source_charset); });
}
int32_t WINAPI entry_release_object(uint32_t low, uint32_t high) {
  // ObjectHost::release has no result, so the answer is 1 for an unknown handle as well.
  return host_entry("host release_object", [&] {
    the_host->release({low, high});
    return int32_t(1);
  });
}
// Entries a plug-in has no business calling.
void entry_trap() {
  // The process ends here, so control does not return to a caller that passed other arguments or
  // expects a result.
  OutputDebugStringA("object host: a plug-in called an entry the host does not offer\n");
  ExitProcess(70);
}

}  // namespace

// Names match without regard to case: "utf-8" gives 65001. Null answers 0, like an unknown name.
UINT charset_code_page(const char* name) {
  if (!name) return 0;
  // clang-format off
  const struct {
    const char* name;
    UINT code_page;
  } known[] = {{"UTF-8", 65001}, {"UTF8", 65001}, {"ISO8859-1", 28591}, {"ISO-8859-1", 28591},
               {"ISO8859-2", 28592}, {"ISO-8859-2", 28592}, {"ISO8859-15", 28605}, {"ISO-8859-15", 28605},
               {"WINDOWS-1252", 1252}, {"CP1252", 1252}, {"KOI8-R", 20866}};
  // clang-format on
  for (const auto& k : known)
    if (ascii_equal_nocase(k.name, name)) return k.code_page;
  return 0;
}

// The whole table starts out as traps, and the offered entries then replace theirs. The host
// constructed last becomes the current one.
ObjectHost::ObjectHost() : table_(OII_HOST_TABLE_SIZE, reinterpret_cast<void*>(entry_trap)) {
  table_[OII_HOST_ADD_REF] = reinterpret_cast<void*>(entry_add_ref);
  table_[OII_HOST_REGISTER_CLASS] = reinterpret_cast<void*>(entry_register_class);
  table_[OII_HOST_CREATE_OBJECT] = reinterpret_cast<void*>(entry_create_object);
  table_[OII_HOST_CONVERT_CHARSET] = reinterpret_cast<void*>(entry_convert_charset);
  table_[OII_HOST_RELEASE_OBJECT] = reinterpret_cast<void*>(entry_release_object);
  the_host = this;
}

ObjectHost::~ObjectHost() {
  // Another host may have taken over the pointer since; it is cleared only while it still names
  // this one.
  if (the_host == this) the_host = nullptr;
}

ObjectHost* ObjectHost::current() { return the_host; }

int32_t ObjectHost::class_id(const char* name) const {
  // When a name was registered twice, the earlier registration is found.
  for (size_t i = 0; i < classes.size(); ++i)
    if (std::strncmp(classes[i].name, name, sizeof classes[i].name) == 0) return static_cast<int32_t>(i + 1);
  return 0;
}

int32_t ObjectHost::register_class(const oii_class_desc* desc) {
  if (refuse_registration) return 0;
  classes.push_back(*desc);
  // The id is the count after the push, so id - 1 is the index. Objects store this id, so classes
  // must not be removed or reordered while objects live.
  return static_cast<int32_t>(classes.size());
}

// Called by the plug-in to get a handle for its instance. The object starts with one reference, so
// a single release destroys it; an id outside 1 to the class count or a null out is refused.
int32_t ObjectHost::create_object(int32_t id, void* instance, oii_handle* out) {
  if (id < 1 || id > static_cast<int32_t>(classes.size()) || !out) return 0;
  // The low half counts up, so a handle just released does not come back with the next object.
  const oii_handle h{next_handle_++, 0x4B560000u};
  objects_[key_of(h)] = {id, instance, 1};
  *out = h;
  ++created;
  return 1;
}

int32_t ObjectHost::add_ref(const oii_handle& h) {
  auto it = objects_.find(key_of(h));
  if (it == objects_.end()) return 0;
  // Answers the new count: 2 after the first call on a fresh object.
  return ++it->second.references;
}

void ObjectHost::release(const oii_handle& h) {
  auto it = objects_.find(key_of(h));
  // An unknown handle is ignored. A count of 2 drops to 1 and the object stays; a count of 1 drops
  // to 0 and goes on to destruction.
  if (it == objects_.end() || --it->second.references > 0) return;
  // Copied and erased before the callback runs: a destroy slot that calls back into the host finds
  // the handle gone, and no iterator is held across the call.
  const Object object = it->second;
  objects_.erase(it);
  auto destroy =
      reinterpret_cast<oii_destroy_cb>(classes[static_cast<size_t>(object.class_id - 1)].slots[OII_SLOT_DESTROY]);
  if (destroy) destroy(0, 0, object.instance);
}

int ObjectHost::references(const oii_handle& h) const {
  auto it = objects_.find(key_of(h));
  return it == objects_.end() ? 0 : it->second.references;
}

// Converts by way of UTF-16 and is all or nothing: dest is written only when the answer is 1. Each
// call is counted, refused ones included.
int32_t ObjectHost::convert_charset(char* dest, int32_t size, const char* target, const char* source, int32_t length,
                                    const char* source_charset) {
  ++convert_calls;
  if (convert_fails || !dest || size <= 0 || !source || length < 0) return 0;
  const UINT from = charset_code_page(source_charset), to = charset_code_page(target);
  if (!from || !to) return 0;
  // Handled ahead of the conversion, because further down an empty result means failure.
  if (length == 0) {
    dest[0] = '\0';
    return 1;
  }
  // A byte sequence the source set does not define, or a character the
  // target set lacks, fails the conversion instead of turning into "?".
  const std::wstring wide =
      to_wide_text(std::string_view(source, static_cast<size_t>(length)), from, MB_ERR_INVALID_CHARS);
  if (wide.empty()) return 0;
  // UTF-8 holds every character; it takes no default-character arguments.
  const bool to_utf8 = to == CP_UTF8;
  BOOL lossy = FALSE;
  const std::string text =
      from_wide_text(wide, to, to_utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS, to_utf8 ? nullptr : &lossy);
  // Lossy, or no room for the text and its terminator.
  if (text.empty() || lossy || text.size() >= static_cast<size_t>(size)) return 0;
  // The text is shorter than size here, so the terminator fits: 7 bytes of text need a size of at
  // least 8.
  std::memcpy(dest, text.data(), text.size());
  dest[text.size()] = '\0';
  return 1;
}

// Sets instance only for a known handle. The result points into classes and can dangle once
// another class is registered, so callers read the slot from it before they call the plug-in.
const oii_class_desc* ObjectHost::class_of(const oii_handle& h, void** instance) const {
  auto it = objects_.find(key_of(h));
  if (it == objects_.end()) return nullptr;
  *instance = it->second.instance;
  return &classes[static_cast<size_t>(it->second.class_id - 1)];
}

int32_t ObjectHost::create(const char* class_name, oii_handle* out) {
  const int32_t id = class_id(class_name);
  if (!id) return OII_E_FAILED;
  auto slot = reinterpret_cast<oii_create_cb>(classes[static_cast<size_t>(id - 1)].slots[OII_SLOT_CREATE]);
  // The slot receives out to fill in; a class without a create slot cannot be created from the
  // host's side.
  return slot ? slot(0, 0, out, 0) : OII_E_NOCREATE;
}

int32_t ObjectHost::get_property(const oii_handle& h, const char* name, int32_t index, std::string& value) {
  void* instance = nullptr;
  const oii_class_desc* c = class_of(h, &instance);
  if (!c) return OII_E_NOINSTANCE;
  auto slot = reinterpret_cast<oii_get_property_cb>(c->slots[OII_SLOT_GET_PROPERTY]);
  // Zeroed so that a slot that writes nothing, or a missing slot, yields an empty value. The value
  // is replaced on those failures too, but not for an unknown handle.
  char buffer[512] = {};
  const int32_t result = slot ? slot(0, 0, instance, name, index, buffer, sizeof buffer, 0) : OII_E_NOPROPERTY;
  value = buffer;
  return result;
}

int32_t ObjectHost::set_property(const oii_handle& h, const char* name, int32_t index, const char* value) {
  void* instance = nullptr;
  const oii_class_desc* c = class_of(h, &instance);
  if (!c) return OII_E_NOINSTANCE;
  auto slot = reinterpret_cast<oii_set_property_cb>(c->slots[OII_SLOT_SET_PROPERTY]);
  // A class without a set slot counts as having read-only properties.
  return slot ? slot(0, 0, instance, name, index, value, 0, 0) : OII_E_READONLY;
}

int32_t ObjectHost::property_info(const oii_handle& h, const char* name, oii_prop_info* info) {
  void* instance = nullptr;
  const oii_class_desc* c = class_of(h, &instance);
  if (!c) return OII_E_NOINSTANCE;
  auto slot = reinterpret_cast<oii_property_info_cb>(c->slots[OII_SLOT_PROPERTY_INFO]);
  return slot ? slot(0, 0, instance, name, 0, info) : OII_E_NOPROPERTY;
}

int32_t ObjectHost::invoke(const oii_handle& h, const char* method, const char* argument) {
  void* instance = nullptr;
  const oii_class_desc* c = class_of(h, &instance);
  if (!c) return OII_E_NOINSTANCE;
  auto slot = reinterpret_cast<oii_invoke_cb>(c->slots[OII_SLOT_INVOKE]);
  // The size leaves out the terminator: "abc" passes 3. A null argument passes 0.
  const uint32_t size = argument ? static_cast<uint32_t>(std::strlen(argument)) : 0;
  return slot ? slot(0, 0, instance, method, argument, size, 0, 0, 0, 0) : OII_E_NOMETHOD;
}

int32_t ObjectHost::first_child(const oii_handle& h, oii_handle* out, int32_t* cursor) {
  void* instance = nullptr;
  const oii_class_desc* c = class_of(h, &instance);
  if (!c) return OII_E_NOINSTANCE;
  auto slot = reinterpret_cast<oii_child_cb>(c->slots[OII_SLOT_FIRST_CHILD]);
  // The cursor goes to the plug-in unread; next_child hands it on in the same way to continue the
  // enumeration.
  return slot ? slot(0, 0, instance, out, cursor) : OII_E_RANGE;
}

int32_t ObjectHost::next_child(const oii_handle& h, oii_handle* out, int32_t* cursor) {
  void* instance = nullptr;
  const oii_class_desc* c = class_of(h, &instance);
  if (!c) return OII_E_NOINSTANCE;
  auto slot = reinterpret_cast<oii_child_cb>(c->slots[OII_SLOT_NEXT_CHILD]);
  return slot ? slot(0, 0, instance, out, cursor) : OII_E_RANGE;
}
