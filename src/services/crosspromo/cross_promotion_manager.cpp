/*
 * Fetches one promotion and keeps it for the lobby icon and the quit popup. Initialize requests
 * the list; OnListReply parses it, stores the target through Apply, then requests both pictures
 * and starts the video download as a routine on the runner. List and picture replies carry the
 * generation they were sent under and are dropped when generation_ has moved on. Their callbacks
 * go through Instance(), so the state they change is that of the one shared manager. A tap ends in
 * OpenCrossPromoUrlAfterShortDelay, which checks the address before the device opens it.
 */
#include "services/crosspromo/cross_promotion_manager.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <vector>

#include "core/analytics/app_event_manager.h"
#include "core/debug/debug.h"
#include "core/di/app_services.h"
#include "core/net/net_common_data.h"
#include "core/scenes/scene_control_manager.h"
#include "platform/files/files.h"
#include "platform/http/http_client.h"
#include "platform/render/bitmap.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/services/platform_services.h"
#include "platform/settings/settings.h"
#include "platform/settings/settings_keys.h"
#include "services/crosspromo/cache_manager.h"
#include "services/crosspromo/cross_promo_reply.h"

namespace plumvale {

namespace {

using Quiillonplay::CrossPromo::Util::CacheManager;

platform::PlatformServices* Services() { return AppServices::Get(); }

std::string Lower(std::string text) {
  for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The picture as a sprite of its own texture; null when the bytes are no picture we read.
std::shared_ptr<platform::Sprite> SpriteFromPng(const std::string& bytes) {
  const platform::Bitmap bitmap = platform::Bitmap::DecodePng(bytes);
  if (bitmap.Empty()) return nullptr;
  auto texture = std::make_shared<platform::Texture2D>(bitmap.width, bitmap.height,
                                                       platform::TextureFormat::RGBA32);
  // The texture's rows run bottom to top, the picture's top to bottom.
  const std::size_t row = static_cast<std::size_t>(bitmap.width) * 4;
  // Row y is copied to row height - 1 - y: in a picture three rows high, row 0 goes to row 2, row
  // 1 stays and row 2 goes to row 0.
  std::vector<std::uint8_t> flipped(bitmap.pixels.size());
  for (int y = 0; y < bitmap.height; ++y)
    std::copy_n(bitmap.pixels.begin() + static_cast<std::ptrdiff_t>(y * row), row,
                flipped.begin() + static_cast<std::ptrdiff_t>((bitmap.height - 1 - y) * row));
  texture->LoadRawTextureData(flipped);
  return platform::Sprite::Create(
      texture, {0.0f, 0.0f, static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)},
      0.5f, 0.5f, 100.0f);
}

// The store's own scheme, by the store this build sells through.
std::string StoreScheme() {
  const std::string market = NetCommonData::GetStoreMarket();
  if (market == "amazon") return "amzn://";
  if (market == "ios") return "itms-apps://";
  if (market == "onestore") return "onestore://";
  // Every other market name, an empty one included, gets the Google Play scheme.
  return "market://";
}

}  // namespace

std::string CrossPromotionManager::MediaFilePath() const {
  // An empty result means the promotion has no video. A path that is returned does not mean the
  // file is there; callers ask CacheManager for that.
  if (MediaFileName.empty()) return {};
  return CacheManager::Path() + MediaFileName;
}

std::string CrossPromotionManager::PlatformField(const std::string& storeName) {
  // One store goes by a different name in the promotion query; all other names pass unchanged.
  return storeName == StandardAmazonServerPlatformName ? CrossPromoAmazonServerPlatformName
                                                       : storeName;
}

bool CrossPromotionManager::IsOpenableStoreUrl(const std::string& url) {
  // Refuses spaces, control characters and DEL anywhere in the address. The loop variable is
  // unsigned because bytes from 0x80 up would be negative in a signed char and fail the first
  // test.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  const std::string lower = Lower(url);
  const std::string scheme = StoreScheme();
  if (lower.starts_with("https://")) return lower.size() > 8;
  return lower.starts_with(scheme) && lower.size() > scheme.size();
}

void CrossPromotionManager::Reset() {
  // Raising the number first disowns list and picture requests still under way: their replies
  // carry the old one and can no longer fill the fields cleared here.
  ++generation_;
  BannerURL.clear();
  TargetProjectCode.clear();
  TargetAppUrl.clear();
  TargetSmallIconUrl.clear();
  TargetLargeBannerUrl.clear();
  TargetVideoUrl.clear();
  MediaFileName.clear();
  CM_SmallIcon.reset();
  CM_LargeBanner.reset();
  IsCrossPromotionAvailable = false;
  _routineRunner = {};
  onSmallIconReady = {};
  videoDownloading_ = false;
}

void CrossPromotionManager::Initialize(platform::Component* routineRunner) {
  // Kept for later: OnListReply starts the video download on it.
  _routineRunner = routineRunner;
  platform::PlatformServices* services = Services();
  const std::string host =
      platform::Settings::Current().GetString(platform::settings_keys::XPROMO_HOST);
  if (services == nullptr || host.empty()) {
    Debug::Log("CrossPromotionManager: no promotion host set, nothing is promoted");
    IsCrossPromotionAvailable = false;
    return;
  }
  // Trailing slashes are cut before the path is added, so a host set with or without them gives
  // the same address.
  BannerURL = host;
  while (!BannerURL.empty() && BannerURL.back() == '/') BannerURL.pop_back();
  BannerURL += ListPath;
  platform::HttpFields fields = {
      {"from", ThisGameProjectCode},
      {"display", DisplayForm},
      {"platform", PlatformField(NetCommonData::GetStoreMarket())},
      {"data", "json"},
  };
  // A field without a value is left out of the query rather than sent empty.
  std::erase_if(fields, [](const auto& f) { return f.second.empty(); });
  platform::HttpRequest request;
  request.url = platform::HttpClient::WithQuery(BannerURL, fields);
  request.maxBodyBytes = MAX_LIST_BYTES;
  // The number is raised before the request goes out, and the callback keeps its own copy. If one
  // call sends under 1 and the next under 2, a late reply to the first no longer matches and is
  // dropped.
  const std::uint64_t generation = ++generation_;
  services->Http().Send(std::move(request), [generation](const platform::HttpResponse& r) {
    CrossPromotionManager::Instance().OnListReply(generation, r);
  });
}

void CrossPromotionManager::OnListReply(std::uint64_t generation,
                                        const platform::HttpResponse& response) {
  if (generation != generation_) return;
  if (!response.ok()) {
    // The status code stands in when there is no error text, so a plain 404 is logged as "404".
    Debug::LogWarning("CrossPromotionManager: the promotion list did not arrive: " +
                      (response.error.empty() ? std::to_string(response.status) : response.error));
    IsCrossPromotionAvailable = false;
    return;
  }
  const auto target = ParseCrossPromoReply(response.body);
  if (!target) {
    Debug::Log("CrossPromotionManager: no promotion in the reply");
    IsCrossPromotionAvailable = false;
    return;
  }
  // Has to come before the downloads, which take their addresses and the media file name from the
  // fields it sets.
  Apply(*target);
  DownloadPicture(generation, TargetLargeBannerUrl, false);
  DownloadPicture(generation, TargetSmallIconUrl, true);
  // A routine needs a live, active component. Without one the pictures are still fetched, but the
  // video is not.
  if (_routineRunner && _routineRunner->GetGameObject() != nullptr &&
      _routineRunner->IsActiveAndEnabled())
    _routineRunner->StartRoutine(DownloadVideo());
}

void CrossPromotionManager::Apply(const CrossPromoTarget& target) {
  TargetProjectCode = target.destinationApp;
  TargetAppUrl = target.storeUrl;
  TargetSmallIconUrl = target.iconUrl;
  TargetLargeBannerUrl = target.imageUrl;
  // A promotion without a video leaves none of the last one's behind.
  TargetVideoUrl = target.videoUrl;
  // The name comes from the address alone, so a promotion with the same video finds the file
  // already cached. Without a video it is empty, which DownloadVideo and MediaFilePath take as
  // nothing to do.
  MediaFileName = CrossPromoMediaFileName(target.videoUrl);
}

void CrossPromotionManager::DownloadPicture(std::uint64_t generation, const std::string& url,
                                            bool icon) {
  platform::PlatformServices* services = Services();
  if (services == nullptr) return;
  platform::HttpRequest request;
  // The limit on the body keeps an oversized picture from being taken into memory whole.
  request.url = url;
  request.maxBodyBytes = MAX_PICTURE_BYTES;
  services->Http().Send(std::move(request), [generation, icon](const platform::HttpResponse& r) {
    CrossPromotionManager& self = CrossPromotionManager::Instance();
    // Checked before anything is written, so a picture from an earlier promotion does not replace
    // the current one.
    if (generation != self.generation_) return;
    // A failed response is not decoded; it ends in the same branch as bytes that are no picture,
    // and the warning tells the two apart.
    std::shared_ptr<platform::Sprite> sprite = r.ok() ? SpriteFromPng(r.body) : nullptr;
    if (sprite == nullptr) {
      Debug::LogWarning(std::string("CrossPromotionManager: no ") + (icon ? "icon" : "picture") +
                        (r.ok() ? std::string(" in the reply")
                                : ": " + (r.error.empty() ? std::to_string(r.status) : r.error)));
      self.IsCrossPromotionAvailable = false;
      return;
    }
    self.IsCrossPromotionAvailable = true;
    if (icon) {
      self.CM_SmallIcon = std::move(sprite);
      // The scene manager is asked for its scene only if it already exists.
      const bool inLobby = SceneControlManager::IsInstantiated() &&
                           SceneControlManager::Instance().CurrentSceneType == SceneType::Lobby;
      // The callback runs only in the lobby. In other scenes the icon is just stored, and
      // LobbyButton hands it out when asked.
      if (inLobby && self.onSmallIconReady) self.onSmallIconReady();
    } else {
      self.CM_LargeBanner = std::move(sprite);
    }
  });
}

platform::Routine CrossPromotionManager::DownloadVideo() {
  // Nothing to do without a video, with the file already cached, or while another download is
  // running.
  if (MediaFileName.empty() || CacheManager::IsFileExist(MediaFileName) || videoDownloading_)
    co_return;
  platform::PlatformServices* services = Services();
  if (services == nullptr) co_return;
  // Copied because the member can change while the download runs, and the callback needs the name
  // this download began with.
  const std::string name = MediaFileName;
  const std::string dir = CacheManager::Path();
  if (!platform::Files::CreateDirectory(dir)) co_return;
  videoDownloading_ = true;
  // Shared by the routine and the callback: if the routine is dropped while it waits, the callback
  // still has a valid flag to set.
  auto done = std::make_shared<bool>(false);
  // The file appears whole or not at all: the download is written beside it and renamed.
  services->Http().DownloadToFile(
      TargetVideoUrl, dir + name,
      [done, name](const platform::HttpResponse& r) {
        *done = true;
        // Cleared on success and failure alike, so a failed download can be tried again by a later
        // call.
        CrossPromotionManager::Instance().videoDownloading_ = false;
        if (!r.ok())
          Debug::LogWarning("CrossPromotionManager: the video " + name + " did not arrive: " +
                            (r.error.empty() ? std::to_string(r.status) : r.error));
      },
      MAX_VIDEO_BYTES);
  // The bare pointer stays valid because the suspended routine keeps done alive in its own frame.
  bool* finished = done.get();
  co_await platform::Until([finished] { return *finished; });
}

platform::Routine CrossPromotionManager::OpenCrossPromoUrlAfterShortDelay() {
  for (int i = 0; i < 5; ++i) co_await platform::NextFrame();
  // Read after the wait, so the promotion current at that moment decides. If Reset ran in between,
  // the address is empty and the check below refuses it.
  const std::string url = Instance().TargetAppUrl;
  if (!IsOpenableStoreUrl(url)) {
    Debug::LogWarning("CrossPromotionManager: the store page is no https or store address");
    co_return;
  }
  if (platform::PlatformServices* services = Services()) services->DeviceServices().OpenUrl(url);
}

CrossPromotionManager::LobbyButtonData CrossPromotionManager::LobbyButton() const {
  // The flag alone is not enough for the button, since the large picture raises it as well; the
  // icon itself must have arrived.
  return {IsCrossPromotionAvailable && CM_SmallIcon != nullptr, CM_SmallIcon, TargetProjectCode};
}

void CrossPromotionManager::OnPressLobbyIcon(platform::Component* runner) {
  // The tap is reported even when the runner is null or inactive; in that case no page is opened.
  AppEventManager::Instance().SendAppEventCrossPromo(true, "lobby_icon", TargetProjectCode);
  if (runner != nullptr && runner->IsActiveAndEnabled())
    runner->StartRoutine(OpenCrossPromoUrlAfterShortDelay());
}

}  // namespace plumvale
