// Head elements, scripts, image maps, objects and form controls: what
// the builder does with them itself; what only the viewer can answer
// (scripts, objects, linked sheets, sounds, meta and link events) it asks
// through the parse host and the parse events.
#include <algorithm>

#include "htmlengine/builder_internal.h"
#include "htmlengine/charsets.h"
#include "htmlengine/html_text.h"
#include "htmlengine/image_map.h"
#include "htmlengine/panel_obj.h"
#include "htmlengine/section_list.h"
#include "htmlengine/select_controls.h"
#include "htmlengine/style_pars.h"
#include "htmlengine/text_compare.h"

namespace htmlengine {
namespace {

// The text of an attribute is in Name and its number in Value. A missing attribute and one with
// empty text both give "", so callers that must tell them apart use Find instead.
std::string ValueOf(const TAttributeList& attributes, Symbol sy) {
  const TAttribute* a = attributes.Find(sy);
  return a ? a->Name : std::string();
}

// Areas and text do not count as strays and do not reset the count. The third other symbol before
// the end tag gives the map up.
constexpr int kMapStrayLimit = 3;

}  // namespace

void THtmlBuilder::DoTitle() {
  // A second TITLE replaces the first one instead of adding to it.
  result_.Title.clear();
  Next();
  while (Sy() == TextSy) {
    result_.Title += HTMLUn2::WideToMultibyte(0, tok_.Token.Chars());
    Next();
  }
}

void THtmlBuilder::DoBase() {
  // A BASE that lacks one of the two attributes leaves the earlier value of that one in place.
  if (const TAttribute* a = tok_.Attributes.Find(HrefSy)) result_.Base = a->Name;
  if (const TAttribute* a = tok_.Attributes.Find(TargetSy)) result_.BaseTarget = a->Name;
  Next();
}

void THtmlBuilder::DoMeta() {
  const TAttributeList& a = tok_.Attributes;
  std::string httpEquiv = ValueOf(a, HttpEqSy), name = ValueOf(a, NameSy), content = ValueOf(a, ContentSy);
  // A byte order mark has already settled the encoding, so a charset given here is then ignored.
  // The Meta event below fires either way, even without a viewer.
  if (!tok_.BOMFound && viewer_ && SameTextAscii(httpEquiv, "content-type")) {
    int charset;
    if (TranslateCharset(content, charset, [this] { tok_.ConvertEucJp(); })) Top().AssignCharSet(charset);
    else if (LowerCase(content).find("utf-8") != std::string::npos) Top().AssignUTF8();
    // Runs after both branches, so the viewer gets the current code page even when neither of them
    // changed it.
    viewer_->SetCodePage(Top().CodePage);
  }
  if (events_.Meta) events_.Meta(httpEquiv, name, content);
  Next();
}

void THtmlBuilder::DoLink() {
  const TAttributeList& a = tok_.Attributes;
  std::string href = ValueOf(a, HrefSy), rel = ValueOf(a, RelSy), rev = ValueOf(a, RevSy);
  if (viewer_ && SameTextAscii(rel, "stylesheet") && !href.empty()) {
    std::string text, base;
    if (viewer_->StyleSheet(href, text, base)) {
      std::size_t i = 0;
      // Feeds the parser one character at a time, with 0 at the end of the text. The text "a", CR,
      // LF, tab, "b" arrives as "a", CR, space, "b".
      auto reader = [&]() -> char {
        // Line feeds go (CR is the line end), tabs read as spaces.
        while (i < text.size() && text[i] == '\n') ++i;
        if (i >= text.size()) return 0;
        char c = text[i++];
        return c == '\t' ? ' ' : c;
      };
      // The parser expects its first character already read, so the reader is called once before
      // it starts.
      char ch = reader();
      StylePars::ParseStyleText(*doc_.Styles, ch, reader, true, base);
    }
  }
  if (events_.Link) events_.Link(rel, rev, href);
  Next();
}

void THtmlBuilder::DoStyle() {
  tok_.GetCh();  // past the tag's ">"
  char ch = tok_.Ch();
  StylePars::ParseStyleText(
      *doc_.Styles, ch,
      [this] {
        tok_.GetCh();
        return tok_.Ch();
      },
      false, "");
  // The parser reads ahead through ch. Handing that character back before Next keeps the tokenizer
  // in step with what the parser has used up.
  tok_.SetCh(ch);
  Next();
}

void THtmlBuilder::DoSound() {
  const TAttribute* src = tok_.Attributes.Find(SrcSy);
  if (events_.Sound && src) {
    const TAttribute* loop = tok_.Attributes.Find(LoopSy);
    // Without a LOOP attribute the sound is asked for once.
    events_.Sound(src->Name, loop ? loop->Value : 1, false);
  }
  Next();
}

// Leaves the symbol after the script for the caller.
void THtmlBuilder::DoScript() {
  bool wanted = viewer_ && viewer_->HasScript();
  std::string name = ValueOf(tok_.Attributes, NameSy), language = ValueOf(tok_.Attributes, LanguageSy);
  // Set before the first character is read and held until the loop ends, so the whole body is read
  // as script and not as markup.
  tok_.InScript = true;
  tok_.GetCh();
  std::string text;
  for (tok_.NextScriptToken(); tok_.Sy != ScriptEndSy && tok_.Sy != EofSy; tok_.NextScriptToken()) {
    // Unwanted scripts are still read to their end tag, or their source would turn up as page
    // text.
    if (!wanted) continue;
    if (tok_.Sy == EolSy) text += "\r\n";
    else text += HTMLUn2::WideToMultibyte(Top().CodePage, tok_.Token.Chars());
  }
  tok_.InScript = false;
  if (wanted) viewer_->Script(name, language, text);
}

void THtmlBuilder::DoMap() {
  auto map = std::make_unique<TMapItem>();
  // Upper case makes names that differ only in case the same name.
  map->MapName = UpperCase(ValueOf(tok_.Attributes, NameSy));
  Next();
  int stray = 0;
  while (Sy() != MapEndSy && Sy() != EofSy) {
    if (Sy() == AreaSy) map->AddArea(tok_.Attributes);
    else if (Sy() != TextSy && ++stray == kMapStrayLimit) break;  // the tag is skipped below
    Next();
  }
  // A map cut short by the end of input or by too many stray symbols is dropped here with its
  // areas.
  if (Sy() == MapEndSy) doc_.MapList.push_back(std::move(map));
  Next();
}

void THtmlBuilder::DoObject() {
  if (!viewer_ || !viewer_->HasObjectTag()) {
    // The tag goes; its content is read as normal content.
    objectMark_ = tok_.Mark();
    Next();
    return;
  }
  // The loop below reads PARAM tags into the same tokenizer attributes, so the object's own are
  // copied first; tagStart is saved early for the same reason.
  TAttributeList attributes = tok_.Attributes;
  if (!section_) NewSection(cell_->Count() == 0);
  Push("object");
  std::unique_ptr<TPanelObj> panel = section_->CreatePanel(attributes, tok_.TagStart);
  panel->ProcessProperties(Top());
  int32_t tagStart = tok_.TagStart;
  std::vector<std::string> params;
  do {
    // Marked before white space is skipped, so after the loop the mark stands just behind the last
    // PARAM, or behind the object tag if there was none. DoPre rewinds to it and gets that white
    // space back.
    objectMark_ = tok_.Mark();
    tok_.SkipWhiteSpace();
    Next();
    if (Sy() == ParamSy)
      if (const TAttribute* n = tok_.Attributes.Find(NameSy)) {
        const TAttribute* v = tok_.Attributes.Find(ValueSy);
        // A PARAM with a value becomes "name=value", one without becomes the bare name, and one
        // without a name is left out.
        params.push_back(v ? n->Name + "=" + v->Name : n->Name);
      }
  } while (Sy() == ParamSy);
  TPanelObj* raw = panel.get();
  if (viewer_->ObjectTag(*raw, attributes, params)) {
    if (Top().BorderStyleNotBlank()) doc_.MarkInlineBorder(tok_.SourcePos, Top(), true);
    // Ownership passes to the section here; raw must stay valid until then.
    section_->InsertPanel(std::move(panel), tagStart);
    PopNamed("object");
    // The viewer shows the object, so its fallback content is skipped. The end tag stays the
    // current symbol, with the mark just before it.
    while (Sy() != ObjectEndSy && Sy() != EofSy) {
      objectMark_ = tok_.Mark();
      Next();
    }
  } else {
    auto& panels = doc_.Panels;
    // The refused panel is destroyed when this function returns, so the document must not keep a
    // pointer to it. The symbol already read then starts the content, which is handled as normal
    // content.
    panels.erase(std::remove(panels.begin(), panels.end(), raw), panels.end());
    PopNamed("object");
  }
}

// ---- Form controls

void THtmlBuilder::DoFormControl(bool readOn) {
  Symbol sy = Sy();
  if (sy == TextAreaEndSy) {
    if (readOn) Next();
    return;
  }
  if (!section_) NewSection(cell_->Count() == 0);
  const std::string name = ReadHTML::StartSymbolName(sy);
  Push(name);
  TFormControlObj* control = section_->AddFormControl(sy, Top(), tok_.TagStart, cell_, tok_.Attributes);
  if (sy == SelectSy) ReadOptions(dynamic_cast<TListBoxFormControlObj*>(control));
  else if (sy == TextAreaSy) ReadTextArea(dynamic_cast<TTextAreaFormControlObj*>(control));
  // Must come before PopNamed, while Top() still holds the control's own style.
  if (control) control->ProcessProperties(Top());
  PopNamed(name);
  // ReadOptions can stop at a symbol such as TDSy that belongs to the enclosing table. Only the
  // select's own end tag may be passed over; anything else is left for the caller.
  if (readOn && (sy != SelectSy || Sy() == SelectEndSy)) Next();
}

void THtmlBuilder::ReadOptions(TListBoxFormControlObj* list) {
  // Besides the end tag, these symbols end a SELECT that was not closed, so it cannot swallow the
  // rest of a table.
  static const SymbolSet kEnds{PSy,     EofSy,     TableEndSy,   TDSy,    TDEndSy,     TRSy,  TREndSy,   THSy,
                               THEndSy, CaptionSy, CaptionEndSy, InputSy, SelectEndSy, ColSy, ColGroupSy};
  bool savedNoBreak = noBreak_;
  noBreak_ = false;
  int32_t codePage = Top().CodePage;
  Next();
  bool open = false, selected = false;
  std::u16string text;
  std::vector<std::string> lines;
  // Adds the pending option, if there is one. For "<option>A<option selected>B</select>" the
  // second tag adds A unselected, and the call after the loop adds B selected. Clearing open makes
  // a repeated call harmless.
  auto addOpen = [&] {
    if (open && list) list->AddOption(HTMLUn2::WideTrim(text), selected, codePage, &lines);
    open = false;
  };
  while (!kEnds.Contains(Sy())) {
    if (Sy() == TextSy) {
      // Text outside an option is dropped.
      if (open) text += tok_.Token.Chars();
    } else if (Sy() == OptionSy || Sy() == OptionEndSy) {
      addOpen();
      if (Sy() == OptionSy) {
        open = true;
        selected = tok_.Attributes.Find(SelectedSy) != nullptr;
        lines = tok_.Attributes.CreateStringList();
        text.clear();
      }
    }
    Next();
  }
  addOpen();
  if (list) list->ResetToValue();
  noBreak_ = savedNoBreak;
}

void THtmlBuilder::ReadTextArea(TTextAreaFormControlObj* area) {
  std::u16string line;
  for (tok_.NextTextAreaToken(); tok_.Sy != TextAreaEndSy && tok_.Sy != EofSy; tok_.NextTextAreaToken()) {
    if (tok_.Sy == EolSy) {
      line += u"\r\n";
      // Every finished line goes in with its line end; a last line without one is added after the
      // loop. "ab", line end, "cd" gives "ab\r\n" and then "cd".
      if (area) area->AddText(line);
      line.clear();
    } else {
      line += tok_.Token.Chars();
    }
  }
  while (tok_.Ch() != '>' && tok_.Ch() != 0) tok_.GetCh();
  if (tok_.Ch() == '>') tok_.GetCh();
  if (area && !line.empty()) area->AddText(line);
  if (area) area->ResetToValue();
}

}  // namespace htmlengine
