// The help file model: a help context made from a compiled help file, with
// its header, topic and file tables, contents and index lists, page history
// and the cache of records extracted to temporary files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "help/kvhelp_parse.h"
#include "help/kvhelp_records.h"
#include "base/linked_list.h"
#include "help/recfile.h"

// History slots: 1 .. 99 page ids, then these.
constexpr int KVHELP_HISTORY_PAGES = 99;
constexpr int KVHELP_HISTORY_LAST = 100;
constexpr int KVHELP_HISTORY_CURRENT = 101;
constexpr int KVHELP_HISTORY_KEYWORD_POSITION = 102;
constexpr int KVHELP_HISTORY_SELF_SELECT = 103;  // set while the viewer moves rows itself

constexpr int KVHELP_SELECT_DEPTH = 20;

struct kvhelp_cache_item {
  int32_t type;
  int32_t id;
  char* name;  // NULL when the request named nothing
  char* path;
};
#if defined(_WIN32) && !defined(_WIN64)
static_assert(sizeof(kvhelp_cache_item) == 16);
#endif

// A help context: what the model keeps for one open help file. Callers
// hold it by pointer, as they hold a record file; its fields belong to the
// model's own files.
struct kvhelp_context;

// Opens the file read-only and builds its context; NULL when the file or
// its topic table cannot be read.
kvhelp_context* kvhelp_model_open(const char* path);
// Frees the context and deletes its temporary files; 0 for NULL.
int kvhelp_model_close(kvhelp_context* context);

// Contexts that are open now: exports and posted messages check with this.
bool kvhelp_context_live(const kvhelp_context* context);
kvhelp_context* kvhelp_current_context();
void kvhelp_set_current_context(kvhelp_context* context);
// The given live context, the current one for NULL, else NULL.
kvhelp_context* kvhelp_resolve_context(kvhelp_context* context);

// Topic name <-> page id; 0 / false when the table does not hold it.
int32_t kvhelp_topic_page(const kvhelp_context* context, const char* topic);
bool kvhelp_page_topic(const kvhelp_context* context, int32_t page, std::string* topic);
// The start topic's page, page 1 when the header names none.
int32_t kvhelp_start_page(const kvhelp_context* context);

// Inserts a book row's children after it; returns the rows inserted.
int kvhelp_expand_book(kvhelp_context* context, ListNode* row);

// How topic selection moves the Contents rows: the list control's own
// expansion and selection in the help window, plain calls in tests.
struct kvhelp_contents_view {
  void (*expand_row)(void* user, kvhelp_context* context, ListNode* row);
  void (*select_row)(void* user, kvhelp_context* context, ListNode* row);
  void* user;
};
// Expands the books down to the topic's row and selects it; 1 when selected.
int kvhelp_select_topic_in_contents(kvhelp_context* context, const char* topic, const kvhelp_contents_view* view);

// History: record a shown page, step back or forward (0 when there is no page).
void kvhelp_history_record(kvhelp_context* context, int32_t page);
int32_t kvhelp_history_back(kvhelp_context* context);
int32_t kvhelp_history_forward(kvhelp_context* context);

// A record in a temporary file, from the cache when its file still exists.
bool kvhelp_extract_record(kvhelp_context* context, uint32_t type, uint32_t id, const char* name, const char* extension,
                           std::string* path);
// An HTML page (".htm") and an embedded picture found by name in the file table.
bool kvhelp_page_file(kvhelp_context* context, int32_t page, std::string* path);
bool kvhelp_picture_file(kvhelp_context* context, const char* name, std::string* path);
// An embedded object in a file named by its number in the temporary directory.
bool kvhelp_object_file(kvhelp_context* context, const char* number, std::string* path);
