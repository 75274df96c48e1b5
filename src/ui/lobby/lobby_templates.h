#pragma once

namespace plumvale {

class SceneLobby;

// The lobby scene's objects: the background, the episode list with its row template, and the
// buttons (settings, help, daily spin, start level), laid out for an upright or a lying screen.
class LobbyTemplates {
 public:
  static constexpr const char* SCENE_NAME = "Lobby";
  static constexpr const char* ROW_TEMPLATE = "UIEpisodeItemList";
  static constexpr int MAP_THEMES = 4;

  // The row template, once.
  static void RegisterAll();
  // Builds the lobby into the scene being loaded; the screen's aspect picks the layout.
  static SceneLobby* Populate();
  // Registers the scene "Lobby" with Populate as its builder.
  static void RegisterScene();
  // Where ball i (0 to 19) of a row sits, from the top centre of the row's panel.
  static float BallX(int i);
  static float BallY(int i);
};

}  // namespace plumvale
