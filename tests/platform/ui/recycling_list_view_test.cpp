// The recycling list: only visible cells exist, scrolled-out cells come back for other entries,
// cells have their own sizes, and a jump puts an entry where it was asked at once.
#include <map>
#include <string>
#include <vector>

#include "platform/runtime/templates.h"
#include "platform/ui/recycling_list_view.h"
#include "platform/ui/toolkit_fixture.h"

namespace plumvale::test {
namespace {

using namespace platform;

class NumberCell : public RecyclingListCell {
 public:
  static inline int made = 0;
  Text* label = nullptr;
  int shown = -1;
  void SetData(int entry) {
    shown = entry;
    if (label) label->text = std::to_string(entry);
  }

 protected:
  void Awake() override { ++made; }
};

class Rows : public IRecyclingListDelegate {
 public:
  std::vector<float> sizes;
  int asked = 0;
  int GetNumberOfCells(RecyclingListView&) override { return static_cast<int>(sizes.size()); }
  float GetCellViewSize(RecyclingListView&, int d) override {
    return sizes[static_cast<size_t>(d)];
  }
  RecyclingListCell* GetCellView(RecyclingListView& list, int d, int) override {
    ++asked;
    auto* cell = static_cast<NumberCell*>(list.GetCellView("NumberRow"));
    if (cell) cell->SetData(d);
    return cell;
  }
};

class RecyclingListViewTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    NumberCell::made = 0;
    Templates::Register("NumberRow", [] {
      GameObject* go = GameObject::Create("NumberRow");
      auto* cell = go->AddComponent<NumberCell>();
      GameObject* text = GameObject::Create("Text", go);
      RectOf(text)->Stretch();
      cell->label = Label(text);
      return go;
    });
  }
  // A list 300 tall and 200 wide at the canvas centre (its top edge at y = 150).
  RecyclingListView* MakeList(std::vector<float> sizes, float spacing = 0) {
    GameObject* go = Box("List", canvas, 200, 300);
    go->AddComponent<Image>();
    list = go->AddComponent<RecyclingListView>();
    list->spacing = spacing;
    rows = std::make_shared<Rows>();
    rows->sizes = std::move(sizes);
    list->delegate = rows;
    list->ReloadData();
    App().StepFrames(1);
    return list;
  }
  std::vector<int> Shown() {
    std::vector<int> out;
    for (RecyclingListCell* c : list->ActiveCellViews()) {
      out.push_back(c->dataIndex);
      EXPECT_EQ(static_cast<NumberCell*>(c)->shown, c->dataIndex);
    }
    return out;
  }
  // Top edge of a cell in the list's own units (the list's top edge is 150).
  float Top(int dataIndex) {
    RecyclingListCell* c = list->GetCellViewAtDataIndex(dataIndex);
    if (!c) return -1e9f;
    Vec3 corners[4];
    RectOf(c->GetGameObject())->GetWorldCorners(corners);
    return corners[1].y - HEIGHT / 2.0f;
  }

  RecyclingListView* list = nullptr;
  std::shared_ptr<Rows> rows;
};

TEST_F(RecyclingListViewTest, OnlyVisibleCellsExistAndScrolledOutOnesComeBack) {
  MakeList(std::vector<float>(1000, 100));
  EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2}));
  EXPECT_FLOAT_EQ(Top(0), 150);
  EXPECT_FLOAT_EQ(Top(2), -50);
  EXPECT_FLOAT_EQ(list->ScrollSize(), 100000 - 300);
  // A drag upwards by 250 shows entries 2 to 5 (2 and 5 in part).
  list->inertia = false;
  Drag({0, -100}, {0, 150});
  EXPECT_NEAR(list->ScrollPosition(), 250, 1);
  EXPECT_EQ(Shown(), (std::vector<int>{2, 3, 4, 5}));
  EXPECT_NEAR(Top(3), 150 - (300 - 250), 1);
  // Scroll far by the wheel: never more than the visible cells plus one were made.
  for (int i = 0; i < 40; ++i) {
    Input::Feed(InputEvent::MouseMove(WIDTH / 2.0f, HEIGHT / 2.0f));
    InputEvent wheel;
    wheel.type = InputEvent::Type::Wheel;
    wheel.wheel = -1;
    Input::Feed(wheel);
    App().StepFrames(1);
  }
  EXPECT_GT(list->ScrollPosition(), 250 + 40 * 30 - 1);
  EXPECT_LE(NumberCell::made, 5);
  EXPECT_EQ(static_cast<int>(Shown().size()) + list->RecycledCount(), NumberCell::made);
  // With inertia a flung list glides on after the release and comes to rest.
  list->inertia = true;
  Drag({0, -100}, {0, 100}, 2);
  const float released = list->ScrollPosition();
  App().StepSeconds(0.2f);
  const float gliding = list->ScrollPosition();
  EXPECT_GT(gliding, released + 20);
  App().StepSeconds(5);
  const float rest = list->ScrollPosition();
  App().StepSeconds(1);
  EXPECT_FLOAT_EQ(list->ScrollPosition(), rest);
  EXPECT_GT(rest, gliding);
}

TEST_F(RecyclingListViewTest, JumpPutsTheCellWhereAskedAtOnce) {
  MakeList({210, 210, 780, 210, 210, 210, 210, 210, 210, 210}, 10);
  struct Case {
    int index;
    float scrollerOffset, cellOffset;
    float scroll;
  } cases[] = {
      {0, 0, 0, 0},
      {3, 0, 0, 220 + 220 + 790},
      {2, 0.5f, 0.5f, 440 + 390 - 150},
      {2, 0, 1, 440 + 780},
      // Past either end: as far as the list scrolls.
      {9, 0, 0, 2760 - 300},
      {70, 0, 0, 2760 - 300},
      {-3, 0, 0, 0},
  };
  for (const Case& c : cases) {
    bool done = false;
    list->JumpToDataIndex(c.index, c.scrollerOffset, c.cellOffset, [&] {
      done = true;
      // The cells are already in place when the jump reports.
      EXPECT_NE(list->GetCellViewAtDataIndex(std::clamp(c.index, 0, 9)), nullptr);
    });
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), c.scroll) << c.index;
  }
  list->JumpToDataIndex(3);
  EXPECT_FLOAT_EQ(Top(3), 150);
  EXPECT_FLOAT_EQ(list->CellPosition(3), 1230);
}

TEST_F(RecyclingListViewTest, AVisibleCellThatGrowsMovesTheCellsAfterIt) {
  MakeList({100, 100, 100, 100, 100});
  const int asked = rows->asked;
  EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2}));
  rows->sizes[0] = 180;  // entry 0 opens
  App().StepFrames(1);
  EXPECT_FLOAT_EQ(Top(1), 150 - 180);
  EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2}));
  EXPECT_FLOAT_EQ(list->ScrollSize(), 580 - 300);
  // The cells that stayed in view were not asked for again.
  EXPECT_EQ(rows->asked, asked);
  // Fewer entries after a reload: the extra cells go to the bin.
  rows->sizes.resize(2);
  list->ReloadData();
  EXPECT_EQ(Shown(), (std::vector<int>{0, 1}));
  EXPECT_FLOAT_EQ(list->ScrollSize(), 0);
  EXPECT_GE(list->RecycledCount(), 1);
}

TEST_F(RecyclingListViewTest, Sideways) {
  GameObject* go = Box("List", canvas, 300, 100);
  go->AddComponent<Image>();
  list = go->AddComponent<RecyclingListView>();
  list->scrollDirection = RecyclingListView::Orientation::Horizontal;
  rows = std::make_shared<Rows>();
  rows->sizes = std::vector<float>(20, 120);
  list->delegate = rows;
  list->inertia = false;
  list->ReloadData(1);
  EXPECT_FLOAT_EQ(list->ScrollPosition(), 20 * 120 - 300);
  EXPECT_EQ(Shown(), (std::vector<int>{17, 18, 19}));
  // Dragging to the right goes back towards the start.
  Drag({0, 0}, {200, 0});
  EXPECT_NEAR(list->ScrollPosition(), 20 * 120 - 300 - 200, 1);
}

}  // namespace
}  // namespace plumvale::test
