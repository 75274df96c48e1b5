/*
 * Keeps the level test form's input in static fields and turns a press of the start button into a
 * game data load. The change handlers parse text into the fields; the press then checks them
 * before it stamps the time, shows the loading screen and starts the load.
 */
#include "editor/scene_level_test_tool.h"

#include <charconv>
#include <chrono>

#include "flow/game_data_load_manager.h"
#include "ui/ui_manager.h"

namespace quillon::gw::maptool {

namespace {

// The text must be a number to its last character: "12" gives 12, while "12a", an empty string or
// an overflowing number gives 0, which the start check refuses.
int WholeNumber(const std::string& text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

float Number(const std::string& text) {
  try {
    std::size_t used = 0;
    const float value = std::stof(text, &used);
    return used == text.size() ? value : 0.0f;
  } catch (const std::exception&) {
    return 0.0f;
  }
}

}  // namespace

void SceneLevelTestToolStart::Start() {
  TestPlayCount = 1;
  TemplateDoingLevelTestText = ObjDoingLevelTestText;
}

void SceneLevelTestToolStart::OnValueChangedInputStartLevel(const std::string& text) {
  TestStartLevel = WholeNumber(text);
}

void SceneLevelTestToolStart::OnValueChangedInputEndLevel(const std::string& text) {
  TestEndLevel = WholeNumber(text);
}

void SceneLevelTestToolStart::OnValueChangedInputTimeScale(const std::string& text) {
  TestTimeScale = Number(text);
}

bool SceneLevelTestToolStart::OnPressTestStart() {
  if (TestStartLevel <= 0 || TestEndLevel < TestStartLevel || TestTimeScale <= 0) return false;
  TestStartUnixTime =
      std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  plumvale::UIManager::Instance().ShowLoading();
  plumvale::GameDataLoadManager::Instance().StartLoadData();
  return true;
}

}  // namespace quillon::gw::maptool
