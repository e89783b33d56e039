// Helpers of the model's tests: a readable, id-free description of a
// document, for comparing documents whose table ids may differ, the test
// data files and reading them.
#pragma once

#include "platform/ter32/model/document.h"

#include <string>

std::string dump(const ter::Document& doc);
std::string utf8(const std::u16string& text);
// The bytes of a file in tests/data.
std::string test_file(const std::string& name);
// Reads RTF that is expected to read.
ter::Document read_good_rtf(const std::string& rtf);
