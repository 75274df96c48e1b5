/*
 * Runs the chip animations of the board as routines that move on by one step per frame: the
 * player's swap, the teleport and the shake. A swap is either refused at the start or opens a
 * turn, slides the chips and then ends as a bomb mix, a kept match or a slide back. Chips are held
 * through Ref and fetched again after each wait, because they can go away between frames. While a
 * swap runs, game->animate and swaping_ are held by scope objects, so an early co_return gives
 * both back.
 */
#include "play/animation_assistant.h"

#include <algorithm>
#include <cmath>

#include "board/board_manager.h"
#include "board/slot.h"
#include "board/slot_for_chip.h"
#include "core/analytics/app_event_manager.h"
#include "core/sound/sfx_index.h"
#include "core/sound/sound_sfx.h"
#include "effects/bomb_mix_effect.h"
#include "effects/lightning.h"
#include "level/map_data.h"
#include "pieces/chip.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"
#include "play/game_main.h"
#include "ui/popup_manager.h"

namespace plumvale {

AnimationAssistant* AnimationAssistant::main = nullptr;

void AnimationAssistant::Awake() { main = this; }

void AnimationAssistant::Start() { BombMixEffect::Initialize(); }

void AnimationAssistant::OnDestroy() {
  if (main == this) main = nullptr;
}

// Only isPlaying is tested here. The other refusals sit at the top of the routine, so a refused
// swap ends silently and is seen only by swapStarts staying the same.
void AnimationAssistant::SwapTwoItem(Chip* a, Chip* b, Side swapDirection) {
  if (GameMain::main == nullptr || !GameMain::main->isPlaying) return;
  StartRoutine(SwapTwoItemRoutine(a, b, swapDirection));
}

namespace {
bool HasHolderAndSlot(Chip* c) {
  return c != nullptr && c->parentSlot && c->parentSlot->slot != nullptr;
}

// Holds one count of the animation counter for as long as the swap runs, also when the routine
// is stopped half way.
class AnimateHold {
 public:
  explicit AnimateHold(GameMain* game) : game_(game) { game->animate += 1; }
  ~AnimateHold() { Release(); }
  AnimateHold(const AnimateHold&) = delete;
  AnimateHold& operator=(const AnimateHold&) = delete;
  void Release() {
    // The game is reached through a Ref because it can be destroyed before the routine is.
    // released_ makes a second call do nothing, so the explicit Release of the mix branch and the
    // later destructor lower the counter once between them.
    if (GameMain* g = game_.Get()) {
      if (!released_) g->animate -= 1;
    }
    released_ = true;
  }

 private:
  platform::Ref<GameMain> game_;
  bool released_ = false;
};

class SwapFlag {
 public:
  // The flag is held by reference, so it has to outlive this object.
  explicit SwapFlag(bool& flag) : flag_(flag) { flag_ = true; }
  ~SwapFlag() { flag_ = false; }
  SwapFlag(const SwapFlag&) = delete;
  SwapFlag& operator=(const SwapFlag&) = delete;

 private:
  bool& flag_;
};
}  // namespace

bool AnimationAssistant::CellsTakeSwap(const Chip* a, const Chip* b) {
  if (a == nullptr || b == nullptr || !a->parentSlot || !b->parentSlot) return false;
  const Slot* slotA = a->parentSlot->slot;
  const Slot* slotB = b->parentSlot->slot;
  if (slotA == nullptr || slotB == nullptr) return false;
  if (slotA->GetBlock() != nullptr || slotB->GetBlock() != nullptr) return false;
  if (a->chipType == ChipType::MouseChip || b->chipType == ChipType::MouseChip) return false;
  return !slotA->IsControlLock && !slotB->IsControlLock;
}

platform::Routine AnimationAssistant::SwapTwoItemRoutine(platform::Ref<Chip> refA,
                                                         platform::Ref<Chip> refB,
                                                         Side swapDirection) {
  Chip* a = refA.Get();
  Chip* b = refB.Get();
  GameMain* game = GameMain::main;
  BoardManager* board = BoardManager::main;
  if (Swaping() || !HasHolderAndSlot(a) || !HasHolderAndSlot(b)) co_return;
  if (!CellsTakeSwap(a, b)) co_return;
  Slot* slotA = a->parentSlot->slot;
  Slot* slotB = b->parentSlot->slot;
  if (board == nullptr || board->boardData == nullptr || game == nullptr ||
      MapData::main == nullptr)
    co_return;
  if (!game->CanIAnimate() || game->MoveCount() < 1) co_return;
  if (PopupManager::Instance().IsOpenPopupNow()) co_return;

  // No move is spent yet, so this is the first swap of the level. The result is 0 when a tutorial
  // coordinate is unset (-1), 1 when the swap covers the tutorial pair in either order, and -1 for
  // another swap. With the pair (3,4) and (4,4), dragging from (4,4) to (3,4) sets onSecond and
  // gives 1.
  if (game->MoveCount() == MapData::main->moveCount) {
    auto& box = AppEventManager::m_TempBox;
    box.didAreaTutorialPlay = 0;
    const MapBoardData& data = *board->boardData;
    if (data.tutorial1X != -1 && data.tutorial1Y != -1 && data.tutorial2X != -1 &&
        data.tutorial2Y != -1) {
      const bool onFirst = slotA->x == data.tutorial1X && slotA->y == data.tutorial1Y &&
                           slotB->x == data.tutorial2X && slotB->y == data.tutorial2Y;
      const bool onSecond = slotB->x == data.tutorial1X && slotB->y == data.tutorial1Y &&
                            slotA->x == data.tutorial2X && slotA->y == data.tutorial2Y;
      box.didAreaTutorialPlay = (onFirst || onSecond) ? 1 : -1;
    }
  }

  // From here on the swap counts as a turn. Each refusal has to stay above this line, or a refused
  // swap would start a turn and raise the counter.
  ++swapStarts;
  lastSwapSide = swapDirection;
  game->EventCounter();
  game->TurnStart();
  // Decided once, before the slide, and relied on to the end: in a mix b stays in its cell while a
  // slides onto it.
  const bool mix = BombMixEffect::ContainsPair(a->chipType, b->chipType);
  AnimateHold hold(game);
  SwapFlag swapping(swaping_);
  platform::Ref<SlotForChip> holderRefA = a->parentSlot;
  platform::Ref<SlotForChip> holderRefB = b->parentSlot;
  SlotForChip* holderA = holderRefA.Get();
  SlotForChip* holderB = holderRefB.Get();
  const platform::Vec3 posA = holderA->GetTransform().Position();
  const platform::Vec3 posB = holderB->GetTransform().Position();
  // The bulge is at right angles to the swap: two cells with the same x swap vertically, so the
  // chips swing out along x. They take opposite signs and pass beside each other instead of
  // through each other.
  const platform::Vec3 bulge =
      slotA->x == slotB->x ? platform::Vec3{1, 0, 0} : platform::Vec3{0, 1, 0};
  SoundSFX::Play(SFXIndex::BlockSwap);

  float p = 0.0f;
  // p counts seconds. At p = 0.1 of 0.2, t is 0.5 and s is about 1, so a is half way and 0.2 units
  // out to one side, with b 0.2 units out to the other.
  while (p < swapDuration) {
    a = refA.Get();
    b = refB.Get();
    if (a == nullptr || b == nullptr) break;
    const float t = std::clamp(p / swapDuration, 0.0f, 1.0f);
    const float s = std::sin(p * 3.14f / swapDuration);
    a->GetTransform().SetPosition(posA + (posB - posA) * t + bulge * (s * 0.2f));
    if (!mix) b->GetTransform().SetPosition(posB + (posA - posB) * t - bulge * (s * 0.2f));
    p += platform::Time::DeltaTime();
    co_await platform::NextFrame();
  }
  a = refA.Get();
  b = refB.Get();
  // The loop ends without drawing t = 1, so the end positions are set here.
  if (a != nullptr) a->GetTransform().SetPosition(posB);
  if (b != nullptr && !mix) b->GetTransform().SetPosition(posA);
  if (a != nullptr) a->movementID = game->GetMovementID();
  if (b != nullptr) b->movementID = game->GetMovementID();

  if (mix && a != nullptr && b != nullptr) {
    int targetId = a->id;
    int subId = b->id;
    const bool aRainbow = a->chipType == ChipType::RainbowBomb;
    const bool bRainbow = b->chipType == ChipType::RainbowBomb;
    // With exactly one rainbow bomb, the target is the id of the other chip, whichever of the two
    // was dragged. If a is the rainbow and b has id 3, targetId is 3 and subId is a's id. With two
    // rainbows or none, a's id is the target and b's the sub.
    if (aRainbow != bRainbow) {
      targetId = aRainbow ? b->id : a->id;
      subId = aRainbow ? a->id : b->id;
    }
    // The swap lets go of its flag and its animation count before Mix and TurnEnd, so neither of
    // them sees this swap as still running. Holders and types are copied before HideChip, so Mix
    // does not depend on what hiding does to the chips.
    swaping_ = false;
    SlotForChip* holderOfB = b->parentSlot.Get();
    SlotForChip* holderOfA = a->parentSlot.Get();
    const ChipType typeA = a->chipType;
    const ChipType typeB = b->chipType;
    a->HideChip(true);
    b->HideChip(true);
    hold.Release();
    BombMixEffect::Mix(typeA, typeB, holderOfB, holderOfA, targetId, subId, swapDirection);
    game->TurnEnd(true);
    co_return;
  }

  // A chip or holder lost during the slide ends the routine here, before the board is changed.
  if (a == nullptr || b == nullptr || !a->parentSlot || !b->parentSlot || !holderRefA ||
      !holderRefB)
    co_return;
  a->swapDirection = SwapDiagonalType::None;
  b->swapDirection = SwapDiagonalType::None;
  holderA = holderRefA.Get();
  holderB = holderRefB.Get();
  // The swap is made on the board first, because the match search has to see the chips in their
  // new cells. After this, matchA belongs to holder A, which now holds chip b.
  holderB->SetChip(a);
  holderA->SetChip(b);

  const auto matchA = holderA->MatchAnaliz(false);
  const auto matchB = holderB->MatchAnaliz(false);
  // One side is enough: a count of 3 with no box combination at one holder and no match at the
  // other gives 3, and the swap is kept.
  int found = 0;
  if (matchA) found += matchA->count + matchA->boxCombinationCount;
  if (matchB) found += matchB->count + matchB->boxCombinationCount;
  const bool kept = found > 0 || forceSwap;

  if (!kept) {
    SoundSFX::Play(SFXIndex::BlockMismatch);
    AppEventManager::m_TempBox.GameUnMatchedMoveBlockCount += 1;
    // p runs back down from where the first slide left it. The clamp is needed because that can
    // lie past the end: 0.21 still gives t = 1. The bulge has the opposite sign, so the chips
    // return on the other side. During this slide the holders still have the chips swapped.
    while (p > 0.0f) {
      a = refA.Get();
      b = refB.Get();
      if (a == nullptr || b == nullptr) break;
      const float t = std::clamp(p / swapDuration, 0.0f, 1.0f);
      const float s = std::sin(p * 3.14f / swapDuration);
      a->GetTransform().SetPosition(posA + (posB - posA) * t - bulge * (s * 0.2f));
      b->GetTransform().SetPosition(posB + (posA - posB) * t + bulge * (s * 0.2f));
      p -= platform::Time::DeltaTime();
      co_await platform::NextFrame();
    }
    a = refA.Get();
    b = refB.Get();
    // Each chip is put back on its own, so losing one does not leave the other in the wrong
    // holder.
    if (a != nullptr) {
      a->GetTransform().SetPosition(posA);
      a->movementID = game->GetMovementID();
      if (SlotForChip* h = holderRefA.Get()) h->SetChip(a);
    }
    if (b != nullptr) {
      b->GetTransform().SetPosition(posB);
      b->movementID = game->GetMovementID();
      if (SlotForChip* h = holderRefB.Get()) h->SetChip(b);
    }
  } else {
    game->TurnEnd(false);
  }
}

// Starts no turn, looks for no match and sets no position. A block on either cell refuses the
// swap, while a holder without a slot does not.
void AnimationAssistant::SwapTwoItemNow(Chip* a, Chip* b) {
  if (a == nullptr || b == nullptr || a == b) return;
  SlotForChip* holderA = a->parentSlot.Get();
  SlotForChip* holderB = b->parentSlot.Get();
  if (holderA == nullptr || holderB == nullptr) return;
  if ((holderA->slot != nullptr && holderA->slot->GetBlock() != nullptr) ||
      (holderB->slot != nullptr && holderB->slot->GetBlock() != nullptr))
    return;
  if (GameMain::main != nullptr) {
    a->movementID = GameMain::main->GetMovementID();
    b->movementID = GameMain::main->GetMovementID();
  }
  // Both holders were read before the first SetChip, so a change of parentSlot by that call cannot
  // mix them up.
  holderA->SetChip(b);
  holderB->SetChip(a);
}

void AnimationAssistant::TeleportChip(Chip* chip, Slot* target) {
  if (chip == nullptr || !chip->parentSlot) return;
  StartRoutine(TeleportRoutine(platform::Ref<Chip>(chip), platform::Ref<Slot>(target)));
}

// Shrinks the chip to nothing, moves it and grows it again. At 10 units per second a chip of scale
// 1 shrinks in about 0.1 s. If the target is gone or has been filled by then, the chip grows back
// in its old cell.
platform::Routine AnimationAssistant::TeleportRoutine(platform::Ref<Chip> ref,
                                                      platform::Ref<Slot> target) {
  Chip* chip = ref.Get();
  if (chip == nullptr || !chip->parentSlot) co_return;
  const float normal = chip->GetTransform().LocalScale().x;
  float scale = normal;
  // A chip that went back to its pool on the way is left alone: it may already serve again.
  auto alive = [&ref] {
    Chip* c = ref.Get();
    return c != nullptr && c->GetGameObject()->ActiveInHierarchy() ? c : nullptr;
  };
  while (scale > 0.0f) {
    scale -= 10.0f * platform::Time::DeltaTime();
    chip = alive();
    if (chip == nullptr) co_return;
    chip->GetTransform().SetLocalScale({std::max(scale, 0.0f), std::max(scale, 0.0f), 1.0f});
    co_await platform::NextFrame();
  }
  chip = alive();
  Slot* to = target.Get();
  if (chip == nullptr) co_return;
  platform::Ref<Lightning> lightning;
  if (to != nullptr && to->GetChip() == nullptr && chip->parentSlot) {
    // An id outside the colour table gets a white line instead of an index past its end.
    const platform::Color colour = chip->id >= 0 && chip->id < static_cast<int>(Chip::colors.size())
                                       ? Chip::colors[static_cast<size_t>(chip->id)]
                                       : platform::Color::White();
    // The line has to be made before SetChip, while parentSlot still names the cell the chip is
    // leaving.
    lightning = Lightning::CreateLightning(5, chip->parentSlot->GetGameObject(),
                                           to->GetGameObject(), colour);
    to->SetChip(chip);
    if (chip->parentSlot)
      chip->GetTransform().SetPosition(chip->parentSlot->GetTransform().Position());
  }
  co_await platform::NextFrame();
  // The line fades out once its end is let go.
  if (Lightning* l = lightning.Get()) l->end.Reset();
  // Growth starts at 0.2, so a chip of normal scale 1 takes about 0.08 s. The loop stops short of
  // the full size, which the last line sets exactly.
  scale = 0.2f;
  while (scale < normal) {
    chip = alive();
    if (chip == nullptr) co_return;
    chip->GetTransform().SetLocalScale({scale, scale, 1.0f});
    scale += 10.0f * platform::Time::DeltaTime();
    co_await platform::NextFrame();
  }
  if (Chip* done = alive()) done->GetTransform().SetLocalScale({normal, normal, 1.0f});
}

bool AnimationAssistant::IsShaking(const Chip* chip) const {
  for (const Shake& s : shakes_) {
    if (s.chip.Get() == chip && s.routine.IsRunning()) return true;
  }
  return false;
}

void AnimationAssistant::ShakeChip(Chip* chip) {
  if (chip == nullptr || IsShaking(chip)) return;
  // Ended shakes are dropped only here, when a new one starts, so IsShaking has to test the
  // routine as well as the chip.
  std::erase_if(shakes_, [](const Shake& s) { return !s.chip || !s.routine.IsRunning(); });
  Shake shake;
  shake.chip = chip;
  shake.routine = StartRoutine(ShakeRoutine(platform::Ref<Chip>(chip)));
  shakes_.push_back(shake);
}

platform::Routine AnimationAssistant::ShakeRoutine(platform::Ref<Chip> ref) {
  // -10 degrees in 0.05 s, seven swings of 0.06 s between +10 and -10, back to 0 in 0.05 s.
  struct Leg {
    float to;
    float time;
  };
  std::vector<Leg> legs{{-10.0f, 0.05f}};
  for (int i = 0; i < 7; ++i) legs.push_back({i % 2 == 0 ? 10.0f : -10.0f, 0.06f});
  legs.push_back({0.0f, 0.05f});
  float from = 0.0f;
  // Each leg turns from the end angle of the one before: half way from -10 to +10 the angle is 0.
  // Capping k at 1 makes the last step of a leg land exactly on its angle. Time left over is not
  // carried on, so long frames stretch the 0.52 s total.
  for (const Leg& leg : legs) {
    float t = 0.0f;
    while (t < leg.time) {
      t += platform::Time::DeltaTime();
      Chip* chip = ref.Get();
      if (chip == nullptr) co_return;
      const float k = std::min(t / leg.time, 1.0f);
      chip->GetTransform().SetLocalRotation(from + (leg.to - from) * k);
      co_await platform::NextFrame();
    }
    from = leg.to;
  }
  if (Chip* chip = ref.Get()) chip->GetTransform().SetLocalRotation(0.0f);
}

}  // namespace plumvale
