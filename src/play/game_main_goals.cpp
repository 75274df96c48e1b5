// The goal counters of the level controller: loading the goals, the win test, the DecreaseCollect
// family and the flights of collected pieces to the goal panel.

#include <algorithm>
#include <cmath>

#include "board/board_clip.h"
#include "board/board_manager.h"
#include "board/slot.h"
#include "core/scenes/scene_control_manager.h"
#include "core/sound/sfx_index.h"
#include "core/sound/sound_sfx.h"
#include "core/spawn/pool_registry.h"
#include "core/spawn/spawn_string_effect.h"
#include "core/util/util_manager.h"
#include "level/collect_block_type.h"
#include "level/map_data.h"
#include "level/rescue_ginger_man_size.h"
#include "pieces/block_interface.h"
#include "pieces/chip_animator.h"
#include "pieces/goals/number_chocolate_block.h"
#include "platform/pool/object_pool.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/game_object.h"
#include "platform/tween/tween.h"
#include "play/game_main.h"
#include "play/score_manager.h"
#include "ui/hud/c_panel_game_ui.h"

namespace plumvale {

// --- goals --------------------------------------------------------------------------------------

void GameMain::LoadGoalCounters() {
  // Starting value, replaced below when the level has a BringDown or OreoCracker goal.
  targetBringDownCount = targetBringDownRemainCount;
  isCollectMode = false;
  countOfEachTargetCount.fill(0);
  countOfEachTargetCountPreValue.fill(0);
  if (MapData::main == nullptr) return;
  for (const MapDataCollectBlock& goal : MapData::main->collectBlocks) {
    // Entries without a type or with a count of zero or less are no goals. If they are all
    // skipped, isCollectMode stays false and IsGameSuccess never reports a win.
    if (goal.blockType.empty() || goal.count <= 0) continue;
    const int kind = static_cast<int>(goal.GetCollectBlockType());
    if (kind < 0 || kind >= COLLECT_KIND_COUNT) continue;
    // Both counters start equal. The pre-value one drops when a piece is sent off, this one when
    // it lands, so their difference is what is still on its way. If a kind is listed twice, the
    // later count replaces the earlier: 5 then 3 gives 3.
    countOfEachTargetCount[static_cast<size_t>(kind)] = goal.count;
    countOfEachTargetCountPreValue[static_cast<size_t>(kind)] = goal.count;
    isCollectMode = true;
    if (kind == static_cast<int>(CollectBlockType::BringDown) ||
        kind == static_cast<int>(CollectBlockType::OreoCracker)) {
      targetBringDownCount = goal.count;
      targetBringDownRemainCount = goal.count;
    }
  }
}

// With isPreValueCheck the question is whether the goals will be met once everything sent has
// landed. With one piece left and in flight, that form answers true and the plain one false. Each
// call also rewrites reachedTheTarget, so the field reflects the latest call, whichever form it
// used.
bool GameMain::IsGameSuccess(bool isPreValueCheck) {
  reachedTheTarget = false;
  if (!isCollectMode) return false;
  const auto& counters = isPreValueCheck ? countOfEachTargetCountPreValue : countOfEachTargetCount;
  for (int32_t c : counters) {
    if (c > 0) return false;
  }
  reachedTheTarget = true;
  return true;
}

// True while anything is in the air, surplus pieces included. It is also true when all pieces have
// been sent but some have not landed, which covers the second in which a freed ginger man is
// already counted as sent but its flight has not begun.
bool GameMain::IsWaitingForGoalFlights() const {
  if (throwingCollectItemCount > 0) return true;
  if (!isCollectMode) return false;
  bool landed = true;
  for (size_t i = 0; i < countOfEachTargetCount.size(); ++i) {
    if (countOfEachTargetCountPreValue[i] > 0) return false;
    if (countOfEachTargetCount[i] > 0) landed = false;
  }
  return !landed;
}

void GameMain::PrevThrowCollectItem(int collectBlockType) {
  if (collectBlockType < 0 || collectBlockType >= COLLECT_KIND_COUNT) return;
  // Stops at zero, so surplus pieces cannot push the count negative and upset the checks that
  // compare it with zero.
  auto& c = countOfEachTargetCountPreValue[static_cast<size_t>(collectBlockType)];
  if (c > 0) c -= 1;
  // Applies even when the jail goal is already met. DoShotPastryBag reads the flag, holds its
  // shots back and then sets it again.
  if (collectBlockType == static_cast<int>(CollectBlockType::ChocolateJail))
    canMakeChocolateJail = false;
}

// Counts a piece as landed. Pass true for countPrevValue when the piece never went through the
// sending step, and false when the pre-value counter was already lowered, as LandCollectItem does;
// otherwise one piece would be taken off twice.
void GameMain::DecreaseCollect(int collectBlockType, bool countPrevValue) {
  if (countPrevValue) PrevThrowCollectItem(collectBlockType);
  if (collectBlockType == static_cast<int>(CollectBlockType::RescueFriend) &&
      BoardManager::main != nullptr) {
    // Lowered for every friend, even when the goal counter is already at zero, because it follows
    // the board and not the goal.
    BoardManager::main->remainRescueFriendInBoard -= 1;
  }
  if (collectBlockType < 0 || collectBlockType >= COLLECT_KIND_COUNT) return;
  auto& c = countOfEachTargetCount[static_cast<size_t>(collectBlockType)];
  // Score and panel change only while the goal is open, so surplus pieces earn nothing here.
  if (c > 0) {
    c -= 1;
    SetScore(Score() + ScoreManager::Instance().GetScoreUnit(ScoreType::CollectItem));
    int shown = c;
    // The panel shows the friends still on the board, except in a test play from the editor.
    if (collectBlockType == static_cast<int>(CollectBlockType::RescueFriend) &&
        BoardManager::main != nullptr &&
        SceneControlManager::Instance().OldSceneType != SceneType::MapTool) {
      shown = BoardManager::main->remainRescueFriendInBoard;
    }
    CPanelGameUI::Instance().UpdateCollect(collectBlockType, shown);
  } else if (collectBlockType == static_cast<int>(CollectBlockType::GlimmerwayConnect)) {
    // With nothing left to count, this kind still reports to the panel, passing -1 instead of a
    // remaining number. PlanGoalFlight lets it through at zero for the same reason.
    CPanelGameUI::Instance().UpdateCollect(collectBlockType, -1);
  }
}

float GameMain::CalculateThrowingTime(platform::Vec3 startPos, platform::Vec3 targetPos) {
  const platform::Vec3 d = targetPos - startPos;
  const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // The cube root flattens long distances: 1 cell takes one throwFlyingTime and 8 cells only two,
  // so far pieces move faster without arriving much later.
  return std::cbrt(distance / BoardManager::slotoffset) * throwFlyingTime;
}

// The id is both the colour and the goal kind, 0 to 5. The effect is found by adding it to the red
// one, so the six tail effects must stay consecutive and in colour order in the enum.
void GameMain::DecreaseCollectCandy(platform::Vec3 startPos, int id) {
  if (id < 0 || id > 5) return;
  auto& pending = countOfEachTargetCountPreValue[static_cast<size_t>(id)];
  if (pending <= 0) return;
  // Lowered before the flight starts, so a second piece collected in the same frame already sees
  // the reduced count and a surplus one returns above without a flight.
  pending -= 1;
  FlyEffectToGoal(static_cast<SpawnStringEffectType>(
                      static_cast<int>(SpawnStringEffectType::CandyCollectTailBlockRed) + id),
                  id, startPos);
}

void GameMain::DecreaseCollectChameleon(platform::Vec3 startPos, int id) {
  constexpr int KIND = static_cast<int>(CollectBlockType::Chameleon);
  if (countOfEachTargetCountPreValue[static_cast<size_t>(KIND)] <= 0) return;
  PrevThrowCollectItem(KIND);
  // Here the id only picks the colour of the tail; the goal is the chameleon either way.
  // Out-of-range ids are pulled in, so 7 uses colour 5 and -1 uses colour 0.
  const int colour = std::clamp(id, 0, 5);
  FlyEffectToGoal(static_cast<SpawnStringEffectType>(
                      static_cast<int>(SpawnStringEffectType::CandyCollectTailBlockRed) + colour),
                  KIND, startPos);
}

void GameMain::DecreaseCollectMakeSpecialBlock(int collectBlockType, platform::Vec3 startPos,
                                               int id) {
  if (collectBlockType < 0 || collectBlockType >= COLLECT_KIND_COUNT) return;
  auto& pending = countOfEachTargetCountPreValue[static_cast<size_t>(collectBlockType)];
  if (pending == 0) return;
  // Stays at -1 for an id outside the six colours and for kinds not listed below, which leads to
  // the direct count further down.
  int effect = -1;
  switch (static_cast<CollectBlockType>(collectBlockType)) {
    case CollectBlockType::MakeSimpleBomb:
    case CollectBlockType::MakeHBomb:
    case CollectBlockType::MakeVBomb:
      if (id >= 0 && id <= 5)
        effect = static_cast<int>(SpawnStringEffectType::CandyCollectTailRed) + id;
      break;
    case CollectBlockType::MakeRainbowChip:
      effect = static_cast<int>(SpawnStringEffectType::CollectMakeRainbowBlock);
      break;
    case CollectBlockType::MakeCandyChip:
      effect = static_cast<int>(SpawnStringEffectType::CollectMakeCandyBlock);
      break;
    default:
      break;
  }
  pending -= 1;
  // A made special without a flight effect lowers only the in-flight count: it still lands, at
  // once, so the win never waits for a flight that does not exist.
  if (effect < 0) {
    // Passes false because the pre-value counter has just been lowered.
    DecreaseCollect(collectBlockType, false);
    return;
  }
  FlyEffectToGoal(static_cast<SpawnStringEffectType>(effect), collectBlockType, startPos);
}

void GameMain::FlyEffectToGoal(SpawnStringEffectType effect, int collectBlockType,
                               platform::Vec3 startPos) {
  // With the effect pool off, or when no object comes back, the goal still has to be counted, so
  // the flight then runs without a picture.
  platform::GameObject* item = PoolRegistry::IsEnablePoolGameEffect()
                                   ? SpawnStringEffect::GetSpawnEffectObject(effect)
                                   : nullptr;
  if (item != nullptr) {
    // The landing scale tweens work relative to the current scale, so a reused object has to start
    // from its full size.
    item->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    item->GetTransform().SetPosition(startPos);
    ThrowCollectItem(item, collectBlockType, 0.0f, &PoolRegistry::PoolGameEffect());
  } else {
    // No effect to show: the piece still travels its flight time before it counts.
    ThrowCollectItemAt(startPos, collectBlockType);
  }
}

// A flight with no object. It raises the same in-flight counter as a visible one, and
// LandCollectItem lowers it again, so the win waits for it as well.
void GameMain::ThrowCollectItemAt(platform::Vec3 startPos, int collectBlockType) {
  throwingCollectItemCount += 1;
  const float t = CalculateThrowingTime(
      startPos, CPanelGameUI::Instance().GetCollectObjectGameCameraPosition(collectBlockType));
  const GoalFlight flight = PlanGoalFlight(collectBlockType, t);
  StartRoutine(LandCollectItem({}, flight.counted ? collectBlockType : -1,
                               flight.counted ? flight.landing : t, {}, false));
}

// Decides whether a piece counts and when. The test uses the landed counter: a piece is surplus
// only once the goal is truly at zero. A surplus piece returns before taking a place in the launch
// queue, so it delays no others.
GameMain::GoalFlight GameMain::PlanGoalFlight(int collectBlockType, float t) {
  GoalFlight flight;
  flight.counted = collectBlockType >= 0 && collectBlockType < COLLECT_KIND_COUNT &&
                   (countOfEachTargetCount[static_cast<size_t>(collectBlockType)] != 0 ||
                    collectBlockType == static_cast<int>(CollectBlockType::GlimmerwayConnect));
  if (!flight.counted) return flight;
  // Pieces launched in the same frame leave one after another: the first has n = 0 and no delay,
  // the third has n = 2 and waits two intervals. The first one also starts the routine that clears
  // the queue on the next frame.
  const int n = throwingIntervalCount++;
  if (n == 0) StartRoutine(ResetThrowingInterval());
  flight.delay = throwingIntervalTime * static_cast<float>(n);
  const float lead = CPanelGameUI::Instance().IsOrientationPortrait ? LANDING_LEAD_PORTRAIT
                                                                    : LANDING_LEAD_LANDSCAPE;
  // A flight shorter than the lead lands at once: it still counts.
  flight.landing = std::max(0.0f, t + flight.delay - lead);
  return flight;
}

platform::Routine GameMain::ResetThrowingInterval() {
  co_await platform::NextFrame();
  throwingIntervalCount = 0;
}

// Sends an object to the goal panel and hands it to LandCollectItem, which always finishes the
// flight. A null item returns before the in-flight counter is raised, since no landing would lower
// it again.
void GameMain::ThrowCollectItem(platform::GameObject* item, int collectBlockType, float startDelay,
                                platform::ObjectPool* pool) {
  if (item == nullptr) return;
  throwingCollectItemCount += 1;
  BoardClip::Clip(*item, false);  // it flies off the board
  const platform::Vec3 target =
      CPanelGameUI::Instance().GetCollectObjectGameCameraPosition(collectBlockType);
  const float t = CalculateThrowingTime(item->GetTransform().Position(), target);
  const GoalFlight flight = PlanGoalFlight(collectBlockType, t);
  platform::Ref<platform::GameObject> ref(item);
  if (!flight.counted) {
    // A surplus piece: it waits out its flight time where it is and goes, counting nothing.
    StartRoutine(
        LandCollectItem(ref, -1, t, platform::Ref<platform::ObjectPool>(pool), pool != nullptr));
    return;
  }
  for (platform::SpriteRenderer* sr : item->GetComponentsInChildren<platform::SpriteRenderer>())
    sr->color = platform::Color::White();
  if (collectBlockType != static_cast<int>(CollectBlockType::PocketCandy))
    SoundSFX::PlayCapDelay(this, t, SFXIndex::CollectGet);
  platform::Transform& tr = item->GetTransform();
  platform::Tweens::Move(tr, target, t).SetEase(platform::Ease::InOutCubic).SetDelay(flight.delay);
  for (platform::SpriteRenderer* sr : item->GetComponentsInChildren<platform::SpriteRenderer>())
    platform::Tweens::Fade(sr, 0.0f, 0.1f).SetDelay(flight.landing);
  // Kinds above 5 are not the six candy colours. They swell to 1.18 of their size in the first
  // half and shrink to half in the second, or to a tenth for a ginger man. startDelay shifts only
  // these two tweens; the movement is held back by the delay from the launch queue.
  if (collectBlockType > 5) {
    const platform::Vec3 s = tr.LocalScale();
    const float end =
        collectBlockType == static_cast<int>(CollectBlockType::RescueGingerMan) ? 0.1f : 0.5f;
    platform::Tweens::Scale(tr, s * 1.18f, t / 2.0f).SetDelay(startDelay);
    platform::Tweens::Scale(tr, s * end, t / 2.0f).SetDelay(t / 2.0f + startDelay);
  }
  // A crow flies head first.
  if (collectBlockType == static_cast<int>(CollectBlockType::Crow) ||
      collectBlockType == static_cast<int>(CollectBlockType::MagicalCrow)) {
    StartRoutine(UtilManager::LookAtTarget(ref, t));
  }
  StartRoutine(LandCollectItem(ref, collectBlockType, flight.landing,
                               platform::Ref<platform::ObjectPool>(pool), pool != nullptr));
}

// The single end point of every flight, visible or not. A collectBlockType of -1 marks a surplus
// piece: it lowers the in-flight counter but no goal. The pooled flag is kept apart from the pool
// reference, so an item whose pool has gone is not mistaken for one that never had a pool and must
// be destroyed.
platform::Routine GameMain::LandCollectItem(platform::Ref<platform::GameObject> item,
                                            int collectBlockType, float after,
                                            platform::Ref<platform::ObjectPool> pool, bool pooled) {
  if (after > 0.0f) co_await platform::Seconds(after);
  // Has to run on every path, including a lost item, because IsWaitingForGoalFlights stays true as
  // long as this is above zero.
  throwingCollectItemCount -= 1;
  if (platform::GameObject* go = item.Get()) {
    // Running tweens end first, otherwise they could go on driving the object after it has been
    // handed out again. Scale, rotation and colour are then put back for the next user.
    platform::Tweens::Kill(go);
    if (!pooled) {
      platform::Destroy(go);
    } else if (platform::ObjectPool* p = pool.Get()) {
      go->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
      go->GetTransform().SetLocalRotation(0.0f);
      for (platform::SpriteRenderer* sr : go->GetComponentsInChildren<platform::SpriteRenderer>())
        sr->color = platform::Color::White();
      // An object that is already inactive is not returned a second time.
      if (go->ActiveSelf()) p->Despawn(go);
    }
  }
  // The piece counts when it lands, even when it went back to its pool on the way.
  if (collectBlockType >= 0) DecreaseCollect(collectBlockType, false);
}

// Frees a figure once nothing covers it. It can be called for any cell of the figure: the stored
// offsets lead back to the top-left cell, so cell (4,5) with offsets 1 and 2 gives left 3 and top
// 7, and the whole rectangle is tested from there.
void GameMain::CheckRescueGingerMan(int x, int y) {
  BoardManager* board = BoardManager::main;
  if (board == nullptr || board->boardData == nullptr || !InLevelGrid(x, y)) return;
  const MapBoardData& d = *board->boardData;
  const RescueGingerManSize size = d.rescueGinerManSize[x][y];
  if (size == RescueGingerManSize::Null) return;
  const int left = x - d.rescueGingerManSubPosX[x][y];
  const int top = y + d.rescueGingerManSubPosY[x][y];
  const int w = GetRescueGingerManSizeWidth(size), h = GetRescueGingerManSizeHeight(size);
  for (int i = 0; i < h; ++i) {
    for (int j = 0; j < w; ++j) {
      // Rows are counted downwards from the top. A position without a slot cannot cover the figure
      // and is passed over.
      Slot* s = board->GetSlotFromSlotPosition(left + j, top - i);
      if (s == nullptr) continue;
      if (BlockInterface* b = s->GetBlock()) {
        const int k = static_cast<int>(b->blockType);
        // Relies on the enum order: every value from SpriteDrink_1_HP1 to SpriteDrink_6_HP3 is
        // treated as a drink, so nothing else may be inserted between them.
        const bool drink = k >= static_cast<int>(IBlockType::SpriteDrink_1_HP1) &&
                           k <= static_cast<int>(IBlockType::SpriteDrink_6_HP3);
        if (b->blockType == IBlockType::ChocolateJail ||
            b->blockType == IBlockType::GreenSlimeChild || drink)
          return;
      }
      if (s->IsExistRockCandy()) return;
    }
  }
  Slot* anchor = board->GetSlotFromSlotPosition(left, top);
  if (anchor == nullptr) return;
  // The map key is the anchor position as text, "3x7" for column 3 and row 7, and must be built
  // the same way wherever figures are registered.
  auto it =
      board->ObjRescueGingerMan.find(std::to_string(anchor->x) + "x" + std::to_string(anchor->y));
  if (it == board->ObjRescueGingerMan.end()) return;
  platform::Ref<platform::GameObject> figure = it->second;
  // Out of the map at once: a figure is released once, however many of its cells open together.
  board->ObjRescueGingerMan.erase(it);
  if (!figure) return;
  // Counted as sent now, before the animation. The later throw does not lower this counter again,
  // so the figure is taken off exactly once.
  PrevThrowCollectItem(static_cast<int>(CollectBlockType::RescueGingerMan));
  if (auto* animator = figure->GetComponent<ChipAnimator>())
    animator->SetTrigger(h < w ? "Rotation" : "NoRotation");
  for (platform::SpriteRenderer* sr :
       figure->GetComponentsInChildren<platform::SpriteRenderer>(true))
    sr->SetSortingLayerName("GameEffect");
  SoundSFX::Play(SFXIndex::GingerManRemove);
  StartRoutine(ReleaseRescueGingerMan(figure));
}

// Gives the release animation one second before the flight. The figure is detached from the board
// first, and without a pool it is destroyed when it lands.
platform::Routine GameMain::ReleaseRescueGingerMan(platform::Ref<platform::GameObject> figure) {
  co_await platform::Seconds(1.0f);
  if (platform::GameObject* go = figure.Get()) {
    go->GetTransform().SetParent(nullptr, true);
    ThrowCollectItem(go, static_cast<int>(CollectBlockType::RescueGingerMan), 0.1f, nullptr);
  } else {
    // The figure went with its board: it still counts, after its flight time.
    ThrowCollectItemAt(GetTransform().Position(),
                       static_cast<int>(CollectBlockType::RescueGingerMan));
  }
}

// Passes the called number to every block still alive and leaves it to each block to react.
// Walking a copy keeps the loop valid even if an activation changes the list.
void GameMain::ActiveNumberChocolate(int inOrder) {
  BoardManager* board = BoardManager::main;
  if (board == nullptr) return;
  // Activated blocks stay in the list, inert: a called number never reaches them again.
  const std::vector<platform::Ref<NumberChocolateBlock>> blocks = board->listNumberChocolate;
  for (const auto& block : blocks) {
    if (NumberChocolateBlock* b = block.Get()) b->ActiveNumberChocolate(inOrder);
  }
}

}  // namespace plumvale
