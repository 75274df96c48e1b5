/*
 * Shows a score as a row of coloured digit sprites that rises and then returns to the pool.
 * SetScoreEffect spawns and places the object and schedules its return, StartScoreEffect fills the
 * digits and starts the rise, and LayOut centres the row. The shown array ties these together: an
 * empty entry marks a digit not in use, which LayOut skips and IsDigitShown reports as hidden.
 */
#include "effects/score_effect.h"

#include <string>

#include "board/board_render.h"
#include "core/spawn/pool_registry.h"
#include "core/spawn/spawn_string_effect.h"
#include "platform/pool/object_pool.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/game_object.h"
#include "platform/tween/tween.h"

namespace plumvale {

namespace {
// The digit art is 60 x 100; shown at this world size when no sprite is loaded (headless).
constexpr platform::Vec2 DEFAULT_DIGIT_SIZE{18.0f, 30.0f};
// Negative, so neighbouring digits overlap by 3 units.
constexpr float DIGIT_GAP = -3.0f;
}  // namespace

// Index equals digit: colour name Red and digit 7 give Score/Red7.
ScoreEffect::DigitSprites ScoreEffect::FontPaths(const char* colourName) {
  DigitSprites out;
  for (int d = 0; d < 10; ++d)
    out[static_cast<size_t>(d)] = std::string("Score/") + colourName + std::to_string(d);
  return out;
}

const ScoreEffect::DigitSprites& ScoreEffect::FontOf(int colorId) const {
  switch (colorId) {
    case 1:
      return SpriteImageFontOrange;
    case 2:
      return SpriteImageFontYellow;
    case 3:
      return SpriteImageFontGreen;
    case 4:
      return SpriteImageFontBlue;
    case 5:
      return SpriteImageFontPurple;
    // Colour 0 lands here, and so does an id outside 1 to 5, such as -1.
    default:
      return SpriteImageFontRed;
  }
}

bool ScoreEffect::IsDigitShown(int i) const {
  const platform::SpriteRenderer* r = ImageScoresDigit[static_cast<size_t>(i)];
  return r != nullptr && r->IsEnabled() && !shown[static_cast<size_t>(i)].empty();
}

ScoreEffect* ScoreEffect::SetScoreEffect(int score, platform::Vec3 pos, int colorId) {
  if (!PoolRegistry::IsEnablePoolGameEffect()) return nullptr;
  platform::GameObject* go = PoolRegistry::SpawnFrom(
      PoolRegistry::GAME_EFFECT, SpawnStringEffect::Get(SpawnStringEffectType::ScoreEffect));
  if (go == nullptr) return nullptr;
  auto* effect = go->GetComponent<ScoreEffect>();
  if (effect == nullptr) {
    PoolRegistry::PoolGameEffect().Despawn(go);
    return nullptr;
  }
  // A pooled object may still carry tweens from its last use, which would go on moving it after it
  // is placed below.
  platform::Tweens::Kill(go);
  pos.z -= 5.0f;
  go->GetTransform().SetPosition(pos);
  const float s = score < LARGE_SCORE ? 1.0f : LARGE_SCALE;
  go->GetTransform().SetLocalScale({s, s, 1.0f});
  // The object returns to the pool after the same time the rise takes.
  PoolRegistry::PoolGameEffect().Despawn(go, TweenTimeValue);
  effect->StartScoreEffect(score, colorId);
  return effect;
}

void ScoreEffect::StartScoreEffect(int score, int colorId) {
  // Clears what the previous use left, so a shorter number does not show old digits of a longer
  // one.
  for (size_t i = 0; i < ImageScoresDigit.size(); ++i) {
    if (ImageScoresDigit[i] != nullptr) ImageScoresDigit[i]->SetEnabled(false);
    shown[i].clear();
  }
  const std::string text = std::to_string(score);
  const DigitSprites& font = FontOf(colorId);
  const int n = std::min(static_cast<int>(text.size()), DIGIT_COUNT);
  for (int i = 0; i < n; ++i) {
    // Index 0 is the units digit: for 250, i = 0 reads 0 and i = 2 reads 2. A minus sign is
    // skipped below and leaves its entry empty.
    const char c = text[text.size() - 1 - static_cast<size_t>(i)];
    if (c < '0' || c > '9') continue;
    platform::SpriteRenderer* image = ImageScoresDigit[static_cast<size_t>(i)];
    if (image == nullptr) continue;
    const std::string& path = font[static_cast<size_t>(c - '0')];
    SetRendererSprite(image, path);
    image->SetEnabled(true);
    // Recorded even when no sprite is loaded, so the layout still counts the digit, at the default
    // size.
    shown[static_cast<size_t>(i)] = path;
    platform::Vec2 size = DEFAULT_DIGIT_SIZE;
    if (image->sprite != nullptr) {
      const platform::Vec3 sc = image->GetTransform().LocalScale();
      size = {image->sprite->WorldWidth() * sc.x, image->sprite->WorldHeight() * sc.y};
    }
    LayoutElementScoreDigit[static_cast<size_t>(i)] = size;
  }
  LayOut();
  platform::Transform& t = GetTransform();
  // The goal is relative to the current height, so the object must already be at its starting
  // position.
  platform::Tweens::MoveLocalY(t, t.LocalPosition().y + TweenPosYValue, TweenTimeValue)
      .SetEase(platform::Ease::OutBack);
}

void ScoreEffect::LayOut() {
  // A centred row, digit 0 at the right.
  float total = 0.0f;
  int count = 0;
  for (size_t i = 0; i < shown.size(); ++i) {
    if (shown[i].empty()) continue;
    total += LayoutElementScoreDigit[i].x;
    ++count;
  }
  if (count == 0) return;
  // Three digits 18 wide give 54 - 6 = 48, so the right edge starts at 24 and the centres fall at
  // 15, 0 and -15.
  total += DIGIT_GAP * static_cast<float>(count - 1);
  float right = total / 2.0f;
  for (size_t i = 0; i < shown.size(); ++i) {
    if (shown[i].empty() || ImageScoresDigit[i] == nullptr) continue;
    const float w = LayoutElementScoreDigit[i].x;
    ImageScoresDigit[i]->GetTransform().SetLocalPosition({right - w / 2.0f, 0.0f, 0.0f});
    right -= w + DIGIT_GAP;
  }
}

}  // namespace plumvale
