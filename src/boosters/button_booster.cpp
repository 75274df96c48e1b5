/*
 * Turns a general bar button into a booster: ForceStart adds the component for the given kind to
 * the same object and keeps it as a Booster, and later presses are passed to it.
 */
#include "boosters/button_booster.h"

#include "boosters/booster_candy_pack.h"
#include "boosters/booster_line_bombs.h"
#include "boosters/booster_magic_hammer.h"
#include "boosters/booster_shuffle.h"
#include "platform/runtime/game_object.h"
#include "ui/ui_manager.h"

namespace plumvale {

void ButtonBooster::ForceStart(BoosterType type) { AddBoosterComponent(type); }

void ButtonBooster::AddBoosterComponent(BoosterType type) {
  platform::GameObject* go = GetGameObject();
  Booster* added = nullptr;
  switch (type) {
    case BoosterType::CandyPack:
      added = go->AddComponent<BoosterCandyPack>();
      break;
    case BoosterType::Shuffle:
      added = go->AddComponent<BoosterShuffle>();
      break;
    case BoosterType::HBomb:
      added = go->AddComponent<BoosterHBomb>();
      break;
    case BoosterType::VBomb:
      added = go->AddComponent<BoosterVBomb>();
      break;
    // Covers Hammer and also each kind without a case above.
    default:
      added = go->AddComponent<BoosterMagicHammer>();
      break;
  }
  booster = platform::Ref<Booster>(added);
}

void ButtonBooster::UseBoosterInterface() {
  UIManager::Instance().shakeSelectedBooster = false;
  // A press before ForceStart finds no booster and does nothing more.
  if (booster) booster->UseBooster(false);
}

}  // namespace plumvale
