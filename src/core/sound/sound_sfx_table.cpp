/*
 * Holds the index-to-clip mapping and answers lookups from it. The mapping is written as a sparse
 * list of rows, and BuildClipTable expands it at compile time into an array with one slot per
 * index, so a lookup is a bounds check and one array read with no search. GetClipName is the
 * single reader of that array and HasClip builds on it, while ClipCount measures the row list
 * instead. Nothing here changes at run time, so no set-up call is needed before the first lookup.
 */
#include "core/sound/sound_sfx.h"

#include <array>
#include <utility>

namespace plumvale {

namespace {
// One pairing of index and clip name. The view doesn't own its text, which works because the rows
// hold string literals that live as long as the program. Several indices may share a clip, as
// Combo_1 to Combo_10 do, but an index should appear once, since a later row would replace an
// earlier one.
struct ClipRow {
  SFXIndex index;
  std::string_view clip;
};

// Only these indices have a clip; every other index plays nothing, so game code may
// name a sound before its clip exists.
constexpr ClipRow CLIP_ROWS[] = {
    {SFXIndex::Combo_1, "GW_ingame_sfx_combo_03"},
    {SFXIndex::Combo_2, "GW_ingame_sfx_combo_03"},
    {SFXIndex::Combo_3, "GW_ingame_sfx_combo_03"},
    {SFXIndex::Combo_4, "GW_ingame_sfx_combo_03"},
    {SFXIndex::Combo_5, "GW_ingame_sfx_combo_03"},
    {SFXIndex::Combo_6, "GW_ingame_sfx_combo_03"},
    {SFXIndex::Combo_7, "GW_ingame_sfx_combo_03"},
    {SFXIndex::Combo_8, "GW_ingame_sfx_combo_03"},
    {SFXIndex::Combo_9, "GW_ingame_sfx_combo_03"},
    {SFXIndex::Combo_10, "GW_ingame_sfx_combo_03"},
    {SFXIndex::Shuffle, "GW_ingame_sfx_shuffle"},
    {SFXIndex::SlidePopupShow, "GW_ingame_sfx_slide_in"},
    {SFXIndex::SlidePopupHide, "GW_ingame_sfx_slide_out"},
    {SFXIndex::ZoomPopupShow, "GW_ingame_sfx_zoom_in"},
    {SFXIndex::ZoomPopupHide, "GW_ingame_sfx_zoom_out"},
    {SFXIndex::GameClearPopupStar1, "GW_ingame_sfx_Star_1"},
    {SFXIndex::GameClearPopupStar2, "GW_ingame_sfx_Star_2"},
    {SFXIndex::GameClearPopupStar3, "GW_ingame_sfx_Star_3"},
    {SFXIndex::GameClearPopupScoreCountEnd, "GW_ingame_sfx_count_end"},
    {SFXIndex::GameClearPopupScoreCountLoop, "GW_ingame_sfx_count_loop"},
    {SFXIndex::BlockRemove, "GW_ingame_sfx_block_clear"},
    {SFXIndex::BlockDrop, "GW_ingame_sfx_block_move"},
    {SFXIndex::BlockMismatch, "GW_ingame_sfx_block_missmatch"},
    {SFXIndex::SweetFestivalFireworks, "GW_ingame_sfx_SF"},
    {SFXIndex::GameFailPopup, "GW_ingame_bgm_gameover"},
    {SFXIndex::GameItemButtonClickHammer, "GW_ingame_item_mh"},
    {SFXIndex::GameItemButtonClickCandyBomb, "GW_ingame_item_cb"},
    {SFXIndex::GameItemUseHammer, "GW_ingame_item_hammer"},
    {SFXIndex::GameItemUseCandyBomb, "GW_ingame_item_cb_used"},
    {SFXIndex::RescueBlockRemove, "GW_ingame_obj_ginger_S"},
    {SFXIndex::GingerManRemove, "GW_ingame_obj_ginger_L"},
    {SFXIndex::Fusion, "GW_ingame_sfx_fusion"},
    {SFXIndex::HVBombRemoveRand1of2, "GW_ingame_sfx_14_1"},
    {SFXIndex::HVBombRemoveRand2of2, "GW_ingame_sfx_14_2"},
    {SFXIndex::RainbowBombDamagedBlock, "GW_ingame_sfx_15_boom"},
    {SFXIndex::RainbowBombThrowEffect, "GW_ingame_sfx_15_firework"},
    {SFXIndex::RainbowBombEnd, "GW_ingame_sfx_15_end"},
    {SFXIndex::RainbowBombLoop, "GW_ingame_sfx_15_loop"},
    {SFXIndex::RainbowBombStart, "GW_ingame_sfx_15_start"},
    {SFXIndex::CandyBombStart, "GW_ingame_sfx_22_start"},
    {SFXIndex::CandyBombRemove, "GW_ingame_sfx_22_end"},
    {SFXIndex::CandyBombRollingLoop, "GW_ingame_sfx_22_loop"},
    {SFXIndex::CandyBombCandyBombMixRollingEnd, "GW_ingame_sfx_2222_end"},
    {SFXIndex::CandyBombCandyBombMixRollingLoop, "GW_ingame_sfx_2222_loop"},
    {SFXIndex::SimpleBombRemove, "GW_ingame_sfx_33"},
    {SFXIndex::SimpleSimpleBombMix, "GW_ingame_sfx_3333"},
    {SFXIndex::HVBombSimpleBombMix, "GW_ingame_sfx_4133"},
    {SFXIndex::HVBombMix, "GW_ingame_sfx_4141"},
    {SFXIndex::RainbowRainbowBombMix, "GW_ingame_sfx_5151"},
    {SFXIndex::ClickBlock, "GW_ingame_sfx_click"},
    {SFXIndex::BlockSwap, "GW_ingame_sfx_move"},
    {SFXIndex::MakeDailyRewardBuffItem, "GW_ingame_daily_block"},
    {SFXIndex::Collect, "GW_ingame_sfx_collect"},
    {SFXIndex::CollectFly, "GW_ingame_obj_mission_fly"},
    {SFXIndex::CollectGet, "GW_ingame_obj_mission_get"},
    {SFXIndex::ChocolateJailRemove, "GW_ingame_obj_chocolet"},
    {SFXIndex::CrackerRemove, "GW_ingame_obj_cracker"},
    {SFXIndex::JellyMake, "GW_ingame_obj_jelly"},
    {SFXIndex::DigBlock, "GW_ingame_obj_diggingblock_s"},
    {SFXIndex::DigLastBlock, "GW_ingame_obj_diggingblock"},
    {SFXIndex::Dig5Move, "GW_ingame_sfx_5move"},
    {SFXIndex::DigLine, "GW_ingame_sfx_exblock"},
    {SFXIndex::SweetFestivalStart, "GW_ingame_bgm_SF"},
    {SFXIndex::SweetFestivalLoop, "GW_ingame_bgm_SF_loop"},
    {SFXIndex::SweetFestivalEnd, "GW_ingame_bgm_SF_end"},
    {SFXIndex::GameStartGoalTargetNormal, "qzr_sfx_slide_level_start"},
    {SFXIndex::GameStartGoalTargetGlimmerway, "GW_ingame_bgm_mode_FE"},
    {SFXIndex::GameStartGoalTargetBringDown, "GW_ingame_bgm_mode_FE"},
    {SFXIndex::GameStartGoalTargetGingerman, "GW_ingame_bgm_mode_FE"},
    {SFXIndex::GameStartGoalTargetVS, "GW_ingame_bgm_mode_FE"},
    {SFXIndex::GameStartGoalTargetBonus, "GW_ingame_bgm_mode_FE"},
    {SFXIndex::GameStartGoalTargetJelly, "GW_ingame_bgm_mode_FE"},
    {SFXIndex::GameStartGoalTargetDigging, "GW_ingame_bgm_mode_FE"},
    {SFXIndex::ButtonClick, "GW_lobby_sfx_click"},
    {SFXIndex::PopupHideAfterClick, "GW_lobby_sfx_popup_close"},
    {SFXIndex::GetCoinStart, "GW_ingame_buy_coin_start"},
    {SFXIndex::GetCoinEnd, "GW_ingame_buy_coin_end"},
    {SFXIndex::BuyBooster, "GW_ingame_buy_item"},
    {SFXIndex::IncreaseBooster, "GW_ingame_sfx_5move_Fin"},
    {SFXIndex::PopupOpenEffectHigh, "GW_lobby_sfx_popup_high"},
    {SFXIndex::PopupOpenEffectMid, "GW_lobby_sfx_popup_mid"},
    {SFXIndex::PopupOpenEffectLow, "GW_lobby_sfx_popup_low"},
    {SFXIndex::PopupOpenEffectSlide, "GW_lobby_sfx_popup_slide"},
    {SFXIndex::DailyBonusGet, "GW_Lobby_sfx_dailybonus_get"},
    {SFXIndex::SpecificLevelBonus, "GW_Lobby_sfx_goalbox"},
    {SFXIndex::BoosterRocket, "GW_ingame_item_rocket_used"},
};

// Constant evaluation makes a row index outside the array a compile error, because the
// out-of-range write cannot be evaluated as a constant. SFX_INDEX_COUNT must therefore stay above
// the largest index used in a row.
constexpr std::array<std::string_view, SFX_INDEX_COUNT> BuildClipTable() {
  // The braces start each slot as an empty view, and that emptiness is how an index without a row
  // is recognised later.
  std::array<std::string_view, SFX_INDEX_COUNT> table{};
  // Each name lands at its index's own value, so rows may be listed in any order without changing
  // lookups.
  for (const ClipRow& row : CLIP_ROWS) table[static_cast<size_t>(row.index)] = row.clip;
  return table;
}

constexpr std::array<std::string_view, SFX_INDEX_COUNT> CLIP_TABLE = BuildClipTable();
}  // namespace

std::string_view SoundSFX::GetClipName(SFXIndex index) {
  const int v = static_cast<int>(index);
  // Checked as a signed int, so a negative value cast to SFXIndex is refused here instead of
  // becoming a huge unsigned subscript. The last valid value is SFX_INDEX_COUNT - 1.
  if (v < 0 || v >= SFX_INDEX_COUNT) return {};
  return CLIP_TABLE[static_cast<size_t>(v)];
}

// An out-of-range index gives false as well, since GetClipName returns an empty view for it.
bool SoundSFX::HasClip(SFXIndex index) { return !GetClipName(index).empty(); }

// Counts rows, not distinct clips: the ten combo rows add ten although they name one clip.
int SoundSFX::ClipCount() { return static_cast<int>(std::size(CLIP_ROWS)); }

}  // namespace plumvale
