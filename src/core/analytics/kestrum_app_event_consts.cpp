/*
 * Turns booster types and advert locations into the texts used for analytics. Both lookups are
 * plain switches without state, and a value outside the listed cases gives nullopt, not a
 * placeholder name. A caller therefore has to handle the empty result before using the text.
 */
#include "core/analytics/kestrum_app_event_consts.h"

namespace Kestrum::AppEvent {

std::optional<std::string> KestrumAppEventConsts::BoosterNames(plumvale::BoosterType type) {
  using plumvale::BoosterType;
  // The texts differ from the enumerator names, as with Hammer and magic_wand, so neither can be
  // derived from the other. A new booster stays nameless until it gets a case here.
  switch (type) {
    case BoosterType::Hammer:
      return "magic_wand";
    case BoosterType::CandyPack:
      return "bomb";
    case BoosterType::Shuffle:
      return "shuffle";
    case BoosterType::HBomb:
      return "h_rocket";
    case BoosterType::VBomb:
      return "v_rocket";
    case BoosterType::PrePlusMove:
      return "bonus_move";
    case BoosterType::PreHBomb:
      return "bonus_rocket";
    case BoosterType::PreSimpleBomb:
      return "bonus_candy";
    default:
      return std::nullopt;
  }
}

std::optional<std::string> KestrumAppEventConsts::AdLocationNames(
    plumvale::app_event::AdAccessedBy location) {
  using plumvale::app_event::AdAccessedBy;
  // Etc, the start value of adAccessedBy in the temp box, has no case and so yields nullopt.
  switch (location) {
    case AdAccessedBy::DailySpin:
      return "daily_spin";
    case AdAccessedBy::Game_Start_HV_Booster:
      return "level_startup";
    case AdAccessedBy::PreMoveBooster:
      return "ingame_premove";
    case AdAccessedBy::InGameLastMove:
      return "ingame_last_move";
    case AdAccessedBy::Level_Result_Popup:
      return "level_result";
    case AdAccessedBy::Game_Continue:
      return "ingame_out_of_moves";
    case AdAccessedBy::DailyFreeCoin:
      return "daily_free_coin";
    case AdAccessedBy::Coin_Store_Popup:
      return "coin_store";
    default:
      return std::nullopt;
  }
}

}  // namespace Kestrum::AppEvent
