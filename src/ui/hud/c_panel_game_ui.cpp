#include "ui/hud/c_panel_game_ui.h"

#include "platform/runtime/game_object.h"
#include "play/game_main.h"

namespace plumvale {

CPanelGameUI* CPanelGameUI::instance = nullptr;

CPanelGameUI& CPanelGameUI::Instance() {
  if (instance == nullptr) {
    auto* go = platform::GameObject::Create("CPanelGameUI");
    instance = go->AddComponent<CPanelGameUI>();
  }
  return *instance;
}

void CPanelGameUI::Awake() {
  if (instance == nullptr) instance = this;
}

void CPanelGameUI::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void CPanelGameUI::Reset(int startScore, int moveCount, const std::array<int, 3>& stars,
                         const std::array<MapDataCollectBlock, 4>& collectBlocks, int levelId) {
  targetScore = startScore;
  shownMoveCount = moveCount;
  starScores = stars;
  gid = levelId;
  shownCollect.fill(0);
  for (const MapDataCollectBlock& goal : collectBlocks) {
    const int kind = static_cast<int>(goal.GetCollectBlockType());
    if (kind >= 0 && kind < static_cast<int>(shownCollect.size()))
      shownCollect[static_cast<size_t>(kind)] = goal.count;
  }
  adBoosterButtonActive = false;
  touchToSkipShown = false;
}

void CPanelGameUI::UpdateCollect(int collectBlockType, int count) {
  if (collectBlockType >= 0 && collectBlockType < static_cast<int>(shownCollect.size())) {
    shownCollect[static_cast<size_t>(collectBlockType)] = count;
  }
}

platform::Vec3 CPanelGameUI::GetCollectObjectGameCameraPosition(int /*collectBlockType*/) const {
  // The goal panel sits above the board.
  return platform::Vec3{0.0f, 420.0f, 0.0f};
}

void CPanelGameUI::ThrowPurchasedItemEffect(SpawnStringEffectType /*type*/, int count,
                                            bool /*holdOnUpdate*/) {
  if (GameMain::main == nullptr) return;
  GameMain::main->throwingMoveEffectCount += 1;
  if (!GetGameObject()->ActiveInHierarchy()) {
    GameMain::main->throwingMoveEffectCount -= 1;
    GameMain::main->IncreaseMoveCount(count);
    return;
  }
  StartRoutine(FlyMoves(count));
}

platform::Routine CPanelGameUI::FlyMoves(int count) {
  co_await platform::Seconds(THROW_FLY_TIME);
  if (GameMain::main != nullptr) {
    GameMain::main->throwingMoveEffectCount -= 1;
    GameMain::main->IncreaseMoveCount(count);
  }
}

}  // namespace plumvale
