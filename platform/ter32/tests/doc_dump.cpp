/*
 * Writes a document out as text, one output line per document line, so that tests can compare
 * whole documents as strings. Paragraphs, cells, fonts and links are written by their values,
 * while picture ids appear as numbers, so two dumps match only if their pictures are numbered
 * alike. The remaining helpers load test data and read RTF.
 */
#include "platform/ter32/tests/doc_dump.h"

#include "platform/ter32/model/rtf_reader.h"
#include "platform/ter32/model/utf8.h"

#include <gtest/gtest.h>

#include <sstream>

#include "host/testing/temp_folder.h"

using namespace ter;

std::string utf8(const std::u16string& text) { return to_utf8(text); }

namespace {

void describe(std::ostringstream& out, const Document& doc, const InlineObject& o) {
  out << "{obj " << int(o.kind) << ' ' << o.number << ' ' << utf8(o.text) << '/' << utf8(o.caption) << ' ' << o.a << ','
      << o.b << ',' << o.c << ',' << o.d << ' ' << o.width << 'x' << o.height;
  // An object whose picture id is not in the document's table is still described, without the
  // picture part.
  if (const Picture* p = o.kind == ObjectKind::picture ? doc.picture(o.picture) : nullptr)
    out << " pic#" << o.picture << ' ' << utf8(p->name) << '|' << utf8(p->link_name) << '|' << p->format << '|'
        << p->data.size() << '|' << p->width << 'x' << p->height;
  out << '}';
}

}  // namespace

std::string dump(const Document& doc) {
  std::ostringstream out;
  for (int32_t l = 0; l < doc.line_count(); ++l) {
    const Line& line = doc.line(l);
    const ParaFormat& p = doc.para(line.para);
    out << "para(" << int(p.align) << ',' << p.left_indent << ',' << p.right_indent << ',' << p.first_indent << ','
        << p.space_before << ',' << p.space_after << ',' << p.tag << ',' << p.attribute << ',' << p.bullet << ','
        << p.number << ')';
    if (const Cell* c = doc.cell(line.cell)) {
      out << " cell(" << c->row << ',' << c->column << ',' << c->width << ',' << c->shading;
      for (int i = 0; i < 4; ++i) out << ',' << c->border[i] << '/' << c->border_colour[i];
      out << ')';
    }
    out << ':';
    // No real font has this id, so the first character of each line prints its font, even when the
    // line before ended in the same one.
    CharAttr last{UINT32_MAX, UINT32_MAX, 0};
    for (size_t i = 0; i < line.text.size(); ++i) {
      const CharAttr& a = line.attrs[i];
      if (a.font != last.font || a.link != last.link) {
        const Font& f = doc.font(a.font);
        out << "[" << utf8(f.face) << ' ' << f.half_points << ' ' << f.style << ' ' << f.colour << ' ' << f.background
            << ' ' << f.tag;
        if (const Link* link = doc.link(a.link)) out << " ->" << utf8(link->target);
        out << ']';
      }
      last = a;
      // An object character whose object cannot be found falls through and is printed as ordinary
      // text.
      if (const InlineObject* o = line.text[i] == kObjectChar ? doc.object(a.object) : nullptr) describe(out, doc, *o);
      else out << utf8(std::u16string(1, line.text[i]));
    }
    out << '\n';
  }
  if (doc.background_picture) out << "background pic#" << doc.background_picture << '\n';
  return out.str();
}

std::string test_file(const std::string& name) { return read_fixture(SUITE_TEST_DATA, name); }

Document read_good_rtf(const std::string& rtf) {
  Document doc;
  RtfStatus status = read_rtf(rtf, doc);
  // A failed read marks the test as failed but does not stop it; the caller still gets the
  // document as the reader left it.
  EXPECT_TRUE(status.ok) << status.error;
  return doc;
}
