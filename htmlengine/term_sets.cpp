/*
 * Builds the four terminator sets, each the union of one shared inline list and a few symbols of
 * its own, and hands them out by reference. The + merges bits, so a symbol listed twice counts
 * once. Each set is a function-local static: it is built on the first call, and later calls return
 * the same object.
 */
#include "htmlengine/term_sets.h"

namespace htmlengine {
namespace {

// Inline formatting shared by all element sets.
constexpr SymbolSet kInline = {
    BSy,        BEndSy,    ISy,        IEndSy,     BRSy,     EmSy,        EmEndSy,  StrongSy,   StrongEndSy,   USy,
    UEndSy,     CiteSy,    VarSy,      CiteEndSy,  VarEndSy, TTSy,        CodeSy,   KbdSy,      SampSy,        TTEndSy,
    CodeEndSy,  KbdEndSy,  SampEndSy,  ImageSy,    ASy,      TextSy,      InputSy,  TextAreaSy, TextAreaEndSy, SelectSy,
    FontSy,     FontEndSy, BaseFontSy, SubSy,      SubEndSy, SupSy,       SupEndSy, BigSy,      BigEndSy,      SmallSy,
    SmallEndSy, ScriptSy,  SSy,        SEndSy,     StrikeSy, StrikeEndSy, PanelSy,  NoBrSy,     NoBrEndSy,     WbrSy,
    SpanSy,     SpanEndSy, LabelSy,    LabelEndSy, ObjectSy, ObjectEndSy};

}  // namespace

// TableSy and PreSy are members here and in none of the other three sets, while ScriptEndSy, which
// those share, is absent.
const SymbolSet& CommonSet() {
  static const SymbolSet set =
      kInline + SymbolSet{HeadingSy, HeadingEndSy, HRSy, PreSy, AEndSy, HrefSy, NameSy, TableSy, MapSy, PageSy};
  return set;
}

const SymbolSet& ParagraphSet() {
  static const SymbolSet set = kInline + SymbolSet{AEndSy, OtherSy, MapSy, PageSy, ScriptEndSy};
  return set;
}

const SymbolSet& HeadingSet() {
  static const SymbolSet set = kInline + SymbolSet{AEndSy, HRSy, ScriptEndSy};
  return set;
}

const SymbolSet& ItemSet() {
  static const SymbolSet set = kInline + SymbolSet{HeadingSy, AEndSy, MapSy, PageSy, ScriptEndSy};
  return set;
}

}  // namespace htmlengine
