/*
 * Builds the version text from three optional sources, then asks for the lobby at once, without
 * waiting for the player.
 */
#include "core/scenes/scene_title.h"

#include "core/scenes/scene_control_manager.h"

namespace plumvale {

std::string SceneTitle::ComposeVersionText(const std::string& appVersion,
                                           const std::string& buildVersion,
                                           const std::string& gitLastHash) {
  // The separators stay when parts are empty: the fallbacks "1.0.0", "" and "" give "Ver :
  // 1.0.0-.".
  return "Ver : " + appVersion + "-" + buildVersion + "." + gitLastHash;
}

void SceneTitle::Start() {
  auto part = [](const std::function<std::string()>& source, const char* fallback) {
    // Calling an empty std::function throws, so an unconnected source yields its fallback.
    return source ? source() : std::string(fallback);
  };
  TextVersion = ComposeVersionText(part(appVersion, "1.0.0"), part(jenkinsBuildVersion, ""),
                                   part(gitLastHash, ""));
  SceneControlManager::Instance().LoadScene(SceneType::Lobby, SceneChangeEffect::None,
                                            platform::Color{0, 0, 0, 0});
}

}  // namespace plumvale
