// Fuzzes the way from level text to a board in play: the JSON tables (the level rows, a NUL byte,
// the map rows), then the first level found started on a headless game scene (null render and
// sound backends) and stepped for a few hundred frames, with a line-making swap whenever the
// board takes input and a special chip set off now and then.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "board/board_manager.h"
#include "board/board_random.h"
#include "board/board_templates.h"
#include "board/slot.h"
#include "level/level_table_loader.h"
#include "level/map_data.h"
#include "level/score_type.h"
#include "level_fuzz_common.h"
#include "pieces/chip.h"
#include "pieces/crush_templates.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/render/asset_paths.h"
#include "platform/render/graphics.h"
#include "platform/render/null_render_backend.h"
#include "platform/render/presentation.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_registry.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/scene.h"
#include "platform/runtime/time.h"
#include "play/animation_assistant.h"
#include "play/busy_watchdog.h"
#include "play/game_main.h"
#include "play/scene_game.h"
#include "play/trial_swaps.h"

using namespace plumvale;

namespace {

constexpr int FRAMES = 400;
constexpr int MAX_LEVEL_BYTES = 64 * 1024;

platform::NullRenderBackend& Backend() {
  static platform::NullRenderBackend backend(540, 960);
  return backend;
}

// Plays the level in `engine` for FRAMES frames; `salt` picks the swaps.
void Play(platform::Engine& engine, const std::shared_ptr<MapData>& level, uint32_t salt) {
  BoardTemplates::RegisterAll();
  CrushTemplates::RegisterAll();
  SceneGame::RegisterTemplates();
  platform::SceneManager::Register("Game", [](platform::Scene&) { SceneGame::Populate(); });
  platform::SceneManager::LoadSceneAdditive("Game");
  engine.StepFrame();
  if (GameMain::main == nullptr || BoardManager::main == nullptr) std::abort();
  BoardRandom::SetSeed(salt);
  GameMain::main->StartProto(level);
  for (int frame = 0; frame < FRAMES; ++frame) {
    engine.StepFrame();
    GameMain* g = GameMain::main;
    BoardManager* board = BoardManager::main;
    if (g == nullptr || board == nullptr || AnimationAssistant::main == nullptr) return;
    if (!g->isPlaying || g->isGameResult || !g->isTurnResultEnd || !g->CanIWait() ||
        AnimationAssistant::main->Swaping()) {
      continue;
    }
    const std::vector<TrialSwap> swaps = FindLineMakingSwaps();
    const uint32_t pick = salt + static_cast<uint32_t>(frame);
    if (!swaps.empty()) {
      const TrialSwap& s = swaps[pick % swaps.size()];
      Slot* from = board->GetSlot(s.x, s.y);
      Chip* chip = from != nullptr ? from->GetChip() : nullptr;
      if (chip != nullptr) chip->Swap(s.nx > s.x ? Side::Right : Side::Top);
    } else if (pick % 3 == 0) {
      // No line to make: set off what stands at a cell, as a bomb blast would.
      const int x = static_cast<int>(pick % 9), y = static_cast<int>((pick / 9) % 9);
      g->EventCounter();
      board->SlotCrush(x, y, false, ScoreType::ChipCrushByItemBlock, true, 0, -1, Side::Null, false,
                       -1);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Quiet();
  platform::Log::SetSink([](platform::LogLevel, std::string_view) {});
  // The player profile writes its preferences: keep them out of the user's data folder.
  static const std::string dataDir =
      (std::filesystem::temp_directory_path() / ("plumvale-fuzz-" + std::to_string(::getpid())))
          .string();
  std::filesystem::create_directories(dataDir);
  ::setenv("PLUMVALE_DATA_DIR", dataDir.c_str(), 1);
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  });
  // A busy board is what this target looks for only through crashes; a stall is not one.
  BusyWatchdog::onStall.Set([](const std::string&) {});
  platform::Input::Reset();
  platform::Input::SetTouchSupported(false);
  platform::Screen::SetSize(platform::Screen::REFERENCE_WIDTH, platform::Screen::REFERENCE_HEIGHT);
  platform::Graphics::SetBackend(&Backend());
  platform::Graphics::Sprites().SetRoot(platform::FindAssetsDir() + "/sprites");
  platform::Graphics::Sprites().SetScale(1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > MAX_LEVEL_BYTES) return 0;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const size_t split = text.find('\0');
  const std::string_view levels = text.substr(0, split);
  const std::string_view maps =
      split == std::string_view::npos ? std::string_view("[]") : text.substr(split + 1);
  MapData::dicServerGameData.clear();
  MapData::dicArrayServerMapData.clear();
  if (!LoadLevelTablesFromJson(levels, maps) || MapData::dicServerGameData.empty()) return 0;
  const int gid = MapData::dicServerGameData.begin()->first;
  std::shared_ptr<MapData> level = LoadLevelForPlay(gid);
  if (level != nullptr) {
    uint32_t salt = 2166136261u;
    for (size_t i = 0; i < size; ++i) salt = (salt ^ data[i]) * 16777619u;
    platform::Engine engine(platform::Engine::Options{.headless = true});
    engine.GetTime().targetFrameRate = 50;
    platform::Random::SetSeed(salt);
    platform::Presentation::Install(engine, &Backend());
    Play(engine, level, salt);
    MapData::main.reset();
  }
  MapData::dicServerGameData.clear();
  MapData::dicArrayServerMapData.clear();
  return 0;
}
