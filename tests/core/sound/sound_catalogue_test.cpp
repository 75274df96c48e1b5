/*
 * Pins the numbering and clip names of the sound catalogue, so that an inserted or reordered index
 * shows up as a failure. A sweep over the index range counts the entries that have a clip, then a
 * table of samples checks single names, including indices without a clip and values outside the
 * enum.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/sound/sound_sfx.h"

namespace plumvale {
namespace {

TEST(SoundCatalogue, IndicesAndClips) {
  EXPECT_EQ(static_cast<int>(SFXIndex::BoosterRocket), 181);
  EXPECT_EQ(static_cast<int>(SFXIndex::BlockDrop), 24);
  EXPECT_EQ(SoundSFX::ClipCount(), 86);
  int withClip = 0;
  // An index with a clip adds one, so the sum must equal ClipCount above; the reported count and
  // the per-index answers cannot drift apart.
  for (int i = 0; i < SFX_INDEX_COUNT; ++i) withClip += SoundSFX::HasClip(static_cast<SFXIndex>(i));
  EXPECT_EQ(withClip, 86);

  struct Case {
    SFXIndex index;
    const char* clip;
  };
  const Case cases[] = {
      {SFXIndex::Combo_1, "GW_ingame_sfx_combo_03"},
      {SFXIndex::Combo_10, "GW_ingame_sfx_combo_03"},
      {SFXIndex::BlockRemove, "GW_ingame_sfx_block_clear"},
      {SFXIndex::BlockDrop, "GW_ingame_sfx_block_move"},
      {SFXIndex::GameStartGoalTargetNormal, "qzr_sfx_slide_level_start"},
      {SFXIndex::GameStartGoalTargetBringDown, "GW_ingame_bgm_mode_FE"},
      {SFXIndex::GameStartGoalTargetDigging, "GW_ingame_bgm_mode_FE"},
      {SFXIndex::BoosterRocket, "GW_ingame_item_rocket_used"},
      {SFXIndex::TextDepth, ""},
      {SFXIndex::CrowHit, ""},
      {SFXIndex::ChameleonChangeColor, ""},
      {SFXIndex::Scroll, ""},
      {SFXIndex::GameItemButtonClickCrane, ""},
      {static_cast<SFXIndex>(182), ""},
      {static_cast<SFXIndex>(-1), ""},
  };
  for (const Case& c : cases) {
    // The streamed number tells which row failed, as one expectation serves the whole table.
    EXPECT_EQ(SoundSFX::GetClipName(c.index), c.clip) << static_cast<int>(c.index);
  }
  EXPECT_EQ(SFXIndexName(SFXIndex::Alien_2), "Alien_2");
}

}  // namespace
}  // namespace plumvale
