// A readable, id-free description of a document, for comparing documents
// whose table ids may differ.
#pragma once

#include "platform/ter32/model/document.h"

#include <string>

std::string dump(const ter::Document& doc);
std::string utf8(const std::u16string& text);
