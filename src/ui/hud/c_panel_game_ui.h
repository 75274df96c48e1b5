#pragma once
// The in-game display: moves, score, stars, goals and the booster bar around the board. It draws
// nothing; it keeps what game play reports to it, so a level runs and tests can read what the
// player would see.

#include <array>
#include <string>

#include "level/map_data_collect_block.h"
#include "platform/routine/routine.h"
#include "platform/runtime/component.h"
#include "platform/runtime/vec.h"

namespace plumvale {

enum class SpawnStringEffectType : int32_t;

class CPanelGameUI : public platform::Component {
 public:
  static CPanelGameUI* instance;
  // The display of the game scene; made on first use when the scene has none.
  static CPanelGameUI& Instance();

  // Seconds a bought or earned move takes to fly to the moves panel.
  static constexpr float THROW_FLY_TIME = 0.5f;

  void Reset(int startScore, int moveCount, const std::array<int, 3>& starScores,
             const std::array<MapDataCollectBlock, 4>& collectBlocks, int gid);
  void SetTargetScore(int score) { targetScore = score; }
  void SetMoveCount(int moves) { shownMoveCount = moves; }
  void SetActiveButtonAdBooster(bool active) { adBoosterButtonActive = active; }
  void UpdateTextBoosterCount() { ++boosterCountRefreshes; }
  void UpdateCollect(int collectBlockType, int count);
  void ShowUITween() { uiShown = true; }
  void HideUITween() { uiShown = false; }
  void ShowTouchToSkipEndBonusTime() { touchToSkipShown = true; }
  // Flies bought or earned moves to the moves panel; they count when they land.
  void ThrowPurchasedItemEffect(SpawnStringEffectType type, int count, bool holdOnUpdate);
  // World position of a goal's icon, where collected pieces fly.
  platform::Vec3 GetCollectObjectGameCameraPosition(int collectBlockType) const;

  int targetScore = 0;
  int shownMoveCount = 0;
  int gid = 0;
  std::array<int, 3> starScores{};
  std::array<int, 31> shownCollect{};
  bool adBoosterButtonActive = false;
  bool uiShown = false;
  bool touchToSkipShown = false;
  int boosterCountRefreshes = 0;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Routine FlyMoves(int count);
};

}  // namespace plumvale
