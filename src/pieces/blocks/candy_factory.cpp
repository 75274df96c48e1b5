/*
 * Counts hits on a jam-filled blocker down to zero and then runs a burst that recolours random
 * plain chips. Hits come in through BlockCrush, boosters through SpewCandyByBooster, and both end
 * in the SpreadJam coroutine, which waits for the gates in GameMain, picks cells and starts one
 * ThrowJamDrop per cell. While drops are thrown, the factory adds one to a spewing count shared
 * through GameMain, and it must give that one back even when it is destroyed halfway.
 */
#include "pieces/blocks/candy_factory.h"

#include <algorithm>

#include "board/board_manager.h"
#include "board/slot.h"
#include "board/slot_for_chip.h"
#include "core/sound/sfx_index.h"
#include "core/sound/sound_sfx.h"
#include "core/spawn/pool_registry.h"
#include "core/spawn/spawn_string_effect.h"
#include "core/util/util_manager.h"
#include "pieces/blocks/drop_flight.h"
#include "pieces/simple_chip.h"
#include "platform/random/random.h"
#include "platform/runtime/game_object.h"
#include "platform/tween/tween.h"
#include "play/game_main.h"

namespace plumvale {

namespace {
constexpr float SETTLE_SECONDS = 0.1f;
// Delay before the pool takes the landing splash back.
constexpr float SPLASH_TIME = 1.9f;
}  // namespace

// The candy pack reaches the factory by message, not by a direct call, so the handler has to be
// registered before one can arrive.
void CandyFactory::Awake() {
  BlockInterface::Awake();
  AddMessageHandler(SPEW_BY_CANDY_PACK, [this] { SpewCandyByBooster(BoosterType::CandyPack); });
}

// Storing the current event number makes the factory ignore hits from the event in which it was
// set up.
void CandyFactory::Initialize() {
  if (Slot* s = slot.Get()) s->gravity = false;
  needCreateCandyCount = CreateCount;
  eventCountBorn = CurrentEventCount();
}

// Accepts one hit per board event. Set up in event 7, it ignores hits of event 7, takes the first
// of event 8 and drops the others of event 8.
void CandyFactory::BlockCrush(int, int) {
  GameMain* gm = GameMain::main;
  if (gm == nullptr || eventCountBorn == gm->eventCount) return;
  eventCountBorn = gm->eventCount;
  CrushedByNearSlot();
}

// With CreateCount 3 the counter goes 3, 2, 1, 0, and the hit that finds 1 starts the burst. Later
// hits find 0 or less and do nothing until SpreadJam refills the counter, so hits can't start a
// second burst meanwhile.
void CandyFactory::CrushedByNearSlot() {
  GameMain* gm = GameMain::main;
  if (gm == nullptr || gm->isGameResult) return;
  const int n = needCreateCandyCount;
  needCreateCandyCount = n - 1;
  if (n <= 0) return;
  SoundSFX::PlayCap(SFXIndex::JamFilling);
  platform::Tweens::PunchScale(GetTransform(), {0.15f, 0.15f, 0.0f}, 0.3f);
  if (n == 1) StartRoutine(SpreadJam(false, false));
}

// Boosters skip the hit counter and burst at once, whatever the fill. Other booster types are
// ignored.
void CandyFactory::SpewCandyByBooster(BoosterType boosterType) {
  if (boosterType == BoosterType::Hammer) {
    StartRoutine(SpreadJam(true, true));
  } else if (boosterType == BoosterType::CandyPack) {
    StartRoutine(SpreadJam(true, false));
  }
}

// Acts on a change of state alone, so the burst's end and OnDestroy can both call it with false
// and the shared count still drops just once.
void CandyFactory::SetSpewing(bool on) {
  if (on == spewing) return;
  spewing = on;
  if (GameMain* gm = GameMain::main) gm->SpewingCandyFactoryCount += on ? 1 : -1;
}

// The whole burst: wait for the gates, collect cells, throw, then refill. isExplode marks a
// booster burst and doubles the drops; beInterval spaces them out.
platform::Routine CandyFactory::SpreadJam(bool isExplode, bool beInterval) {
  int m = 1;
  if (isExplode) {
    // Zero makes CrushedByNearSlot turn hits away while this burst is waiting or throwing.
    needCreateCandyCount = 0;
    m = 2;
  }
  completeBombCandyFactory = false;
  platform::Tweens::PunchRotation(GetTransform(), 12.0f, 0.5f);
  GameMain* gm = GameMain::main;
  BoardManager* board = BoardManager::main;
  if (gm == nullptr || board == nullptr || !board->slotGroup) co_return;

  while (!gm->canBombCandyFactory) co_await platform::NextFrame();
  co_await UtilManager::WaitFor([gm] { return gm->CanIWait(); }, SETTLE_SECONDS);
  co_await UtilManager::WaitFor([gm] { return gm->CanISpewCandyFactory(); }, SETTLE_SECONDS);
  // The waits can outlast the level, so the burst goes on only if the same game and board are
  // still current.
  if (GameMain::main != gm || BoardManager::main != board) co_return;

  SetSpewing(true);
  landedDrops = 0;
  std::vector<platform::Ref<Slot>> candidates;
  if (board->boardData != nullptr) {
    for (int x = 0; x < board->boardData->width; ++x) {
      for (int y = 0; y < board->boardData->height; ++y) {
        Slot* s = board->GetSlot(x, y);
        // Targets are cells with no block and an active plain chip of another colour. They are
        // kept as Refs because a cell may be gone by the time its drop is thrown.
        if (s == nullptr || s->GetBlock() != nullptr || s->isSafeObs) continue;
        auto* chip = dynamic_cast<SimpleChip*>(s->GetChip());
        if (chip == nullptr || chip->id == SpewCandyID || !chip->parentSlot ||
            !chip->GetGameObject()->ActiveInHierarchy())
          continue;
        candidates.emplace_back(s);
      }
    }
  }
  co_await platform::Seconds(platform::Random::Range(0.01f, 0.1f));

  UtilManager::Shuffle(candidates);
  platform::RoutineHandle last;
  // A booster burst wants 3 * 2 = 6 drops; with just 4 candidates it throws 4. After the shuffle,
  // taking the first ones is a random pick without repeats.
  const int throws = std::min(SpewCandyCount * m, static_cast<int>(candidates.size()));
  for (int i = 0; i < throws; ++i) {
    Slot* s = candidates[static_cast<size_t>(i)].Get();
    if (s != nullptr && s->GetChip() != nullptr) last = StartRoutine(ThrowJamDrop(s));
    if (beInterval) co_await platform::Seconds(0.1f);
  }
  // The last drop started stands for the whole volley; with no drop thrown there is nothing to
  // wait for.
  if (last) co_await last;

  SetSpewing(false);
  needCreateCandyCount = CreateCount;
  co_await UtilManager::WaitFor([gm] { return gm->CanIWait(); }, SETTLE_SECONDS);
  // A zero here means that hits during the wait filled the factory again and began a new burst,
  // which now owns the flag.
  if (needCreateCandyCount != 0) completeBombCandyFactory = true;
  if (GameMain::main == gm) gm->SetBestMovesNull();
}

// Flies one drop to its cell and swaps the chip there. The target is a Ref because cell and chip
// can change during the flight, so both are checked again on landing.
platform::Routine CandyFactory::ThrowJamDrop(platform::Ref<Slot> targetSlot) {
  if (!targetSlot || targetSlot->GetChip() == nullptr) co_return;
  const platform::Vec3 target = targetSlot->GetTransform().Position();
  if (platform::GameObject* drop = SpawnStringEffect::GetSpawnEffectObjectJamShoot(SpewCandyID)) {
    listObjDropEffect.emplace_back(drop);
    const platform::Vec3 start = GetTransform().Position() + platform::Vec3{0.0f, 30.0f, -1.0f};
    SoundSFX::PlayCap(SFXIndex::JamThrowing);
    co_await DropFlight::Fly(drop, start, target);
  } else {
    // Without an effect object the flight time still passes, so the chip changes at the usual
    // moment.
    co_await platform::Seconds(DropFlight::FLIGHT_TIME);
  }
  ++landedDrops;
  Slot* cell = targetSlot.Get();
  BoardManager* board = BoardManager::main;
  if (cell == nullptr || board == nullptr) co_return;
  if (platform::GameObject* splash =
          SpawnStringEffect::GetSpawnEffectObjectJamSpread(SpewCandyID)) {
    splash->GetTransform().SetPosition(cell->GetTransform().Position());
    PoolRegistry::PoolGameEffect().Despawn(splash, SPLASH_TIME);
  }
  SoundSFX::PlayCap(SFXIndex::JamDrop);
  // Only a plain chip turns into jam: a special or goal chip that arrived meanwhile stays.
  platform::Ref<Chip> old = cell->GetChip();
  // The old chip is held before the new one is made, since the cell points to the new one
  // afterwards.
  auto* plain = dynamic_cast<SimpleChip*>(old.Get());
  if (plain == nullptr || plain->destroing || cell->GetBlock() != nullptr) co_return;
  if (plain->id == SpewCandyID) co_return;
  Chip* made = board->GetNewSimpleChip(cell->x, cell->y, GetTransform().Position(), SpewCandyID);
  if (made != nullptr) made->GetTransform().SetPosition(cell->GetTransform().Position());
  // Nothing is left to give back if making the new chip already removed the old one, switched it
  // off or reused the same object.
  if (!old || old.Get() == made || !old->GetGameObject()->ActiveInHierarchy()) co_return;
  // Back to the block pool as it is: no destroy effect, score or goal count.
  platform::GameObject* go = old->GetGameObject();
  if (PoolRegistry::IsEnablePoolGameBlocks() && PoolRegistry::PoolGameBlocks().IsSpawned(go)) {
    PoolRegistry::PoolGameBlocks().Despawn(go);
  } else {
    platform::Destroy(go);
  }
}

// A factory destroyed in mid-burst returns its spewing count and any drops still out. IsSpawned
// skips drops that have already gone back to the pool.
void CandyFactory::OnDestroy() {
  SetSpewing(false);
  for (auto& drop : listObjDropEffect) {
    if (drop && PoolRegistry::IsEnablePoolGameEffect() &&
        PoolRegistry::PoolGameEffect().IsSpawned(drop.Get())) {
      PoolRegistry::PoolGameEffect().Despawn(drop.Get());
    }
  }
  listObjDropEffect.clear();
  BlockInterface::OnDestroy();
}

}  // namespace plumvale
