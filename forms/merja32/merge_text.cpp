#include "forms/merja32/merge_text.h"

#include <cstdlib>
#include <cstring>

bool read_merge_line(std::FILE* file, std::string& line) {
  char buffer[kMergeLineMax + 1];
  if (!std::fgets(buffer, sizeof buffer, file)) return false;
  size_t length = std::strlen(buffer);
  const bool whole = length > 0 && buffer[length - 1] == '\n';
  if (!whole) {
    // The rest of an overlong line belongs to this one.
    for (int c = std::fgetc(file); c != EOF && c != '\n'; c = std::fgetc(file)) {
    }
  }
  while (length > 0 && (buffer[length - 1] == '\n' || buffer[length - 1] == '\r')) --length;
  line.assign(buffer, length);
  return true;
}

std::vector<std::string_view> split_merge_fields(std::string_view line, std::string_view separators) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  for (;;) {
    const size_t end = separators.empty() ? std::string_view::npos : line.find_first_of(separators, start);
    fields.push_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos || fields.size() == kMergeFieldsMax) break;
    start = end + 1;
  }
  return fields;
}

void MergeSubstitution::feed(char c, std::string& out) {
  switch (state_) {
    case State::text:
      if (c == '~') {
        state_ = State::tilde;
      } else {
        out += c;
      }
      return;
    case State::tilde:
      if (c == '~') {
        out += '~';
        state_ = State::text;
      } else if (c >= '0' && c <= '9') {
        number_ = static_cast<size_t>(c - '0');
        state_ = State::number;
      } else {
        out += '~';
        out += c;
        state_ = State::text;
      }
      return;
    case State::number:
      if (c >= '0' && c <= '9') {
        number_ = number_ * 10 + static_cast<size_t>(c - '0');
        if (number_ > kMergeFieldsMax) number_ = kMergeFieldsMax + 1;
      } else if (c == '~') {
        if (number_ >= 1 && number_ <= fields_.size()) out.append(fields_[number_ - 1]);
        state_ = State::text;
      } else {
        out += '~';
        out += c;
        state_ = State::text;
      }
      return;
  }
}

std::string substitute_fields(std::string_view form, const std::vector<std::string_view>& fields) {
  MergeSubstitution substitution(fields);
  std::string out;
  out.reserve(form.size());
  for (char c : form) substitution.feed(c, out);
  return out;
}

size_t address_field_number(const char* text) {
  const long number = text ? std::strtol(text, nullptr, 10) : 0;
  return number < 1 ? 1 : static_cast<size_t>(number);
}
