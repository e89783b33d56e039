// The table routine: captions, column declarations, row groups, rows and
// cells, every missing end tag implied. The table is made in its own
// blocks and joins the outer cell at its end, so content that stands
// between cells lands before it.
#include <algorithm>

#include "htmlengine/builder_internal.h"
#include "htmlengine/cell_manager.h"
#include "htmlengine/cells.h"
#include "htmlengine/section_list.h"
#include "htmlengine/style_convert.h"
#include "htmlengine/table.h"
#include "htmlengine/table_block.h"
#include "htmlengine/text_compare.h"

namespace htmlengine {
namespace {

// DoTable drops the start tag of a table nested deeper than this.
constexpr int kMaxTableDepth = 10;
constexpr int32_t kMaxColumnSpan = 100;
// Declared columns beyond what any cell may span say nothing more.
constexpr std::size_t kMaxDeclaredColumns = 1000;

// A row group tag ends the cell too: skipped inside it, the rows after it
// would stay in the group before (body rows drawn as foot rows).
const SymbolSet& CellTerminators() {
  // TableSy is not in the set, so a table inside a cell is read as that cell's content.
  static const SymbolSet set{TableEndSy, TDSy,      TDEndSy,      TRSy,       TREndSy,    THSy,
                             THEndSy,    CaptionSy, CaptionEndSy, ColSy,      ColGroupSy, THeadSy,
                             TBodySy,    TFootSy,   THeadEndSy,   TBodyEndSy, TFootEndSy};
  return set;
}

// An absent or unknown VALIGN gives the default passed in: for a cell that is the row's alignment,
// for a row the middle.
uint8_t VAlignFrom(const TAttributeList& attributes, uint8_t defaultAlign) {
  const TAttribute* a = attributes.Find(VAlignSy);
  if (!a) return defaultAlign;
  std::string v = LowerCase(a->Name).substr(0, 9);
  if (v == "top" || v == "baseline") return vaTop;
  if (v == "middle") return vaMiddle;
  if (v == "bottom") return vaBottom;
  return defaultAlign;
}

// A column declaration: the column it describes and how many it gives.
struct TColumnDecl {
  TColObj col;
  int32_t span = 1;
};

// Writes just the fields whose attributes are present and valid, so a COL that starts as a copy of
// its COLGROUP keeps the group's values for the rest.
void ReadColumnAttributes(const TAttributeList& attributes, TColumnDecl& d) {
  for (int i = 0; i < attributes.Count(); ++i) {
    const TAttribute& a = attributes[i];
    switch (a.Which) {
      case AlignSy: {
        std::string v = LowerCase(a.Name);
        int code = StyleUn::AlignmentFromString(v);
        if (code == 2 || code == 5 || code == 6 || code == 7) d.col.ColAlign = v;
        break;
      }
      case VAlignSy: {
        int code = StyleUn::AlignmentFromString(LowerCase(a.Name));
        // Zero is never stored from here; StartCell reads a zero ColVAlign as no alignment given.
        if (code >= 1 && code <= 4) d.col.ColVAlign = static_cast<uint8_t>(code);
        break;
      }
      case WidthSy:
        if (a.Name.find('%') != std::string::npos) {
          if (a.Value >= 1 && a.Value <= 100) {
            // Percentages are kept in tenths: 25% becomes 250. One outside 1 to 100 is ignored and
            // leaves the width as it was.
            d.col.ColWidth = a.Value * 10;
            d.col.ColAsPercent = true;
          }
        } else {
          d.col.ColWidth = a.Value;
          d.col.ColAsPercent = false;
        }
        break;
      // The lower bound is set here, the upper one in Columns.
      case SpanSy: d.span = std::max(a.Value, 1); break;
      default: break;
    }
  }
}

}  // namespace

// One table being read; nested tables each have their own.
class TTableBuild {
 public:
  explicit TTableBuild(THtmlBuilder& b) : b_(b), tok_(b.tok_) {}
  void Run();
  // After a failure inside the table: what was read joins the document.
  void Salvage();

 private:
  void FinishCell();
  void FinishRow();
  void StartCell(Symbol sy);
  void StartCaption();
  void Columns();
  void RowGroup(Symbol sy);
  void BetweenCells();
  void Close();
  // Sets both pointers together: current_ tells this class which cell is open, b_.cell_ tells the
  // builder where content goes.
  void EnterCell(TCellBasic* cell) {
    current_ = cell;
    b_.cell_ = cell;
  }

  THtmlBuilder& b_;
  THtmlTokenizer& tok_;
  // Stays null until Run has recorded the enclosing cell; Salvage takes null to mean that no table
  // was begun.
  TCellBasic* outer_ = nullptr;
  bool savedNoBreak_ = false;
  int savedListLevel_ = 0;
  ThtmlTable* table_ = nullptr;  // in the table block's cell
  // The blocks are owned here while the table is read. Close moves them into the document, so the
  // raw pointers to them stay good after the move.
  std::unique_ptr<TTableBlock> tableBlock_;
  std::unique_ptr<TTableAndCaptionBlock> pair_;
  std::unique_ptr<TBlock> caption_;
  bool topCaption_ = true;
  std::unique_ptr<TCellManager> manager_;
  // Cleared by the first cell; column tags after that are read but declare nothing.
  bool columnsAllowed_ = true;
  std::unique_ptr<TCellList> row_;
  std::unique_ptr<TCellObj> cellObj_;
  TCellBasic* current_ = nullptr;  // null: no cell is open
  uint8_t rowVAlign_ = vaMiddle;
  // Property stack counts to pop back to: rowDepth_ is taken before the row's entry is pushed,
  // groupDepth_ after the table's.
  int rowDepth_ = 0, groupDepth_ = 0;
  uint8_t rowGroup_ = rpBody;
  // Foot rows may be read before the body rows, so they wait here until Close appends them.
  std::vector<std::unique_ptr<TCellList>> footRows_;
  // Set as Close begins, not as it ends, so a failure inside Close does not make Salvage run it a
  // second time.
  bool closed_ = false;
};

// The depth raised here is lowered by Close, or by Salvage when the table was never begun. After a
// failure the table is salvaged first and the exception then goes on to the caller.
void THtmlBuilder::DoTable() {
  if (tableDepth_ + 1 > kMaxTableDepth || TooDeep()) {
    Next();  // too deep: its cells join the enclosing cell
    return;
  }
  ++tableDepth_;
  TNestLevel level(*this);
  TTableBuild build(*this);
  try {
    build.Run();
  } catch (...) {
    build.Salvage();
    throw;
  }
}

void TTableBuild::Run() {
  // The link and the open section belong to the text before the table, so they are finished while
  // cell_ is still the outer cell.
  b_.EndLink();
  b_.AddSection();
  outer_ = b_.cell_;
  savedNoBreak_ = b_.noBreak_;
  savedListLevel_ = b_.listLevel_;
  // Read before the table's own entry is pushed, so this is the alignment of the surrounding text.
  // It is used further down only when the table block does not float and is not already centred by
  // its own justification.
  const TStyleValue& align = b_.Top().Props[TextAlign];
  uint8_t defaultJustification = align.IsTextEqual("center") ? 2 : align.IsTextEqual("right") ? 3 : 0;

  TAttributeList& attributes = tok_.Attributes;
  b_.Push("table");
  TProperties& top = b_.Top();
  auto table = std::make_unique<ThtmlTable>(&b_.doc_, &attributes, top);
  // Taken before ownership passes to the table block's cell; the rows and columns are added
  // through this pointer.
  table_ = table.get();
  tableBlock_ = std::make_unique<TTableBlock>(&b_.doc_, &attributes, table_, outer_, top);
  if (defaultJustification && tableBlock_->Justification != 2 && tableBlock_->FloatLR == 0)
    tableBlock_->Justification = defaultJustification;
  tableBlock_->MyCell->AddSection(std::move(table), tok_.TagStart);
  pair_ = std::make_unique<TTableAndCaptionBlock>(&b_.doc_, tableBlock_.get(), &attributes, outer_, top);
  // Counts the table's entry, so popping back to this depth removes row groups and rows but keeps
  // the table's properties.
  groupDepth_ = b_.stack_.Count();
  b_.Next();

  for (;;) {
    Symbol sy = b_.Sy();
    // StartCaption passes the end tag of its own caption, so one that arrives here belongs to no
    // caption open in this table and ends it.
    if (sy == TableEndSy || sy == EofSy || sy == CaptionEndSy) break;
    switch (sy) {
      case TDSy:
      case THSy: StartCell(sy); break;
      case TDEndSy:
      case THEndSy:
        FinishCell();
        b_.Next();
        break;
      case TRSy:
        // Stores a row whose end tag was missing. It has to come before rowDepth_ is taken again,
        // because it pops back to the old value.
        FinishRow();
        rowDepth_ = b_.stack_.Count();
        b_.Push("tr");
        b_.ApplyAlignment(tok_.Attributes);
        row_ = std::make_unique<TCellList>(&tok_.Attributes, b_.Top());
        rowVAlign_ = VAlignFrom(tok_.Attributes, vaMiddle);
        b_.Next();
        break;
      case TREndSy:
        FinishRow();
        b_.Next();
        break;
      case CaptionSy: StartCaption(); break;
      case ColSy:
      case ColGroupSy:
        Columns();
        // A manager exists only once columns are declared; without one StartCell applies no column
        // defaults.
        if (!manager_ && !table_->ColInfo.empty())
          manager_ = std::make_unique<TCellManager>(static_cast<int>(table_->ColInfo.size()));
        break;
      case THeadSy:
      case TBodySy:
      case TFootSy:
      case THeadEndSy:
      case TBodyEndSy:
      case TFootEndSy: RowGroup(sy); break;
      case OtherSy: b_.Next(); break;
      case TextSy:
        // A lone space between tags is dropped; other text is handed to the outer cell.
        if (tok_.Token.Count() == 1 && tok_.Token.Chars()[0] == u' ') b_.Next();
        else BetweenCells();
        break;
      default: BetweenCells(); break;
    }
  }
  // Close passes the closing tag's TagStart to the blocks it adds, so the next token is read
  // afterwards.
  Close();
  b_.Next();
}

// Opens a cell and reads its content up to a terminator. The cell stays open on return: the next
// cell, row, group, caption or table end finishes it through FinishCell.
void TTableBuild::StartCell(Symbol sy) {
  columnsAllowed_ = false;
  b_.EndLink();
  // Lists in the cell count their levels from zero, whatever list surrounds the table; Close
  // restores the saved level.
  b_.listLevel_ = 0;
  if (row_) {
    FinishCell();
    // Keeps the row's entry and drops those of the cell before: with rowDepth_ 4 the row is the
    // fifth entry, and the stack is cut to 5.
    b_.PopTo(rowDepth_ + 1);
  } else {
    // A cell with no TR before it gets an implied row. The current attributes are the cell's, so
    // none of them go to that row.
    rowDepth_ = b_.stack_.Count();
    b_.Push("tr", THtmlBuilder::PushWith::None);
    row_ = std::make_unique<TCellList>(nullptr, b_.Top());
    rowVAlign_ = vaMiddle;
  }
  TAttributeList& attributes = tok_.Attributes;
  b_.Push(sy == TDSy ? "td" : "th");
  uint8_t vAlign = VAlignFrom(attributes, rowVAlign_);
  if (manager_) {
    // The current row is not in Rows yet, so the size of Rows serves as its index. The result is
    // checked against the declared columns before use.
    int col = manager_->FindColNum(static_cast<int>(table_->Rows.size()));
    if (col >= 0 && static_cast<std::size_t>(col) < table_->ColInfo.size()) {
      const TColObj& c = table_->ColInfo[static_cast<std::size_t>(col)];
      if (!c.ColAlign.empty()) b_.Top().AssignIfUnset(TextAlign, TStyleValue::Text(c.ColAlign));
      if (c.ColVAlign) vAlign = c.ColVAlign;
    }
  }
  // Comes after the column's default has been offered and before the cell object is built from
  // Top().
  b_.ApplyAlignment(attributes);
  // The default sheet gives tables "none": no alignment was given.
  if (b_.Top().Props[TextAlign].IsTextEqual("none"))
    b_.Top().AssignIfUnset(TextAlign, TStyleValue::Text(sy == THSy ? "center" : "left"));
  cellObj_ = std::make_unique<TCellObj>(&b_.doc_, b_.Top(), &attributes, vAlign);
  EnterCell(cellObj_->Cell.get());
  // NOWRAP gives way to a fixed width: with WIDTH 100 the text still breaks, with WIDTH 50% or
  // none it does not.
  bool absoluteWidth = cellObj_->SpecWd > 0 && !cellObj_->SpecWdIsPercent;
  b_.noBreak_ = attributes.Find(NoWrapSy) != nullptr && !absoluteWidth;
  tok_.SkipWhiteSpace();
  b_.Next();
  b_.DoBody(CellTerminators());
}

void TTableBuild::StartCaption() {
  b_.EndLink();
  b_.noBreak_ = false;
  // Ends an open cell but not its row, so cells after the caption go on in the same row.
  FinishCell();
  TAttributeList& attributes = tok_.Attributes;
  const TAttribute* align = attributes.Find(AlignSy);
  topCaption_ = !(align && LowerCase(align->Name) == "bottom");
  b_.Push("caption");
  // A second caption adds its content to the first one's block, while its ALIGN replaces the
  // earlier position.
  if (!caption_) caption_ = std::make_unique<TBlock>(&b_.doc_, &attributes, outer_, b_.Top());
  EnterCell(caption_->MyCell.get());
  b_.Next();
  b_.DoBody(CellTerminators());
  // Has to run while cell_ is still the caption's, or its last text would land in the outer cell.
  b_.AddSection();
  b_.PopNamed("caption");
  current_ = nullptr;
  b_.cell_ = outer_;
  // Any other terminator is left for Run to handle.
  if (b_.Sy() == CaptionEndSy) b_.Next();
}

void TTableBuild::Columns() {
  TColumnDecl group;
  if (b_.Sy() == ColGroupSy) {
    if (columnsAllowed_) ReadColumnAttributes(tok_.Attributes, group);
    tok_.SkipWhiteSpace();
    b_.Next();
  }
  while (b_.Sy() == ColSy) {
    if (columnsAllowed_) {
      TColumnDecl col = group;
      // The group's SPAN is not passed on to its columns. COLGROUP WIDTH 50 with COL SPAN 3 gives
      // three columns of width 50.
      col.span = 1;
      ReadColumnAttributes(tok_.Attributes, col);
      // A SPAN of 500 counts as 100, and the loop also stops once the table holds the greatest
      // number of declared columns.
      int32_t n = std::min(col.span, kMaxColumnSpan);
      for (int32_t i = 0; i < n && table_->ColInfo.size() < kMaxDeclaredColumns; ++i)
        table_->AddColumn(col.col.ColWidth, col.col.ColAsPercent, col.col.ColAlign, col.col.ColVAlign);
    }
    tok_.SkipWhiteSpace();
    b_.Next();
  }
  if (b_.Sy() == ColGroupEndSy) b_.Next();
}

void TTableBuild::RowGroup(Symbol sy) {
  FinishRow();
  // Drops the entry of the group before, whether or not its end tag was given.
  b_.PopTo(groupDepth_);
  groupDepth_ = b_.stack_.Count();
  switch (sy) {
    case THeadSy:
      // A THEAD that follows stored rows is treated as body; the end tags below also return to
      // body rows.
      rowGroup_ = table_->Rows.empty() ? rpHead : rpBody;
      b_.Push("thead");
      break;
    case TBodySy:
      rowGroup_ = rpBody;
      b_.Push("tbody");
      break;
    case TFootSy:
      rowGroup_ = rpFoot;
      b_.Push("tfoot");
      break;
    default: rowGroup_ = rpBody; break;
  }
  b_.Next();
}

// Reads stray content into the outer cell. current_ is left as it is, so a cell still open is
// finished normally later.
void TTableBuild::BetweenCells() {
  TCellBasic* previous = current_;
  b_.cell_ = outer_;
  b_.DoBody(CellTerminators());
  // Comes before cell_ is put back, so the stray text stays in the outer cell.
  b_.AddSection();
  b_.cell_ = previous ? previous : outer_;
}

// Does nothing when no cell is open, so callers need not check first.
void TTableBuild::FinishCell() {
  if (!current_) return;
  b_.cell_ = current_;
  b_.AddSection();
  // After a failure inside a caption current_ is the caption's cell, which is closed but not added
  // to a row.
  if (cellObj_ && current_ == cellObj_->Cell.get()) {
    Htmlsubs::ClearLastBlockBottomMargin(*current_);
    // Reads the spans before the next statement gives the cell away.
    if (manager_) manager_->AddCell(static_cast<int>(table_->Rows.size()), cellObj_->ColSpan, cellObj_->RowSpan);
    row_->Add(std::move(cellObj_));
  }
  current_ = nullptr;
  b_.cell_ = outer_;
}

// Without an open row it only ends the link. Otherwise it finishes the last cell, files the row
// under its group and pops the row's entry with everything above it.
void TTableBuild::FinishRow() {
  b_.EndLink();
  if (!row_) return;
  FinishCell();
  row_->RowType = rowGroup_;
  if (rowGroup_ == rpFoot) footRows_.push_back(std::move(row_));
  else table_->Rows.push_back(std::move(row_));
  b_.PopTo(rowDepth_);
}

void TTableBuild::Close() {
  closed_ = true;
  b_.EndLink();
  FinishCell();
  FinishRow();
  b_.PopTo(groupDepth_);
  // THEAD, TFOOT, TBODY in the source thus gives the rows in the order head, body, foot.
  for (auto& r : footRows_) table_->Rows.push_back(std::move(r));
  footRows_.clear();
  b_.cell_ = outer_;
  if (caption_) {
    pair_->TopCaption = topCaption_;
    pair_->SetCaptionBlock(caption_.get());
    TCellBasic* pairCell = pair_->MyCell.get();
    // Both blocks were made with the outer cell as owner; now that they go inside the pair, they
    // must point to the pair's cell.
    caption_->OwnerCell = pairCell;
    tableBlock_->OwnerCell = pairCell;
    if (topCaption_) {
      pairCell->AddSection(std::move(caption_), tok_.TagStart);
      pairCell->AddSection(std::move(tableBlock_), tok_.TagStart);
    } else {
      pairCell->AddSection(std::move(tableBlock_), tok_.TagStart);
      pairCell->AddSection(std::move(caption_), tok_.TagStart);
    }
    outer_->AddSection(std::move(pair_), tok_.TagStart);
  } else {
    // Without a caption the pair is not needed and the table block joins the outer cell directly.
    pair_.reset();
    outer_->AddSection(std::move(tableBlock_), tok_.TagStart);
  }
  b_.PopNamed("table");
  b_.noBreak_ = savedNoBreak_;
  b_.listLevel_ = savedListLevel_;
  --b_.tableDepth_;
  manager_.reset();
}

void TTableBuild::Salvage() {
  if (!outer_) {  // failed before the table was begun
    --b_.tableDepth_;
    return;
  }
  // Puts the text read so far into whichever cell was open, then closes the table as if its end
  // tag had come.
  if (!closed_) {
    b_.AddSection();
    Close();
  }
}

}  // namespace htmlengine
