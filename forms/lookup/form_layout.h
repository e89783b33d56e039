// How a look-up form follows its frame: each control keeps its place in
// the template, moved right or down, or stretched, by what the form grew.
// The result list's frame, header and list follow its placeholder.
#pragma once

#include <windows.h>

#include <cstddef>

struct FormAnchor {
  int id;
  bool move_x, move_y, grow_x, grow_y;
  RECT rect;  // in the template, filled by measure_form_layout
};

struct FormLayout {
  FormAnchor* anchors;
  size_t count;
  SIZE base;  // the form's client size in the template
};

void measure_form_layout(HWND form, FormLayout& layout);
// Moves the form to fill width x height of its frame and places the controls.
void apply_form_layout(HWND form, const FormLayout& layout, int width, int height);
