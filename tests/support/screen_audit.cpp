/*
 * Checks an interface by the boxes of its widgets and by raycasts, and reports faults as lines of
 * text. Controls and Art both call RenderWorld::Prepare before reading a box, cut the box down to
 * what the clipping parents let show, and hold the result against the screen; Controls then casts
 * rays to find what would take a press. A null or inactive root gives an empty list, the same as a
 * faultless one, so a test should know that its root is active.
 */
#include "support/screen_audit.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/render/render_world.h"
#include "platform/render/text_rasterizer.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/transform.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/recycling_list_view.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_mask.h"

namespace plumvale::test {

namespace {

std::string Describe(const ScreenBox& b) {
  std::ostringstream out;
  out << "(" << std::lround(b.x0) << ", " << std::lround(b.y0) << ")-(" << std::lround(b.x1) << ", "
      << std::lround(b.y1) << ")";
  return out.str();
}

bool Clips(const platform::GameObject* go) {
  return go->GetComponent<platform::RectMask2D>() != nullptr ||
         go->GetComponent<platform::Mask>() != nullptr;
}

// Where a label's letters can be: its box, narrowed to the text it holds along its alignment.
ScreenBox LetterBoxOf(platform::Text* label) {
  ScreenBox box = BoxOf(label->GetGameObject());
  // Preferred sizes are in the label's own units, the box in screen pixels. A label 200 units wide
  // that covers 100 pixels has a scale of 0.5, so text preferring 120 units takes 60 pixels. The
  // floor of 1 avoids dividing by a zero size.
  const float sx = box.Width() / std::max(1.0f, label->rectTransform()->size().x);
  const float sy = box.Height() / std::max(1.0f, label->rectTransform()->size().y);
  // Text that would like more room than its box is counted as filling the box.
  const float w = std::min(box.Width(), label->preferredWidth() * sx);
  const float h = std::min(box.Height(), label->preferredHeight() * sy);
  // TextAnchor runs upper left, upper centre ... lower right.
  const int a = static_cast<int>(label->alignment);
  // An alignment of 5 gives column 2 and row 1: right-aligned, halfway up. In a box from 0 to 100,
  // text 60 wide then spans 40 to 100.
  const int column = a % 3, row = a / 3;
  if (column == 0) box.x1 = box.x0 + w;
  if (column == 1) box.x0 = box.Centre().x - w / 2, box.x1 = box.x0 + w;
  if (column == 2) box.x0 = box.x1 - w;
  // y points up, so the upper row keeps y1 and raises y0.
  if (row == 0) box.y0 = box.y1 - h;
  if (row == 1) box.y0 = box.Centre().y - h / 2, box.y1 = box.y0 + h;
  if (row == 2) box.y1 = box.y0 + h;
  return box;
}

bool Shows(platform::Graphic* g) {
  if (!g->IsEnabled() || !g->GetGameObject()->ActiveInHierarchy()) return false;
  // The two alphas multiply: 0.2 in a group at 0.2 gives 0.04, which counts as unseen.
  if (g->color.a * platform::GroupAlpha(g->GetGameObject()) < 0.05f) return false;
  // An image without a sprite counts as showing nothing, whatever its colour.
  if (auto* image = dynamic_cast<platform::Image*>(g)) return image->sprite != nullptr;
  if (auto* text = dynamic_cast<platform::Text*>(g)) return !text->text.empty();
  return true;
}

// An object counts as within itself; a null go is within nothing.
bool Within(const platform::GameObject* go, const platform::GameObject* root) {
  for (const platform::GameObject* g = go; g != nullptr; g = g->Parent())
    if (g == root) return true;
  return false;
}

}  // namespace

std::optional<ScreenBox> ScreenBox::Intersect(const ScreenBox& o) const {
  ScreenBox r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  // Boxes that merely touch do not intersect: 0 to 10 and 10 to 20 leave a width of zero.
  if (r.x1 <= r.x0 || r.y1 <= r.y0) return std::nullopt;
  return r;
}

std::string PathOf(const platform::GameObject* go) {
  std::string path;
  for (const platform::GameObject* g = go; g != nullptr; g = g->Parent())
    path = path.empty() ? g->GetName() : g->GetName() + "/" + path;
  return path;
}

ScreenBox BoxOf(platform::GameObject* go) {
  platform::Vec3 c[4];
  platform::RectOf(go)->GetWorldCorners(c);
  // Starts from a real corner, since a box of zeros would stretch to take in the origin. Taking
  // the extremes of all four corners also covers a rotated or mirrored rectangle.
  ScreenBox b{c[0].x, c[0].y, c[0].x, c[0].y};
  for (const platform::Vec3& p : c) {
    b.x0 = std::min(b.x0, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x);
    b.y1 = std::max(b.y1, p.y);
  }
  return b;
}

std::optional<ScreenBox> VisibleBoxOf(platform::GameObject* go) {
  std::optional<ScreenBox> box = BoxOf(go);
  // Begins at the parent, so a mask on the object itself does not count, and stops once nothing is
  // left to show.
  for (platform::GameObject* g = go->Parent(); g != nullptr && box; g = g->Parent())
    if (Clips(g)) box = box->Intersect(BoxOf(g));
  return box;
}

bool ScreenAudit::Inside(const ScreenBox& b) const {
  // With the default slack of 1.5 an edge at -1 passes and one at -2 does not.
  return b.x0 >= -slack_ && b.y0 >= -slack_ && b.x1 <= static_cast<float>(width_) + slack_ &&
         b.y1 <= static_cast<float>(height_) + slack_;
}

std::vector<std::string> ScreenAudit::Controls(platform::GameObject* root) const {
  std::vector<std::string> faults;
  if (root == nullptr || !root->ActiveInHierarchy()) return faults;
  if (platform::RenderWorld* world = platform::RenderWorld::Find()) world->Prepare();
  for (platform::Selectable* control : root->GetComponentsInChildren<platform::Selectable>()) {
    platform::GameObject* go = control->GetGameObject();
    if (!control->IsEnabled()) continue;
    // A control with no face (an invisible stand-in) or faded out is not on the screen.
    if (platform::GroupAlpha(go) < 0.05f) continue;
    const std::optional<ScreenBox> seen = VisibleBoxOf(go);
    if (!seen) continue;  // scrolled out of its list
    if (!Inside(*seen)) {
      faults.push_back(PathOf(go) + " lies outside the " + std::to_string(width_) + "x" +
                       std::to_string(height_) + " screen at " + Describe(*seen));
      // Being off the screen is the one fault reported for this control; what covers it is not
      // tested.
      continue;
    }
    // A control that takes no presses only had to lie inside the screen.
    if (!control->IsInteractable() || !platform::GroupBlocksRaycasts(go)) continue;
    // A control with nothing that takes a press (a section marker shown only in its mode) is
    // not one to press.
    bool pressable = false;
    // The search includes children, so a button whose press area is a child picture still counts.
    for (platform::Graphic* g : go->GetComponentsInChildren<platform::Graphic>())
      pressable = pressable || (g->raycastTarget && g->IsEnabled());
    if (!pressable) continue;
    // The nearest list above the control, or null when it is not in one.
    platform::GameObject* list = nullptr;
    for (platform::GameObject* g = go->Parent(); g != nullptr && list == nullptr; g = g->Parent())
      if (g->GetComponent<platform::RecyclingListView>() != nullptr) list = g;
    const platform::Vec2 c = seen->Centre();
    // The points come from the visible part: one spanning 0 to 100 is probed at 25, 50 and 75
    // across, so a half-scrolled row is tested only where it shows.
    const float dx = seen->Width() * 0.25f, dy = seen->Height() * 0.25f;
    for (const platform::Vec2 p : {c, platform::Vec2{c.x - dx, c.y}, platform::Vec2{c.x + dx, c.y},
                                   platform::Vec2{c.x, c.y - dy}, platform::Vec2{c.x, c.y + dy}}) {
      platform::GameObject* hit = platform::EventSystem::RaycastTop(p);
      if (hit != nullptr && Within(hit, go)) continue;
      // A list's row passing under a button that floats over the list is scrolled free.
      if (list != nullptr && hit != nullptr && !Within(hit, list)) continue;
      faults.push_back(PathOf(go) + " is covered at (" + std::to_string(std::lround(p.x)) + ", " +
                       std::to_string(std::lround(p.y)) + ") by " +
                       (hit != nullptr ? PathOf(hit) : std::string("nothing that takes presses")));
      // The first covered point is enough, so a control adds at most one line.
      break;
    }
  }
  return faults;
}

std::vector<std::string> ScreenAudit::Art(platform::GameObject* root) const {
  std::vector<std::string> faults;
  if (root == nullptr || !root->ActiveInHierarchy()) return faults;
  if (platform::RenderWorld* world = platform::RenderWorld::Find()) world->Prepare();
  for (platform::Graphic* g : root->GetComponentsInChildren<platform::Graphic>()) {
    if (!Shows(g)) continue;
    std::optional<ScreenBox> box = VisibleBoxOf(g->GetGameObject());
    if (!box) continue;
    if (auto* text = dynamic_cast<platform::Text*>(g)) {
      // A label's box may run off the screen while its letters do not, so only the part where
      // letters can be is judged.
      box = box->Intersect(LetterBoxOf(text));
      if (!box) continue;
    }
    // A backdrop, or a band across the whole screen, is meant to run past its edges.
    const bool across = box->x0 <= 0 && box->x1 >= static_cast<float>(width_);
    const bool down = box->y0 <= 0 && box->y1 >= static_cast<float>(height_);
    // Spanning one axis is enough: on a 960 wide screen a band from -20 to 980 is left out, though
    // Inside would reject it.
    const bool backdrop = across || down;
    if (backdrop || Inside(*box)) continue;
    faults.push_back(PathOf(g->GetGameObject()) + " shows outside the " + std::to_string(width_) +
                     "x" + std::to_string(height_) + " screen at " + Describe(*box));
  }
  return faults;
}

}  // namespace plumvale::test
