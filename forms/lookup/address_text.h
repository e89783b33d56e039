// Texts the look-up forms hand to other windows: address-book fields and
// the addresses dropped on a single-line edit.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Copies at most max_chars characters (and at most size - 1) into a
// zero-filled field; a field keeps at least one NUL.
void copy_cut(char* field, size_t size, std::string_view text, size_t max_chars);
inline void copy_cut(char* field, size_t size, std::string_view text) { copy_cut(field, size, text, size - 1); }

// The address-book key: the first 8 characters of the name that are not
// tab, blank, ':', ';' or ','.
std::string abook_key_from_name(std::string_view name);

// The addresses for a single-line edit whose current line already holds
// line_length characters: joined with ", ", stopping before the address
// that would make the line longer than limit characters. Empty addresses
// are skipped.
constexpr size_t kSingleLineLimit = 179;
std::string join_addresses_for_line(size_t line_length, const std::vector<std::string>& addresses,
                                    size_t limit = kSingleLineLimit);
