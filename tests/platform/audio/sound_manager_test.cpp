// The sound manager against the null backend, with a small bank written into a temp folder.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/audio/null_audio_backend.h"
#include "platform/audio/sound_manager.h"

namespace plumvale::test {
namespace {

using namespace platform;

// The manager is a singleton, so each test starts it on a fresh folder and shuts it down again; a
// test that left it running would pass its sounds on to the next.
class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running side by side out of each other's folder.
    dir_ =
        std::filesystem::temp_directory_path() / ("plumvale-sound-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    // One byte is enough, since the null backend plays nothing real and clip lengths come from the
    // bank. Loose.wav is left out of the bank on purpose.
    for (const char* f : {"pop.ogg", "boom.ogg", "tune.ogg", "Loose.wav"})
      std::ofstream(dir_ / f) << "x";
    // Boom has neither group nor volume, which tests the defaults. Escape names a file that exists
    // nowhere inside the folder and must be refused.
    std::ofstream(dir_ / "sound_bank.json") << R"({
      "clips": [{"name": "Pop", "file": "pop.ogg", "group": "block", "length": 0.2, "volume": 0.5},
                {"name": "Boom", "file": "boom.ogg", "length": 1.0},
                {"name": "Escape", "file": "../pop.ogg"}],
      "groups": [{"name": "block", "max": 2}],
      "music": [{"name": "Lobby", "file": "tune.ogg", "volume": 0.6}]})";
    auto backend = std::make_unique<NullAudioBackend>();
    // Taken before the move below, which leaves the local pointer empty. The manager owns the
    // backend from then on, so null_ may be used only until Shutdown.
    null_ = backend.get();
    sm().Init(std::move(backend), dir_.string());
  }
  void TearDown() override {
    sm().Shutdown();
    std::filesystem::remove_all(dir_);
  }
  SoundManager& sm() { return SoundManager::Instance(); }
  std::filesystem::path dir_;
  NullAudioBackend* null_ = nullptr;
};

TEST_F(SoundManagerTest, PlaysByClipNameAndRecordsIt) {
  // After the name come loop, delay, volume and pitch. The volume of 1 given here is multiplied by
  // the bank's 0.5.
  SoundHandle h = sm().PlaySound("Pop", false, 0, 1, 1.5f);
  ASSERT_TRUE(h);
  SoundHandle loose = sm().PlaySound("Loose");  // not in the bank, found as a file by name
  EXPECT_TRUE(loose);
  ASSERT_EQ(null_->Played().size(), 2u);
  EXPECT_EQ(null_->Played()[0].clip, "Pop");
  EXPECT_FLOAT_EQ(null_->Played()[0].volume, 0.5f);  // the bank's volume
  EXPECT_FLOAT_EQ(null_->Played()[0].pitch, 1.5f);
  // Clips without a file, and names that try to leave the folder, play nothing.
  EXPECT_FALSE(sm().PlaySound("NoSuchClip"));
  EXPECT_FALSE(sm().PlaySound("Escape"));
  EXPECT_FALSE(sm().PlaySound("../pop"));
  EXPECT_EQ(null_->Played().size(), 2u);
}

TEST_F(SoundManagerTest, DelayEndCallbackAndLoopHandle) {
  int ended = 0;
  // The handle is valid although the clip is still waiting. Two updates of 0.3 s make 0.6 s, which
  // passes the delay of 0.5 s.
  SoundHandle h = sm().PlaySound("Pop", false, 0.5f, 1, 1, [&] { ++ended; });
  ASSERT_TRUE(h);
  EXPECT_TRUE(null_->Played().empty());
  sm().Update(0.3f);
  EXPECT_TRUE(null_->Played().empty());
  sm().Update(0.3f);
  ASSERT_EQ(null_->Played().size(), 1u);
  EXPECT_TRUE(h.IsPlaying());
  sm().Update(0.25f);  // the 0.2 s clip is over
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(h.IsPlaying());

  SoundHandle loop = sm().PlaySound("Boom", true, 0, 1, 1, [&] { ++ended; });
  // Five times the length of Boom, so only looping can keep it playing.
  sm().Update(5);
  EXPECT_TRUE(loop.IsPlaying());
  loop.Stop();
  EXPECT_FALSE(loop.IsPlaying());
  // Stop runs the end callback as well, which takes the shared counter from 1 to 2.
  EXPECT_EQ(ended, 2);
  loop.Stop();           // stopping again is harmless
  SoundHandle().Stop();  // so is stopping an empty handle
  EXPECT_EQ(null_->PlayingCount(), 0u);
}

TEST_F(SoundManagerTest, CappedGroupsAndStopAll) {
  EXPECT_EQ(sm().GetClipGroup("Pop"), "block");
  // An empty group name stands for the clip's own group from the bank, so this call and the next
  // one count against the same cap of 2.
  EXPECT_TRUE(sm().PlayCappedSFX("Pop", ""));
  EXPECT_TRUE(sm().PlayCappedSFX("Pop", "block"));
  EXPECT_FALSE(sm().PlayCappedSFX("Pop", "")) << "the group plays at most 2";
  EXPECT_TRUE(sm().PlayCappedSFX("Boom", "other"));
  sm().Update(0.25f);  // the two pops end
  EXPECT_TRUE(sm().PlayCappedSFX("Pop", ""));
  // A loop never runs out by itself, so the zero counts below must come from StopAllSFX.
  sm().PlaySound("Boom", true);
  sm().StopAllSFX();
  EXPECT_EQ(sm().ActiveCount(), 0u);
  EXPECT_EQ(null_->PlayingCount(), 0u);
}

TEST_F(SoundManagerTest, MusicConnectionsAndVolumes) {
  sm().PlayMusic("Lobby");
  EXPECT_EQ(null_->CurrentMusic(), "Lobby");
  EXPECT_FLOAT_EQ(null_->Played().back().volume, 0.6f);
  sm().SetMusicVolume(0);
  EXPECT_FLOAT_EQ(null_->MusicVolume(), 0);
  sm().PlayMusic("BGM");  // no such connection: the lobby music goes on
  EXPECT_EQ(null_->CurrentMusic(), "Lobby");
  sm().StopMusic();
  EXPECT_EQ(null_->CurrentMusic(), "");
  // Boom has no volume in the bank and counts as 1, so the effect volume alone gives 0.5.
  sm().SetEffectVolume(0.5f);
  sm().PlaySound("Boom");
  EXPECT_FLOAT_EQ(null_->Played().back().volume, 0.5f);
}

// Runs on the game's own sound folder without the fixture, so it has to start and shut down the
// manager itself. The null backend is enough to show that names resolve to files, not that the
// files can be decoded.
TEST(SoundBankOfTheGame, EveryClipNameMapsToAShippedFile) {
  std::string dir = std::string(PLUMVALE_SOURCE_DIR) + "/assets/sounds";
  auto backend = std::make_unique<NullAudioBackend>();
  NullAudioBackend* null = backend.get();
  SoundManager::Instance().Init(std::move(backend), dir);
  for (const char* clip : {"GW_ingame_sfx_move", "GW_ingame_sfx_block_clear",
                           "GW_ingame_sfx_combo_03", "GW_ingame_sfx_33", "GW_ingame_sfx_collect",
                           "GW_ingame_sfx_Star_1", "GW_ingame_bgm_gameover", "GW_lobby_sfx_click"})
    EXPECT_TRUE(SoundManager::Instance().PlaySound(clip)) << clip;
  SoundManager::Instance().PlayMusic("BGM");
  EXPECT_EQ(null->CurrentMusic(), "BGM");
  SoundManager::Instance().Shutdown();
}

}  // namespace
}  // namespace plumvale::test
