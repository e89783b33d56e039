#include "zezi/item_table.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "zezi/shared_sort.h"

namespace {

uint32_t steady_ticks() {
  using namespace std::chrono;
  return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
ItemTableTicks tick_source = steady_ticks;

constexpr int32_t kDefaultStep = 10;
constexpr uint32_t kRetryMs = 10;

// Flags & 0xF values that name a slot type; 9, 11, 13 and 15 do not.
bool valid_type(uint32_t low) { return low != 9 && low != 11 && low != 13 && low != 15; }

}  // namespace

struct item_table {
  uint32_t flags;
  int32_t count;
  int32_t type;
  int32_t slot_size;
  int32_t item_size;
  int32_t growth;
  int32_t maximum;
  int32_t capacity;
  uint32_t timeout;
  int32_t checked_out;
  ItemCompare compare;
  std::recursive_mutex lock;
  unsigned char* slots;
  // Offsets inside a slot; -1 when the slot has no such word.
  int32_t key_at, lock_at, length_at;

  bool keyed() const { return flags & ITEM_TABLE_KEYED; }
  bool strings() const { return flags & ITEM_TABLE_STRINGS; }
  bool item_lock() const { return flags & ITEM_TABLE_ITEM_LOCK; }
  bool lengths() const { return flags & ITEM_TABLE_LENGTH; }
  bool copies() const { return strings() || item_size > 4; }

  unsigned char* slot(int32_t i) const { return slots + static_cast<size_t>(i) * static_cast<size_t>(slot_size); }
  item_word item(int32_t i) const {
    item_word w;
    std::memcpy(&w, slot(i), sizeof w);
    return w;
  }
  void set_item(int32_t i, item_word w) { std::memcpy(slot(i), &w, sizeof w); }
  int32_t word(int32_t i, int32_t at) const {
    int32_t v = 0;
    if (at >= 0) std::memcpy(&v, slot(i) + at, sizeof v);
    return v;
  }
  void set_word(int32_t i, int32_t at, int32_t v) {
    if (at >= 0) std::memcpy(slot(i) + at, &v, sizeof v);
  }
  int32_t key(int32_t i) const { return word(i, key_at); }

  // Index of the key by binary search, or -1.
  int32_t find(int32_t k) const {
    int32_t lo = 0, hi = count - 1;
    while (lo <= hi) {
      const int32_t mid = lo + (hi - lo) / 2;
      const int32_t at = key(mid);
      if (at == k) return mid;
      if (at < k) lo = mid + 1;
      else hi = mid - 1;
    }
    return -1;
  }
  // Slot index for an index-or-key argument, or -1.
  int32_t locate(int32_t index_or_key) const {
    if (keyed()) return find(index_or_key);
    return index_or_key >= 0 && index_or_key < count ? index_or_key : -1;
  }

  void free_copy(int32_t i) {
    if (copies() || lengths()) std::free(reinterpret_cast<void*>(item(i)));
    set_item(i, 0);
  }
  // Stores an item as the item word rule says; false without memory.
  bool store(int32_t i, item_word value) {
    if (strings()) {
      const char* text = reinterpret_cast<const char*>(value);
      char* copy = nullptr;
      if (text) {
        const size_t n = std::strlen(text) + 1;
        copy = static_cast<char*>(std::malloc(n));
        if (!copy) return false;
        std::memcpy(copy, text, n);
      }
      std::free(reinterpret_cast<void*>(item(i)));
      set_item(i, reinterpret_cast<item_word>(copy));
    } else if (item_size > 4) {
      void* block = reinterpret_cast<void*>(item(i));
      if (!block) {
        block = std::malloc(static_cast<size_t>(item_size));
        if (!block) return false;
        set_item(i, reinterpret_cast<item_word>(block));
      }
      if (value) std::memcpy(block, reinterpret_cast<const void*>(value), static_cast<size_t>(item_size));
      else std::memset(block, 0, static_cast<size_t>(item_size));
    } else {
      set_item(i, value);
    }
    return true;
  }
};

namespace {

// Keys compare three-way: a difference of two 32-bit keys can overflow.
int compare_keys(const void* a, const void* b, void* context) {
  const auto* table = static_cast<const item_table*>(context);
  int32_t ka, kb;
  std::memcpy(&ka, static_cast<const unsigned char*>(a) + table->key_at, sizeof ka);
  std::memcpy(&kb, static_cast<const unsigned char*>(b) + table->key_at, sizeof kb);
  return ka < kb ? -1 : (ka > kb ? 1 : 0);
}

struct ItemSortContext {
  ItemCompare compare;
  void* user;
};

int compare_items(const void* a, const void* b, void* context) {
  const auto* c = static_cast<const ItemSortContext*>(context);
  item_word wa, wb;
  std::memcpy(&wa, a, sizeof wa);
  std::memcpy(&wb, b, sizeof wb);
  return c->compare(wa, wb, c->user);
}

struct Locked {
  explicit Locked(item_table* t) : table(t) { table->lock.lock(); }
  ~Locked() { table->lock.unlock(); }
  item_table* table;
};

}  // namespace

void item_table_set_tick_source(ItemTableTicks source) { tick_source = source ? source : steady_ticks; }

item_table* item_table_create(uint32_t flags, int32_t item_size, int32_t capacity, int32_t growth, int32_t maximum,
                              uint32_t timeout, ItemCompare compare) {
  if ((flags & ITEM_TABLE_UNLOCKED_GET) && (flags & ITEM_TABLE_ITEM_LOCK)) return nullptr;
  if (!valid_type(flags & 0xF)) return nullptr;
  auto* table = new (std::nothrow) item_table{};
  if (!table) return nullptr;
  table->flags = flags;
  table->type = static_cast<int32_t>(flags & 0xF);
  table->item_size = item_size;
  table->capacity = capacity > 0 ? capacity : kDefaultStep;
  table->growth = growth > 0 ? growth : kDefaultStep;
  table->maximum = maximum;
  table->timeout = timeout;
  table->compare = compare;
  int32_t at = static_cast<int32_t>(sizeof(item_word));
  table->key_at = table->lock_at = table->length_at = -1;
  if (flags & ITEM_TABLE_KEYED) table->key_at = at, at += 4;
  if (flags & ITEM_TABLE_ITEM_LOCK) table->lock_at = at, at += 4;
  if (flags & ITEM_TABLE_LENGTH) table->length_at = at, at += 4;
  table->slot_size = at;
  table->slots =
      static_cast<unsigned char*>(std::calloc(static_cast<size_t>(table->capacity), static_cast<size_t>(at)));
  if (!table->slots) {
    delete table;
    return nullptr;
  }
  return table;
}

int item_table_destroy(item_table* table) {
  if (!table) return 0;
  {
    Locked guard(table);
    for (int32_t i = 0; i < table->count; ++i) table->free_copy(i);
    std::free(table->slots);
    table->slots = nullptr;
  }
  delete table;
  return 1;
}

int32_t item_table_find_key(item_table* table, int32_t key) {
  if (!table || !table->keyed()) return -1;
  return table->find(key);
}

item_word item_table_get(item_table* table, int32_t index_or_key) {
  if (!table) return 0;
  table->lock.lock();
  const int32_t i = table->locate(index_or_key);
  bool keep_locked = !(table->flags & (ITEM_TABLE_UNLOCKED_GET | ITEM_TABLE_ITEM_LOCK));
  item_word result = 0;
  if (i < 0) {
    keep_locked = false;  // nothing to release later
  } else if (table->item_lock()) {
    if (!(table->word(i, table->lock_at) & 1)) {
      table->set_word(i, table->lock_at, table->word(i, table->lock_at) | 1);
      ++table->checked_out;
      result = table->item(i);
    }
  } else {
    result = table->item(i);
  }
  if (!keep_locked) table->lock.unlock();
  return result;
}

item_word item_table_get_at(item_table* table, int32_t position, int32_t* key_out) {
  if (!table) return 0;
  if (!table->keyed()) return item_table_get(table, position);
  int32_t key = 0;
  {
    Locked guard(table);
    if (position < 0 || position >= table->count) return 0;
    key = table->key(position);
  }
  if (key_out) *key_out = key;
  return item_table_get(table, key);
}

int32_t item_table_item_size(item_table* table, int32_t index_or_key) {
  if (!table) return -1;
  Locked guard(table);
  const int32_t i = table->locate(index_or_key);
  if (i < 0) return -1;
  if (table->strings()) {
    const char* text = reinterpret_cast<const char*>(table->item(i));
    return text ? static_cast<int32_t>(std::strlen(text) + 1) : 0;
  }
  if (table->lengths()) return table->word(i, table->length_at);
  return table->item_size;
}

int item_table_release(item_table* table, int32_t index_or_key) {
  if (!table) return -1;
  if (table->flags & ITEM_TABLE_UNLOCKED_GET) return 1;
  if (table->item_lock()) {
    Locked guard(table);
    const int32_t i = table->locate(index_or_key);
    if (i < 0 || !(table->word(i, table->lock_at) & 1)) return -1;
    table->set_word(i, table->lock_at, table->word(i, table->lock_at) & ~1);
    --table->checked_out;
    return 1;
  }
  table->lock.unlock();
  return 1;
}

int item_table_release_at(item_table* table, int32_t position) {
  if (!table) return -1;
  if (!table->keyed()) return item_table_release(table, position);
  int32_t key = 0;
  {
    Locked guard(table);
    if (position >= 0 && position < table->count) key = table->key(position);
  }
  return item_table_release(table, key);
}

int32_t item_table_reserve(item_table* table, int32_t n) {
  if (!table) return -1;
  Locked guard(table);
  const int64_t wanted = static_cast<int64_t>(table->count) + n;
  if (table->maximum && wanted > table->maximum) return -2;
  if (wanted < table->capacity) return table->count;
  const int64_t capacity = (wanted / table->growth) * table->growth + table->growth;
  if (capacity > 0x7FFFFFFF / table->slot_size) return -3;
  auto* grown = static_cast<unsigned char*>(
      std::realloc(table->slots, static_cast<size_t>(capacity) * static_cast<size_t>(table->slot_size)));
  if (!grown) return -3;
  std::memset(grown + static_cast<size_t>(table->capacity) * static_cast<size_t>(table->slot_size), 0,
              static_cast<size_t>(capacity - table->capacity) * static_cast<size_t>(table->slot_size));
  table->slots = grown;
  table->capacity = static_cast<int32_t>(capacity);
  return table->count;
}

int32_t item_table_append(item_table* table, item_word item) {
  if (!table) return -1;
  if (table->keyed() || table->lengths()) return -2;
  Locked guard(table);
  const int32_t at = item_table_reserve(table, 1);
  if (at < 0) return at;
  std::memset(table->slot(at), 0, static_cast<size_t>(table->slot_size));
  if (!table->store(at, item)) return -2;
  ++table->count;
  return at;
}

int item_table_set(item_table* table, int32_t index_or_key, item_word item) {
  if (!table) return -1;
  if (table->lengths()) return -2;
  Locked guard(table);
  int32_t i = table->locate(index_or_key);
  bool added = false;
  if (i < 0) {
    if (!table->keyed()) return -1;
    const int32_t at = item_table_reserve(table, 1);
    if (at < 0) return at;
    i = at;
    std::memset(table->slot(i), 0, static_cast<size_t>(table->slot_size));
    table->set_word(i, table->key_at, index_or_key);
    added = true;
  } else if (table->item_lock() && (table->word(i, table->lock_at) & 1)) {
    return -3;
  }
  if (!table->store(i, item)) return -2;
  if (added) {
    ++table->count;
    shared_sort(table->slots, static_cast<size_t>(table->count), static_cast<size_t>(table->slot_size), compare_keys,
                table);
  }
  return 1;
}

int item_table_insert_at(item_table* table, int32_t index, item_word item) {
  if (!table) return -1;
  if (table->lengths()) return -2;
  if (table->keyed()) return -3;
  if (index < 0) return -1;
  Locked guard(table);
  if (index >= table->count) return item_table_append(table, item) >= 0 ? 1 : -2;
  const int32_t at = item_table_reserve(table, 1);
  if (at < 0) return at;
  // The new item goes behind the given index.
  const int32_t target = index + 1;
  const size_t moved = static_cast<size_t>(table->count - target) * static_cast<size_t>(table->slot_size);
  std::memmove(table->slot(target + 1), table->slot(target), moved);
  // The slot's old contents now live one slot up: clear it before the new
  // copy goes in, so the moved item is neither freed nor overwritten.
  std::memset(table->slot(target), 0, static_cast<size_t>(table->slot_size));
  if (!table->store(target, item)) {
    std::memmove(table->slot(target), table->slot(target + 1), moved);
    std::memset(table->slot(table->count), 0, static_cast<size_t>(table->slot_size));
    return -2;
  }
  ++table->count;
  return 1;
}

int item_table_delete(item_table* table, int32_t index_or_key) {
  if (!table) return -1;
  Locked guard(table);
  const int32_t i = table->locate(index_or_key);
  if (i < 0) return -1;
  if (table->item_lock() && (table->word(i, table->lock_at) & 1)) return -3;
  table->free_copy(i);
  std::memmove(table->slot(i), table->slot(i + 1),
               static_cast<size_t>(table->count - i - 1) * static_cast<size_t>(table->slot_size));
  --table->count;
  std::memset(table->slot(table->count), 0, static_cast<size_t>(table->slot_size));
  return 1;
}

int item_table_sort(item_table* table, ItemCompare compare, void* user) {
  if (!table || table->keyed()) return -1;
  if (!compare) compare = table->compare;
  if (!compare) return -1;
  Locked guard(table);
  ItemSortContext context{compare, user};
  shared_sort(table->slots, static_cast<size_t>(table->count), static_cast<size_t>(table->slot_size), compare_items,
              &context);
  return 1;
}

int32_t item_table_search(item_table* table, ItemCompare compare, void* user) {
  if (!table) return -1;
  if (!compare) compare = table->compare;
  if (!compare || item_table_lock(table, 0) != 1) return -1;
  int32_t lo = 0, hi = table->count - 1, found = -1;
  while (lo <= hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    const int c = compare(table->item(mid), 0, user);
    if (c == 0) {
      found = mid;
      break;
    }
    if (c < 0) lo = mid + 1;
    else hi = mid - 1;
  }
  item_table_unlock(table);
  return found;
}

int item_table_lock(item_table* table, int try_flag) {
  if (!table) return -1;
  uint32_t start = tick_source();
  for (;;) {
    const bool entered = try_flag ? table->lock.try_lock() : (table->lock.lock(), true);
    if (entered) {
      if (!table->item_lock() || table->checked_out == 0) return 1;
      table->lock.unlock();
    }
    const uint32_t now = tick_source();
    if (now < start) start = now - 1;  // the tick count wrapped
    if (now - start >= table->timeout) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(kRetryMs));
  }
}

int item_table_unlock(item_table* table) {
  if (!table) return -1;
  table->lock.unlock();
  return 1;
}

int32_t item_table_count(item_table* table) {
  if (!table) return -1;
  Locked guard(table);
  return table->count;
}

uint32_t item_table_flags(item_table* table) {
  if (!table) return 0;
  Locked guard(table);
  return table->flags;
}

uint32_t item_table_timeout(item_table* table, uint32_t new_timeout) {
  if (!table) return 0;
  Locked guard(table);
  const uint32_t old = table->timeout;
  if (new_timeout != 0xFFFFFFFFu) table->timeout = new_timeout;
  return old;
}

int item_table_has_lengths(item_table* table) {
  if (!table) return -1;
  return table->lengths() ? 1 : -2;
}
int item_table_carries_lengths(item_table* table) { return item_table_has_lengths(table); }
int item_table_stores_lengths(item_table* table) { return item_table_has_lengths(table); }

int32_t item_table_capacity(item_table* table) {
  if (!table) return -1;
  Locked guard(table);
  return table->capacity;
}
