// Particles, lines, trails and animators step with the frame clock and draw what they hold.
#include "support/render_fixture.h"

#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/game_object.h"

namespace plumvale::test {
namespace {

using namespace platform;

// Gives each test a black picture seen by one camera of orthographic size 3. The 200 x 300 surface
// then has 50 pixels to a world unit, with world (0, 0) at pixel (100, 150) and pixel rows counted
// downwards. The pixel positions in the tests are worked out from this, so changing the camera
// moves them all.
class EffectsTest : public RenderTest {
 protected:
  void SetUp() override {
    SetUpBackend(true);
    GameObject* go = GameObject::Create("Camera");
    go->GetTransform().SetPosition({0, 0, -10});
    auto* cam = go->AddComponent<Camera>();
    cam->orthographicSize = 3;
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = {0, 0, 0, 1};
  }
};

TEST_F(EffectsTest, ParticlesWaitForPlayThenBurstEmitAndDie) {
  auto* ps = GameObject::Create("Fx")->AddComponent<ParticleSystem>();
  ps->bursts = {{0, 10}, {0.5f, 5}};
  ps->rateOverTime = 10;
  ps->duration = 1;
  // Equal ends take the chance out of the lifetime, so the moment each particle dies is known.
  ps->startLifetimeMin = ps->startLifetimeMax = 0.3f;
  App().StepFrames(5);
  EXPECT_EQ(ps->particleCount(), 0) << "no auto-play";
  ps->Play();
  // The burst at time 0 comes out inside Play itself, before a frame has stepped.
  EXPECT_EQ(ps->particleCount(), 10);
  // By 0.5 s the first ten particles have outlived their 0.3 s; later ones come from the rate and
  // the second burst.
  App().StepSeconds(0.5f);
  EXPECT_FALSE(ps->isPlaying() && ps->particleCount() == 0);
  App().StepSeconds(0.6f);
  EXPECT_FALSE(ps->isEmitting()) << "a one-shot stops after its duration";
  App().StepSeconds(0.4f);
  // At 1.5 s nothing can be left: emission ended at 1 s, and a particle born just before that is
  // dead by 1.3 s.
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
  ps->Play();
  // This kind of stop drops the new burst at once, without waiting for lifetimes to run out.
  ps->Stop(ParticleSystem::StopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(EffectsTest, LineAndTrailDrawWhereTheyRun) {
  auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
  line->positions = {{-1.5f, 1, 0}, {1.5f, 1, 0}};
  line->startWidth = line->endWidth = 0.2f;
  line->startColor = line->endColor = {0, 1, 0, 1};
  GameObject* mover = GameObject::Create("Mover");
  auto* trail = mover->AddComponent<TrailRenderer>();
  trail->startWidth = trail->endWidth = 0.2f;
  trail->startColor = trail->endColor = {1, 0, 0, 1};
  // Far longer than the eleven frames below take, so the trail's early points are still there when
  // the picture is read.
  trail->time = 10;
  for (int i = 0; i <= 10; ++i) {
    // One frame per move lets the trail pick up points along the way, from x -1.5 to 1.5 in steps
    // of 0.3.
    mover->GetTransform().SetPosition({-1.5f + 0.3f * i, -1, 0});
    App().StepFrames(1);
  }
  Bitmap f = Frame();
  // World y 1 is 50 pixels above the middle row 150, so row 100; a width of 0.2 covers about rows
  // 95 to 105.
  EXPECT_TRUE(Near(f.At(100, 100), {0, 255, 0})) << "line at y 1";
  EXPECT_TRUE(Near(f.At(100, 200), {255, 0, 0})) << "trail at y -1";
  EXPECT_TRUE(Near(f.At(100, 150), {0, 0, 0}));
  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(EffectsTest, AnimatorFollowsTriggersBoolsAndCrossFades) {
  auto idle = std::make_shared<AnimationClip>();
  idle->name = "Idle";
  idle->loop = true;
  // An empty path animates the animator's own object; "Glow" further down names a child of it.
  idle->Curve("", AnimProperty::ScaleX).keys = {{0, 1}, {1, 1}};
  auto pop = std::make_shared<AnimationClip>();
  pop->name = "Pop";
  pop->length = 0.5f;
  // Both keys hold 2, so during a cross-fade the scale depends on the blend weight alone.
  pop->Curve("", AnimProperty::ScaleX).keys = {{0, 2}, {0.5f, 2}};
  pop->Curve("Glow", AnimProperty::Active).keys = {{0, 1}};
  auto ctl = std::make_shared<AnimatorController>();
  ctl->AddState("Idle", idle);
  ctl->AddState("Pop", pop);
  auto& toPop = ctl->AddTransition("Idle", "Pop");
  toPop.conditions = {{AnimatorController::Condition::Mode::Trigger, "Hit"}};
  toPop.duration = 0.2f;
  auto& back = ctl->AddTransition("Pop", "Idle");
  back.conditions = {{AnimatorController::Condition::Mode::IfNot, "Hold"}};
  // The way back needs two things: Hold must be false, and Pop must have played through. The exit
  // time counts clip lengths, so 1 means 0.5 s, not one second.
  back.hasExitTime = true;
  back.exitTime = 1;
  back.duration = 0;

  GameObject* go = GameObject::Create("Chip");
  GameObject* glow = GameObject::Create("Glow", go);
  glow->SetActive(false);
  auto* anim = go->AddComponent<Animator>();
  anim->controller = ctl;
  anim->SetBool("Hold", true);
  App().StepFrames(1);
  // No start state is named, so the animator begins in the first one added.
  EXPECT_EQ(anim->CurrentState(), "Idle");
  anim->SetTrigger("Hit");
  anim->Step(0.1f);  // half-way through the 0.2 s cross-fade
  // The target state is reported as soon as the fade begins, not when it ends.
  EXPECT_EQ(anim->CurrentState(), "Pop");
  anim->Step(0.1f);
  // An even mix of Idle's 1 and Pop's 2: 0.5 x 1 + 0.5 x 2 = 1.5.
  EXPECT_NEAR(go->GetTransform().LocalScale().x, 1.5f, 0.01f);
  EXPECT_TRUE(glow->ActiveSelf());
  anim->Step(0.5f);
  EXPECT_EQ(anim->CurrentState(), "Pop") << "the bool holds it";
  anim->SetBool("Hold", false);
  // A tiny step is enough, since Pop's length has long passed and only the bool was holding it;
  // with a duration of 0 the scale is exactly Idle's at once.
  anim->Step(0.02f);
  EXPECT_EQ(anim->CurrentState(), "Idle");
  EXPECT_FLOAT_EQ(go->GetTransform().LocalScale().x, 1);

  // A clip sampled at a chosen time, without playing.
  auto* legacy = go->AddComponent<Animation>();
  legacy->AddClip(pop);
  // With the animator off, the scale checked next can only come from the sampled clip.
  anim->SetEnabled(false);
  legacy->Sample("Pop", 0.25f);
  EXPECT_FLOAT_EQ(go->GetTransform().LocalScale().x, 2);
  EXPECT_FALSE(legacy->IsPlaying());
}

}  // namespace
}  // namespace plumvale::test

#include "platform/render/text_mesh.h"

namespace plumvale::test {
namespace {

using namespace platform;

TEST_F(EffectsTest, WorldTextDrawsAtItsObject) {
  GameObject* go = GameObject::Create("Score");
  go->GetTransform().SetPosition({1, 1, 0});
  auto* t = go->AddComponent<TextMesh>();
  t->text = "+60";
  t->characterSize = 1;
  t->color = {1, 1, 0, 1};
  t->bold = true;
  App().StepFrames(1);
  Bitmap f = Frame();
  // Counts yellow pixels in a 50 x 50 box round the text instead of testing fixed points, because
  // where a glyph's strokes fall depends on the font. The tolerance of 40 also takes in slightly
  // blended edges.
  int yellow = 0;
  for (int y = 75; y < 125; ++y)     // world y 0.5 .. 1.5
    for (int x = 125; x < 175; ++x)  // world x 0.5 .. 1.5
      yellow += Near(f.At(x, y), {255, 255, 0}, 40);
  EXPECT_GT(yellow, 40);
  EXPECT_TRUE(Near(f.At(40, 240), {0, 0, 0}));
}

}  // namespace
}  // namespace plumvale::test

#include "platform/tween/tween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"

namespace plumvale::test {
namespace {

using namespace platform;

TEST_F(EffectsTest, FadeAndMinSizeTweensDriveRenderersGroupsAndLayoutElements) {
  SpriteRenderer* sprite = GameObject::Create("Chip")->AddComponent<SpriteRenderer>();
  auto* group = GameObject::Create("Panel")->AddComponent<CanvasGroup>();
  Tweens::Fade(sprite, 0, 0.2f).SetEase(Ease::Linear);
  Tweens::Fade(group, 0.25f, 0.2f).SetEase(Ease::Linear);
  GameObject* row = GameObject::Create("Row");
  RectOf(row)->sizeDelta = {400, 50};
  auto* h = row->AddComponent<HorizontalLayoutGroup>();
  h->childControlWidth = true;
  GameObject* cell = GameObject::Create("Cell", row);
  // Starts narrower than the tween's 120, so that width can only have come through the layout
  // element.
  RectOf(cell)->sizeDelta = {50, 50};
  auto* le = cell->AddComponent<LayoutElement>();
  Tweens::MinSize(le, Vec2{120, 50}, 0.2f).SetEase(Ease::Linear);
  // Longer than the 0.2 s tweens, so the checks see their exact end values.
  App().StepSeconds(0.3f);
  EXPECT_FLOAT_EQ(sprite->color.a, 0);
  EXPECT_FLOAT_EQ(group->alpha, 0.25f);
  // The tween changes only the minimum; arranging turns it into a width, because the group
  // controls its children's widths.
  h->Arrange();
  EXPECT_FLOAT_EQ(RectOf(cell)->size().x, 120);
}

}  // namespace
}  // namespace plumvale::test
