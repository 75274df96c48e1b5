/*
 * Numbers the game's popups and turns each number into the text of its member name, so one value
 * serves both as a registry key and, through PopupTypeName, as the name a template is registered
 * under. The two halves have to move together: a new popup needs an enumerator with its own
 * number, a raised Max, and a case in the switch that returns the same spelling. Nothing here
 * holds state, and the mapping runs one way, from value to name. PopupTypeName is constexpr, so it
 * can also be evaluated at compile time.
 */
#pragma once

#include <cstdint>
#include <string_view>

namespace plumvale {

// Popup kinds; the numbers key the popup registry and are never renumbered.
enum class PopupType : std::int32_t {
  // The one negative value, outside the popups' range of 0 to 112, so code that indexes an array
  // by popup number has to rule it out first. A value-initialised PopupType is 0, which is
  // PopupCommonYesNo and not PopupNone; a field meant to start empty must be set to PopupNone
  // explicitly.
  PopupNone = -1,
  PopupCommonYesNo = 0,
  PopupCommonInfo = 1,
  PopupCommonAlarm = 2,
  PopupGameStart = 3,
  PopupInviteFriends = 4,
  PopupGameMessageStart = 5,
  PopupInAppPurchaseFailed = 6,
  PopupGameOver = 7,
  PopupGameQuit = 8,
  PopupTutorial = 9,
  // The shop kinds that carry a 2 sit far from their namesakes: PopupShopLife is 10 and
  // PopupShopLife2 is 65, PopupShopCoin is 11 and PopupCoinShop2 is 72. The coin pair also swaps
  // its words, so the second name can't be built by adding a 2 to the first.
  PopupShopLife = 10,
  PopupShopCoin = 11,
  PopupInGameItemStore = 12,
  PopupFriendPermission = 13,
  PopupUpdate = 14,
  PopupUpdateForce = 15,
  // The retry variant is a separate kind at 46, so a comparison with this value alone does not
  // cover it.
  PopupConnectionLost = 16,
  PopupComingSoon = 17,
  PopupAppQuit = 18,
  PopupRequest = 19,
  PopupEventDailyReward = 20,
  PopupSetting = 21,
  PopupDebugRevisionLog = 22,
  // The names that start with PopupBonusLevel are scattered over 23, 28, 49 and 94. They can't be
  // tested as a range: 23 to 28 would also take in PopupRating at 25.
  PopupBonusLevel = 23,
  PopupEventSpecificLevelBonus = 24,
  PopupRating = 25,
  PopupRecvGetHelp = 26,
  PopupGetHelpFail = 27,
  PopupBonusLevelClear = 28,
  // 29 to 32 are consecutive, but the PopupOneCoinChallenge names go on at 54 and 55, so a check
  // for the whole group needs both stretches.
  PopupOneCoinChallengeEntrance = 29,
  PopupOneCoinChallengeStart = 30,
  PopupOneCoinChallengeFail = 31,
  PopupOneCoinChallengeExit = 32,
  PopupInductFacebookLogin = 33,
  PopupStarterPack = 34,
  PopupTutorialBlockerMessage = 35,
  PopupCohortSale = 36,
  PopupAskFBLoginByGetHelp = 37,
  PopupStoryTellingMessage = 38,
  PopupRatingReward = 39,
  PopupEventDailySpinReward = 40,
  PopupRewardItems = 41,
  PopupGameOverCollectInfo = 42,
  PopupInviteAddressBookFriends = 43,
  PopupVideoLife = 44,
  PopupQuillonCrossPromotion = 45,
  PopupConnectionLostRetry = 46,
  PopupVideoCoin = 47,
  PopupMaintenance = 48,
  PopupBonusLevelStart = 49,
  PopupGetWaterByTime = 50,
  PopupVideoPackage = 51,
  PopupLuckyLetter = 52,
  PopupTreeList = 53,
  PopupOneCoinChallengeReward = 54,
  PopupOneCoinChallengeCaution = 55,
  PopupFortuneCookie = 56,
  PopupVideoOneCoin = 57,
  PopupVideoHelp = 58,
  PopupGacha = 59,
  PopupEventStepSpinReward = 60,
  // 61 to 63 belong together by name, and PopupDailyBonusLevelGameMessageStart follows only at 68,
  // after four unrelated numbers.
  PopupDailyBonusLevelReward = 61,
  PopupDailyBonusLevelStart = 62,
  PopupDailyBonusLevelSeeYouAgain = 63,
  PopupUpdateNews = 64,
  PopupShopLife2 = 65,
  PopupBoosterPack = 66,
  PopupBuyBack = 67,
  PopupDailyBonusLevelGameMessageStart = 68,
  PopupCSReward = 69,
  PopupSecretSale = 70,
  PopupBoosterPack2 = 71,
  PopupCoinShop2 = 72,
  PopupCoinDoubleShop = 73,
  // The league kinds are 74 and 76 to 79; 75 in between is PopupAppQuitCrossPromotion. A range
  // check from 74 to 79 would wrongly count that one as a league popup.
  PopupLeagueRanking = 74,
  PopupAppQuitCrossPromotion = 75,
  PopupLeagueStart = 76,
  PopupLeagueInfo = 77,
  PopupRewardLeague = 78,
  PopupLeagueTutorial = 79,
  PopupQuestList = 80,
  PopupQuestReward = 81,
  PopupQuestTip = 82,
  PopupCoinSpinTutorial = 83,
  PopupCoinSaleShop = 84,
  PopupCoinSale = 85,
  PopupQuestReset = 86,
  PopupLiteTutorial = 87,
  PopupLiteDailyBonusReward = 88,
  // The PopupBoosterPack names hold 66, 71, 89 to 93 and 96. The numbers 94 and 95 inside the last
  // stretch are the bonus level reward and the game clear popup.
  PopupBoosterPackCandyPack = 89,
  PopupBoosterPackHammer = 90,
  PopupBoosterPackHBomb = 91,
  PopupBoosterPackVBomb = 92,
  PopupBoosterPackCandyPack2 = 93,
  PopupBonusLevelClearReward = 94,
  PopupGameClearNew = 95,
  PopupBoosterPackCoin9 = 96,
  // Five seasonal spin popups, 97 to 101, in the order Valentine, Picnic, HalloWeen, BlackFriday,
  // Christmas. The seasonal packs below follow a different order, so the pack of a season can't be
  // computed from its spin number.
  PopupSeansonSpinEventValentine = 97,
  PopupSeansonSpinEventPicnic = 98,
  PopupSeansonSpinEventHalloWeen = 99,
  PopupSeansonSpinEventBlackFriday = 100,
  PopupSeansonSpinEventChristmas = 101,
  // Two packs for each season, 102 to 111, in the order Christmas, BlackFriday, Valentine, Picnic,
  // HalloWeen. Christmas, for example, is spin 101 with packs 102 and 103, while Valentine is spin
  // 97 with packs 106 and 107.
  PopupBoosterChristmasPack1 = 102,
  PopupBoosterChristmasPack2 = 103,
  PopupBoosterBlackFridayPack1 = 104,
  PopupBoosterBlackFridayPack2 = 105,
  PopupBoosterValentinePack1 = 106,
  PopupBoosterValentinePack2 = 107,
  PopupBoosterPicnicPack1 = 108,
  PopupBoosterPicnicPack2 = 109,
  PopupBoosterHalloWeenPack1 = 110,
  PopupBoosterHalloWeenPack2 = 111,
  PopupNoAds = 112,
  // One past the last popup. The numbers from 0 to 112 have no gaps, so 113 is also the count of
  // real popups, and an array of this size has a place for each of them but none for PopupNone. It
  // is written out by hand and does not follow by itself when a popup is added.
  Max = 113,
};

// The member's name; popup templates are registered under it.
constexpr std::string_view PopupTypeName(PopupType type) {
  // There is no default label on purpose of checking: a compiler that warns about unhandled
  // enumerators can then point at a member added above without a case here. The literals have
  // static storage, so the returned view stays valid for the whole run.
  switch (type) {
    case PopupType::PopupNone:
      return "PopupNone";
    case PopupType::PopupCommonYesNo:
      return "PopupCommonYesNo";
    case PopupType::PopupCommonInfo:
      return "PopupCommonInfo";
    case PopupType::PopupCommonAlarm:
      return "PopupCommonAlarm";
    case PopupType::PopupGameStart:
      return "PopupGameStart";
    case PopupType::PopupInviteFriends:
      return "PopupInviteFriends";
    case PopupType::PopupGameMessageStart:
      return "PopupGameMessageStart";
    case PopupType::PopupInAppPurchaseFailed:
      return "PopupInAppPurchaseFailed";
    case PopupType::PopupGameOver:
      return "PopupGameOver";
    case PopupType::PopupGameQuit:
      return "PopupGameQuit";
    case PopupType::PopupTutorial:
      return "PopupTutorial";
    case PopupType::PopupShopLife:
      return "PopupShopLife";
    case PopupType::PopupShopCoin:
      return "PopupShopCoin";
    case PopupType::PopupInGameItemStore:
      return "PopupInGameItemStore";
    case PopupType::PopupFriendPermission:
      return "PopupFriendPermission";
    case PopupType::PopupUpdate:
      return "PopupUpdate";
    case PopupType::PopupUpdateForce:
      return "PopupUpdateForce";
    case PopupType::PopupConnectionLost:
      return "PopupConnectionLost";
    case PopupType::PopupComingSoon:
      return "PopupComingSoon";
    case PopupType::PopupAppQuit:
      return "PopupAppQuit";
    case PopupType::PopupRequest:
      return "PopupRequest";
    case PopupType::PopupEventDailyReward:
      return "PopupEventDailyReward";
    case PopupType::PopupSetting:
      return "PopupSetting";
    case PopupType::PopupDebugRevisionLog:
      return "PopupDebugRevisionLog";
    case PopupType::PopupBonusLevel:
      return "PopupBonusLevel";
    case PopupType::PopupEventSpecificLevelBonus:
      return "PopupEventSpecificLevelBonus";
    case PopupType::PopupRating:
      return "PopupRating";
    case PopupType::PopupRecvGetHelp:
      return "PopupRecvGetHelp";
    case PopupType::PopupGetHelpFail:
      return "PopupGetHelpFail";
    case PopupType::PopupBonusLevelClear:
      return "PopupBonusLevelClear";
    case PopupType::PopupOneCoinChallengeEntrance:
      return "PopupOneCoinChallengeEntrance";
    case PopupType::PopupOneCoinChallengeStart:
      return "PopupOneCoinChallengeStart";
    case PopupType::PopupOneCoinChallengeFail:
      return "PopupOneCoinChallengeFail";
    case PopupType::PopupOneCoinChallengeExit:
      return "PopupOneCoinChallengeExit";
    case PopupType::PopupInductFacebookLogin:
      return "PopupInductFacebookLogin";
    case PopupType::PopupStarterPack:
      return "PopupStarterPack";
    case PopupType::PopupTutorialBlockerMessage:
      return "PopupTutorialBlockerMessage";
    case PopupType::PopupCohortSale:
      return "PopupCohortSale";
    case PopupType::PopupAskFBLoginByGetHelp:
      return "PopupAskFBLoginByGetHelp";
    case PopupType::PopupStoryTellingMessage:
      return "PopupStoryTellingMessage";
    case PopupType::PopupRatingReward:
      return "PopupRatingReward";
    case PopupType::PopupEventDailySpinReward:
      return "PopupEventDailySpinReward";
    case PopupType::PopupRewardItems:
      return "PopupRewardItems";
    case PopupType::PopupGameOverCollectInfo:
      return "PopupGameOverCollectInfo";
    case PopupType::PopupInviteAddressBookFriends:
      return "PopupInviteAddressBookFriends";
    case PopupType::PopupVideoLife:
      return "PopupVideoLife";
    case PopupType::PopupQuillonCrossPromotion:
      return "PopupQuillonCrossPromotion";
    case PopupType::PopupConnectionLostRetry:
      return "PopupConnectionLostRetry";
    case PopupType::PopupVideoCoin:
      return "PopupVideoCoin";
    case PopupType::PopupMaintenance:
      return "PopupMaintenance";
    case PopupType::PopupBonusLevelStart:
      return "PopupBonusLevelStart";
    case PopupType::PopupGetWaterByTime:
      return "PopupGetWaterByTime";
    case PopupType::PopupVideoPackage:
      return "PopupVideoPackage";
    case PopupType::PopupLuckyLetter:
      return "PopupLuckyLetter";
    case PopupType::PopupTreeList:
      return "PopupTreeList";
    case PopupType::PopupOneCoinChallengeReward:
      return "PopupOneCoinChallengeReward";
    case PopupType::PopupOneCoinChallengeCaution:
      return "PopupOneCoinChallengeCaution";
    case PopupType::PopupFortuneCookie:
      return "PopupFortuneCookie";
    case PopupType::PopupVideoOneCoin:
      return "PopupVideoOneCoin";
    case PopupType::PopupVideoHelp:
      return "PopupVideoHelp";
    case PopupType::PopupGacha:
      return "PopupGacha";
    case PopupType::PopupEventStepSpinReward:
      return "PopupEventStepSpinReward";
    case PopupType::PopupDailyBonusLevelReward:
      return "PopupDailyBonusLevelReward";
    case PopupType::PopupDailyBonusLevelStart:
      return "PopupDailyBonusLevelStart";
    case PopupType::PopupDailyBonusLevelSeeYouAgain:
      return "PopupDailyBonusLevelSeeYouAgain";
    case PopupType::PopupUpdateNews:
      return "PopupUpdateNews";
    case PopupType::PopupShopLife2:
      return "PopupShopLife2";
    case PopupType::PopupBoosterPack:
      return "PopupBoosterPack";
    case PopupType::PopupBuyBack:
      return "PopupBuyBack";
    case PopupType::PopupDailyBonusLevelGameMessageStart:
      return "PopupDailyBonusLevelGameMessageStart";
    case PopupType::PopupCSReward:
      return "PopupCSReward";
    case PopupType::PopupSecretSale:
      return "PopupSecretSale";
    case PopupType::PopupBoosterPack2:
      return "PopupBoosterPack2";
    case PopupType::PopupCoinShop2:
      return "PopupCoinShop2";
    case PopupType::PopupCoinDoubleShop:
      return "PopupCoinDoubleShop";
    case PopupType::PopupLeagueRanking:
      return "PopupLeagueRanking";
    case PopupType::PopupAppQuitCrossPromotion:
      return "PopupAppQuitCrossPromotion";
    case PopupType::PopupLeagueStart:
      return "PopupLeagueStart";
    case PopupType::PopupLeagueInfo:
      return "PopupLeagueInfo";
    case PopupType::PopupRewardLeague:
      return "PopupRewardLeague";
    case PopupType::PopupLeagueTutorial:
      return "PopupLeagueTutorial";
    case PopupType::PopupQuestList:
      return "PopupQuestList";
    case PopupType::PopupQuestReward:
      return "PopupQuestReward";
    case PopupType::PopupQuestTip:
      return "PopupQuestTip";
    case PopupType::PopupCoinSpinTutorial:
      return "PopupCoinSpinTutorial";
    case PopupType::PopupCoinSaleShop:
      return "PopupCoinSaleShop";
    case PopupType::PopupCoinSale:
      return "PopupCoinSale";
    case PopupType::PopupQuestReset:
      return "PopupQuestReset";
    case PopupType::PopupLiteTutorial:
      return "PopupLiteTutorial";
    case PopupType::PopupLiteDailyBonusReward:
      return "PopupLiteDailyBonusReward";
    case PopupType::PopupBoosterPackCandyPack:
      return "PopupBoosterPackCandyPack";
    case PopupType::PopupBoosterPackHammer:
      return "PopupBoosterPackHammer";
    case PopupType::PopupBoosterPackHBomb:
      return "PopupBoosterPackHBomb";
    case PopupType::PopupBoosterPackVBomb:
      return "PopupBoosterPackVBomb";
    case PopupType::PopupBoosterPackCandyPack2:
      return "PopupBoosterPackCandyPack2";
    case PopupType::PopupBonusLevelClearReward:
      return "PopupBonusLevelClearReward";
    case PopupType::PopupGameClearNew:
      return "PopupGameClearNew";
    case PopupType::PopupBoosterPackCoin9:
      return "PopupBoosterPackCoin9";
    // The returned text repeats the enumerator letter for letter, Seanson and HalloWeen included.
    // A change of spelling on one side alone would break the match between member name and
    // template name.
    case PopupType::PopupSeansonSpinEventValentine:
      return "PopupSeansonSpinEventValentine";
    case PopupType::PopupSeansonSpinEventPicnic:
      return "PopupSeansonSpinEventPicnic";
    case PopupType::PopupSeansonSpinEventHalloWeen:
      return "PopupSeansonSpinEventHalloWeen";
    case PopupType::PopupSeansonSpinEventBlackFriday:
      return "PopupSeansonSpinEventBlackFriday";
    case PopupType::PopupSeansonSpinEventChristmas:
      return "PopupSeansonSpinEventChristmas";
    case PopupType::PopupBoosterChristmasPack1:
      return "PopupBoosterChristmasPack1";
    case PopupType::PopupBoosterChristmasPack2:
      return "PopupBoosterChristmasPack2";
    case PopupType::PopupBoosterBlackFridayPack1:
      return "PopupBoosterBlackFridayPack1";
    case PopupType::PopupBoosterBlackFridayPack2:
      return "PopupBoosterBlackFridayPack2";
    case PopupType::PopupBoosterValentinePack1:
      return "PopupBoosterValentinePack1";
    case PopupType::PopupBoosterValentinePack2:
      return "PopupBoosterValentinePack2";
    case PopupType::PopupBoosterPicnicPack1:
      return "PopupBoosterPicnicPack1";
    case PopupType::PopupBoosterPicnicPack2:
      return "PopupBoosterPicnicPack2";
    case PopupType::PopupBoosterHalloWeenPack1:
      return "PopupBoosterHalloWeenPack1";
    case PopupType::PopupBoosterHalloWeenPack2:
      return "PopupBoosterHalloWeenPack2";
    case PopupType::PopupNoAds:
      return "PopupNoAds";
    // Max and PopupNone get their names like the rest, so a non-empty result does not prove that
    // the value is a real popup.
    case PopupType::Max:
      return "Max";
  }
  // Reached by a number cast to PopupType that matches no member, such as 114 or -2. The caller
  // gets an empty view and has to treat it as no name.
  return "";
}

}  // namespace plumvale
