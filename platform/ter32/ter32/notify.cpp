/*
 * Carries notices to the parent window and acts on its replies. Sending goes through tell_parent,
 * which waits for the answer and then looks the control up again. New content enters at
 * content_arrived, which repaints and lets resolve_requests ask for missing pictures and object
 * files; the replies end up in the document or just in the view. Text is passed as pointers to
 * local buffers, so the parent must copy what it wants to keep before it returns.
 */
#include "platform/ter32/ter32/notify.h"

#include "platform/ter32/ter32/html_addon.h"
#include "platform/ter32/ter32/pictures.h"
#include "platform/ter32/ter32/view.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace ter {

namespace {

bool starts_without_case(const std::string& text, const char* prefix) {
  // The length is checked first, so the comparison stays inside the text. The invariant locale
  // makes "FILE:" match "file:" whatever the user's language, including those with special rules
  // for the letter i.
  size_t n = strlen(prefix);
  return text.size() >= n && CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, text.data(), static_cast<int>(n), prefix,
                                            static_cast<int>(n)) == CSTR_EQUAL;
}

// The run of a link around a column, without its objects.
std::u16string link_text(const Line& line, size_t column) {
  // With link ids 0 7 7 7 0 and column 2, begin stops at 1 and end at 4, so three characters are
  // taken.
  uint32_t id = line.attrs[column].link;
  size_t begin = column, end = column;
  while (begin > 0 && line.attrs[begin - 1].link == id) --begin;
  while (end < line.attrs.size() && line.attrs[end].link == id) ++end;
  std::u16string text = line.text.substr(begin, end - begin);
  text.erase(std::remove(text.begin(), text.end(), kObjectChar), text.end());
  return text;
}

}  // namespace

Control* tell_parent(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, LRESULT* answer) {
  HWND parent = GetParent(hwnd);
  // Without a parent nothing is sent and the answer is 0.
  LRESULT result = parent ? SendMessageW(parent, message, wparam, lparam) : 0;
  if (answer) *answer = result;
  return control_of(hwnd);
}

void follow_link(HWND hwnd, Pos at) {
  Control* c = control_of(hwnd);
  if (!c) return;
  at = c->doc.clamp(at);
  const Line& line = c->doc.line(at.line);
  // Clamping can still leave the column at the end of the line, where there is no character to
  // read.
  if (static_cast<size_t>(at.column) >= line.attrs.size()) return;
  const Link* link = c->doc.link(line.attrs[at.column].link);
  if (!link) return;
  std::string target = to_ansi(link->target);
  const InlineObject* object =
      line.text[at.column] == kObjectChar ? c->doc.object(line.attrs[at.column].object) : nullptr;
  // The "file:" test comes before the picture test, so a picture linked to a file is reported as a
  // file link.
  if (starts_without_case(target, "file:")) {
    char path[MAX_PATH] = {};
    copy_out(target, path, sizeof path);
    tell_parent(hwnd, TERN_FILE_LINK, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(path));
    return;
  }
  if (object && object->kind == ObjectKind::picture) {
    // Sized from the target, with one more byte for the terminator.
    std::vector<char> text(target.size() + 1);
    copy_out(target, text.data(), static_cast<int>(text.size()));
    tell_parent(hwnd, TERN_LINK_TEXT, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(text.data()));
    return;
  }
  auto record = std::make_unique<TerLinkRecord>();
  *record = TerLinkRecord{};
  copy_out(target, record->target, sizeof record->target);
  copy_out(to_ansi(link_text(line, at.column)), record->text, sizeof record->text);
  tell_parent(hwnd, TERN_LINK, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(record.get()));
}

void hover_link(HWND hwnd, uint32_t link) {
  Control* c = control_of(hwnd);
  if (!c || !c->view || c->view->hovered_link == link) return;
  // Stored before the lookup, so leaving for plain text (0) is remembered and coming back to the
  // same link asks again. WM_SETCURSOR reads this value to choose the hand.
  c->view->hovered_link = link;
  const Link* l = c->doc.link(link);
  if (!l) return;
  std::string target = to_ansi(l->target);
  tell_parent(hwnd, TERN_LINK_QUERY, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(target.c_str()));
}

void resolve_requests(HWND hwnd) {
  Control* c = control_of(hwnd);
  if (!c || !c->view) return;
  // Marks which document the ids below belong to. If the parent loads other content while
  // answering, the number differs and the remaining ids are dropped.
  uint32_t generation = c->doc.generation();
  c->view->follow_document();  // a new document forgets earlier requests first
  // Ids are gathered first and asked for afterwards, because the parent may change the document
  // during a request and upset a walk over its lines.
  std::vector<uint32_t> pictures, objects;
  auto want_picture = [&](uint32_t id) {
    const Picture* p = c->doc.picture(id);
    // insert reports true just the first time, so a picture used in three places is asked for
    // once, also across later calls for the same document.
    if (p && p->data.empty() && c->view->asked_pictures.insert(id).second) pictures.push_back(id);
  };
  for (int32_t l = 0; l < c->doc.line_count(); ++l) {
    const Line& line = c->doc.line(l);
    for (size_t i = 0; i < line.text.size(); ++i) {
      if (line.text[i] != kObjectChar) continue;
      const InlineObject* o = c->doc.object(line.attrs[i].object);
      if (!o) continue;
      if (o->kind == ObjectKind::picture) want_picture(o->picture);
      else if (o->kind == ObjectKind::object_file && c->view->asked_objects.insert(line.attrs[i].object).second)
        objects.push_back(line.attrs[i].object);
    }
  }
  if (c->doc.background_picture) want_picture(c->doc.background_picture);
  bool changed = false;
  // Also refreshes c, so it must run after each send and before c is used again.
  auto still_here = [&] {
    c = control_of(hwnd);
    return c && c->view && c->doc.generation() == generation;
  };
  for (uint32_t id : pictures) {
    const Picture* p = c->doc.picture(id);
    // The buffer works both ways: it carries the picture's name out and the path of a file back.
    char buffer[MAX_PATH] = {};
    copy_out(to_ansi(p ? p->name : std::u16string()), buffer, sizeof buffer);
    if (!buffer[0]) continue;  // nothing to name
    LRESULT type = 0;
    tell_parent(hwnd, TERN_GET_PICTURE, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(buffer), &type);
    if (!still_here()) return;
    // The parent may have filled the buffer to its last byte; this ends the string before it is
    // read.
    buffer[sizeof buffer - 1] = '\0';
    std::string bytes;
    if (type < 1 || type > 6 || !read_file(buffer, bytes, kMaxPictureFile)) continue;
    // Looked up anew, since p was obtained before the parent ran.
    Picture* target = c->doc.picture(id);
    std::string data, format;
    // The option is read after the reply. When pictures are blocked, or the bytes cannot be kept,
    // the picture can still be decoded for display.
    if (target && !pictures_blocked(hwnd) && picture_for_document(bytes, data, format)) {
      target->data = std::move(data);
      target->format = std::move(format);
      c->view->pictures_changed();
    } else if (auto decoded = decode_picture(bytes, sniff_picture(bytes))) {
      // Shown only: the document keeps the name it was written with.
      c->view->show_picture(id, std::move(decoded));
    }
    changed = true;
  }
  for (uint32_t id : objects) {
    const InlineObject* o = c->doc.object(id);
    if (!o) continue;
    char buffer[MAX_PATH] = {};
    // Object 12 goes out as the text "12", and the parent writes the file's path over it.
    copy_out(std::to_string(o->number), buffer, sizeof buffer);
    LRESULT answer = 0;
    tell_parent(hwnd, TERN_OBJECT_FILE, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(buffer), &answer);
    if (!still_here()) return;
    buffer[sizeof buffer - 1] = '\0';
    std::string bytes;
    if (answer != 1 || !read_file(buffer, bytes, kMaxPictureFile)) continue;
    if (auto decoded = decode_picture(bytes, sniff_picture(bytes))) {
      c->view->show_object_file(id, std::move(decoded));
      changed = true;
    }
  }
  // One repaint serves the whole batch of answers.
  if (changed) c->repaint(TRUE);
}

void content_arrived(HWND hwnd, BOOL repaint) {
  Control* c = control_of(hwnd);
  if (!c) return;
  c->repaint(repaint);
  // Comes last, because the parent may destroy the control while it answers; c is not used again.
  resolve_requests(hwnd);
}

}  // namespace ter
