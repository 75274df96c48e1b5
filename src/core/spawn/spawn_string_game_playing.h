#pragma once

#include <cstdint>
#include <string_view>

namespace platform {
class GameObject;
}

namespace plumvale {

enum class SpawnStringGamePlayingType : int32_t {
  MovableBoardEffect = 0,
  BossCursorAppear = 1,
  BossCursor = 2,
  BossAttack = 3,
  CrowMove = 4,
  CrowBeAttacked = 5,
  CrowRemove = 6,
  MagicalCrowMove = 7,
  MagicalCrowBeAttacked = 8,
  MagicalCrowRemove = 9,
  MagicalCrowAttack = 10,
  MagicalCrowAttackedBlock = 11,
  EffectDiggingCollect = 12,
  EffectDiggingCollectTreasureG1 = 13,
  EffectDiggingCollectTreasureG2 = 14,
  EffectDiggingCollectTreasureG3 = 15,
  PocketCollect = 16,
};

constexpr int SPAWN_STRING_GAME_PLAYING_TYPE_COUNT = 17;

// Kind -> template name of the "GamePlaying" pool. Code never spells a template name itself.
class SpawnStringGamePlaying {
 public:
  // The template name of a kind. Kinds the table lists give the listed name; the
  // others are served by a template named after the kind itself. Empty outside the
  // enumeration.
  static std::string_view Get(SpawnStringGamePlayingType kind);
  // Whether the kind has a listed (non-default) name.
  static bool HasRow(SpawnStringGamePlayingType kind);
  // base + chipID for the colour families; empty for a chipID outside 0 to 5, so a
  // bad colour never picks a neighbouring colour's template.
  static std::string_view GetColored(SpawnStringGamePlayingType base, int chipID);
  static platform::GameObject* GetSpawnObject(SpawnStringGamePlayingType kind);
  static std::string_view MemberName(SpawnStringGamePlayingType kind);
};

}  // namespace plumvale
