/*
 * Lays out the direct children of a group in a row, a column or a grid by setting their anchors,
 * size and position. Both arrangements gather the children that take part, work out the block
 * these fill, shift it inside the padding by the alignment and hand Place a top left corner for
 * each. The group's own rectangle is read at the start, so it must have its final size by then.
 */
#include "platform/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/game_object.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_transform.h"

namespace platform {

std::vector<RectTransform*> LayoutGroup::Children() const {
  std::vector<RectTransform*> out;
  for (Transform* t : GetTransform().Children()) {
    GameObject* go = t->GetGameObject();
    if (!go->ActiveSelf()) continue;
    // Only an enabled element can take its child out of the layout; a child without one takes
    // part.
    if (auto* le = go->GetComponent<LayoutElement>(); le && le->IsEnabled() && le->ignoreLayout)
      continue;
    out.push_back(RectOf(go));
  }
  return out;
}

void LayoutGroup::Place(RectTransform* child, float x, float y, float w, float h) const {
  child->anchorMin = child->anchorMax = {0, 1};
  child->sizeDelta = {w, h};
  // x and y count right and down from the group's top left corner, while anchored positions grow
  // upward and refer to the pivot. A 100 x 40 child with a centred pivot at x = 10, y = 20 gets
  // (60, -40).
  child->SetAnchoredPosition({x + child->pivot.x * w, -y - (1 - child->pivot.y) * h});
}

void HorizontalOrVerticalLayoutGroup::ArrangeAlong(bool vertical) {
  RectTransform* self = RectOf(GetGameObject());
  Rect r = self->rect();
  auto kids = Children();
  if (kids.empty()) return;
  float innerW = r.width - padding.left - padding.right;
  float innerH = r.height - padding.top - padding.bottom;
  float along = vertical ? innerH : innerW;
  float across = vertical ? innerW : innerH;
  bool controlAlong = vertical ? childControlHeight : childControlWidth;
  bool controlAcross = vertical ? childControlWidth : childControlHeight;
  bool expandAlong = vertical ? childForceExpandHeight : childForceExpandWidth;
  bool expandAcross = vertical ? childForceExpandWidth : childForceExpandHeight;
  int n = static_cast<int>(kids.size());
  // An equal part for each child once the gaps are taken off: 320 with three children and spacing
  // 10 gives 100.
  float share = (along - spacing * (n - 1)) / n;
  std::vector<float> sizeAlong(n), sizeAcross(n);
  float total = 0;
  for (int i = 0; i < n; ++i) {
    Vec2 s = kids[i]->size();
    float ownAlong = vertical ? s.y : s.x, ownAcross = vertical ? s.x : s.y;
    float minAlong = -1, minAcross = -1;
    if (auto* le = kids[i]->GetComponent<LayoutElement>(); le && le->IsEnabled()) {
      float pa = vertical ? le->preferredHeight : le->preferredWidth;
      float pc = vertical ? le->preferredWidth : le->preferredHeight;
      if (controlAlong && pa >= 0) ownAlong = pa;
      if (controlAcross && pc >= 0) ownAcross = pc;
      minAlong = vertical ? le->minHeight : le->minWidth;
      minAcross = vertical ? le->minWidth : le->minHeight;
    }
    // Stretching needs control of the same axis; without it the child keeps its own size. The
    // minimum is applied afterwards and so wins over the share and the preferred size.
    sizeAlong[i] = (controlAlong && expandAlong) ? share : ownAlong;
    sizeAcross[i] = (controlAcross && expandAcross) ? across : ownAcross;
    if (controlAlong) sizeAlong[i] = std::max(sizeAlong[i], minAlong);
    if (controlAcross) sizeAcross[i] = std::max(sizeAcross[i], minAcross);
    total += sizeAlong[i];
  }
  total += spacing * (n - 1);
  int h = HorizontalOf(childAlignment), v = VerticalOf(childAlignment);
  float alignAlong = vertical ? v * 0.5f : h * 0.5f;
  float alignAcross = vertical ? h * 0.5f : v * 0.5f;
  // The alignment factor is 0, 0.5 or 1 of the spare space. It turns negative when the children
  // are longer than the group, and centred ones then stick out evenly at both ends.
  float pos = (along - total) * alignAlong;
  for (int i = 0; i < n; ++i) {
    float off = (across - sizeAcross[i]) * alignAcross;
    if (vertical)
      Place(kids[i], padding.left + off, padding.top + pos, sizeAcross[i], sizeAlong[i]);
    else
      Place(kids[i], padding.left + pos, padding.top + off, sizeAlong[i], sizeAcross[i]);
    pos += sizeAlong[i] + spacing;
  }
}

void GridLayoutGroup::Arrange() {
  RectTransform* self = RectOf(GetGameObject());
  Rect r = self->rect();
  auto kids = Children();
  int n = static_cast<int>(kids.size());
  if (n == 0) return;
  float innerW = r.width - padding.left - padding.right;
  float innerH = r.height - padding.top - padding.bottom;
  int cols = 1;
  if (constraint == Constraint::FixedColumnCount) {
    cols = std::max(1, constraintCount);
  } else if (constraint == Constraint::FixedRowCount) {
    // Rounds up: 7 children in 3 rows need 3 columns.
    cols = std::max(1, (n + std::max(1, constraintCount) - 1) / std::max(1, constraintCount));
  } else {
    // A row has one gap fewer than cells, so one spacing is added before dividing: 320 wide with
    // cells of 100 and gaps of 10 gives 330 / 110 = 3. The small extra keeps rounding from losing
    // a column that just fits.
    cols = std::max(
        1, static_cast<int>(std::floor((innerW + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
  }
  int rows = (n + cols - 1) / cols;
  // With fewer children than columns, the alignment goes by the columns in use.
  int usedCols = std::min(cols, n);
  float blockW = usedCols * cellSize.x + (usedCols - 1) * spacing.x;
  float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
  float x0 = padding.left + (innerW - blockW) * HorizontalOf(childAlignment) * 0.5f;
  float y0 = padding.top + (innerH - blockH) * VerticalOf(childAlignment) * 0.5f;
  for (int i = 0; i < n; ++i) {
    int c = i % cols, row = i / cols;
    Place(kids[i], x0 + c * (cellSize.x + spacing.x), y0 + row * (cellSize.y + spacing.y),
          cellSize.x, cellSize.y);
  }
}

}  // namespace platform
