// The parser's symbol space: one 8-bit number per tag, end tag, attribute
// and token kind, with the name tables that map onto it.
#pragma once

#include <cstdint>
#include <string>

namespace htmlengine {

using Symbol = uint8_t;

// Symbols the parser refers to by name. Tags and their end symbols follow
// the tag table; attributes the attribute table; the rest are token kinds.
// clang-format off
enum : Symbol {
  HtmlSy = 0, TitleSy = 1, BodySy = 2, HeadSy = 3, PSy = 4, PEndSy = 5,
  BSy = 6, BEndSy = 7, ISy = 8, IEndSy = 9, HtmlEndSy = 10, TitleEndSy = 11,
  BodyEndSy = 12, HeadEndSy = 13, BRSy = 14, HeadingSy = 15, HeadingEndSy = 16,
  EmSy = 17, EmEndSy = 18, StrongSy = 19, StrongEndSy = 20, USy = 21, UEndSy = 22,
  HRSy = 23, CiteSy = 24, VarSy = 25, CiteEndSy = 26, VarEndSy = 27, BaseSy = 28,
  TTSy = 29, CodeSy = 30, KbdSy = 31, SampSy = 32,
  TTEndSy = 33, CodeEndSy = 34, KbdEndSy = 35, SampEndSy = 36,
  OLSy = 37, OLEndSy = 38, LISy = 39, ULSy = 40, ULEndSy = 41, DirSy = 42, DirEndSy = 43,
  MenuSy = 44, MenuEndSy = 45, DLSy = 46, DLEndSy = 47, DDSy = 48, DTSy = 49,
  AddressSy = 50, AddressEndSy = 51, BlockQuoteSy = 52, BlockQuoteEndSy = 53,
  PreSy = 54, PreEndSy = 55, ImageSy = 56, CenterSy = 57, CenterEndSy = 58,
  OtherAttribute = 59, ASy = 60, AEndSy = 61, HrefSy = 62, NameSy = 63, SrcSy = 64,
  AltSy = 65, AlignSy = 66, OtherChar = 67, OtherSy = 69, TextSy = 70, EofSy = 71,
  LinkSy = 72, BGColorSy = 73, BackgroundSy = 74, TableSy = 75, TableEndSy = 76,
  TDSy = 77, TDEndSy = 78, TRSy = 79, TREndSy = 80, THSy = 81, THEndSy = 82,
  ColSpanSy = 83, RowSpanSy = 84, BorderSy = 85, CellPaddingSy = 86, CellSpacingSy = 87,
  VAlignSy = 88, WidthSy = 89, CaptionSy = 90, CaptionEndSy = 91, StartSy = 92,
  ButtonSy = 93, InputSy = 94, ValueSy = 95, TypeSy = 96, CheckBoxSy = 97, RadioSy = 98,
  FormSy = 99, FormEndSy = 100, MethodSy = 101, ActionSy = 102, CheckedSy = 103,
  SizeSy = 104, MaxLengthSy = 105, TextAreaSy = 106, TextAreaEndSy = 107,
  ColsSy = 108, RowsSy = 109, SelectSy = 110, SelectEndSy = 111, OptionSy = 112,
  OptionEndSy = 113, SelectedSy = 114, MultipleSy = 115, FontSy = 116, FontEndSy = 117,
  ColorSy = 118, FaceSy = 119, BaseFontSy = 120, TranspSy = 121, SubSy = 122,
  SubEndSy = 123, SupSy = 124, SupEndSy = 125, ClearSy = 126, IsMapSy = 127,
  BigSy = 128, BigEndSy = 129, SmallSy = 130, SmallEndSy = 131, BorderColorSy = 132,
  MapSy = 133, MapEndSy = 134, AreaSy = 135, ShapeSy = 136, CoordsSy = 137,
  NoHrefSy = 138, UseMapSy = 139, HeightSy = 140, PlainSy = 141, FrameSetSy = 142,
  FrameSetEndSy = 143, FrameSy = 144, TargetSy = 145, NoFramesSy = 146,
  NoFramesEndSy = 147, NoResizeSy = 148, ScrollingSy = 149, PageSy = 150,
  HSpaceSy = 151, VSpaceSy = 152, ScriptSy = 153, ScriptEndSy = 154, LanguageSy = 155,
  DivSy = 156, DivEndSy = 157, SSy = 158, SEndSy = 159, StrikeSy = 160, StrikeEndSy = 161,
  FrameBorderSy = 162, MarginWidthSy = 163, MarginHeightSy = 164, BgSoundSy = 165,
  LoopSy = 166, OnClickSy = 167, WrapSy = 168, NoShadeSy = 169, MetaSy = 170,
  HttpEqSy = 171, ContentSy = 172, EncTypeSy = 173, VLinkSy = 174, OLinkSy = 175,
  ActiveSy = 176, PanelSy = 177, NoBrSy = 178, NoBrEndSy = 179, WbrSy = 180,
  ClassSy = 181, IDSy = 182, StyleSy = 183, StyleEndSy = 184, SpanSy = 185,
  SpanEndSy = 186, LIAloneSy = 187, RelSy = 188, RevSy = 189, NoWrapSy = 190,
  BorderColorLightSy = 191, BorderColorDarkSy = 192, CharSetSy = 193, RatioSy = 194,
  OnFocusSy = 195, OnBlurSy = 196, OnChangeSy = 197, ColSy = 198, ColGroupSy = 199,
  ColGroupEndSy = 200, TabIndexSy = 201, BGPropertiesSy = 202, DisabledSy = 203,
  TopMarginSy = 204, LeftMarginSy = 205, LabelSy = 206, LabelEndSy = 207,
  THeadSy = 208, TBodySy = 209, TFootSy = 210, THeadEndSy = 211, TBodyEndSy = 212,
  TFootEndSy = 213, ObjectSy = 214, ObjectEndSy = 215, ParamSy = 216, ReadonlySy = 217,
  EolSy = 218,
};
// clang-format on

namespace ReadHTML {

// Start symbol of an upper-case tag name; OtherSy when unknown.
Symbol TagSymbol(const std::string& upperName);
// End symbol of an end tag's upper-case name; OtherSy when the tag has none.
Symbol EndTagSymbol(const std::string& upperName);
// Symbol of an upper-case attribute name; OtherAttribute when unknown.
Symbol AttributeSymbol(const std::string& upperName);
// Lower-case tag name of a start or end symbol; empty when none.
std::string StartSymbolName(Symbol sy);
std::string EndSymbolName(Symbol sy);
// End symbol belonging to a start symbol; 0 when the tag has none.
Symbol EndSymbolOf(Symbol startSy);

}  // namespace ReadHTML
}  // namespace htmlengine
