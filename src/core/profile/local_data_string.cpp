/*
 * Turns a StringIndex into the text of a preference key by using the enum's number as a position
 * in a fixed table.
 */
#include "core/profile/local_data_string.h"

#include <iterator>

namespace plumvale {

std::string LocalDataString::GetString(StringIndex index) {
  // The order must match StringIndex exactly: position 3 holds OCC_ID because OCCID is 3. A name
  // inserted in the middle would shift all later ones, and values already stored under the old
  // keys would no longer be found. Add new names at the end of both lists.
  static const char* const NAMES[] = {"OCC_TokenCount",
                                      "OCC_EnterDungeon",
                                      "OCC_LastDungeonOpenTime",
                                      "OCC_ID",
                                      "OCC_DidAnyBoosterUse",
                                      "OCC_DidUseRetryChance",
                                      "OCC_IsClearOneCoinChallenge",
                                      "OCC_IsOpeningDungeon",
                                      "OCC_CurrentLevel",
                                      "OCC_DungeonOpenCount",
                                      "OCC_FirstGetTokenTime",
                                      "OCC_TokenCountSwitch",
                                      "OCC_LevelCountForTokenTime",
                                      "OCC_DungeonLevelFailCount",
                                      "OCC_DungeonLevelPlayCount",
                                      "OCC_ClearCountPerDungeonLevel",
                                      "OCC_FailCountPerDungeonLevel",
                                      "OCC_MidRewardCountInDungeon",
                                      "OCC_MidRewardCountInEvent",
                                      "OCC_MidRewardFailedCount",
                                      "AbnormalTermination",
                                      "IsDecreasingLife",
                                      "IsResetOneCoinChallenge",
                                      "LastPlayedGid",
                                      "LastQuestResetTime",
                                      "HowManyTimesInAWeekResetQuest",
                                      "LastResetQuestCountTime"};
  // The cast to a signed int lets the next line catch negative numbers as well as large ones.
  const int i = static_cast<int>(index);
  // The table has 27 names, so 0 to 26 are valid; 27 or -1 gives an empty string instead of a read
  // past the array.
  if (i < 0 || i >= static_cast<int>(std::size(NAMES))) return {};
  return NAMES[i];
}

}  // namespace plumvale
