#include <charconv>

#include "core/analytics/app_event_manager.h"
#include "core/debug/debug.h"
#include "core/di/app_services.h"
#include "core/profile/player_data_manager.h"
#include "core/scenes/scene_control_manager.h"
#include "core/util/util_manager.h"
#include "flow/game_data_load_manager.h"
#include "platform/clock/clock.h"
#include "platform/prefs/preferences.h"
#include "platform/services/platform_services.h"
#include "ui/ui_manager.h"

namespace plumvale {

namespace {

constexpr const char* LAST_LOGIN_TIME = "LastLoginTime";

const platform::Clock& AppClock() {
  if (platform::PlatformServices* services = AppServices::Get()) return services->AppClock();
  return platform::SystemClock::Instance();
}

// Local wall-clock seconds: 64 bits, written as decimal text since the preference store's
// integers are 32 bits. An older integer value still reads; anything unreadable counts as 0.
std::int64_t ReadLastLoginTime(platform::Preferences& prefs) {
  if (auto text = prefs.TryGetString(LAST_LOGIN_TIME)) {
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (ec == std::errc() && end == text->data() + text->size()) return value;
    Debug::LogWarning("LastLoginTime is not a number; taken as no earlier login");
    return 0;
  }
  return prefs.TryGetInt(LAST_LOGIN_TIME).value_or(0);
}

}  // namespace

bool GameDataLoadManager::IsDifferentDay(const platform::DateTime& a, const platform::DateTime& b) {
  return a.year != b.year || a.month != b.month || a.day != b.day;
}

void GameDataLoadManager::MoveToLobbyScene() {
  platform::Preferences& prefs = PlayerDataManager::Prefs();
  const platform::Clock& clock = AppClock();
  const platform::DateTime now = platform::LocalNow(clock);
  // The stored value counts local wall-clock seconds; read back as a UTC reading, its calendar
  // fields are that local reading again.
  const std::int64_t last = ReadLastLoginTime(prefs);
  if (last > 0) {
    const platform::DateTime then = UtilManager::UnixTimeStampToDateTime(double(last));
    if (platform::WallTicks(then) < platform::WallTicks(now) && IsDifferentDay(then, now))
      AppEventManager::Instance().SendAppEventDailyPlayerStatus();
  }
  prefs.SetString(LAST_LOGIN_TIME, std::to_string(UtilManager::ConvertToTimestamp(now)));
  if (UIManager::IsInstantiated()) UIManager::Instance().HideLoading();
  PlayerDataManager::SetSessionStartDateTimeString();
  SceneControlManager::Instance().LoadScene(SceneType::Lobby, SceneChangeEffect::Color,
                                            platform::Color{0, 0, 0, 0});
}

}  // namespace plumvale
