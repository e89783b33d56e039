// Records of the document model: character fonts, paragraph formats,
// links, pictures, inline objects and table cells. Fonts and paragraph
// formats are immutable values kept in tables; text refers to them by id.
#pragma once

#include <cstdint>
#include <string>

namespace ter {

// COLORREF layout (0x00BBGGRR); kNoColour means "not set" (no background).
constexpr uint32_t kNoColour = 0xFFFFFFFFu;

// Style bits as callers pass them.
constexpr uint32_t kStyleUnderline = 0x1;
constexpr uint32_t kStyleBold = 0x2;
constexpr uint32_t kStyleItalic = 0x4;
constexpr uint32_t kStyleLink = 0x4000;

struct Font {
  std::u16string face = u"Arial";
  int32_t half_points = 20;
  uint32_t style = 0;
  uint32_t colour = 0;
  uint32_t background = kNoColour;
  int32_t tag = 0;
  bool operator==(const Font&) const = default;
};

enum class Align : uint8_t { left, centre, right, justify };

struct ParaFormat {
  Align align = Align::left;
  int32_t left_indent = 0;   // twips
  int32_t right_indent = 0;  // twips
  int32_t first_indent = 0;  // twips, negative for a hanging indent
  int32_t space_before = 0;  // twips
  int32_t space_after = 0;   // twips
  int32_t tag = 0;
  uint32_t attribute = 0;
  bool bullet = false;
  int32_t number = 0;  // an item of a numbered list shows "number." (0: none)
  bool operator==(const ParaFormat&) const = default;
};

struct Link {
  std::u16string target;
};

// A picture known by the name written in the document (the parent supplies
// the file) and, for pictures read from RTF, its encoded bytes.
struct Picture {
  std::u16string name;
  std::u16string link_name;  // name the HTML writer uses
  std::string format;        // "png", "jpeg", "emf", "wmf", "dib" or empty
  std::string data;
  int32_t width = 0;   // twips, 0 = natural size
  int32_t height = 0;  // twips
};

enum class ObjectKind : uint8_t { picture, object_file, control, rule };

// What an object mark (kObjectChar) in the text stands for.
struct InlineObject {
  ObjectKind kind = ObjectKind::picture;
  uint32_t picture = 0;  // picture id (picture)
  int32_t number = 0;    // object number (object_file) or control id
  std::u16string text;   // window class (control)
  std::u16string caption;
  int32_t a = 0, b = 0, c = 0, d = 0;  // rule parameters
  int32_t width = 0, height = 0;       // twips
  bool operator==(const InlineObject&) const = default;
};

// The widest cell: 22 inches, the widest page. Row edges written as RTF
// then fit its 32-bit numbers.
constexpr int32_t kMaxCellWidth = 31680;  // twips

// One cell of a table row. Lines that belong to a cell carry its id.
struct Cell {
  uint32_t table = 0;
  uint32_t row = 0;
  uint32_t column = 0;
  int32_t width = 1440;  // twips
  uint32_t shading = kNoColour;
  int32_t border[4] = {0, 0, 0, 0};  // top, left, bottom, right in twips
  uint32_t border_colour[4] = {0, 0, 0, 0};
  bool operator==(const Cell&) const = default;
};

}  // namespace ter
