#include "flow/scenes/scene_title.h"

#include "core/scenes/scene_control_manager.h"

namespace plumvale {

std::string SceneTitle::ComposeVersionText(const std::string& appVersion,
                                           const std::string& buildVersion,
                                           const std::string& gitLastHash) {
  return "Ver : " + appVersion + "-" + buildVersion + "." + gitLastHash;
}

void SceneTitle::Start() {
  // The app packs no build record or build stamps: the record's default version, no stamps.
  TextVersion = ComposeVersionText("1.0.0", "", "");
  SceneControlManager::Instance().LoadScene(SceneType::Lobby, SceneChangeEffect::None,
                                            platform::Color{0, 0, 0, 0});
}

}  // namespace plumvale
