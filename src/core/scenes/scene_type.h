#pragma once

#include <string_view>

namespace plumvale {

// Scene identities; the member names are also the scene names used for loading and unloading.
enum class SceneType {
  None = -1,
  FirstLoad = 0,
  Title = 1,
  Lobby = 2,
  Game = 3,
  MapTool = 4,
  LevelTestTool = 5,
};

// The scene-change effect; non-negative values index the fade panel's panels.
enum class SceneChangeEffect {
  None = -1,
  Color = 0,
};

constexpr std::string_view SceneTypeName(SceneType type) {
  switch (type) {
    case SceneType::None:
      return "None";
    case SceneType::FirstLoad:
      return "FirstLoad";
    case SceneType::Title:
      return "Title";
    case SceneType::Lobby:
      return "Lobby";
    case SceneType::Game:
      return "Game";
    case SceneType::MapTool:
      return "MapTool";
    case SceneType::LevelTestTool:
      return "LevelTestTool";
  }
  return "";
}

}  // namespace plumvale
