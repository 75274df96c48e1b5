// The milk layer of a slot on road levels: milk enters from the entry gate or a full neighbour,
// each entry plays a fill effect that holds the level's busy counter, and the cell is full two
// steps later.

#include <algorithm>
#include <string>
#include <vector>

#include "board/board_manager.h"
#include "board/board_render.h"
#include "board/slot.h"
#include "core/spawn/pool_registry.h"
#include "core/spawn/spawn_string_effect.h"
#include "core/util/util_manager.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/templates.h"
#include "play/game_main.h"

namespace plumvale {

namespace {

// Two steps make a cell full after 0.24 seconds, well before its effect ends at 1.017 seconds.
constexpr float FILL_STEP_SECONDS = 0.12f;

bool IsDiagonal(Side side) {
  return side == Side::TopLeft || side == Side::TopRight || side == Side::BottomRight ||
         side == Side::BottomLeft;
}

// The two straight sides between a diagonal one.
std::pair<Side, Side> StraightPair(Side diagonal) {
  // Expects a diagonal side; anything not listed is treated as the bottom left.
  switch (diagonal) {
    case Side::TopRight:
      return {Side::Top, Side::Right};
    case Side::TopLeft:
      return {Side::Top, Side::Left};
    case Side::BottomRight:
      return {Side::Bottom, Side::Right};
    default:
      return {Side::Bottom, Side::Left};
  }
}

// The turn of the fill effect for milk entering from a side.
float EntryAngle(Side side) {
  // Diagonal entries reuse the angle of a straight side, for example 90 for both Right and
  // TopRight, because they play a different effect template.
  switch (side) {
    case Side::Top:
      return 180.0f;
    case Side::Bottom:
      return 0.0f;
    case Side::Right:
      return 90.0f;
    case Side::Left:
      return -90.0f;
    case Side::TopRight:
      return 90.0f;
    case Side::TopLeft:
      return 180.0f;
    case Side::BottomRight:
      return 0.0f;
    default:
      return -90.0f;
  }
}

}  // namespace

// Turns true one step, 0.12 seconds, into the fill, while IsFilledSweet needs two.
bool Slot::IsEnableContinuousDiagonalFill() const { return fillMilkFrameCount > 0; }

void Slot::InvokeBubbleEffectDespawn() {
  GameMain* gm = GameMain::main;
  if (gm != nullptr && gm->fillingMilkEffectCount > 0) gm->fillingMilkEffectCount -= 1;
}

bool Slot::HasStartedFillingNextTo(Side diagonal) const {
  const auto [a, b] = StraightPair(diagonal);
  const Slot* sa = (*this)[a];
  const Slot* sb = (*this)[b];
  // Asks for isFillSweet, which is set when a fill begins, not IsFilledSweet, which waits until
  // the cell is full.
  return (sa != nullptr && sa->isFillSweet) || (sb != nullptr && sb->isFillSweet);
}

void Slot::FillMilk() {
  if (IsFilledSweet) return;
  BoardManager* board = BoardManager::main;
  MapBoardData* data = board != nullptr ? board->boardData : nullptr;
  std::vector<Side> straight, diagonal;
  // fillingSide persists between calls, so when FillMilk runs again before the cell is full, only
  // newly opened sides add an entry.
  auto taken = [&](Side s) {
    return std::find(fillingSide.begin(), fillingSide.end(), s) != fillingSide.end();
  };
  // The gate counts as a straight entry and needs no full neighbour, which is how the first cell
  // gets its milk.
  if (data != nullptr && x == data->gateEnterX && y == data->gateEnterY) {
    const Side gate = board->GetGateDirection(x, y);
    if (!taken(gate)) {
      fillingSide.push_back(gate);
      straight.push_back(gate);
    }
  }
  for (Side side : UtilManager::allSides) {
    const Slot* n = (*this)[side];
    if (n == nullptr || taken(side) || !n->IsFilledSweet) continue;
    // A diagonal side is accepted only while no straight entry has been found and one of the cells
    // beside the corner has begun to fill, so milk does not jump between two dry cells.
    if (!IsDiagonal(side)) {
      fillingSide.push_back(side);
      straight.push_back(side);
    } else if (straight.empty() && HasStartedFillingNextTo(side)) {
      fillingSide.push_back(side);
      diagonal.push_back(side);
    }
  }
  SetMilkShown(false);
  const bool diagonalFill = !diagonal.empty();
  const SpawnStringEffectType kind = diagonalFill ? SpawnStringEffectType::FillingSweetMilkDiagonal
                                                  : SpawnStringEffectType::FillingSweetMilk;
  GameMain* gm = GameMain::main;
  for (Side side : diagonalFill ? diagonal : straight) {
    if (!PoolRegistry::IsEnablePoolGameEffect() || gm == nullptr ||
        !platform::Templates::Has(std::string(SpawnStringEffect::Get(kind))))
      continue;
    platform::GameObject* fx = SpawnStringEffect::GetSpawnEffectObject(kind);
    if (fx == nullptr) continue;
    fx->GetTransform().SetPosition(GetTransform().Position());
    fx->GetTransform().SetLocalRotation(EntryAngle(side));
    PoolRegistry::PoolGameEffect().Despawn(fx, fillingMilkEffectTime);
    // Raised once per effect that really started, and each has its own routine to lower it: two
    // entries add 2 and take 2 away after 1.017 seconds.
    gm->fillingMilkEffectCount += 1;
    // The level controller lowers the count, so it drops even when this cell goes first.
    gm->StartRoutine(LowerFillingMilkLater(platform::Ref<Slot>(this)));
  }
  // Started even when no effect could be spawned, so the cell fills without the visuals too.
  StartRoutine(FillMilkSteps());
  StartRoutine(MarkFillSweet());
}

// Static and given a Ref because it runs on GameMain and may outlive the slot. Either branch
// lowers the count by one and stops at zero.
platform::Routine Slot::LowerFillingMilkLater(platform::Ref<Slot> self) {
  co_await platform::Seconds(fillingMilkEffectTime);
  if (Slot* s = self.Get()) {
    s->InvokeBubbleEffectDespawn();
  } else if (GameMain::main != nullptr && GameMain::main->fillingMilkEffectCount > 0) {
    GameMain::main->fillingMilkEffectCount -= 1;
  }
}

platform::Routine Slot::FillMilkSteps() {
  fillMilkFrameCount = 0;
  IsFilledSweet = false;
  co_await platform::Seconds(FILL_STEP_SECONDS);
  fillMilkFrameCount += 1;
  co_await platform::Seconds(FILL_STEP_SECONDS);
  SetMilkShown(true);
  IsFilledSweet = true;
  BoardManager* board = BoardManager::main;
  // Milk has reached the exit only now that the cell is full, so the gate effect starts here and
  // not in FillMilk.
  if (board != nullptr && board->boardData != nullptr && board->boardData->IsExitPosition(x, y))
    board->StartEffectGlimmerwayGateFillMilk(false);
}

platform::Routine Slot::MarkFillSweet() {
  // Waiting for the end of the frame keeps cells filled in the same frame from seeing this one as
  // started, so the order of their FillMilk calls does not matter.
  co_await platform::EndOfFrame();
  isFillSweet = true;
}

// Changes only the display. IsFilledSweet stays as it was, so neighbours do not take milk from
// this cell on account of this call.
void Slot::FillMilkTile() { SetMilkShown(true); }

// The milk consists of a renderer and the first child of milkLayerObject; both are switched
// together, and either may be absent.
void Slot::SetMilkShown(bool shown) {
  SetRendererEnabled(MilkLayer, shown);
  platform::GameObject* layer = milkLayerObject.Get();
  if (layer != nullptr && layer->GetTransform().ChildCount() > 0)
    layer->GetTransform().GetChild(0)->GetGameObject()->SetActive(shown);
}

}  // namespace plumvale
