// Writes a document as HTML: each line a block (list items in lists),
// tables, links, pictures and rules, character formats as b, i, u and
// span styles, and the control's own paragraph and font tags as data-ter-*
// attributes the reader takes back. The body tag is written bare. The
// output is ASCII: other characters are written as character references.
#pragma once

#include "platform/ter32/model/document.h"

#include <string>
#include <vector>

namespace ter {

struct HtmlPictureFile {
  uint32_t picture = 0;
  std::u16string name;  // the file name the page refers to it by
};

struct HtmlWriteOptions {
  // Non-empty: pictures whose bytes the document holds are named this base,
  // a number and their extension ("12-image1.png"), for the caller to write
  // beside the page. Otherwise a picture keeps its link name, or its name.
  std::u16string picture_base;
};

std::string write_html(const Document& doc, const HtmlWriteOptions& options = {},
                       std::vector<HtmlPictureFile>* files = nullptr);

}  // namespace ter
