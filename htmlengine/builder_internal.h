// The builder's state and routines, shared by its source files. Missing
// end tags are implied by the terminator sets the recursive routines pass
// down: a routine returns, leaving the symbol, when it meets one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "htmlengine/attributes.h"
#include "htmlengine/block.h"
#include "htmlengine/html_builder.h"
#include "htmlengine/prop_stack.h"
#include "htmlengine/section.h"
#include "htmlengine/term_sets.h"
#include "htmlengine/tokenizer.h"

namespace htmlengine {

class TSectionList;
class TTableBuild;

class THtmlBuilder : public TTokenizerHost, public TSectionBuilder {
 public:
  // Bounds for hostile nesting: blocks, lists and tables nested deeper
  // are read as content of the enclosing element (layout and painting
  // recurse as deep as the blocks nest), and elements past the property
  // stack's bound share the innermost entry.
  static constexpr int kMaxNesting = 100;
  static constexpr int kMaxStackDepth = 1000;

  THtmlBuilder(TSectionList& document, THtmlParseHost* viewer, const TParseEvents& events);
  ~THtmlBuilder() override;

  TParseResult ParseHtml(std::string_view text);
  TParseResult ParseText(std::string_view text);

  // TTokenizerHost
  int32_t InnermostCodePage() override;
  int32_t DocumentCodePage() override;
  void AddID(const std::string& id, int32_t sourcePos) override;
  int ProgressStart() override;
  void OnProgress(int stage, int percent) override;
  bool HasInclude() override { return includeOn_ && static_cast<bool>(events_.Include); }
  std::string Include(const std::string& command, std::vector<std::string> params) override;
  // TSectionBuilder
  TProperties& TopProperties() override { return stack_.Last(); }
  bool NoBreak() override { return noBreak_; }
  const TUrlTarget* CurrentLink() override { return inLink_ ? &link_ : nullptr; }
  void PushSmall() override { Push("small", PushWith::None); }
  void PopSmall() override { PopNamed("small"); }

 private:
  friend class TTableBuild;
  // ---- State and small steps (builder.cpp)
  void Initialize(std::string_view text);
  void Cleanup();
  void Next() { tok_.Next(); }
  Symbol Sy() const { return tok_.Sy; }
  TProperties& Top() { return stack_.Last(); }
  // Pushes an entry for the tag with what of the attributes (the latest
  // tag's unless given) takes part in the cascade.
  enum class PushWith { All, ClassStyle, None };
  TProperties& Push(const std::string& tag, PushWith with = PushWith::All, const std::string& pseudo = "",
                    TAttributeList* attributes = nullptr);
  void PopNamed(const std::string& tag);
  // Pops every entry above the given count.
  void PopTo(int count);
  void AddSection();
  // Drops the open section unused; its link runs leave the document's list.
  void DropSection();
  void NewSection(bool firstInBlock, bool withAttributes = false);
  void NewPreSection(bool firstInBlock);
  // A block of the tag's properties, added to the current cell and made
  // its current cell.
  TBlock* OpenBlock(TAttributeList* attributes = nullptr);
  void CloseBlock(TBlock* block);
  void ApplyAlignment(const TAttributeList& attributes);
  void LastBottomMarginRule(TBlock* block);
  void AddPage();

  // ---- Body and block-level elements (builder.cpp)
  void DoBody(const SymbolSet& terminators);
  void DoBodyTag();
  bool OpenSectionHasContent() const;
  void DoParagraph(const SymbolSet& terminators);
  void DoHeading();
  void DoDivision(Symbol sy, const SymbolSet& terminators);
  void DoHorizontalRule();
  void DoLineBreak(const SymbolSet& terminators);
  void ReadBreakProperties(bool& before, bool& after);

  // ---- Inline elements and PRE (builder_inline.cpp)
  void DoCommon();
  void ChangeFont();
  void PushInline(const std::string& tag);
  void DoFont(bool preformatted);
  void DoAnchor();
  void EndAnchor();
  void EndLink();
  void SettleTabLinks();
  void ApplySheetBodyBackground();
  void DoPicture(Symbol sy);
  void DoText();
  void DoPre();

  // ---- Lists, ADDRESS, BLOCKQUOTE (builder_lists.cpp)
  void DoLists(Symbol sy, const SymbolSet& terminators);
  void DoListItem(Symbol listKind, Symbol itemSy, int32_t number, const SymbolSet& terminators, bool plain,
                  char typeLetter);

  // ---- Tables (builder_tables.cpp)
  void DoTable();

  // ---- Head elements, scripts, maps, objects, form controls
  // (builder_head.cpp)
  void DoTitle();
  void DoBase();
  void DoMeta();
  void DoLink();
  void DoStyle();
  void DoSound();
  void DoScript();
  void DoMap();
  void DoObject();
  // readOn: the next token is read after the control (not inside PRE).
  void DoFormControl(bool readOn = true);
  void ReadOptions(class TListBoxFormControlObj* list);
  void ReadTextArea(class TTextAreaFormControlObj* area);

  // ---- Plain text (builder_text.cpp)
  void DoTextBlock();

  TSectionList& doc_;
  THtmlParseHost* viewer_;
  TParseEvents events_;
  bool includeOn_ = false;
  THtmlTokenizer tok_;
  TPropStack stack_;
  TInlineStyles inlineStyles_;
  TCellBasic* cell_ = nullptr;
  std::unique_ptr<TSection> section_;
  TBlock* bodyBlock_ = nullptr;
  TUrlTarget link_;
  bool inLink_ = false;
  int baseFontSize_ = 3;
  bool bodySeen_ = false;
  bool noBreak_ = false;
  int listLevel_ = 0;
  int tableDepth_ = 0;
  TParseResult result_;
  int nesting_ = 0;
  bool TooDeep() const { return nesting_ >= kMaxNesting; }
  // One level of nesting for a scope.
  struct TNestLevel {
    explicit TNestLevel(THtmlBuilder& b) : b_(b) { ++b_.nesting_; }
    ~TNestLevel() { --b_.nesting_; }
    THtmlBuilder& b_;
  };
  // Where the object routine read its last token from: the preformatted
  // reader goes back there.
  TTokenizerMark objectMark_{};
};

}  // namespace htmlengine
