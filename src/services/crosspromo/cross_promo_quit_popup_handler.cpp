/*
 * Shows the promotion inside the quit popup as a video or a still picture. Enabling the component
 * calls Show, which either prepares the cached video and waits for OnVideoPrepared, or falls back
 * to ShowLargeBanner at once. Both paths put a sprite into the same image and then turn on the
 * image, the button and the canvas, which Hide turns off again. What to show is read from
 * CrossPromotionManager on each Show.
 */
#include "services/crosspromo/cross_promo_quit_popup_handler.h"

#include "core/analytics/app_event_manager.h"
#include "platform/render/sprite.h"
#include "platform/ui/rect_transform.h"
#include "services/crosspromo/cache_manager.h"
#include "services/crosspromo/cross_promotion_manager.h"

namespace plumvale {

namespace {
constexpr const char* FROM_QUIT_POPUP = "quit_popup";
constexpr int RENDER_DEPTH = 24;
}  // namespace

using Quiillonplay::CrossPromo::Util::CacheManager;

void CrossPromoQuitPopupHandler::Awake() {
  _renderTexture = std::make_shared<platform::RenderTexture>(0, 0, RENDER_DEPTH);
  if (_videoPlayer) {
    platform::Ref<CrossPromoQuitPopupHandler> self(this);
    // The callback tests its Ref before the call, so an event that comes when the Ref no longer
    // holds does nothing.
    _videoPlayer->prepareCompleted.Connect([self] {
      if (self) self->OnVideoPrepared();
    });
    // The end of a pass and a video that does not play change nothing here.
    _videoPlayer->loopPointReached.Connect([] {});
    _videoPlayer->errorReceived.Connect([](const std::string&) {});
  }
  // The flag keeps a second Awake from adding a second listener, which would report and open the
  // store page twice for one tap.
  if (_button && !clickBound_) {
    platform::Ref<CrossPromoQuitPopupHandler> self(this);
    _button->onClick.AddListener([self] {
      if (self) self->OnClick();
    });
    clickBound_ = true;
  }
  // The area starts hidden; it is turned on only where there is something to draw.
  Hide();
}

void CrossPromoQuitPopupHandler::OnEnable() {
  if (_autoShow) Show();
}

void CrossPromoQuitPopupHandler::OnDisable() {
  if (_autoShow) Hide();
}

void CrossPromoQuitPopupHandler::Show() {
  const CrossPromotionManager& promo = CrossPromotionManager::Instance();
  // The first argument is false for showing the promotion and true for the tap in OpenURL.
  AppEventManager::Instance().SendAppEventCrossPromo(false, FROM_QUIT_POPUP,
                                                     promo.TargetProjectCode);
  // OnVideoPrepared sets the size only on a texture that is not created, so the old one is
  // released here; otherwise a new video would be drawn at the size of the last one.
  if (_renderTexture && _renderTexture->IsCreated()) _renderTexture->Release();
  const std::string path = promo.MediaFilePath();
  // Only a video already in the cache is played. While its download is still running the picture
  // is shown, and a later Show can find the file.
  if (path.empty() || !promo.IsCrossPromotionAvailable ||
      !CacheManager::IsFileExist(promo.MediaFileName) || !_videoPlayer) {
    ShowLargeBanner();
    return;
  }
  _videoPlayer->url = path;
  // Nothing becomes visible yet; OnVideoPrepared turns the area on.
  _videoPlayer->Prepare();
}

void CrossPromoQuitPopupHandler::OnVideoPrepared() {
  if (!_renderTexture || !_videoPlayer) return;
  // The video's size is read once it is prepared, and it has to be set before Create. If Create
  // fails, the area is left as it was.
  if (!_renderTexture->IsCreated()) {
    _renderTexture->width = _videoPlayer->width();
    _renderTexture->height = _videoPlayer->height();
    if (!_renderTexture->Create()) return;
  }
  _videoPlayer->targetTexture = _renderTexture;
  if (_rawImage) {
    _rawImage->sprite =
        platform::Sprite::Create(_renderTexture->Texture(),
                                 {0.0f, 0.0f, static_cast<float>(_renderTexture->width),
                                  static_cast<float>(_renderTexture->height)},
                                 0.5f, 0.5f, 100.0f);
    _rawImage->SetEnabled(true);
  }
  if (_button) _button->SetEnabled(true);
  if (_goCanvas) _goCanvas->SetActive(true);
}

void CrossPromoQuitPopupHandler::ShowLargeBanner() {
  const CrossPromotionManager& promo = CrossPromotionManager::Instance();
  const auto& picture = promo.CM_LargeBanner;
  // Without a picture the area stays as it is, which after Awake or Hide means hidden.
  if (picture == nullptr || !promo.IsCrossPromotionAvailable || !_rawImage) return;
  _rawImage->sprite = picture;
  _rawImage->SetEnabled(true);
  if (_button) _button->SetEnabled(true);
  if (_goCanvas) _goCanvas->SetActive(true);
  // The width stays and the height keeps the picture's proportions: at a width of 600, a 1200 x
  // 400 picture gets 600 * 400 / 1200 = 200. The test keeps a zero width out of the division.
  if (picture->width > 0) {
    platform::RectTransform* rt = platform::RectOf(_rawImage->GetGameObject());
    rt->sizeDelta.y = rt->sizeDelta.x * picture->height / picture->width;
  }
}

void CrossPromoQuitPopupHandler::Hide() {
  if (_videoPlayer) _videoPlayer->Stop();
  if (_button) _button->SetEnabled(false);
  if (_rawImage) _rawImage->SetEnabled(false);
  if (_goCanvas) _goCanvas->SetActive(false);
}

bool CrossPromoQuitPopupHandler::IsShowing() const {
  return _goCanvas && _goCanvas->ActiveSelf() && _rawImage && _rawImage->IsEnabled() &&
         _rawImage->sprite != nullptr;
}

bool CrossPromoQuitPopupHandler::IsShowingVideo() const {
  // The banner uses the same image, so the sprite's texture is compared with the render texture to
  // tell the video from the picture.
  return IsShowing() && _renderTexture && _renderTexture->IsCreated() &&
         _rawImage->sprite->texture == _renderTexture->Texture();
}

void CrossPromoQuitPopupHandler::OpenURL() {
  AppEventManager::Instance().SendAppEventCrossPromo(
      true, FROM_QUIT_POPUP, CrossPromotionManager::Instance().TargetProjectCode);
  // The tap is reported in any case, but the delayed opening runs as a routine on this component
  // and so needs it active.
  if (IsActiveAndEnabled()) StartRoutine(CrossPromotionManager::OpenCrossPromoUrlAfterShortDelay());
}

}  // namespace plumvale
