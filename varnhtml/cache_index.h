// The remote picture cache's file names and index lines. A data file
// "rmt<n>.tmp" holds a picture as downloaded; its index file "rmt<n>.cac"
// holds one line: key TAB data file name CR LF.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct CacheIndexLine {
  std::string key;        // text before the first tab; empty without a tab
  std::string data_file;  // file name part of the text after the tab
};

CacheIndexLine ParseCacheIndex(std::string_view file_text);
std::string FormatCacheIndex(std::string_view key, std::string_view data_file);

// The number in "rmt<n>...": every digit after "rmt" up to the first
// non-digit; false when the name does not carry one.
bool CacheFileNumber(std::string_view file_name, uint32_t& number);

std::string CacheDataFileName(uint32_t number);   // "rmt<n>.tmp"
std::string CacheIndexFileName(uint32_t number);  // "rmt<n>.cac"

// The file name part of a path (after the last "\" or "/").
std::string_view FileNamePart(std::string_view path);
