#pragma once

#include "platform/routine/routine.h"
#include "platform/runtime/component.h"
#include "platform/runtime/object.h"
#include "platform/ui/rect_transform.h"

namespace plumvale {

// A notification banner: slides in from the top edge, shows for a while, slides out and
// destroys itself.
class Banner : public platform::Component {
 public:
  platform::Ref<platform::GameObject> ObjectMainView;
  platform::Ref<platform::RectTransform> BGRectTransform;
  float tweenValueInTime = 0.4f;
  float tweenValueShowingTime = 2.0f;
  float tweenValueOutTime = 0.45f;
  float fromY = 0.0f;

  virtual void CloseBanner();

 protected:
  void Start() override;
  void Update() override;

 private:
  platform::Routine Life();
};

// The store-update banner; its store button opens the app's store page.
class BannerUpdateNotification : public Banner {
 public:
  void OnPressStore();
};

}  // namespace plumvale
