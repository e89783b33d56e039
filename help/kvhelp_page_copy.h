// The HTML export's copy of a saved page: every byte as it was saved, with
// the page's index keywords in a comment after a bare <body> tag. No Win32.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/linked_list.h"

// The texts of the index entries (kvhelp_index_entry) that list the page,
// joined with ";" in index order; an entry listing it twice counts twice.
// The " (n)" count the model appended to an entry of n ids is left out.
std::string kvhelp_page_keywords(const LinkedList& index, int32_t page);

// The saved page with "\r\n<!-- kvhindex=\"keywords\" -->" after each bare
// body tag (any case, no attributes); no comment for empty keywords.
std::string kvhelp_copy_page(std::string_view saved, std::string_view keywords);

// A topic name is a file name in the export directory: no separators,
// drive colons or "..".
bool kvhelp_export_name_safe(const std::string& name);
