// Tree rows of the list control: collapse removes the deeper rows that
// follow a row; expansion leaves it to the parent to insert them.
#include "base/list_control.h"
#include "base/list_control_internal.h"
#include "base/list_rows.h"

namespace {

bool is_parent(const ListNode* node) { return node && (node->flags & LIST_NODE_CHILDREN); }

// The parent's answer, or nothing when the control or the row went away
// while it was asked.
bool ask(HWND control, LduState& s, UINT message, ListNode* node, LRESULT* answer) {
  *answer = ldu_notify(control, message, static_cast<WPARAM>(GetDlgCtrlID(control)), reinterpret_cast<LPARAM>(node));
  return ldu_alive(control, &s) && ldu_has_row(s.list, node);
}

void post_refresh(HWND control, const LduState& s) {
  if (!s.draw_locked) PostMessageA(control, LDUM_REFRESH, 0, 0);
}

}  // namespace

int32_t ldu_collapse(HWND control, LduState& s, ListNode* node) {
  if (!is_parent(node) || !(node->flags & LIST_NODE_EXPANDED)) return 0;
  LRESULT answer;
  if (!ask(control, s, LDUN_COLLAPSING, node, &answer) || answer == LDU_REFUSE_COLLAPSE) return 0;
  return rows_collapse(s.list, node);
}

bool ldu_expand(HWND control, LduState& s, ListNode* node) {
  if (!is_parent(node) || (node->flags & LIST_NODE_EXPANDED)) return false;
  LRESULT answer;
  if (!ask(control, s, LDUN_EXPANDING, node, &answer) || answer == 0) return false;
  node->flags |= LIST_NODE_EXPANDED;
  return true;
}

void ldu_tree_key(HWND control, LduState& s, ListNode* node, bool right) {
  if (!node) return;
  if (is_parent(node)) {
    if (!right) {
      ldu_collapse(control, s, node);
    } else {
      ldu_expand(control, s, node);
      if (!ldu_alive(control, &s) || !ldu_has_row(s.list, node)) return;
      ListNode* child = node->next;
      if (child && child->level > node->level) {
        ldu_select_node(control, s, LDU_SELECT_ALONE, child);
        ldu_notify(control, LDUN_SELECT, static_cast<WPARAM>(child->position), LDU_BY_CLICK);
      }
    }
    if (ldu_alive(control, &s)) post_refresh(control, s);
    return;
  }
  if (right) return;
  ListNode* parent = node->previous;
  while (parent && !(is_parent(parent) && parent->level < node->level)) parent = parent->previous;
  if (!parent) return;
  ldu_collapse(control, s, parent);
  if (!ldu_alive(control, &s) || !ldu_has_row(s.list, parent)) return;
  post_refresh(control, s);
  ldu_select_node(control, s, LDU_SELECT_ALONE, parent);
}
