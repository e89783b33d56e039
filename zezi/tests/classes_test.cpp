// The provider and dictionary classes through the test host's object table.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "zezi/tests/dictionary_fixture.h"
#include "host/testing/failing_alloc.h"
#include "zezi/hunspell_api.h"
#include "host/object_host.h"
#include "zezi/zezi_module.h"

namespace {

class ClassesTest : public testing::Test {
 protected:
  ObjectHost host;
  DictionaryFixture fixture;
  oii_handle provider{};

  void SetUp() override {
    ASSERT_EQ(zezi_initialize(host.table()), 1);
    ASSERT_EQ(host.create("zt.zezi.pv", &provider), 1);
  }
  void TearDown() override {
    if (host.references(provider)) host.release(provider);
    set_hunspell_api(nullptr);
  }
  int32_t init(const std::string& path) { return host.invoke(provider, "init", path.c_str()); }
  // Every dictionary the provider hands out, in its order, with its id.
  std::vector<std::pair<std::string, oii_handle>> listed() {
    std::vector<std::pair<std::string, oii_handle>> out;
    oii_handle child{};
    int32_t cursor = 0;
    for (int32_t r = host.first_child(provider, &child, &cursor); r == OII_OK;
         r = host.next_child(provider, &child, &cursor)) {
      std::string id;
      host.get_property(child, "ID", 0, id);
      out.emplace_back(id, child);
    }
    return out;
  }
  // By id.
  std::map<std::string, oii_handle> children() {
    std::map<std::string, oii_handle> out;
    for (const auto& [id, child] : listed()) out[id] = child;
    return out;
  }
  std::vector<std::string> child_ids() {
    std::vector<std::string> ids;
    for (const auto& entry : listed()) ids.push_back(entry.first);
    return ids;
  }
};

TEST_F(ClassesTest, DescriptorsOfBothClasses) {
  ASSERT_EQ(host.classes.size(), 2u);
  const struct {
    const char* name;
    const char* type;
    std::vector<int> slots;
  } expected[] = {
      {"zt.zezi.pv", "ZEZI.PV", {0, 1, 6, 7, 8, 10, 12, 14, 16, 17, 18, 19, 25, 26, 27}},
      {"zt.zezi.hs", "ZEZI", {0, 1, 3, 6, 7, 8, 10}},
  };
  for (size_t c = 0; c < 2; ++c) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&host.classes[c]);
    uint32_t version, size;
    std::memcpy(&version, bytes, 4);
    std::memcpy(&size, bytes + 4, 4);
    EXPECT_EQ(version, 0x00060001u);
    EXPECT_EQ(size, 438u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes + 12)), expected[c].name);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes + 42)), expected[c].type);
    for (int i = 298; i < 322; ++i) EXPECT_EQ(bytes[i], 0) << i;
    for (int slot = 0; slot < OII_SLOT_COUNT; ++slot) {
      uint32_t word;
      std::memcpy(&word, bytes + 322 + 4 * slot, 4);
      const bool filled =
          std::find(expected[c].slots.begin(), expected[c].slots.end(), slot) != expected[c].slots.end();
      EXPECT_EQ(word != 0, filled) << expected[c].name << " slot " << slot;
    }
  }
  // A name of the full 30 characters stays unterminated.
  oii_class_desc desc;
  build_class_desc(desc, "abcdefghijklmnopqrstuvwxyz0123", "T");
  EXPECT_EQ(std::memcmp(desc.name, "abcdefghijklmnopqrstuvwxyz0123", 30), 0);
  EXPECT_EQ(desc.type[0], 'T');
}

TEST(Registration, RefusedProviderRegistersNoDictionaryClass) {
  ObjectHost host;
  host.refuse_registration = true;
  EXPECT_EQ(zezi_initialize(host.table()), -1);
  EXPECT_TRUE(host.classes.empty());
}

TEST_F(ClassesTest, ProviderProperties) {
  std::string value;
  EXPECT_EQ(host.set_property(provider, "PATH", 0, "C:\\somewhere"), OII_OK);
  EXPECT_EQ(host.get_property(provider, "path", 0, value), OII_OK);
  EXPECT_EQ(value, "C:\\somewhere");
  EXPECT_EQ(host.get_property(provider, "path", 1, value), OII_E_INDEX);
  EXPECT_EQ(host.get_property(provider, "other", 0, value), OII_E_NOPROPERTY);
  EXPECT_EQ(host.invoke(provider, "nothing", ""), OII_E_NOMETHOD);
  oii_prop_info info;
  EXPECT_EQ(host.property_info(provider, "Path", &info), OII_OK);
  EXPECT_STREQ(info.name, "path");
  EXPECT_EQ(info.type, 1u);
  EXPECT_EQ(host.property_info(provider, "other", &info), OII_E_NOPROPERTY);
  // Setting the path does not scan.
  oii_handle child{};
  int32_t cursor = 0;
  EXPECT_EQ(host.first_child(provider, &child, &cursor), OII_E_NOPATH);
}

TEST_F(ClassesTest, ScanFindsDictionariesAndResolvesPaths) {
  const struct { std::string path; } paths[] = {{fixture.dir()}, {fixture.dir() + "\\"}};
  for (const auto& p : paths) {
    SCOPED_TRACE(p.path);
    oii_handle fresh{};
    ASSERT_EQ(host.create("zt.zezi.pv", &fresh), 1);
    EXPECT_EQ(host.invoke(fresh, "init", p.path.c_str()), OII_OK);
    oii_handle child{};
    int32_t cursor = 0;
    EXPECT_EQ(host.first_child(fresh, &child, &cursor), OII_OK);
    host.release(fresh);
  }

  // A value with a separator is taken unchanged; a missing affix file drops the record.
  fixture.write("abs.V5ZEZI",
                "ZeziFile: " + fixture.file("t.dic") + "\nAffFile: " + fixture.file("t.aff") + "\nName: Absolute\n");
  fixture.write("noaff.V5ZEZI", "ZeziFile: t.dic\nAffFile: missing.aff\n");
  EXPECT_EQ(init(fixture.dir()), OII_OK);
  std::vector<std::string> ids = child_ids();
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<std::string>{"l1", "t", "t"}));

  // init twice lists every dictionary twice; an empty argument rescans the path.
  EXPECT_EQ(host.invoke(provider, "init", ""), OII_OK);
  EXPECT_EQ(child_ids().size(), 6u);
}

TEST_F(ClassesTest, EmptyDirectoryAndCursorPastTheEnd) {
  DictionaryFixture other;
  for (const char* f : {"t.V5ZEZI", "l1.V5ZEZI"}) other.remove(f);
  EXPECT_EQ(init(other.dir()), OII_OK);
  oii_handle child{};
  int32_t cursor = 0;
  EXPECT_EQ(host.first_child(provider, &child, &cursor), OII_E_RANGE);
  EXPECT_EQ(init(fixture.dir()), OII_OK);
  EXPECT_EQ(host.first_child(provider, &child, &cursor), OII_OK);
  EXPECT_EQ(host.next_child(provider, &child, &cursor), OII_OK);
  EXPECT_EQ(host.next_child(provider, &child, &cursor), OII_E_RANGE);
  EXPECT_EQ(host.invoke(provider, "init", nullptr), OII_OK);
}

TEST_F(ClassesTest, SecondHandOutAddsAReference) {
  ASSERT_EQ(init(fixture.dir()), OII_OK);
  oii_handle first{}, again{};
  int32_t cursor = 0;
  ASSERT_EQ(host.first_child(provider, &first, &cursor), OII_OK);
  const int created = host.created;
  ASSERT_EQ(host.first_child(provider, &again, &cursor), OII_OK);
  EXPECT_EQ(host.created, created);
  EXPECT_EQ(again.low, first.low);
  EXPECT_EQ(host.references(first), 2);
}

struct WordCase {
  const char* method;
  const char* word;
  int32_t result;
  const char* first_suggestion;  // nullptr: sgn 0 answers E_NOINSTANCE
};

TEST_F(ClassesTest, LookupAndSuggestInBothCharacterSets) {
  ASSERT_EQ(init(fixture.dir()), OII_OK);
  auto dictionaries = children();
  ASSERT_EQ(dictionaries.size(), 2u);
  // clang-format off
  const WordCase cases[] = {
      {"lookup", "hellos", 1, nullptr},   {"lookup", "helo", 0, nullptr},
      {"lookup", "world", 1, nullptr},    {"lookup", "caf\xC3\xA9", 1, nullptr},
      {"suggest", "helo", -1, "hello"},   {"suggest", "cafe", -1, "caf\xC3\xA9"},
      {"suggest", "zzzzqqq", 0, nullptr},
  };
  // clang-format on
  for (const char* id : {"t", "l1"}) {
    SCOPED_TRACE(id);
    const oii_handle dictionary = dictionaries[id];
    std::string name;
    EXPECT_EQ(host.get_property(dictionary, "name", 0, name), OII_OK);
    EXPECT_EQ(name, std::string(id) == "t" ? "Test" : "Latin");
    EXPECT_EQ(host.invoke(dictionary, "load", ""), OII_OK);
    const int conversions = host.convert_calls;
    for (const WordCase& c : cases) {
      SCOPED_TRACE(c.word);
      const int32_t result = host.invoke(dictionary, c.method, c.word);
      if (c.result >= 0) {
        EXPECT_EQ(result, c.result);
      } else {
        EXPECT_GE(result, 1);
      }
      if (std::string(c.method) != "suggest") continue;
      std::string suggestion;
      const int32_t sgn = host.get_property(dictionary, "sgn", 0, suggestion);
      if (c.first_suggestion) {
        EXPECT_EQ(sgn, OII_OK);
        EXPECT_EQ(suggestion, c.first_suggestion);
        EXPECT_EQ(host.get_property(dictionary, "sgn", result, suggestion), OII_E_RANGE);
      } else {
        EXPECT_EQ(sgn, OII_E_NOINSTANCE);
      }
    }
    if (std::string(id) == "t") EXPECT_EQ(host.convert_calls, conversions);  // UTF-8 needs none
    else EXPECT_GT(host.convert_calls, conversions);
    EXPECT_EQ(host.invoke(dictionary, "unload", ""), OII_OK);
  }
}

TEST_F(ClassesTest, StateCodesAndReadOnlyProperties) {
  ASSERT_EQ(init(fixture.dir()), OII_OK);
  const oii_handle d = children()["l1"];
  std::string value;
  EXPECT_EQ(host.invoke(d, "lookup", "hello"), OII_E_NOTLOADED);
  EXPECT_EQ(host.invoke(d, "suggest", "hello"), OII_E_NOTLOADED);
  EXPECT_EQ(host.invoke(d, "unload", ""), OII_E_NOTLOADED);
  EXPECT_EQ(host.invoke(d, "spell", ""), OII_E_NOMETHOD);
  EXPECT_EQ(host.get_property(d, "sgn", 0, value), OII_E_NOINSTANCE);
  EXPECT_EQ(host.get_property(d, "name", 1, value), OII_E_INDEX);
  EXPECT_EQ(host.get_property(d, "LANG", 0, value), OII_OK);
  EXPECT_EQ(host.get_property(d, "nothing", 0, value), OII_E_NOPROPERTY);
  for (const char* p : {"lang", "ID", "charset", "name", "sgn"})
    EXPECT_EQ(host.set_property(d, p, 0, "x"), OII_E_READONLY);
  EXPECT_EQ(host.set_property(d, "nothing", 0, "x"), OII_E_NOPROPERTY);
  oii_prop_info info;
  EXPECT_EQ(host.property_info(d, "charset", &info), OII_OK);
  EXPECT_EQ(host.property_info(d, "nothing", &info), OII_E_NOPROPERTY);
  oii_handle none{};
  EXPECT_EQ(host.create("zt.zezi.hs", &none), OII_E_NOCREATE);

  EXPECT_EQ(host.invoke(d, "load", ""), OII_OK);
  EXPECT_EQ(host.invoke(d, "load", ""), OII_OK);  // keeps the first checker
  // Conversion failures reach the host as E_CHARSET, also for sgn.
  EXPECT_GE(host.invoke(d, "suggest", "helo"), 1);
  host.convert_fails = true;
  EXPECT_EQ(host.get_property(d, "sgn", 0, value), OII_E_CHARSET);
  EXPECT_EQ(host.invoke(d, "lookup", "hello"), OII_E_CHARSET);
  EXPECT_EQ(host.invoke(d, "suggest", "helo"), OII_E_CHARSET);
  EXPECT_EQ(host.get_property(d, "sgn", 0, value), OII_E_NOINSTANCE);
  host.convert_fails = false;
  // A word that does not fit the 256-byte buffer fails the same way.
  const std::string long_word(300, 'a');
  EXPECT_EQ(host.invoke(d, "lookup", long_word.c_str()), OII_E_CHARSET);
}

// A word the dictionary's character set cannot hold, or that is no UTF-8,
// is a conversion error, not a misspelling.
TEST_F(ClassesTest, WordsTheCharacterSetCannotHold) {
  ASSERT_EQ(init(fixture.dir()), OII_OK);
  const oii_handle d = children()["l1"];
  ASSERT_EQ(host.invoke(d, "load", ""), OII_OK);
  // clang-format off
  const struct {
    const char* word;
    int32_t lookup;
  } cases[] = {
      {"\xC5\x81\xC3\xB3" "d\xC5\xBA", OII_E_CHARSET},  // Polish letters
      {"caf\xC3", OII_E_CHARSET},                      // cut-off UTF-8
      {"caf\xE9", OII_E_CHARSET},                      // Latin-1, not UTF-8
      {"caf\xC3\xA9", 1},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(host.invoke(d, "lookup", c.word), c.lookup);
    if (c.lookup == OII_E_CHARSET) {
      EXPECT_EQ(host.invoke(d, "suggest", c.word), OII_E_CHARSET);
    }
  }
}

TEST_F(ClassesTest, LoadFailsWhenTheFilesWentAway) {
  ASSERT_EQ(init(fixture.dir()), OII_OK);
  const oii_handle d = children()["t"];
  fixture.remove("t.dic");
  EXPECT_EQ(host.invoke(d, "load", ""), OII_E_FAILED);
  EXPECT_EQ(host.invoke(d, "lookup", "hello"), OII_E_NOTLOADED);
}

TEST_F(ClassesTest, LoadRefusesABrokenWordList) {
  ASSERT_EQ(init(fixture.dir()), OII_OK);
  const oii_handle d = children()["t"];
  const std::string broken[] = {"", "3\n", std::string("\x8F\x01\xFF\x00\x13\xC3 x\n", 9), "-5\nhello\n",
                                "400000000\nhello\n"};
  for (const std::string& bytes : broken) {
    SCOPED_TRACE(bytes);
    fixture.write("t.dic", bytes);
    EXPECT_EQ(host.invoke(d, "load", ""), OII_E_FAILED);
    EXPECT_EQ(host.invoke(d, "lookup", "hello"), OII_E_NOTLOADED);
  }
  fixture.write("t.dic", "1\nhello\n");
  EXPECT_EQ(host.invoke(d, "load", ""), OII_OK);
  EXPECT_EQ(host.invoke(d, "lookup", "hello"), 1);
}

// A stand-in checker that counts what the dictionary class asks of it.
struct FakeHunspell {
  static inline int created, destroyed, lists, freed;
  static inline bool refuse;
  static inline bool empty;
  enum Raise { NONE, NO_MEMORY, OTHER };
  static inline Raise raise;
  static void raise_if_asked() {
    if (raise == NO_MEMORY) throw std::bad_alloc();
    if (raise == OTHER) throw std::runtime_error("checker failed");
  }
  static void* initialize(const char*, const char*) {
    raise_if_asked();
    if (refuse) return nullptr;
    ++created;
    return reinterpret_cast<void*>(0x1234);
  }
  static int spell(void*, const char*) {
    raise_if_asked();
    return 1;
  }
  static int suggest(void*, const char*, char*** list) {
    raise_if_asked();
    if (empty) {
      *list = nullptr;
      return 0;
    }
    static char word[] = "fake";
    static char* words[] = {word};
    ++lists;
    *list = words;
    return 1;
  }
  static void free_list(void*, char*** list, int) {
    EXPECT_NE(*list, nullptr);
    ++freed;
    *list = nullptr;
  }
  static void uninitialize(void*) { ++destroyed; }
  static void reset() { created = destroyed = lists = freed = 0, refuse = empty = false, raise = NONE; }
};
const HunspellApi fake_api{FakeHunspell::initialize, FakeHunspell::spell, FakeHunspell::suggest,
                           FakeHunspell::free_list, FakeHunspell::uninitialize};

TEST_F(ClassesTest, ListsAreFreedOnceAndNeverWhenNull) {
  FakeHunspell::reset();
  set_hunspell_api(&fake_api);
  ASSERT_EQ(init(fixture.dir()), OII_OK);
  const oii_handle d = children()["t"];
  FakeHunspell::refuse = true;
  EXPECT_EQ(host.invoke(d, "load", ""), OII_E_FAILED);
  FakeHunspell::refuse = false;
  EXPECT_EQ(host.invoke(d, "load", ""), OII_OK);
  EXPECT_EQ(host.invoke(d, "suggest", "a"), 1);
  EXPECT_EQ(host.invoke(d, "suggest", "b"), 1);
  EXPECT_EQ(FakeHunspell::freed, 1);
  FakeHunspell::empty = true;
  EXPECT_EQ(host.invoke(d, "suggest", "c"), 0);
  EXPECT_EQ(FakeHunspell::freed, 2);
  EXPECT_EQ(host.invoke(d, "suggest", "d"), 0);
  EXPECT_EQ(FakeHunspell::freed, 2);  // no list, nothing to free
  FakeHunspell::empty = false;
  EXPECT_EQ(host.invoke(d, "suggest", "e"), 1);
  EXPECT_EQ(host.invoke(d, "unload", ""), OII_OK);
  EXPECT_EQ(FakeHunspell::freed, 3);
  EXPECT_EQ(FakeHunspell::destroyed, 1);
}

TEST_F(ClassesTest, ACheckerThatRaisesGivesAResultCode) {
  FakeHunspell::reset();
  set_hunspell_api(&fake_api);
  ASSERT_EQ(init(fixture.dir()), OII_OK);
  const oii_handle d = children()["t"];
  std::string value;
  for (auto [raise, expected] :
       {std::pair{FakeHunspell::NO_MEMORY, OII_E_NOMEM}, {FakeHunspell::OTHER, OII_E_FAILED}}) {
    SCOPED_TRACE(expected);
    FakeHunspell::raise = raise;
    EXPECT_EQ(host.invoke(d, "load", ""), expected);
    FakeHunspell::raise = FakeHunspell::NONE;
    EXPECT_EQ(host.invoke(d, "lookup", "a"), OII_E_NOTLOADED);  // nothing half-loaded
    ASSERT_EQ(host.invoke(d, "load", ""), OII_OK);
    ASSERT_EQ(host.invoke(d, "suggest", "a"), 1);
    FakeHunspell::raise = raise;
    EXPECT_EQ(host.invoke(d, "lookup", "a"), expected);
    EXPECT_EQ(host.invoke(d, "suggest", "b"), expected);
    FakeHunspell::raise = FakeHunspell::NONE;
    EXPECT_EQ(host.get_property(d, "sgn", 0, value), OII_E_NOINSTANCE);  // the old list went first
    EXPECT_EQ(host.invoke(d, "lookup", "a"), 1);
    EXPECT_EQ(host.invoke(d, "unload", ""), OII_OK);
  }
}

// Every allocation of a scan, a load, a look-up and a suggestion in turn
// runs out of memory: each answers a result code, nothing raises into the
// host, and the next try works. The base library's directory scan takes a
// refused allocation for a missing file: a scan then finds less and a load
// fails.
TEST_F(ClassesTest, RunningOutOfMemoryAnswersNoMemory) {
  const auto sweep = [](const char* what, const std::function<int32_t()>& call, int32_t success, int32_t file_missing) {
    SCOPED_TRACE(what);
    int refusals = 0;
    for (int n = 0; n < 100000; ++n) {
      int32_t result;
      bool refused;
      {
        FailNthAllocation fail(static_cast<size_t>(n) + 1);
        result = call();
        refused = fail.fired();
      }
      if (!refused) {
        EXPECT_EQ(result, success);
        break;
      }
      ++refusals;
      if (result != OII_E_NOMEM && result != file_missing) {
        EXPECT_EQ(result, success) << "allocation " << n + 1 << " refused";
      }
    }
    EXPECT_GT(refusals, 0);
  };
  sweep(
      "init", [&] { return init(fixture.dir()); }, OII_OK, OII_OK);
  const oii_handle d = children()["t"];
  sweep(
      "load", [&] { return host.invoke(d, "load", ""); }, OII_OK, OII_E_FAILED);
  sweep(
      "lookup", [&] { return host.invoke(d, "lookup", "hellohellohellohellos"); }, 0, 0);
  const int32_t count = host.invoke(d, "suggest", "helo");
  ASSERT_GE(count, 1);
  sweep(
      "suggest", [&] { return host.invoke(d, "suggest", "helo"); }, count, count);
  std::string suggestion;
  EXPECT_EQ(host.get_property(d, "sgn", 0, suggestion), OII_OK);
  EXPECT_EQ(suggestion, "hello");
}

TEST_F(ClassesTest, DestroyingTheProviderFreesEverythingWithoutDanglingObjects) {
  FakeHunspell::reset();
  set_hunspell_api(&fake_api);
  ASSERT_EQ(init(fixture.dir()), OII_OK);
  auto dictionaries = children();  // both handed out once
  const oii_handle kept = dictionaries["t"];
  const oii_handle dropped = dictionaries["l1"];
  for (const oii_handle& d : {kept, dropped}) {
    EXPECT_EQ(host.invoke(d, "load", ""), OII_OK);
    EXPECT_EQ(host.invoke(d, "suggest", "x"), 1);
  }
  host.add_ref(kept);  // the host holds on to one dictionary
  host.release(provider);
  // The unheld dictionary went with the provider, checker and list included.
  EXPECT_EQ(host.references(dropped), 0);
  EXPECT_EQ(FakeHunspell::destroyed, 1);
  EXPECT_EQ(FakeHunspell::freed, 1);
  // The held one still answers.
  std::string value;
  EXPECT_EQ(host.get_property(kept, "ID", 0, value), OII_OK);
  EXPECT_EQ(value, "t");
  EXPECT_EQ(host.invoke(kept, "lookup", "hello"), 1);
  host.release(kept);
  EXPECT_EQ(FakeHunspell::destroyed, 2);
  EXPECT_EQ(FakeHunspell::freed, 2);
  EXPECT_EQ(host.live_objects(), 0u);
}

}  // namespace
