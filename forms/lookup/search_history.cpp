#include "forms/lookup/search_history.h"

#include <algorithm>

std::string without_line_breaks(std::string text) {
  text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }), text.end());
  return text;
}

void SearchHistory::use(const std::string& given) {
  const std::string text = without_line_breaks(given);
  if (text.empty()) return;
  auto found = std::find(texts_.begin(), texts_.end(), text);
  if (found != texts_.end()) texts_.erase(found);
  texts_.insert(texts_.begin(), text);
  if (texts_.size() > kMaximum) texts_.resize(kMaximum);
}

void SearchHistory::add_loaded(const std::string& given) {
  const std::string text = without_line_breaks(given);
  if (text.empty() || texts_.size() >= kMaximum) return;
  if (std::find(texts_.begin(), texts_.end(), text) != texts_.end()) return;
  texts_.push_back(text);
}
