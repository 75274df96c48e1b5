#pragma once

#include "platform/runtime/component.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace plumvale {

// The promotion area of the app-quit popup: the promoted game's picture above the question,
// shown each time the popup is enabled. A tap on it opens the game's store page.
//
// This build has no video player: a promotion whose video is in the cache is shown with its
// large picture, as one without a video is.
class CrossPromoQuitPopupHandler : public platform::Component {
 public:
  bool _autoShow = true;
  // The area as a whole; hidden with everything in it.
  platform::Ref<platform::GameObject> _goCanvas;
  // Where the picture is drawn; its width is the layout's, its height follows the picture.
  platform::Ref<platform::Image> _rawImage;
  // The tap area over the picture.
  platform::Ref<platform::Button> _button;

  void Show();
  void Hide();
  // The landing report, then the store page five frames later.
  void OpenURL();
  void OnClick() { OpenURL(); }

  // True while the area shows a picture.
  bool IsShowing() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowLargeBanner();
  bool clickBound_ = false;
};

}  // namespace plumvale
