#pragma once

#include <array>
#include <memory>
#include <vector>

#include "level/booster_type.h"
#include "platform/render/sprite.h"
#include "platform/runtime/component.h"
#include "platform/runtime/object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace plumvale {

// The layer shown while a booster is armed: it dims the screen, explains the booster, shows its
// icon, rings the armed button and leaves only that button pressable.
class InGameUIBoosterUsingGuide : public platform::Component {
 public:
  std::vector<platform::Ref<platform::Button>> boosterButtons;
  bool registComplete = false;
  platform::Ref<platform::Text> textGuide;
  platform::Ref<platform::Image> boosterIcon, boosterIconShadow;
  // Icons by BoosterType.
  std::array<std::shared_ptr<platform::Sprite>, 8> SpriteBoosterIcon{};
  platform::Ref<platform::GameObject> bg, circle;
  platform::Ref<platform::GameObject> boardTopLocalPositionAboutGuide;
  int tempDir = 1;

  void RegistBoosterButton(platform::Button* button);
  void SetIconImage(BoosterType type);
  void SetIconOn();
  void SetIconOff();
  void SetBackGroundOn();
  void SetBackGroundOff();
  void TurnOnOnlyOneBoosterUI(int uiIndex);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace plumvale
