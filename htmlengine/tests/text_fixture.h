// Text sections written in a small markup, laid out in a cell of a fake
// document, and their lines read back as text.
//
// Markup: "|" a line break, "^" a soft hyphen, "~" a no-break space,
// "{...}" text inside NOBR, "<...>" text in the wide font, "#L40x30#",
// "#R40x30#" pictures floating left or right, "#I40x30#", "#T40x30#",
// "#M40x30#" pictures standing in the text aligned at the bottom, top or
// middle (WxH), "@60@" a text input 60 pixels wide and 20 high, "[...]" a
// link to "http://link/" with the target "frame".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "htmlengine/cells.h"
#include "htmlengine/section.h"
#include "htmlengine/style_props.h"
#include "htmlengine/tests/form_tags.h"
#include "htmlengine/tests/text_document_fake.h"
#include "htmlengine/tests/text_env.h"

namespace htmlengine::testing {

struct TFontFacts {
  int32_t Advance, Height, Descent;
};

// A section that keeps its white space and clips its lines, as
// preformatted text does.
class PreformattedTestSection : public TSection {
 public:
  using TSection::TSection;
  bool IsPreformatted() const override { return true; }
};

class TextFixture {
 public:
  TextFixture() : canvas{env_->Measure(), env_->Paint()} {
    doc.factory = &env_->Factory();
    narrow = FontProperties(0);
    wide = FontProperties(1);
    builders_.push_back(std::make_unique<FakeSectionBuilder>(*narrow));
    builder = builders_.back().get();
  }

  std::unique_ptr<TProperties> FontProperties(int which, const std::string& style = "") {
    auto p = std::make_unique<TProperties>();
    TFontChoice f = env_->Font(which);
    p->FontName = f.Face;
    p->Props[FontSize] = TStyleValue::Real(f.Points);
    ApplyStyle(*p, style);
    return p;
  }

  // What a font of the cases measures through the engine.
  TFontFacts Facts(int which) {
    auto p = FontProperties(which);
    auto font = p->GetFont();
    font->ApplyToCanvas(canvas.Measure);
    return {canvas.Measure.Extent(u"x", 1), font->tmHeight + font->tmExternalLeading, font->tmDescent};
  }

  // A section of the markup in the properties (the narrow font by
  // default), not finished.
  std::unique_ptr<TSection> Make(const std::u16string& markup, TProperties* props = nullptr,
                                 const TAttributeList* attributes = nullptr) {
    TProperties& base = props ? *props : *narrow;
    builders_.push_back(std::make_unique<FakeSectionBuilder>(base));
    builder = builders_.back().get();
    auto s = std::make_unique<TSection>(&doc, attributes, base, nullptr, &cell, true, builder);
    TokenObj token;
    auto flush = [&] {
      s->AddTokenObj(token);
      token.Clear();
    };
    int32_t source = 0;
    for (std::size_t i = 0; i < markup.size(); ++i) {
      char16_t c = markup[i];
      switch (c) {
        case u'{': flush(); builder->noBreak = true; break;
        case u'}': flush(); builder->noBreak = false; break;
        case u'<': flush(); s->ChangeFont(*wide); break;
        case u'[': {
          flush();
          TUrlTarget link;
          link.URL = "http://link/";
          link.Target = "frame";
          link.ID = ++links_;
          s->ChangeLink(HrefSy, base, &link);
          break;
        }
        case u']': flush(); s->ChangeLink(AEndSy, base, nullptr); break;
        case u'>': flush(); s->ChangeFont(base); break;
        case u'|': token.AddUnicodeChar(kBreakMark, source); break;
        case u'^': token.AddUnicodeChar(kSoftHyphen, source); break;
        case u'~': token.AddUnicodeChar(kNoBreakSpace, source); break;
        case u'#': {
          flush();
          std::size_t end = markup.find(u'#', i + 1);
          std::string spec(markup.begin() + static_cast<std::ptrdiff_t>(i) + 2,
                           markup.begin() + static_cast<std::ptrdiff_t>(end));
          std::size_t cross = spec.find('x');
          std::string tag = "<img width=" + spec.substr(0, cross) + " height=" + spec.substr(cross + 1);
          switch (markup[i + 1]) {
            case u'L': tag += " align=left"; break;
            case u'R': tag += " align=right"; break;
            case u'T': tag += " align=top"; break;
            case u'M': tag += " align=middle"; break;
            default: break;
          }
          s->AddImage(TagAttributes(tag + " hspace=0>"), &cell, source);
          i = end;
          break;
        }
        case u'@': {
          flush();
          std::size_t end = markup.find(u'@', i + 1);
          int32_t width = std::stoi(std::string(markup.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                                markup.begin() + static_cast<std::ptrdiff_t>(end)));
          TFormControlObj* c = s->AddFormControl(InputSy, base, source, &cell, TagAttributes("<input>"));
          if (IControlWindow* w = c->GetControl()) w->SetBounds(w->Left(), w->Top(), width, 20);
          c->VSpaceT = c->VSpaceB = 0;
          i = end;
          break;
        }
        default: token.AddUnicodeChar(c, source); break;
      }
      ++source;
    }
    flush();
    return s;
  }

  // Adds the section to the cell (which finishes it) and keeps a pointer.
  TSection& Add(std::unique_ptr<TSection> s) {
    TSection* raw = s.get();
    doc.sections.push_back(raw);
    cell.AddSection(std::move(s), 1000);
    return *raw;
  }
  TSection& Add(const std::u16string& markup, TProperties* props = nullptr) { return Add(Make(markup, props)); }

  int32_t Layout(int32_t width, int32_t y = 0) {
    int32_t pos = 0;
    scrollWidth = 0;
    ++doc.layoutCount;
    int32_t h = cell.Layout(canvas, y, width, 0, 0, scrollWidth, pos);
    doc.documentLength = pos;
    return h;
  }

  // Paints the cell at x (which sets the lines' drawn places).
  void Draw(int32_t x = 0, TRect clip = {0, 0, 100000, 100000}) { cell.Draw(canvas, clip, 0, x, 0, 0, 0); }

  // Text with its marks as the markup writes them: "|" a break, "~" a
  // no-break space, "#" a picture, "@" a control.
  static std::u16string Shown(std::u16string t) {
    for (char16_t& c : t) {
      if (c == kBreakMark) c = u'|';
      else if (c == kNoBreakSpace) c = u'~';
      else if (c == kImageMark) c = u'#';
      else if (c == kControlMark) c = u'@';
    }
    return t;
  }
  // The lines as text, shown so.
  static std::vector<std::u16string> Lines(const TSection& s) {
    std::vector<std::u16string> out;
    for (const LineRec& l : s.Lines)
      out.push_back(Shown(s.Buff.substr(static_cast<std::size_t>(l.Start), static_cast<std::size_t>(l.Ln))));
    return out;
  }
  // ASCII text for traces.
  static std::string Narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

  bool Native() const { return env_->Native(); }

 private:
  // The fonts and the windows' parent outlive the document and its cell.
  std::unique_ptr<TTextEnvironment> env_ = MakeTextEnvironment();

 public:
  FakeTextDocument doc;
  TSectionCanvas canvas;
  std::unique_ptr<TProperties> narrow, wide;
  FakeSectionBuilder* builder = nullptr;  // of the last section made
  TCell cell{&doc};
  int32_t scrollWidth = 0;

 private:
  std::vector<std::unique_ptr<FakeSectionBuilder>> builders_;
  int32_t links_ = 0;
};

}  // namespace htmlengine::testing
