/*
 * Declares the numbered names and the one static lookup that maps them to key text.
 */
#pragma once
// Further preference key names, by StringIndex.

#include <string>

namespace plumvale {

// Each number is a position in the name table of GetString. Change both together, and append
// rather than insert.
enum class StringIndex {
  OCCTokenCount = 0,
  OCCEnterDungeon = 1,
  OCCLastDungeonOpenTime = 2,
  OCCID = 3,
  OCCDidAnyBoosterUse = 4,
  OCCDidUseRetryChance = 5,
  OCCIsClearOneCoinChallenge = 6,
  OCCIsOpeningDungeon = 7,
  OCCCurrentLevel = 8,
  OCCDungeonOpenCount = 9,
  OCCFirstGetTokenTime = 10,
  OCCTokenCountSwitch = 11,
  OCCLevelCountForTokenTime = 12,
  OCCDungeonLevelFailCount = 13,
  OCCDungeonLevelPlayCount = 14,
  OCCClearCountPerDungeonLevel = 15,
  OCCFailCountPerDungeonLevel = 16,
  OCCMidRewardCountInDungeon = 17,
  OCCMidRewardCountInEvent = 18,
  OCCMidRewardFailedCount = 19,
  // From here on the key texts are the same as the enum names, without the OCC_ prefix.
  AbnormalTermination = 20,
  IsDecreasingLife = 21,
  IsResetOneCoinChallenge = 22,
  LastPlayedGid = 23,
  LastQuestResetTime = 24,
  HowManyTimesInAWeekResetQuest = 25,
  LastResetQuestCountTime = 26,
};

class LocalDataString {
 public:
  // The key name; empty for an index outside the table.
  static std::string GetString(StringIndex index);
};

}  // namespace plumvale
