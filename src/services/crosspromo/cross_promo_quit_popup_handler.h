#pragma once

#include <memory>

#include "platform/render/render_texture.h"
#include "platform/runtime/component.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/video/video_player.h"

namespace plumvale {

// The promotion area of the app-quit popup: the promoted game's video above the question when it
// is in the cache, else its large picture, shown each time the popup is enabled and stopped when
// it hides. A tap on it opens the game's store page. Whether the video loops and starts once
// prepared is the player's own setting (the popup's template loops it).
class CrossPromoQuitPopupHandler : public platform::Component {
 public:
  bool _autoShow = true;
  // The area as a whole; hidden with everything in it.
  platform::Ref<platform::GameObject> _goCanvas;
  // Where the picture is drawn; its width is the layout's, its height follows the picture.
  platform::Ref<platform::Image> _rawImage;
  // The tap area over the picture.
  platform::Ref<platform::Button> _button;
  platform::Ref<platform::VideoPlayer> _videoPlayer;
  // Made at 0 x 0 with the component; the prepared video gives it its size.
  std::shared_ptr<platform::RenderTexture> _renderTexture;

  void Show();
  void Hide();
  // The landing report, then the store page five frames later.
  void OpenURL();
  void OnClick() { OpenURL(); }

  // True while the area shows a picture or the video.
  bool IsShowing() const;
  bool IsShowingVideo() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowLargeBanner();
  void OnVideoPrepared();
  bool clickBound_ = false;
};

}  // namespace plumvale
