// Idle clips of the pieces: what the idle scheduler's trigger moves, and that it comes back.
#include <cmath>
#include <functional>

#include "effects/animation_controller.h"
#include "level/powerup.h"
#include "pieces/blocks/chocolate_jail.h"
#include "pieces/chip_animator.h"
#include "platform/runtime/game_object.h"
#include "support/crush_board.h"

namespace plumvale::test {
namespace {

using Idle = AnimationController::IdleAnimationType;

struct Pose {
  platform::Vec3 scale;
  float rotation = 0.0f;
  bool operator==(const Pose& o) const {
    return scale.x == o.scale.x && scale.y == o.scale.y && scale.z == o.scale.z &&
           rotation == o.rotation;
  }
};

Pose PoseOf(const platform::Transform& t) { return {t.LocalScale(), t.LocalRotation()}; }

// Furthest the pose strays from `rest` over `seconds`, in degrees or in parts of the rest scale.
float Stray(HeadlessApp& app, const platform::Transform& t, const Pose& rest, float seconds) {
  float most = 0.0f;
  const double end = platform::Time::Elapsed() + seconds;
  while (platform::Time::Elapsed() < end) {
    app.StepFrames(1);
    const Pose p = PoseOf(t);
    most = std::max({most, std::abs(p.rotation - rest.rotation),
                     std::abs(p.scale.x / rest.scale.x - 1.0f) * 100.0f,
                     std::abs(p.scale.y / rest.scale.y - 1.0f) * 100.0f});
  }
  return most;
}

class IdleClips : public CrushBoard {};

TEST_F(IdleClips, AJailStaysStillUntilPlayedThenShakesAndSettlesAtItsArtSize) {
  Sub().blocks[3][3] = IBlockType::ChocolateJail;
  Sub().blocks[5][5] = IBlockType::ChocolateJail;
  Build();
  auto* jail = dynamic_cast<ChocolateJail*>(Board().GetBlock(3, 3));
  ASSERT_NE(jail, nullptr);
  auto* animator = jail->GetGameObject()->GetComponent<ChipAnimator>();
  ASSERT_NE(animator, nullptr);
  const platform::Transform& art = *jail->GetTransform().GetChild(0);
  const Pose rest = PoseOf(art);
  // The art child carries the jail's size: a clip that rested at scale one would shrink it away.
  ASSERT_GT(rest.scale.x, 10.0f);
  EXPECT_EQ(Stray(app, art, rest, 3.0f), 0.0f);

  // Two plays each, the scheduler's way: staggered, the second after all the first ones.
  AnimationProperty prop;
  prop.numOfAni = 2;
  prop.numOfAniObj = 5;
  ASSERT_EQ(AnimationController::Instance().PlayAnimation(Idle::ChocolateJail, prop).size(), 2u);
  EXPECT_GT(Stray(app, art, rest, 0.5f), 3.0f);
  EXPECT_TRUE(animator->IsIdling());
  app.StepSeconds(1.5f);
  EXPECT_FALSE(animator->IsIdling());
  EXPECT_EQ(PoseOf(art), rest);
  EXPECT_EQ(Stray(app, art, rest, 3.0f), 0.0f);
  // Idling moves nothing the board counts: the jail still holds its cell.
  EXPECT_EQ(Board().GetBlock(3, 3), jail);
}

// The special chips are the kinds that loop by themselves: one play every gap, until stopped.
TEST_F(IdleClips, ASpecialChipIdlesByItselfUntilStopped) {
  Build();
  struct Case {
    Powerup kind;
    int colour;
  };
  for (const Case c : {Case{Powerup::SimpleBomb, 2}, Case{Powerup::ColorHBomb, 1},
                       Case{Powerup::RainbowBomb, -1}, Case{Powerup::CandyChip, -1}}) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    Chip* chip = Board().AddPowerup(4, 4, c.kind, c.colour);
    ASSERT_NE(chip, nullptr);
    auto* animator = chip->GetGameObject()->GetComponent<ChipAnimator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_TRUE(Settle());
    const platform::Transform& visual = *chip->GetTransform().GetChild(0);
    const Pose rest{platform::Vec3::One(), 0.0f};
    EXPECT_GT(Stray(app, visual, rest, animator->idleGap + animator->IdleLength()), 3.0f);

    animator->SetTrigger(AnimationController::IdleStopAnimationName);
    EXPECT_EQ(PoseOf(visual), rest);
    EXPECT_EQ(Stray(app, visual, rest, 2.0f * animator->idleGap), 0.0f);
    animator->SetTrigger(AnimationController::IdleAnimationName);
    EXPECT_GT(Stray(app, visual, rest, animator->IdleLength() / 2.0f), 3.0f);
    app.StepSeconds(animator->IdleLength());
    EXPECT_EQ(PoseOf(visual), rest);
  }
}

}  // namespace
}  // namespace plumvale::test
