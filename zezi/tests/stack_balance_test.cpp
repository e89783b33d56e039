// Every callback slot and host entry must pop exactly its own arguments: a
// wrong count silently corrupts the caller's stack.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>

#include "zezi/tests/dictionary_fixture.h"
#include "host/object_host.h"
#include "zezi/tests/stack_thunk.h"
#include "zezi/zezi_module.h"

namespace {

uint32_t word(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

TEST(StackBalance, EverySlotOfBothClassesPopsItsArguments) {
  ObjectHost host;
  DictionaryFixture fixture;
  ASSERT_EQ(zezi_initialize(host.table()), 1);
  oii_handle provider{};
  ASSERT_EQ(host.create("zt.zezi.pv", &provider), 1);
  ASSERT_EQ(host.invoke(provider, "init", fixture.dir().c_str()), OII_OK);
  oii_handle dictionary{};
  int32_t cursor = 0;
  ASSERT_EQ(host.first_child(provider, &dictionary, &cursor), OII_OK);

  // Instances to pass, found through the object host's own calls.
  void* provider_instance = nullptr;
  void* dictionary_instance = nullptr;
  {
    // The class slots receive the instance the plug-in registered.
    struct Probe {
      // As text: the host reads the buffer up to its first NUL, and an
      // address may hold zero bytes.
      static int32_t OII_CALL capture(uint32_t, uint32_t, void* instance, const char*, int32_t, char* buffer,
                                      uint32_t size, uint32_t) {
        std::snprintf(buffer, size, "%p", instance);
        return 1;
      }
    };
    for (auto* target : {&provider_instance, &dictionary_instance}) {
      const oii_handle& h = target == &provider_instance ? provider : dictionary;
      const int32_t id = target == &provider_instance ? host.class_id("zt.zezi.pv") : host.class_id("zt.zezi.hs");
      void* saved = host.classes[static_cast<size_t>(id - 1)].slots[OII_SLOT_GET_PROPERTY];
      host.classes[static_cast<size_t>(id - 1)].slots[OII_SLOT_GET_PROPERTY] = reinterpret_cast<void*>(Probe::capture);
      std::string bytes;
      host.get_property(h, "x", 0, bytes);
      std::sscanf(bytes.c_str(), "%p", target);
      host.classes[static_cast<size_t>(id - 1)].slots[OII_SLOT_GET_PROPERTY] = saved;
    }
  }
  ASSERT_NE(provider_instance, nullptr);
  ASSERT_NE(dictionary_instance, nullptr);

  char buffer[256];
  oii_handle out{};
  int32_t child_cursor = 0;
  oii_prop_info info;
  for (size_t c = 0; c < 2; ++c) {
    const oii_class_desc& desc = host.classes[c];
    void* instance = c == 0 ? provider_instance : dictionary_instance;
    const char* property = c == 0 ? "path" : "ID";
    for (int slot = 0; slot < OII_SLOT_COUNT; ++slot) {
      if (!desc.slots[slot] || slot == OII_SLOT_DESTROY || slot == OII_SLOT_CREATE) continue;
      SCOPED_TRACE(testing::Message() << desc.name << " slot " << slot);
      uint32_t args[10] = {0, 0, word(instance), 0, 0, 0, 0, 0, 0, 0};
      switch (slot) {
        case OII_SLOT_GET_PROPERTY: args[3] = word(property), args[5] = word(buffer), args[6] = sizeof buffer; break;
        case OII_SLOT_PROPERTY_INFO: args[3] = word(property), args[5] = word(&info); break;
        case OII_SLOT_SET_PROPERTY: args[3] = word("nothing"), args[5] = word("x"); break;
        case OII_SLOT_INVOKE: args[3] = word("nothing"), args[4] = word(""); break;
        case OII_SLOT_FIRST_CHILD:
        case OII_SLOT_NEXT_CHILD: args[3] = word(&out), args[4] = word(&child_cursor); break;
        default: break;
      }
      int32_t moved = -1;
      call_counting_pops(desc.slots[slot], args, static_cast<uint32_t>(oii_slot_words(slot)), &moved);
      EXPECT_EQ(moved, 0);
    }
  }

  // Create and destroy last: the provider class makes and frees its own instance.
  const oii_class_desc& pv = host.classes[0];
  uint32_t create_args[] = {0, 0, word(&out), 0};
  int32_t moved = -1;
  EXPECT_EQ(call_counting_pops(pv.slots[OII_SLOT_CREATE], create_args, 4, &moved), 1);
  EXPECT_EQ(moved, 0);
  uint32_t refused_args[] = {0, 0, 0, 0};
  EXPECT_EQ(call_counting_pops(host.classes[1].slots[OII_SLOT_CREATE], refused_args, 4, &moved), OII_E_NOCREATE);
  EXPECT_EQ(moved, 0);
  uint32_t destroy_args[] = {0, 0, 0};  // a null instance is refused, popping all the same
  for (const oii_class_desc* d : {&host.classes[0], &host.classes[1]}) {
    EXPECT_EQ(call_counting_pops(d->slots[OII_SLOT_DESTROY], destroy_args, 3, &moved), OII_E_NOINSTANCE);
    EXPECT_EQ(moved, 0);
  }
  host.release(out);
  host.release(provider);
}

TEST(StackBalance, HostEntriesPopTheirArguments) {
  ObjectHost host;
  char dest[16];
  const struct {
    int index;
    std::vector<uint32_t> args;
  } entries[] = {
      {OII_HOST_ADD_REF, {0, 0}},
      {OII_HOST_RELEASE_OBJECT, {0, 0}},
      {OII_HOST_CREATE_OBJECT, {99, 0, 0}},
      {OII_HOST_CONVERT_CHARSET, {word(dest), sizeof dest, word("UTF-8"), word("abc"), 3, word("ISO8859-1"), 0}},
  };
  for (const auto& e : entries) {
    SCOPED_TRACE(e.index);
    int32_t moved = -1;
    call_counting_pops(host.table()[e.index], e.args.data(), static_cast<uint32_t>(e.args.size()), &moved);
    EXPECT_EQ(moved, 0);
  }
  oii_class_desc desc{};
  const uint32_t reg[] = {word(&desc)};
  int32_t moved = -1;
  EXPECT_EQ(call_counting_pops(host.table()[OII_HOST_REGISTER_CLASS], reg, 1, &moved), 1);
  EXPECT_EQ(moved, 0);
  EXPECT_STREQ(dest, "abc");
}

}  // namespace
