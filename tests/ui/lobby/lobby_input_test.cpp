// The lobby under the pointer: a drag anywhere on the list scrolls it, a tap on an episode's
// header opens or closes it, a tap on the current ball opens the level-start popup.

#include "core/sound/play_scroll_sound.h"
#include "lobby_fixture.h"
#include "platform/input/input.h"
#include "platform/render/graphics.h"
#include "platform/render/null_render_backend.h"
#include "platform/render/presentation.h"
#include "platform/runtime/transform.h"
#include "platform/ui/event_system.h"

namespace plumvale::test {
namespace {

using State = UIEpisodeCellData::EpisodeItemTweenState;

class LobbyInput : public LobbyTest {
 protected:
  void SetUp() override {
    platform::Input::Reset();
    platform::Graphics::SetBackend(&Backend());
    platform::Presentation::Install(app.Engine(), &Backend());
    LobbyTest::SetUp();
    platform::GameObject::Create("EventSystem")->AddComponent<platform::EventSystem>();
  }
  void TearDown() override {
    LobbyTest::TearDown();
    platform::Graphics::SetBackend(nullptr);
    platform::Input::Reset();
  }

  // The screen point at the centre of an object's rectangle.
  static platform::Vec2 CentreOf(platform::GameObject* go) {
    platform::Vec3 c[4];
    platform::RectOf(go)->GetWorldCorners(c);
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  }
  void Press(platform::Vec2 p) {
    platform::Input::Feed(platform::InputEvent::MouseMove(p.x, p.y));
    platform::Input::Feed(platform::InputEvent::MouseDown(p.x, p.y));
    app.StepFrames(1);
  }
  void Release(platform::Vec2 p) {
    platform::Input::Feed(platform::InputEvent::MouseUp(p.x, p.y));
    app.StepFrames(1);
  }
  void Tap(platform::Vec2 p) {
    Press(p);
    Release(p);
  }
  void Drag(platform::Vec2 from, platform::Vec2 to) {
    Press(from);
    for (int i = 1; i <= 6; ++i) {
      platform::Input::Feed(platform::InputEvent::MouseMove(from.x + (to.x - from.x) * i / 6,
                                                            from.y + (to.y - from.y) * i / 6));
      app.StepFrames(1);
    }
    Release(to);
  }

 private:
  // Outlives the app, whose engine draws into it until it is torn down after the test.
  static platform::NullRenderBackend& Backend() {
    static platform::NullRenderBackend backend(540, 960);
    return backend;
  }
};

TEST_F(LobbyInput, DragScrollsTapsOpenRowsAndBalls) {
  Profile().CurrentLevelNo = 3;
  ShowLobby();
  UIEpisodeItemList* row = Row(0);
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->data->tweenState, State::Open);

  // A drag that starts on the map between the balls scrolls the list and presses no ball.
  platform::GameObject* ball3 = row->PosLevelBallParent->GetTransform().Find("3")->GetGameObject();
  platform::GameObject* ball8 = row->PosLevelBallParent->GetTransform().Find("8")->GetGameObject();
  const platform::Vec2 between = {(CentreOf(ball3).x + CentreOf(ball8).x) / 2,
                                  (CentreOf(ball3).y + CentreOf(ball8).y) / 2};
  const float before = lobby->myScroller->ScrollPosition();
  Drag(between, {between.x, between.y + 200});
  app.StepSeconds(1.0f);
  EXPECT_GT(lobby->myScroller->ScrollPosition(), before + 100);
  EXPECT_EQ(Popups().OpenCount(), 0);

  // Back at the top the first episode's row is made again (maybe from another row) and opens.
  lobby->myScroller->JumpToDataIndex(0);  // also stops the glide
  app.StepSeconds(0.7f);
  row = Row(0);
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->data->tweenState, State::Open);
  ball3 = row->PosLevelBallParent->GetTransform().Find("3")->GetGameObject();
  Tap(CentreOf(ball3));
  EXPECT_EQ(Popups().CurrentPopupType(), PopupType::PopupGameStart);
  ASSERT_NE(MapData::main, nullptr);
  EXPECT_EQ(MapData::main->gid, 3);
  Popups().CloseAllPopup(false);

  Tap(CentreOf(row->ObjButtonNormal.Get()));
  EXPECT_EQ(row->data->tweenState, State::Closing);
  app.StepSeconds(0.3f);
  EXPECT_EQ(row->data->tweenState, State::Close);
}

TEST_F(LobbyInput, AFlungListTicksTheScrollSoundUntilItRests) {
  Profile().CurrentLevelNo = 3;
  ShowLobby();
  auto* sound = lobby->myScroller->GetGameObject()->GetComponent<PlayScrollSound>();
  ASSERT_NE(sound, nullptr);
  UIEpisodeItemList* row = Row(0);
  ASSERT_NE(row, nullptr);
  platform::GameObject* ball3 = row->PosLevelBallParent->GetTransform().Find("3")->GetGameObject();
  platform::GameObject* ball8 = row->PosLevelBallParent->GetTransform().Find("8")->GetGameObject();
  const platform::Vec2 between = {(CentreOf(ball3).x + CentreOf(ball8).x) / 2,
                                  (CentreOf(ball3).y + CentreOf(ball8).y) / 2};
  EXPECT_EQ(sound->TickCount(), 0);
  Drag(between, {between.x, between.y + 300});
  app.StepSeconds(0.3f);
  EXPECT_GT(sound->TickCount(), 0);
  ASSERT_TRUE(app.StepUntil([&] { return lobby->myScroller->VerticalVelocity() == 0; }, 2000));
  const int atRest = sound->TickCount();
  app.StepSeconds(1.0f);
  EXPECT_EQ(sound->TickCount(), atRest);
}

}  // namespace
}  // namespace plumvale::test
