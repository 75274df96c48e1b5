/*
 * Turns the touch or mouse state of each frame into clicks, swaps and shakes on the board. Update
 * gives the cells colliders, packs the input into a PointerFrame and hands it to Step, which
 * passes it to HandlePointer until the level has its result. A press stores pressedChip and
 * pressPoint, and later frames measure the drag from them for CheckSwap. Once pressedChip is
 * released, holding the pointer does nothing until a new press.
 */
#include "play/control_assistant.h"

#include "board/board_manager.h"
#include "board/slot.h"
#include "board/slot_for_chip.h"
#include "pieces/chip.h"
#include "platform/input/collider_2d.h"
#include "platform/input/input.h"
#include "platform/input/physics_2d.h"
#include "platform/render/camera.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"
#include "play/animation_assistant.h"
#include "play/game_main.h"
#include "play/swap_gesture.h"
#include "ui/popup_manager.h"

namespace plumvale {

ControlAssistant* ControlAssistant::main = nullptr;

void ControlAssistant::Awake() {
  main = this;
  isMobilePlatform = platform::Input::touchSupported();
}

void ControlAssistant::OnDestroy() {
  if (main == this) main = nullptr;
}

void ControlAssistant::EnsureSlotColliders() {
  BoardManager* board = BoardManager::main;
  if (board == nullptr || !board->slotGroup) return;
  // Cells also come in during play (the digging scroll builds each entering line anew); the
  // registry's writes say when to look again.
  if (collidersFor_.Get() == board->slotGroup.Get() && collidersAt_ == board->slots.Writes())
    return;
  // The group tells a new board apart and the write count tells new cells on the same board. Cells
  // that already have a collider are skipped below, so looking again adds no second one.
  collidersFor_ = board->slotGroup;
  collidersAt_ = board->slots.Writes();
  for (const auto& [key, ref] : board->slots) {
    Slot* slot = ref.Get();
    if (slot == nullptr || slot->GetGameObject()->GetComponent<platform::Collider2D>() != nullptr)
      continue;
    auto* box = slot->GetGameObject()->AddComponent<platform::BoxCollider2D>();
    box->size = {BoardManager::slotoffset, BoardManager::slotoffset};
  }
}

void ControlAssistant::Update() {
  EnsureSlotColliders();
  PointerFrame frame;
  if (isMobilePlatform) {
    if (platform::Input::touchCount() > 0) {
      const platform::Touch touch = platform::Input::GetTouch(0);
      frame.began = touch.phase == platform::TouchPhase::Began;
      frame.held = true;
      frame.point = touch.position;
    }
  } else {
    frame.began = platform::Input::GetMouseButtonDown(0);
    frame.held = platform::Input::GetMouseButton(0);
    const platform::Vec3 m = platform::Input::mousePosition();
    frame.point = {m.x, m.y};
  }
  lastPoint_ = frame.point;
  Step(frame, platform::Time::DeltaTime());
}

// The collider may belong to a chip or to a cell, and the other half of the hit is looked up from
// it. An empty cell gives any = true with no chip, which callers must tell apart from hitting
// nothing.
ControlAssistant::Hit ControlAssistant::TestPoint(platform::Vec2 screen) const {
  Hit hit;
  platform::Camera* camera = controlCamera != nullptr ? controlCamera : platform::Camera::main();
  if (camera == nullptr) return hit;
  const platform::Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
  platform::Collider2D* collider = platform::Physics2D::OverlapPoint({world.x, world.y});
  if (collider == nullptr) return hit;
  hit.any = true;
  platform::GameObject* go = collider->GetGameObject();
  if (Chip* chip = go->GetComponent<Chip>()) {
    hit.chip = chip;
    hit.slot = chip->parentSlot ? chip->parentSlot->slot : nullptr;
  } else if (Slot* slot = go->GetComponent<Slot>()) {
    hit.slot = slot;
    hit.chip = slot->GetChip();
  }
  return hit;
}

Slot* ControlAssistant::GetSlotFromTouch() {
  if (isMobilePlatform) {
    if (platform::Input::touchCount() == 0) return nullptr;
    return TestPoint(platform::Input::GetTouch(0).position).slot;
  }
  const platform::Vec3 m = platform::Input::mousePosition();
  return TestPoint({m.x, m.y}).slot;
}

void ControlAssistant::Step(const PointerFrame& frame, float deltaTime) {
  if (platform::Time::TimeScale() == 0.0f) return;
  GameMain* game = GameMain::main;
  // The pointer comes before the timer, so a tap in this frame restarts the wait before the
  // frame's time is added. When the wait runs out, the pressed chip is let go.
  if (game != nullptr && !game->isGameResult) HandlePointer(frame);
  if (firstTap && game != nullptr && game->isPlaying) waitingTimeAfterFirstTap += deltaTime;
  if (waitingTimeAfterFirstTap > waitingLimitTime) {
    waitingTimeAfterFirstTap = 0.0f;
    firstTap = false;
    ReleasePressedChip();
  }
}

void ControlAssistant::ReleasePressedChip() { pressedChip = nullptr; }

namespace {
Slot* SlotOf(Chip* chip) {
  if (chip == nullptr || !chip->parentSlot) return nullptr;
  return chip->parentSlot->slot;
}

bool AreStraightNeighbours(Slot* a, Slot* b) {
  if (a == nullptr || b == nullptr) return false;
  const int dx = a->x - b->x;
  const int dy = a->y - b->y;
  // Exactly one axis may differ, and by one: (2,3) and (3,3) are neighbours, (2,3) and (3,4) are
  // not, nor is a cell its own neighbour.
  return (dx == 0 && (dy == 1 || dy == -1)) || (dy == 0 && (dx == 1 || dx == -1));
}
}  // namespace

void ControlAssistant::HandlePointer(const PointerFrame& frame) {
  if (frame.began) {
    const Hit hit = TestPoint(frame.point);
    if (!hit.any) return;
    // A chip still pressed from an earlier tap makes this the second tap. On a neighbour it swaps,
    // with the way between the two taps as the drag. On another chip that chip becomes the pressed
    // one, and on an empty cell the first press stays.
    if (Chip* pressed = pressedChip.Get()) {
      if (hit.chip == nullptr) return;
      if (AreStraightNeighbours(SlotOf(pressed), SlotOf(hit.chip))) {
        CheckSwap(frame.point.x - pressPoint.x, frame.point.y - pressPoint.y);
        return;
      }
    }
    pressedChip = hit.chip;
    pressPoint = frame.point;
    if (hit.chip != nullptr) {
      firstTap = true;
      waitingTimeAfterFirstTap = 0.0f;
    }
  }
  if (frame.held && pressedChip) {
    // Has to run before the release below, which would clear the chip that is to shake.
    CheckBlockedPointer(frame.point);
    if (TestPoint(frame.point).any) {
      CheckSwap(frame.point.x - pressPoint.x, frame.point.y - pressPoint.y);
    } else {
      ReleasePressedChip();
    }
  }
}

void ControlAssistant::CheckBlockedPointer(platform::Vec2 point) {
  const Hit hit = TestPoint(point);
  if (!hit.any || (hit.slot != nullptr && hit.slot->GetBlock() != nullptr)) {
    if (AnimationAssistant::main != nullptr && pressedChip)
      AnimationAssistant::main->ShakeChip(pressedChip.Get());
  }
}

// Clicks go through this gate too, since CheckSwap asks it before it looks at the gesture. A
// refusal also drops the pressed chip, so the player has to press again.
bool ControlAssistant::SwapAllowed() const {
  GameMain* g = GameMain::main;
  if (g == nullptr) return false;
  return g->isPlaying && !g->PauseControl && g->animate == 0 && g->matching == 0 &&
         g->gravity == 0 && g->fillingMilkEffectCount == 0 && g->throwingMoveEffectCount == 0 &&
         !g->isConnectedGlimmerway && !g->isGameResult && g->isTurnResultEnd &&
         !g->canBombCandyFactory && g->MoveCount() != 0 && !g->IsGameSuccess(true) &&
         !PopupManager::Instance().IsOpenPopupNow() && Slot::isFirstJellyComplete;
}

void ControlAssistant::CheckSwap(float moveX, float moveY) {
  if (!SwapAllowed()) {
    ReleasePressedChip();
    return;
  }
  Chip* chip = pressedChip.Get();
  if (SwapGesture::IsClick(moveX, moveY)) {
    if (chip == nullptr) return;
    Slot* slot = SlotOf(chip);
    // The chip stays pressed after OnClick, which is what lets a second tap on a neighbour finish
    // a swap.
    if (slot == nullptr || slot->canBeControl) {
      chip->OnClick();
      return;
    }
    ReleasePressedChip();
    return;
  }
  const SwapGesture::Sides sides = SwapGesture::CandidateSides(moveX, moveY);
  // Candidates are tried in order, and a neighbour that cannot be controlled is passed over. A
  // side with no neighbour still reaches Swap. The chip is fetched again each time, because a Swap
  // call may have changed it or its holder.
  for (int i = 0; i < sides.count; ++i) {
    chip = pressedChip.Get();
    if (chip == nullptr || !chip->parentSlot) continue;
    Slot* near = (*chip->parentSlot)[sides.side[i]];
    if (near == nullptr || near->canBeControl) chip->Swap(sides.side[i]);
  }
  ReleasePressedChip();
}

void ControlAssistant::ScriptedSlot(Slot* slot) { predeterminedSlot = slot; }

// Reading clears the slot, so each scripted slot is handed out once. The result is false with a
// null slot when none was set or it has since gone.
bool ControlAssistant::TryConsumeScriptedSlot(Slot*& slot) {
  slot = predeterminedSlot.Get();
  predeterminedSlot = nullptr;
  return slot != nullptr;
}

}  // namespace plumvale
