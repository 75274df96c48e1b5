// Camera conversions, canvas scaling, rect anchors, layout groups and clip regions.
#include "support/render_fixture.h"

#include "platform/render/camera.h"
#include "platform/render/clip_region.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"

namespace plumvale::test {
namespace {

using namespace platform;

class LayoutMathTest : public RenderTest {
 protected:
  // The 720 x 1280 screen gives the aspect of 0.5625 used in the camera numbers.
  void SetUp() override { SetUpBackend(false, 720, 1280); }
};

TEST_F(LayoutMathTest, CameraPointConversionsRoundTrip) {
  GameObject* go = GameObject::Create("Camera");
  go->GetTransform().SetPosition({2, 1, -10});
  auto* cam = go->AddComponent<Camera>();
  cam->orthographicSize = 5.7f;
  // The orthographic size is half the view's height, so the top edge is at 1 + 5.7 = 6.7 and the
  // left edge at 2 - 5.7 * 0.5625. Viewport z is the distance from the camera: 5 - (-10) = 15.
  struct Case {
    Vec3 world, viewport;
  } cases[] = {{{2, 1, 0}, {0.5f, 0.5f, 10}},
               {{2, 6.7f, 0}, {0.5f, 1, 10}},
               {{2 - 5.7f * 0.5625f, -4.7f, 5}, {0, 0, 15}}};
  for (const Case& c : cases) {
    Vec3 v = cam->WorldToViewportPoint(c.world);
    EXPECT_NEAR(v.x, c.viewport.x, 1e-4f);
    EXPECT_NEAR(v.y, c.viewport.y, 1e-4f);
    EXPECT_NEAR(v.z, c.viewport.z, 1e-4f);
    // The screen point carries the depth along, which the way back needs.
    Vec3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(c.world));
    EXPECT_NEAR(back.x, c.world.x, 1e-3f);
    EXPECT_NEAR(back.y, c.world.y, 1e-3f);
  }
  EXPECT_NEAR(cam->WorldToScreenPoint({2, 1, 0}).x, 360, 1e-3f);
  EXPECT_EQ(Camera::main(), cam);
}

TEST(CanvasScalerMath, MatchWidthOrHeightMixesInLogSpace) {
  CanvasScaler s;
  s.referenceResolution = {720, 1280};
  // At 1080 x 2400 the width ratio is 1.5 and the height ratio 1.875. A match of 0.5 gives their
  // geometric mean, sqrt(1.5 * 1.875) = 1.67705; a plain average would give 1.6875 and fail.
  struct Case {
    float w, h, match, scale;
  } cases[] = {{720, 1280, 0, 1},
               {540, 960, 0, 0.75f},
               {1080, 2400, 0, 1.5f},
               {1080, 2400, 1, 1.875f},
               {1080, 2400, 0.5f, 1.6770510f}};
  for (const Case& c : cases) {
    s.matchWidthOrHeight = c.match;
    EXPECT_NEAR(s.ComputeScale(c.w, c.h), c.scale, 1e-4f)
        << c.w << "x" << c.h << " match " << c.match;
  }
}

TEST_F(LayoutMathTest, AnchorsFollowAParentThatChangesSize) {
  GameObject* parent = GameObject::Create("Parent");
  RectTransform* p = RectOf(parent);
  p->sizeDelta = {200, 100};
  GameObject* child = GameObject::Create("Child", parent);
  RectTransform* c = RectOf(child);
  c->anchorMin = c->anchorMax = {1, 1};
  c->pivot = {1, 1};
  c->sizeDelta = {20, 10};
  c->SetAnchoredPosition({-5, -5});
  // The parent's right edge is 100 from its centre, and the child's pivot sits 5 inside it.
  EXPECT_FLOAT_EQ(child->GetTransform().LocalPosition().x, 95);
  p->sizeDelta = {400, 100};
  // Writing sizeDelta on the parent does not move the child by itself; the layout has to be
  // applied. The right edge is then at 200, so the child lands at 195.
  c->ApplyLayout();
  EXPECT_FLOAT_EQ(child->GetTransform().LocalPosition().x, 195);
  // Moving the Transform (as a tween does) moves the anchored position.
  child->GetTransform().SetLocalPosition({180, 45, 0});
  // Read back against the anchor: 180 - 200 = -20.
  EXPECT_FLOAT_EQ(c->anchoredPosition().x, -20);
  // Stretched anchors take the parent's size.
  c->Stretch();
  EXPECT_FLOAT_EQ(c->rect().width, 400);
}

TEST_F(LayoutMathTest, LayoutGroupsPlaceChildrenInOrder) {
  GameObject* row = GameObject::Create("Row");
  RectOf(row)->sizeDelta = {300, 50};
  auto* h = row->AddComponent<HorizontalLayoutGroup>();
  h->spacing = 10;
  h->childAlignment = TextAnchor::MiddleCenter;
  std::vector<RectTransform*> kids;
  for (int i = 0; i < 3; ++i) {
    RectTransform* k = RectOf(GameObject::Create("Cell", row));
    k->sizeDelta = {60, 40};
    kids.push_back(k);
  }
  h->Arrange();
  // Arrange works out the places; the transforms are read only after each child has applied its
  // layout.
  for (auto* k : kids) k->ApplyLayout();
  // 3 x 60 + 2 x 10 = 200 wide, centred: starts at x -100 of the row's centre.
  EXPECT_FLOAT_EQ(kids[0]->GetTransform().LocalPosition().x, -70);
  EXPECT_FLOAT_EQ(kids[2]->GetTransform().LocalPosition().x, 70);
  EXPECT_FLOAT_EQ(kids[1]->GetTransform().LocalPosition().y, 0);

  GameObject* grid = GameObject::Create("Grid");
  RectOf(grid)->sizeDelta = {200, 200};
  auto* g = grid->AddComponent<GridLayoutGroup>();
  g->cellSize = {50, 50};
  g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  // Four cells of 50 would fit in the 200 width, so it is this limit that sends the fourth cell to
  // a second row.
  g->constraintCount = 3;
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(RectOf(GameObject::Create("Cell", grid)));
  g->Arrange();
  for (auto* k : cells) k->ApplyLayout();
  EXPECT_FLOAT_EQ(cells[3]->GetTransform().LocalPosition().x, -75);  // second row, first column
  // Rows fill downwards from the top edge at 100: one full row of 50 and half a cell more give 100
  // - 50 - 25 = 25.
  EXPECT_FLOAT_EQ(cells[3]->GetTransform().LocalPosition().y, 25);
}

TEST(ClipRegionMath, UnionComplementAndIntersection) {
  ClipRegion u = ClipRegion::Union({{0, 0, 10, 10}, {5, 5, 10, 10}});
  int area = 0;
  for (const RectInt& r : u.Rects()) area += r.width * r.height;
  // The two squares share 5 x 5, so 100 + 100 - 25 = 175. Summing areas only works because the
  // region's rects do not overlap.
  EXPECT_EQ(area, 175);
  EXPECT_TRUE(u.Contains(12, 12));
  // Inside the box around both squares, but in neither of them.
  EXPECT_FALSE(u.Contains(12, 2));
  // Complement keeps what lies within the given bounds and outside the region, here a frame 10
  // wide around a hole.
  ClipRegion frame = ClipRegion::Union({{10, 10, 80, 80}}).Complement({0, 0, 100, 100});
  area = 0;
  for (const RectInt& r : frame.Rects()) area += r.width * r.height;
  EXPECT_EQ(area, 100 * 100 - 80 * 80);
  EXPECT_FALSE(frame.Contains(50, 50));
  EXPECT_TRUE(frame.Contains(5, 50));
  EXPECT_TRUE(frame.Intersect(ClipRegion::Everything({0, 0, 5, 5})).Contains(2, 2));
  EXPECT_TRUE(ClipRegion::Union({}).Empty());
}

}  // namespace
}  // namespace plumvale::test
