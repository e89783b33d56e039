// The style sheet of one document: rules keyed by normalised selector text.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "htmlengine/style_props.h"
#include "htmlengine/text_compare.h"

namespace htmlengine {

// A selector key split for the contextual check.
struct TSelectorPart {
  std::string tag, classes, id, pseudo;
  std::vector<std::string> classList;
  bool immediateParent = false;  // must be the parent of the part before it
};

struct TStyleRule {
  std::unique_ptr<TProperties> props;
  std::vector<TSelectorPart> parts;  // at most 10
};

// The rules one merge run visits for an element's tag, class, id and
// pseudo-class, in merge order: the plain rules, then the contextual rules
// whose subject matches (their ancestors are checked per element). Kept
// per style list until a rule is added, so equal elements share the walk.
struct TCascadePlan {
  std::vector<const TProperties*> plain;
  std::vector<const TStyleRule*> contextual;
};

// The order of the style list: ASCII case folded, and " ", "#", ":", "."
// before every other character. So the rules whose subject has exactly the
// walked tag, class or pseudo-class come before the rules of longer names
// (".nav:link" before ".nav.on", ".nav-item" and ".nav2"), which end the
// walk.
struct SelectorKeyLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};

class TStyleList {
 public:
  using Rules = std::multimap<std::string, TStyleRule, SelectorKeyLess>;

  // documentHoverFlag: raised when a selector uses ":hover" (may be null).
  explicit TStyleList(bool* documentHoverFlag = nullptr);
  ~TStyleList();

  void Clear();
  // The sequence counter written zero-padded to a fixed width, so that the
  // text order of contextual keys is their age; then the counter rises.
  std::string NextSequence();
  void AddObject(const std::string& selector, std::unique_ptr<TProperties> props);
  void AddRuleValue(const std::string& selector, std::string_view property, const std::string& value);
  TProperties* AddCopy(const std::string& selector, const TProperties& source);
  void SetPseudoColor(const std::string& name, uint32_t color);
  void Initialize(const std::string& fontName, const std::string& preFontName, int32_t marginWidth,
                  int32_t marginHeight, int charset, bool linkUnderline, uint32_t hoverColor, uint32_t visitedColor,
                  uint32_t linkColor, uint32_t textColor, double fontSize);

  TProperties* DefProp = nullptr;
  const Rules& Entries() const { return rules_; }
  int Count() const { return static_cast<int>(rules_.size()); }
  TProperties* FindRule(const std::string& selector);

  static constexpr int kSequenceWidth = 6;
  // Rule references the cached plans may hold together: elements with
  // their own ids or classes each get a plan, which must not make the
  // memory grow with elements times rules.
  static constexpr std::size_t kPlanCacheBudget = 1 << 18;
  std::size_t CachedPlanEntries() const { return planEntries_; }

  const TCascadePlan& Plan(const std::string& tag, const std::string& classes, const std::string& id,
                           const std::string& pseudo);

  // The visited, hover and visited-hover fonts of a link, kept by the
  // link's own values: the links of a message mostly look alike, and each
  // state is a cascade of its own. Null when none is kept, or when a
  // contextual rule could reach a state (its ancestors then count).
  using TLinkStates = std::array<ThtFontInfo, 3>;
  const TLinkStates* FindLinkStates(const TProperties& link);
  void KeepLinkStates(const TProperties& link, const TLinkStates& states);

 private:
  void ClearPlans();
  void ClearLinkStates();
  struct TLinkStateKey {
    std::array<TStyleValue, PropCount> props;
    std::string tag, id, classes, fontName;
    std::shared_ptr<const TProperties> style;  // held, so its address is not reused
    uint32_t background = 0;
    uint8_t charSet = 0;
    double defaultSize = 0;
    bool operator==(const TLinkStateKey& other) const;
  };
  struct TLinkStateHash {
    std::size_t operator()(const TLinkStateKey& key) const;
  };
  static TLinkStateKey LinkStateKey(const TProperties& link);
  bool StatesNeedAncestors();
  static constexpr std::size_t kLinkStatesKept = 64;
  std::unordered_map<TLinkStateKey, TLinkStates, TLinkStateHash> linkStates_;
  int statesNeedAncestors_ = -1;  // -1 not yet looked at

  Rules rules_;
  std::unordered_map<std::string, TCascadePlan> plans_;
  std::string planKey_;
  std::size_t planEntries_ = 0;
  bool* hoverFlag_;
  int32_t sequence_ = 10;
};

// Splits a stored selector key into its parts (the second part loses its
// leading digits: the ancestor count and sequence number).
std::vector<TSelectorPart> ParseSelectorKey(std::string_view key);

}  // namespace htmlengine
