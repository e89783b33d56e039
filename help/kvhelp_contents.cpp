// The contents tree: loading it, expanding book rows, selecting a topic.
#include "help/kvhelp_model_internal.h"
#include "base/str_tools.h"

namespace {

bool is_book(const kvhelp_contents_entry& e) { return e.flags & KVHELP_ENTRY_BOOK; }

// Topics match without case; the entry's topic ends inside its field, so
// comparing the field's length compares the whole names.
bool same_topic(const kvhelp_contents_entry& e, const char* topic) {
  return compare_nocase_n(e.topic, topic, int(sizeof e.topic)) == 0;
}

// Inserts a row for the entry after `after` (at the end for NULL).
ListNode* insert_row(kvhelp_context* c, ListNode* after, kvhelp_contents_entry* entry) {
  ListNode* row;
  if (after && after->next) {
    row = list_insert_before(&c->visible, after->next, entry);
  } else {
    if (!list_append(&c->visible, entry)) return nullptr;
    row = c->visible.last;
  }
  if (!row) return nullptr;
  row->level = int16_t(entry->level - 1);
  if (is_book(*entry)) row->flags |= KVHELP_ROW_BOOK;
  return row;
}

// The contents entry a visible row refers to, as an index; -1 when the row is not one of ours.
int64_t entry_index(const kvhelp_context* c, const ListNode* row) {
  if (!row || c->contents.empty()) return -1;
  const auto* e = static_cast<const kvhelp_contents_entry*>(row->data);
  if (e < c->contents.data() || e >= c->contents.data() + c->contents.size()) return -1;
  return e - c->contents.data();
}

ListNode* row_of(kvhelp_context* c, const kvhelp_contents_entry* entry) {
  for (ListNode* n = c->visible.first; n; n = n->next)
    if (n->data == entry) return n;
  return nullptr;
}

void expand_directly(void*, kvhelp_context* c, ListNode* row) {
  kvhelp_expand_book(c, row);
  row->flags |= KVHELP_ROW_EXPANDED;
}

}  // namespace

bool kvhelp_load_contents(kvhelp_context* c) {
  bool ok = kvhelp_for_each_line(c->file, KVHELP_REC_CONTENTS, KVHELP_CONTENTS_LINE, [&](const char* line) {
    kvhelp_contents_entry entry;
    if (kvhelp_parse_contents_line(line, &entry)) c->contents.push_back(entry);
  });
  bool books = false;
  for (kvhelp_contents_entry& e : c->contents) {
    books |= is_book(e);
    if (e.level == 1) insert_row(c, nullptr, &e);
  }
  if (!books) c->header.flags |= KVHELP_NO_BOOKS;
  return ok;
}

void kvhelp_free_lists(kvhelp_context* c) {
  list_free_all(&c->visible);
  list_free_all(&c->index);
  c->contents.clear();
}

// A book has children only when the entry after it exists and lies deeper;
// they are the entries of that depth up to the first shallower one.
int kvhelp_expand_book(kvhelp_context* c, ListNode* row) {
  int64_t book = entry_index(c, row);
  if (book < 0) return 0;
  size_t next = size_t(book) + 1;
  if (next >= c->contents.size() || c->contents[next].level <= c->contents[size_t(book)].level) return 0;
  int32_t depth = c->contents[next].level;
  int inserted = 0;
  ListNode* after = row;
  for (size_t i = next; i < c->contents.size() && c->contents[i].level >= depth; ++i) {
    if (c->contents[i].level != depth) continue;
    ListNode* added = insert_row(c, after, &c->contents[i]);
    if (!added) break;
    after = added;
    ++inserted;
  }
  return inserted;
}

int kvhelp_select_topic_in_contents(kvhelp_context* c, const char* topic, const kvhelp_contents_view* view) {
  if (!c || !topic) return 0;
  size_t found = 0;
  while (found < c->contents.size() && !same_topic(c->contents[found], topic)) ++found;
  if (found == c->contents.size()) return 0;

  // The books above the topic, from its own level up to level 1.
  std::vector<size_t> books;
  if (is_book(c->contents[found])) books.push_back(found);
  int32_t level = c->contents[found].level;
  for (size_t i = found; i-- > 0 && level > 1 && books.size() < KVHELP_SELECT_DEPTH;) {
    if (c->contents[i].level < level) {
      level = c->contents[i].level;
      books.push_back(i);
    }
  }
  kvhelp_contents_view direct = {expand_directly, nullptr, nullptr};
  if (!view) view = &direct;
  c->history[KVHELP_HISTORY_SELF_SELECT] = 1;
  for (size_t k = books.size(); k-- > 0;) {
    ListNode* row = row_of(c, &c->contents[books[k]]);
    if (row && (row->flags & KVHELP_ROW_BOOK) && !(row->flags & KVHELP_ROW_EXPANDED))
      view->expand_row(view->user, c, row);
  }
  int selected = 0;
  for (ListNode* n = c->visible.first; n; n = n->next) {
    if (same_topic(*static_cast<kvhelp_contents_entry*>(n->data), topic)) {
      if (view->select_row) view->select_row(view->user, c, n);
      selected = 1;
      break;
    }
  }
  c->history[KVHELP_HISTORY_SELF_SELECT] = 0;
  return selected;
}
