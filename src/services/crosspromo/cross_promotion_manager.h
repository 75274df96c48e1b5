#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/di/singleton.h"
#include "platform/routine/routine.h"
#include "platform/runtime/component.h"
#include "platform/runtime/object.h"

namespace platform {
class Sprite;
struct HttpResponse;
}  // namespace platform

namespace plumvale {

struct CrossPromoTarget;

// Promotes one other game of the maker: asks the promotion service which one at every lobby
// start, keeps its icon and large picture in memory and its video in the media cache.
class CrossPromotionManager : public Singleton<CrossPromotionManager> {
 public:
  static constexpr const char* ThisGameProjectCode = "PV";
  static constexpr const char* DisplayForm = "popup";
  static constexpr const char* StandardAmazonServerPlatformName = "amazon";
  static constexpr const char* CrossPromoAmazonServerPlatformName = "aws";
  static constexpr const char* ListPath = "/mobile_xpromo/list.php";
  // Larger replies end as failed downloads: the list, each picture, the video.
  static constexpr std::size_t MAX_LIST_BYTES = 256 * 1024;
  static constexpr std::size_t MAX_PICTURE_BYTES = 4 * 1024 * 1024;
  static constexpr std::size_t MAX_VIDEO_BYTES = 64 * 1024 * 1024;

  std::string BannerURL;
  std::string TargetProjectCode;
  std::string TargetAppUrl;
  std::string TargetSmallIconUrl;
  std::string TargetLargeBannerUrl;
  std::string TargetVideoUrl;
  std::string MediaFileName;
  std::shared_ptr<platform::Sprite> CM_SmallIcon;
  std::shared_ptr<platform::Sprite> CM_LargeBanner;
  bool IsCrossPromotionAvailable = false;
  platform::Ref<platform::Component> _routineRunner;
  // Run when the icon has arrived while the lobby is the current scene; the lobby refreshes its
  // promotion button from it (it captures itself through a handle: the hook outlives scenes).
  std::function<void()> onSmallIconReady;

  // The cache path of the video; empty while there is no video.
  std::string MediaFilePath() const;

  // The lobby's start: keeps the runner and asks for the promotion list at the setting
  // xpromo.host. Nothing is asked without a host or without the platform's network.
  void Initialize(platform::Component* routineRunner);
  // Waits five frames, then opens the promoted game's store page. Run it on the caller's object.
  static platform::Routine OpenCrossPromoUrlAfterShortDelay();

  // What the lobby's promotion button shows: whether to show it, its icon and the game's code.
  struct LobbyButtonData {
    bool visible = false;
    std::shared_ptr<platform::Sprite> icon;
    std::string projectCode;
  };
  LobbyButtonData LobbyButton() const;
  // The lobby button's press: the landing report, then the store page five frames later.
  void OnPressLobbyIcon(platform::Component* runner);

  // The `platform` field for a store name ("amazon" is asked for as "aws").
  static std::string PlatformField(const std::string& storeName);
  // An address from the server is opened only when it is https or the store's own scheme.
  static bool IsOpenableStoreUrl(const std::string& url);

  // Every field back to its start; tests begin each case from here.
  void Reset();

 private:
  friend class Kestrum::DI::Singleton<CrossPromotionManager>;
  CrossPromotionManager() = default;

  void OnListReply(std::uint64_t generation, const platform::HttpResponse& response);
  void Apply(const CrossPromoTarget& target);
  void DownloadPicture(std::uint64_t generation, const std::string& url, bool icon);
  platform::Routine DownloadVideo();

  // Every request and reply belongs to one lobby start; a reply of an earlier start is dropped.
  std::uint64_t generation_ = 0;
  // One video download at a time: a lobby start during one does not start a second.
  bool videoDownloading_ = false;
};

}  // namespace plumvale
