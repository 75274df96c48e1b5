// The board's effect art drawn at the size of what it shows.
#include "support/render_fixture.h"

#include "core/spawn/spawn_string_effect.h"
#include "pieces/crush_templates.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/templates.h"

namespace plumvale::test {
namespace {

constexpr float CELL = 68.0f;

class EffectArt : public RenderTest {
 protected:
  void SetUp() override {
    SetUpBackend(false);
    CrushTemplates::RegisterAll();
  }
};

TEST_F(EffectArt, AreaBombFlashCoversItsDiamondOfTwoCellsAround) {
  for (int colour = 0; colour < 6; ++colour) {
    const std::string name(
        SpawnStringEffect::GetColored(SpawnStringEffectType::BombCrushRed, colour));
    platform::GameObject* flash = platform::Instantiate(name);
    ASSERT_NE(flash, nullptr) << name;
    auto* art = flash->GetComponentInChildren<platform::SpriteRenderer>();
    ASSERT_NE(art, nullptr) << name;
    ASSERT_TRUE(art->sprite) << name;
    const platform::Rect bounds = art->WorldBounds();
    // The blast reaches the cells two steps away: five cells from tip to tip.
    EXPECT_NEAR(bounds.width, 5 * CELL, 1.0f) << name;
    EXPECT_NEAR(bounds.height, 5 * CELL, 1.0f) << name;
    platform::Destroy(flash);
  }
}

}  // namespace
}  // namespace plumvale::test
