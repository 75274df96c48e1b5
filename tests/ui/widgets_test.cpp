// UI tweens, animated panels and their page switcher, and the screen fitting helpers.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/animation_clip.h"
#include "platform/render/animator.h"
#include "platform/render/screen.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"
#include "platform/ui/canvas_scaler.h"
#include "support/headless_app.h"
#include "ui/widgets/c_panel.h"
#include "ui/widgets/screen_fit.h"
#include "ui/widgets/tween_canvas_group_alpha.h"
#include "ui/widgets/tween_punch.h"
#include "ui/widgets/ui_server.h"

namespace plumvale::test {
namespace {

using platform::Vec3;

TEST(PunchCurve, ScaleSwingsAboutItsStartAndEndsThere) {
  const Vec3 from{1, 1, 1}, to{1.2f, 1.2f, 1};
  Vec3 gap, amplitude;
  struct Point {
    float f;
    float xy;
  };
  // The point 0.075 is a quarter of the 0.3 period, where the sine peaks. The decay there is
  // 2^(-10 * 0.075) = 2^-0.75, about 0.595, and 0.2 * 0.595 adds 0.119 to the starting scale.
  const float swing = 1.0f + 0.2f * std::pow(2.0f, -0.75f);  // about 1.119
  // Both ends of the curve give the start value: the target sets only how far the swing goes and
  // is not where it comes to rest.
  for (const Point& p : std::vector<Point>{{0.0f, 1.0f}, {0.075f, swing}, {1.0f, 1.0f}}) {
    SCOPED_TRACE(p.f);
    const Vec3 v = PunchCurve::Sample(from, to, p.f, 0.3f, gap, amplitude);
    EXPECT_NEAR(v.x, p.xy, 1e-5f);
    EXPECT_NEAR(v.y, p.xy, 1e-5f);
    // Start and target have the same z, so that axis has nothing to swing by.
    EXPECT_FLOAT_EQ(v.z, 1.0f);
  }
  EXPECT_NEAR(swing, 1.119f, 1e-3f);
}

TEST(PunchCurve, NegativeTargetMovesOnlyItsAxisDownwardFirst) {
  Vec3 gap, amplitude;
  // At 0.05 the curve is still in the first half of its 0.3 period, so y is on the target's side
  // of zero.
  const Vec3 first = PunchCurve::Sample({0, 0, 0}, {0, -30, 0}, 0.05f, 0.3f, gap, amplitude);
  EXPECT_FLOAT_EQ(first.x, 0.0f);
  EXPECT_FLOAT_EQ(first.z, 0.0f);
  EXPECT_LT(first.y, 0.0f);
  // Sample writes the difference between target and start back through this argument: -30 - 0 on
  // y, zero elsewhere.
  EXPECT_EQ(gap, (Vec3{0, -30, 0}));
}

class Widgets : public AppTest {};

TEST_F(Widgets, PunchScaleComponentPlaysAndRests) {
  auto* go = platform::GameObject::Create("Icon");
  auto* punch = TweenPunchScale::Begin(go, 0.4f, {1.2f, 1.2f, 1});
  // Begin takes the starting scale from the object itself, which is untouched and so at one.
  EXPECT_EQ(punch->from, (Vec3{1, 1, 1}));
  // The scale ends where it began, so the final value alone cannot prove that the punch played;
  // any frame away from one is remembered here.
  bool moved = false;
  for (int i = 0; i < 30; ++i) {
    app.StepFrames(1);
    moved = moved || std::fabs(go->GetTransform().LocalScale().x - 1.0f) > 0.01f;
  }
  EXPECT_TRUE(moved);
  // The component switches itself off when its 0.4 s are over, which the 30 frames must outlast.
  EXPECT_FALSE(punch->IsEnabled());
  EXPECT_NEAR(go->GetTransform().LocalScale().x, 1.0f, 1e-5f);
  // A duration of 0 lands at once.
  auto* group = go->AddComponent<platform::CanvasGroup>();
  TweenCanvasGroupAlpha::Begin(go, 0.0f, 0.25f);
  EXPECT_FLOAT_EQ(group->alpha, 0.25f);
}

// The second key sits at the clip's length, so the scale reaches one just as the clip ends. Show
// and hide share this curve, since the tests look at which panels are active and not at their
// scale.
std::shared_ptr<platform::AnimationClip> Clip(const std::string& name, float length) {
  auto clip = std::make_shared<platform::AnimationClip>();
  clip->name = name;
  clip->length = length;
  clip->Curve("", platform::AnimProperty::ScaleX).keys = {{0, 0}, {length, 1}};
  return clip;
}

class Pages : public AppTest {
 public:
  void SetUp() override {
    // The count of running clips is static, and a value left by another test would make the
    // switcher refuse to change pages.
    CPanel::uiAnimation = 0;
    root = platform::GameObject::Create("UI");
    // This order fixes the indices used in the tests, 0 for Top, 1 for Board and 2 for Pause, and
    // also the order of names in Shown.
    for (const char* name : {"Top", "Board", "Pause"}) {
      auto* go = platform::GameObject::Create(name, root);
      auto* animation = go->AddComponent<platform::Animation>();
      animation->AddClip(Clip("show", 0.2f));
      animation->AddClip(Clip("hide", 0.2f));
      auto* panel = go->AddComponent<CPanel>();
      panel->show = "show";
      panel->hide = "hide";
      panels.emplace_back(panel);
      // Every panel starts hidden, so what is visible after SetUp was put there by the default
      // page.
      go->SetActive(false);
    }
    server = root->AddComponent<UIServer>();
    // Board is on both pages, so going from Play to Paused hides Top, shows Pause and keeps Board.
    server->pages = {{"Play", {"Top", "Board"}}, {"Paused", {"Pause", "?Board"}}};
    // Has to be set before the first frame, in which the server opens it.
    server->defaultPage = "Play";
    app.StepFrames(1);
    Settle();
  }
  // Gives up quietly after 100 frames, so a test that depends on the clips having ended checks the
  // count or the panels itself.
  void Settle() {
    app.StepUntil([] { return CPanel::uiAnimation == 0; }, 100);
  }
  // Names come in the order of the panels list, not in the order they were shown, so Paused reads
  // "Board Pause".
  std::string Shown() const {
    std::string out;
    for (const auto& p : panels)
      if (p->GetGameObject()->ActiveSelf())
        out += (out.empty() ? "" : " ") + p->GetGameObject()->GetName();
    return out;
  }
  platform::GameObject* root = nullptr;
  UIServer* server = nullptr;
  std::vector<platform::Ref<CPanel>> panels;
};

TEST_F(Pages, ShowPageTable) {
  EXPECT_EQ(server->currentPage, "Play");
  EXPECT_EQ(Shown(), "Top Board");
  struct Step {
    const char* page;
    bool whileAnimating;
    const char* current;
    const char* shown;
  };
  const std::vector<Step> steps = {
      {"Paused", false, "Paused", "Board Pause"},  // "?Board" leaves the board as it was
      {"Paused", false, "Paused", "Board Pause"},  // the current page again: nothing
      {"Play", true, "Paused", "Board Pause"},     // a clip still running: nothing
      {"Play", false, "Play", "Top Board"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.page);
    // Top is hidden on the Paused page, so showing it by hand starts a clip, and the ShowPage call
    // that follows must be refused.
    if (s.whileAnimating) panels[0]->SetActive(true);  // shows Top: a clip runs
    server->ShowPage(s.page);
    // Checked before settling: the current page changes within the call, while the clips are still
    // to run.
    EXPECT_EQ(server->currentPage, s.current);
    Settle();
    // The refused switch left Top as the test had set it, so it is hidden again by hand before the
    // panels are compared.
    if (s.whileAnimating) panels[0]->SetActive(false);
    Settle();
    EXPECT_EQ(Shown(), s.shown);
  }
  EXPECT_EQ(CPanel::uiAnimation, 0);
  // Neither the repeated nor the refused request counts as a change of page, so the page before
  // Play is still Paused.
  EXPECT_EQ(server->previousPage, "Paused");
  server->ShowPreviousPage();
  Settle();
  EXPECT_EQ(server->currentPage, "Paused");
}

TEST_F(Pages, PanelClipsRunInRealTimeAndGiveBackTheirCount) {
  // Showing what is shown, or hiding what is hidden, counts nothing.
  panels[0]->SetActive(true);
  panels[2]->SetActive(false);
  EXPECT_EQ(CPanel::uiAnimation, 0);
  // Game time stands still during the pause, so the count can return to zero only if the clip runs
  // on real time.
  UIServer::SetPause(true);
  panels[2]->SetActive(true);
  EXPECT_EQ(CPanel::uiAnimation, 1);
  EXPECT_TRUE(app.StepUntil([] { return CPanel::uiAnimation == 0; }, 30));
  UIServer::SetPause(false);
  // A panel destroyed mid-clip does not leave the switcher blocked.
  panels[2]->SetActive(false);
  EXPECT_EQ(CPanel::uiAnimation, 1);
  // The hide clip is still running here and can no longer finish, so its count has to be given
  // back by the destruction.
  platform::Destroy(panels[2]->GetGameObject());
  app.StepFrames(1);
  EXPECT_EQ(CPanel::uiAnimation, 0);
  // The page still names the destroyed panel, and the switch must go through all the same.
  server->ShowPage("Paused");
  EXPECT_EQ(server->currentPage, "Paused");
}

TEST_F(Widgets, FittingToA1080By2400Screen) {
  // The screen's 1080 / 2400 = 0.45 is divided by 640 / 960 = 0.667, which gives 0.675; a 640 by
  // 960 screen therefore gives exactly one.
  EXPECT_NEAR(UIEffectScaler::ScaleFor(1080, 2400), 0.675f, 1e-6f);
  EXPECT_NEAR(UIEffectScaler::ScaleFor(640, 960), 1.0f, 1e-6f);
  // The screen size is shared by the whole process, so it is kept here and restored at the end.
  const int w = platform::Screen::width(), h = platform::Screen::height();
  platform::Screen::SetSize(1080, 2400);
  auto* go = platform::GameObject::Create("Canvas");
  auto* scaler = go->AddComponent<platform::CanvasScaler>();
  // Set before the notch component's first frame, so this is the value it keeps as the original
  // when it puts its own 0.3 in place.
  scaler->matchWidthOrHeight = 1.0f;
  go->AddComponent<SupportNotchScreenCanvasScaler>()->matchWidthOrHeight = 0.3f;
  app.StepFrames(1);
  EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0.3f);
  EXPECT_FLOAT_EQ(go->GetComponent<SupportNotchScreenCanvasScaler>()->orgMathWidthOrHeight, 1.0f);
  platform::Screen::SetSize(w, h);
}

}  // namespace
}  // namespace plumvale::test
