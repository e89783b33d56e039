/*
 * Keeps a tag's attributes and the link target made from them. Lookups go by symbol through Find,
 * and class, id, title and inline style are derived from its result. Two caches save repeated
 * work: a list remembers its id, and TInlineStyles shares parsed style text. A link target gets
 * its serial in Assign and keeps it through Copy, which lets SetLast recognize the runs of one
 * link.
 */
#include "htmlengine/attributes.h"

#include "htmlengine/style_pars.h"
#include "htmlengine/style_props.h"
#include "htmlengine/text_compare.h"

namespace htmlengine {
namespace {
int32_t linkSerial = 0;
}

TAttributeList::TAttributeList() = default;
TAttributeList::~TAttributeList() = default;

void TAttributeList::Clear() {
  items_.clear();
  // Dropped with the items, or GetID would go on returning the old id.
  idCached_ = false;
  id_.clear();
}

const TAttribute* TAttributeList::Find(Symbol sy) const {
  for (const auto& a : items_)
    if (a.Which == sy) return &a;
  return nullptr;
}

std::vector<std::string> TAttributeList::CreateStringList() const {
  std::vector<std::string> lines;
  for (const auto& a : items_) lines.push_back(a.WhichName + "=" + a.Name);
  return lines;
}

std::string TAttributeList::GetClass() const {
  const TAttribute* a = Find(ClassSy);
  if (!a) return {};
  std::string v = LowerCase(Trim(a->Name));
  if (v.find_first_of(" \t\r\n") == std::string::npos) return v;
  std::string joined;
  // Several classes become one dotted key: "B  a" turns into ".b.a", goes through
  // SortSimpleSelector and loses its leading dot.
  for (std::size_t i = 0; i < v.size();) {
    while (i < v.size() && static_cast<unsigned char>(v[i]) <= ' ') ++i;
    std::size_t e = i;
    while (e < v.size() && static_cast<unsigned char>(v[e]) > ' ') ++e;
    if (e > i) joined += "." + v.substr(i, e - i);
    i = e;
  }
  std::string sorted = StylePars::SortSimpleSelector(joined);
  return sorted.empty() ? sorted : sorted.substr(1);
}

const std::string& TAttributeList::GetID() const {
  if (!idCached_) {
    const TAttribute* a = Find(IDSy);
    id_ = a ? LowerCase(a->Name) : std::string();
    idCached_ = true;
  }
  return id_;
}

std::string TAttributeList::GetTitle() const {
  const TAttribute* a = Find(TitleSy);
  return a ? a->Name : std::string();
}

std::shared_ptr<const TProperties> TInlineStyles::Get(const std::string& text) {
  auto it = parsed_.find(text);
  if (it != parsed_.end()) return it->second;
  auto style = std::make_shared<TProperties>();
  StylePars::ParseStyleAttribute(text, *style);
  // At the limit the whole cache is emptied; styles already handed out live on through their
  // shared pointers.
  if (parsed_.size() >= kLimit) parsed_.clear();
  parsed_.emplace(text, style);
  return style;
}

std::shared_ptr<const TProperties> TAttributeList::GetStyle(TInlineStyles& styles) const {
  const TAttribute* a = Find(StyleSy);
  return a ? styles.Get(a->Name) : nullptr;
}

void TUrlTarget::Assign(const std::string& url, const std::string& target, const TAttributeList& attrs, int32_t start) {
  URL = url;
  Target = target;
  ID = linkSerial++;
  start_ = start;
  Attr.clear();
  for (const std::string& line : attrs.CreateStringList()) {
    if (!Attr.empty()) Attr += "\r\n";
    Attr += line;
  }
}

void TUrlTarget::Copy(const TUrlTarget& other) { *this = other; }

void TUrlTarget::Clear() {
  URL.clear();
  Target.clear();
  Attr.clear();
  ID = 0;
  TabIndex = 0;
  start_ = last_ = -1;
}

bool TUrlTarget::IsClear() const {
  return URL.empty() && Target.empty() && Attr.empty() && ID == 0 && TabIndex == 0 && start_ == -1 && last_ == -1;
}

void TUrlTarget::SetLast(const TLinkRuns& runs, int32_t last) {
  last_ = last;
  // Walks back from the last run and stops at the first null or different link: with IDs 4, 7, 7
  // and ID 7, the last two change.
  for (int i = runs.Count() - 1; i >= 0; --i) {
    TUrlTarget* link = runs.Link(i);
    if (!link || link->ID != ID) break;
    link->last_ = last;
  }
}

}  // namespace htmlengine
