#pragma once

#include <array>
#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/vec.h"

namespace platform {
class SpriteRenderer;
}

namespace plumvale {

// The floating score that rises where points were scored, in the digits of the chip's colour.
class ScoreEffect : public platform::Component {
 public:
  static constexpr int DIGIT_COUNT = 6;
  static constexpr float TweenTimeValue = 1.2f;
  static constexpr int LARGE_SCORE = 2000;
  static constexpr float LARGE_SCALE = 1.4f;

  using DigitSprites = std::array<std::string, 10>;

  float TweenPosYValue = 60.0f;
  // Index 0 is the rightmost digit.
  std::array<platform::SpriteRenderer*, DIGIT_COUNT> ImageScoresDigit{};
  // The preferred size of each digit image (the size of its sprite).
  std::array<platform::Vec2, DIGIT_COUNT> LayoutElementScoreDigit{};
  DigitSprites SpriteImageFontRed, SpriteImageFontOrange, SpriteImageFontYellow,
      SpriteImageFontGreen, SpriteImageFontBlue, SpriteImageFontPurple;

  // Spawns a score number at a world position in the digits of chip colour colorId.
  static ScoreEffect* SetScoreEffect(int score, platform::Vec3 pos, int colorId);
  void StartScoreEffect(int score, int colorId);

  // What digit image i shows now ("" when hidden): the sprite path.
  const std::string& ShownSprite(int i) const { return shown[static_cast<size_t>(i)]; }
  bool IsDigitShown(int i) const;
  // The digit sprites of a colour id: 1 orange ... 5 purple, any other value red.
  const DigitSprites& FontOf(int colorId) const;
  static DigitSprites FontPaths(const char* colourName);

 private:
  void LayOut();
  std::array<std::string, DIGIT_COUNT> shown{};
};

}  // namespace plumvale
