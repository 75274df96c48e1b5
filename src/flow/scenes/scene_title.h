#pragma once

#include <string>

#include "core/scenes/scene_class.h"

namespace plumvale {

// Root of the title scene: shows the version line, then asks for the lobby. Nothing in the game
// asks for the title scene, so in play it never opens.
class SceneTitle : public SceneClass {
 public:
  // The version label's text.
  std::string TextVersion;

  // "Ver : " + app version + "-" + build version + "." + commit hash.
  static std::string ComposeVersionText(const std::string& appVersion,
                                        const std::string& buildVersion,
                                        const std::string& gitLastHash);

 protected:
  void Start() override;
};

}  // namespace plumvale
