/*
 * Plays the candy pack: the player, or a script, picks a cell, the pack effect lands there, and
 * the cell's content is hit before a rainbow mix effect runs in its place. UseCandyPack is the
 * routine that does this, pausing play from the choice of the cell until the use is booked.
 * RewardAndUseOnRandomCell feeds the same routine by leaving a scripted cell with the control
 * assistant, which NextTarget picks up as if it had been tapped.
 */
#include "boosters/booster_candy_pack.h"

#include <vector>
#include "board/board_manager.h"
#include "board/board_random.h"
#include "board/slot.h"
#include "core/debug/debug.h"
#include "core/net/server_tables.h"
#include "core/profile/player_data_manager.h"
#include "core/sound/sound_sfx.h"
#include "core/spawn/pool_registry.h"
#include "core/spawn/spawn_string_block.h"
#include "effects/rainbow_rainbow_mix_effect.h"
#include "level/chip_type.h"
#include "level/map_data.h"
#include "pieces/block_interface.h"
#include "pieces/chip.h"
#include "platform/render/camera.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/templates.h"
#include "platform/tween/tween.h"
#include "play/control_assistant.h"
#include "play/game_main.h"
#include "ui/hud/c_panel_game_ui.h"
#include "ui/hud/in_game_ui_orientation_variable.h"

namespace plumvale {

void BoosterCandyPack::ForceStart() {
  boosterType = BoosterType::CandyPack;
  Booster::ForceStart();
}

void BoosterCandyPack::UseBooster(bool isTutorial) {
  Arm(isTutorial, "BOOSTER_GUIDE_CANDYPACK", SFXIndex::GameItemButtonClickCandyBomb);
}

void BoosterCandyPack::CancelBooster() { CancelInGame(); }

void BoosterCandyPack::ScriptedUseBooster() { StartRoutine(UseCandyPack()); }

void BoosterCandyPack::RewardAndUseOnRandomCell() {
  const int gid = MapData::main != nullptr ? MapData::main->gid : 0;
  // The pack is credited first because CompleteUseBooster later takes one away, leaving the stock
  // as it was. If a return below ends the method early, the player keeps the pack.
  PlayerDataManager::Instance().RewardServerItem(ServerItemIndex::BoosterCandyPack, 1,
                                                 app_event::ItemEarnedBy::Purchased_with_Real_Money,
                                                 gid, false);
  BoardManager* board = BoardManager::main;
  if (board == nullptr || ControlAssistant::main == nullptr) return;
  std::vector<Slot*> cells;
  for (int x = 0; x < 9; ++x)
    for (int y = 0; y < 9; ++y)
      if (Slot* s = board->GetSlot(x, y)) cells.push_back(s);
  if (cells.empty()) return;
  // The cell is set before the routine starts, so it is ready when the first NextTarget call asks
  // for it.
  ControlAssistant::main->ScriptedSlot(
      cells[static_cast<size_t>(BoardRandom::Range(0, static_cast<int>(cells.size())))]);
  if (CPanelGameUI::instance == nullptr || !CPanelGameUI::instance->varPortrait) return;
  for (auto& b : CPanelGameUI::instance->varPortrait->boosterUI)
    if (auto* pack = dynamic_cast<BoosterCandyPack*>(b.Get())) {
      pack->ScriptedUseBooster();
      return;
    }
}

platform::Routine BoosterCandyPack::UseCandyPack() {
  ReleasePressedChipOnExit release;
  onSelect = true;
  co_await WaitIdleBoard();
  while (onSelect) {
    Slot* target = nullptr;
    if (!NextTarget(target, true)) co_return;
    if (target == nullptr) {
      co_await platform::NextFrame();
      continue;
    }
    const std::string ring(SpawnStringBlock::Get(SpawnStringBlockType::RainbowRainbowMixEffect));
    platform::Ref<platform::GameObject> pack(
        platform::Templates::Has(EFFECT) ? platform::Instantiate(EFFECT) : nullptr);
    // Without its effects the pack is not used: the player keeps it.
    if (!pack || !platform::Templates::Has(ring)) {
      Debug::LogWarningFormat("Booster: the candy-pack effects are missing; the pack is kept");
      if (pack) platform::Destroy(pack.Get());
      CancelBooster();
      co_return;
    }
    // NextTarget has just found GameMain present and nothing has waited since, so no null check is
    // needed. Clearing isPlaying makes CheckEnableBooster refuse other non-tutorial presses during
    // the effect.
    GameMain::main->isPlaying = false;
    HideArmed();
    SoundSFX::Play(SFXIndex::GameItemUseCandyBomb);
    const platform::Vec3 at = target->GetTransform().Position();
    if (pack) pack->GetTransform().SetPosition({at.x, at.y + 107.0f, at.z});
    // The slot may go away during the waits, 0.16 + 2.14 = 2.3 s in all, so it is held by a Ref
    // and tested again after them.
    platform::Ref<Slot> cell(target);
    co_await platform::Seconds(0.16f);
    if (platform::Camera* camera = platform::Camera::main())
      platform::Tweens::ShakePosition(camera->GetTransform(), 0.3f, 3.0f, 10, 90.0f, false, true);
    co_await platform::Seconds(2.14f);
    // Holds a chip that must outlive the effect: a BringDown chip, which is not destroyed, or
    // whatever chip the cell has after its block was hit.
    platform::Ref<Chip> aside;
    if (cell) {
      if (cell->GetBlock() == nullptr) {
        if (Chip* chip = cell->GetChip()) {
          if (chip->chipType == ChipType::BringDown)
            aside = platform::Ref<Chip>(chip);
          else
            chip->DestroyChip(-1, Side::Null, false);
        }
      } else if (BoardManager::main != nullptr) {
        BoardManager::main->BlockCrush(cell->x, cell->y, false, -1, -1);
        aside = platform::Ref<Chip>(cell->GetChip());
      }
      platform::GameObject* go =
          SpawnStringBlock::GetSpawnBlockObject(SpawnStringBlockType::RainbowRainbowMixEffect);
      auto* effect = go != nullptr ? go->GetComponent<RainbowRainbowMixEffect>() : nullptr;
      if (effect != nullptr) {
        // The effect takes the cell's chip place while it runs, which is why the chip set aside
        // has to be put back afterwards.
        cell->SetChip(effect);
        effect->GetTransform().SetLocalPosition({});
        co_await effect->BoosterKingCandyEffect();
      }
      // Tested again because the cell may have gone while the effect was awaited.
      if (cell && aside) cell->SetChip(aside.Get());
    }
    // The use is booked while play is still paused. Clearing onSelect then ends the loop, and play
    // resumes just before the turn end is handled.
    CompleteUseBooster();
    if (ControlAssistant::main != nullptr) ControlAssistant::main->ReleasePressedChip();
    onSelect = false;
    if (pack) platform::Destroy(pack.Get(), 1.0f);
    if (GameMain* gm = GameMain::main) {
      gm->isPlaying = true;
      gm->TurnEndAfterUsingBooster();
    }
  }
}

}  // namespace plumvale
