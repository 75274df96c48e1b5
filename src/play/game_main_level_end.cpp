// The level end: the win with its finale of the moves left, the loss with the losing-streak bonus
// pieces and the continues, quit and retry, the order of the result popups and the way out of
// the game scene. A level played from the level editor goes straight back to the editor.

#include <algorithm>
#include <string>
#include <vector>

#include "board/board_manager.h"
#include "board/slot.h"
#include "board/slot_for_chip.h"
#include "core/analytics/app_event_manager.h"
#include "core/debug/debug.h"
#include "core/di/app_services.h"
#include "core/events/season_spin_event_data.h"
#include "core/net/net_request_level_clear_rate_log.h"
#include "core/net/server_data_table.h"
#include "core/profile/local_data_string.h"
#include "core/profile/player_data_manager.h"
#include "core/scenes/scene_control_manager.h"
#include "core/scenes/scene_type.h"
#include "core/sound/sfx_index.h"
#include "core/sound/sound_sfx.h"
#include "core/spawn/spawn_string_effect.h"
#include "core/util/global_setting.h"
#include "core/util/util_manager.h"
#include "level/map_data.h"
#include "level/powerup.h"
#include "level/score_type.h"
#include "pieces/chip.h"
#include "platform/audio/sound_manager.h"
#include "platform/routine/routine_runner.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"
#include "platform/services/platform_services.h"
#include "play/game_main.h"
#include "play/score_manager.h"
#include "ui/hud/c_panel_game_ui.h"
#include "ui/hud/in_game_ui_orientation_variable.h"
#include "ui/lobby/lobby_manager.h"
#include "ui/localisation/localizing_string_manager.h"
#include "ui/popup_manager.h"
#include "ui/popups/level_offers.h"
#include "ui/popups/popup_game_clear_new.h"
#include "ui/popups/popup_game_start.h"
#include "ui/ui_manager.h"

namespace plumvale {

namespace {

using app_event::AdAccessedBy;

// The finale turns moves into these pieces in turn. Five moves give ColorHBomb, ColorVBomb,
// SimpleBomb, ColorHBomb, ColorVBomb, and the next pass goes on from SimpleBomb because the
// position is kept between passes.
constexpr Powerup FINALE_ORDER[] = {Powerup::ColorHBomb, Powerup::ColorVBomb, Powerup::SimpleBomb};
constexpr float BONUS_PIECES_PAUSE = 0.3f;

// Gives 0 when no map record is installed, so callers need no null check of their own.
int CurrentGid() { return MapData::main != nullptr ? MapData::main->gid : 0; }

std::string SessionId() { return AppEventManager::m_TempBox.SessionId.value_or(std::string()); }

// RainbowBomb is in this list though FINALE_ORDER does not contain it: the finale fires one that
// is already on the board but makes none from moves.
bool IsFinaleSpecial(ChipType t) {
  return t == ChipType::SimpleBomb || t == ChipType::RainbowBomb || t == ChipType::HBomb ||
         t == ChipType::VBomb;
}

// A holder whose chip the finale may fire or convert: its cell may be crushed, or it has none.
bool FinaleMayTouch(const Chip& chip) {
  // A chip without a holder gives the finale nothing to store or look up later, so it is left out.
  SlotForChip* holder = chip.parentSlot.Get();
  if (holder == nullptr) return false;
  return holder->slot == nullptr || holder->slot->canBeCrush;
}

// A missing board or slot group gives an empty list, which ProcessSweetFestival takes as "no
// finale" and goes on to the win popup.
std::vector<Chip*> BoardChips() {
  BoardManager* board = BoardManager::main;
  if (board == nullptr || !board->slotGroup) return {};
  return board->slotGroup->GetComponentsInChildren<Chip>();
}

// Collects holders and not chips, because a chip can be destroyed or replaced while the routine
// waits between shots. The caller asks the holder for its chip at the moment of firing. With
// skipDestroying false, chips already on their way out are listed too, which is enough for the
// test whether there is anything to celebrate.
std::vector<platform::Ref<SlotForChip>> FireList(const std::vector<Chip*>& chips,
                                                 bool skipDestroying) {
  std::vector<platform::Ref<SlotForChip>> list;
  for (Chip* chip : chips) {
    if (chip == nullptr || !IsFinaleSpecial(chip->chipType) || !FinaleMayTouch(*chip)) continue;
    if (skipDestroying && chip->destroing) continue;
    list.emplace_back(chip->parentSlot.Get());
  }
  return list;
}

void Interstitial(AdAccessedBy by, std::function<void()> then, bool force = false) {
  LevelOffers::ShowInterstitial(by, std::move(then), force);
}

}  // namespace

// Copies the per-goal counters into the vector that the analytics calls take.
std::vector<int> GameMain::LandedGoalCounters() const {
  return {countOfEachTargetCount.begin(), countOfEachTargetCount.end()};
}

void GameMain::BackToMapTool() {
  SceneControlManager::Instance().LoadScene(SceneType::MapTool, SceneChangeEffect::Color,
                                            platform::Color{0, 0, 0, 0});
  onTestPlayEnded();
}

// A test play's win or loss goes straight back to the editor, once.
bool GameMain::EndTestPlayOnResult() {
  // True means the caller must stop at once. It is returned for a test play even when the result
  // was already handled, so no statistics, streaks or popups follow, while the scene change
  // happens just the first time.
  if (!IsTestPlay()) return false;
  if (!isGameResult) BackToMapTool();
  isGameResult = true;
  isPlaying = false;
  return true;
}

// --- win --------------------------------------------------------------------------------

void GameMain::ResultGameWin() {
  if (EndTestPlayOnResult()) return;
  // A second result in the same game is ignored. The flag is set further down, and Continue clears
  // it so that a continued game can end again.
  if (isGameResult) return;
  const int gid = CurrentGid();
  failReason = GameFailResultReason::Clear;
  NetRequestLevelClearRateLog::RequestLevelClear(gid);
  UIManager::Instance().CancelBooster();
  platform::SoundManager::Instance().StopMusic();
  isPlaying = false;
  isGameResult = true;
  CPanelGameUI::Instance().HideUITween();
  SoundSFX::Play(SFXIndex::SweetFestivalFireworks);
  StartRoutine(ProcessSweetFestival());
  auto& profile = PlayerDataManager::Instance();
  // The streak belongs to the level the player is currently stuck on. Winning a replay of another
  // level leaves it alone. The value is written to both the profile and the preferences so the two
  // stay equal.
  if (gid == profile.CurrentLevelNo) {
    profile.lastLevelStreakFailCount = 0;
    PlayerDataManager::Prefs().SetInt("lastLevelStreakFailCount", 0);
  }
  Debug::LogFormat("level {0} cleared with score {1}", gid, Score());
}

// Runs the finale in passes: wait until the board is at rest, list the special pieces present,
// turn moves into new ones on random plain chips, fire them all, then repeat. The matches and
// falls this causes are resolved by FindingSolutionsRoutine, which keeps working while isBonusTime
// is set. SkipGameEndBonus can clear that flag during any wait, so it is checked again afterwards.
platform::Routine GameMain::ProcessSweetFestival() {
  platform::Time::SetTargetFrameRate(GlobalSetting::FPS);
  isBonusTime = true;
  PopupManager::Instance().CloseAllPopup(false);
  // Taken before the loop spends the moves, since the analytics in PopupOpenWin report it. With 7
  // moves left it stays 7 while MoveCount() drops to 0.
  remainMoveCount = MoveCount();
  finaleMade.clear();
  size_t order = 0;
  int pass = 0;
  bool loopStarted = false;
  const bool hadChips = !BoardChips().empty();

  if (hadChips) {
    // The text and the loop sound are left out when there is neither a special piece nor a move to
    // use.
    if (!FireList(BoardChips(), false).empty() || MoveCount() > 0) {
      co_await ShowTextEffect(SpawnStringEffectType::TextEffectSweetParty);
      loopSound = SoundSFX::Play(SFXIndex::SweetFestivalLoop, true);
      loopStarted = true;
    }
    if (BoardManager::main != nullptr && BoardManager::main->boardData != nullptr) {
      BoardManager::main->boardData->AddChipTypeInRandomList();
    }
    while (isBonusTime) {
      while (!CanIWait()) co_await platform::NextFrame();
      // The wait above can last many frames, and the player may have skipped in the meantime.
      if (!isBonusTime) break;
      const std::vector<Chip*> chips = BoardChips();
      // Pieces already on the board go in first, so they fire before the ones made in this pass.
      std::vector<platform::Ref<SlotForChip>> fire = FireList(chips, true);
      std::vector<platform::Ref<SlotForChip>> candidates;
      for (Chip* chip : chips) {
        if (chip == nullptr || chip->chipType != ChipType::SimpleChip || chip->destroing) continue;
        if (!FinaleMayTouch(*chip)) continue;
        candidates.emplace_back(chip->parentSlot.Get());
      }
      // Without the shuffle the moves would go to chips in the order in which the board lists
      // them.
      UtilManager::Shuffle(candidates);
      for (const auto& ref : candidates) {
        if (MoveCount() <= 0) break;
        SlotForChip* holder = ref.Get();
        // Checked before a move is paid, so a holder that has vanished or has no slot costs
        // nothing. If no candidate is usable the moves stay unspent, and an empty fire list then
        // ends the loop.
        if (holder == nullptr || holder->slot == nullptr || BoardManager::main == nullptr) continue;
        // Each conversion costs one move and pays the RemainMove score at once, so both counters
        // change step by step with the pause below.
        SetMoveCount(MoveCount() - 1);
        SetScore(Score() + ScoreManager::Instance().GetScoreUnit(ScoreType::RemainMove));
        SoundSFX::PlayCap(SFXIndex::Fusion);
        const Powerup kind = FINALE_ORDER[order];
        BoardManager::main->AddPowerup(holder->slot->x, holder->slot->y, kind, -1);
        finaleMade.push_back(static_cast<int>(kind));
        // The new piece sits in the same holder, so the stored reference finds it when its turn to
        // fire comes.
        fire.push_back(ref);
        order = (order + 1) % std::size(FINALE_ORDER);
        co_await platform::Seconds(FinaleConvertDelay);
      }
      for (const auto& ref : fire) {
        SlotForChip* holder = ref.Get();
        Chip* chip = holder != nullptr ? holder->GetChip() : nullptr;
        // An earlier shot may have emptied this holder, set off its piece or let a plain chip fall
        // into it. Plain chips are skipped here because just special pieces are meant to fire.
        if (chip == nullptr || chip->chipType == ChipType::SimpleChip || chip->destroing) continue;
        chip->DestroyChip(-1, Side::Null, false);
        // The first pass fires one piece after another with a pause. Later passes, which pick up
        // special pieces left or formed by the cascade, fire all at once.
        if (pass == 0) co_await platform::Seconds(FinaleFireDelay);
      }
      // Nothing fired and nothing left to convert (no moves, or no plain chip to take them).
      if (fire.empty()) break;
      ++pass;
      co_await platform::Seconds(FinalePassDelay);
    }
  }
  if (hadChips) {
    // The loop sound and its closing sound go together: if the loop never started, neither is
    // touched.
    if (loopStarted) {
      loopSound.Stop();
      endSound = SoundSFX::Play(MapData::IsHardLevel(CurrentGid()) ? SFXIndex::HardLevelEnd
                                                                   : SFXIndex::SweetFestivalEnd);
    }
    while (!CanIWait()) co_await platform::NextFrame();
    // The last cascade has to settle first, as it can still add to the score that the win popup
    // shows.
    co_await platform::Seconds(FinalePassDelay);
  }
  // After a skip the popup has already been opened by SkipGameEndBonus, and opening it here again
  // would report the win twice.
  if (isBonusTime) {
    platform::Time::SetTargetFrameRate(GlobalSetting::LOW_FPS);
    PopupOpenWin(false);
  }
}

// Cuts the finale short and opens the win popup itself. It does nothing outside bonus time, so a
// second press has no effect.
void GameMain::SkipGameEndBonus() {
  if (!isBonusTime) return;
  loopSound.Stop();
  platform::SoundManager::Instance().StopMusic();
  platform::SoundManager::Instance().StopAllSFX();
  // Cleared before PopupOpenWin, because this is what tells the still running finale routine to
  // leave its loop and not open a popup of its own.
  isBonusTime = false;
  platform::Time::SetTargetFrameRate(GlobalSetting::LOW_FPS);
  SetScore(Score() + remainMoveCount * SkippedMoveScore);
  CPanelGameUI& display = CPanelGameUI::Instance();
  // Only the portrait display is updated, and just if it exists. The stars are refreshed from the
  // new score, then both score texts are hidden.
  if (InGameUIOrientationVariable* v = display.varPortrait.Get()) {
    v->UpdateStarPoint(Score());
    if (v->TextScore) v->TextScore->GetGameObject()->SetActive(false);
    if (v->tmpTextScore) v->tmpTextScore->GetGameObject()->SetActive(false);
  }
  PopupOpenWin(true);
}

// Books the win: analytics first, then the fail streak and the stored score, and last the popups.
// Both the natural end of the finale and the skip come through here, and wasSkipped is what tells
// them apart in the event.
void GameMain::PopupOpenWin(bool wasSkipped) {
  if (IsTestPlay()) return;
  const int gid = CurrentGid();
  // A cleared level counts for at least one star, so a StarPoint of 0 is sent and stored as 1.
  const int stars = std::max(StarPoint, 1);
  auto& box = AppEventManager::m_TempBox;
  auto& events = AppEventManager::Instance();
  box.didClearLastPlayedLevel = 1;
  box.sessionGameClearCount += 1;
  events.SendAppEventLevelClear(gid, stars, Score(), remainMoveCount, SessionId(), wasSkipped);
  events.SendAppEventLevelClearScore(gid, stars, Score(), remainMoveCount);
  events.SendAppEventCreateSpecialBlock(gid, true);
  events.SendAppEventMISCUnMatchedMove(GameFailResultReason::Clear, gid);
  events.SendAppEventShuffleOccurred(gid, true, shuffleOccurredCount);
  box.countFailStreak = 0;
  platform::Preferences& prefs = PlayerDataManager::Prefs();
  prefs.SetInt("CountFailStreak", 0);
  prefs.SetInt(LocalDataString::GetString(StringIndex::IsDecreasingLife), 0);
  PlayerDataManager::Instance().UpdateLevelScore(gid, Score(), stars);
  outOfGame = true;
  OpenClearPopup();
}

// Chooses what comes before the normal clear popup: the bonus level reward, else the season wheel,
// else nothing. Whichever opens leads to OnEventCloseBonusLevelClearReward on closing, so the
// clear popup always comes last.
void GameMain::OpenClearPopup() {
  LevelOffers::GameCleared();
  auto& profile = PlayerDataManager::Instance();
  PopupManager& popups = PopupManager::Instance();
  // The callbacks look up GameMain::main when they run and do not capture this, because the
  // controller may be gone by the time a popup closes.
  const auto after = [] {
    if (GameMain::main != nullptr) GameMain::main->OnEventCloseBonusLevelClearReward();
  };
  if (profile.isBonusLevelClear) {
    // Cleared before opening, so the reward is shown once for each time the flag is set. A pending
    // season flag is not touched on this path.
    profile.isBonusLevelClear = false;
    popups.Open(PopupType::PopupBonusLevelClearReward, {.actionCloseEvent = after,
                                                        .enableOverlapPopup = true,
                                                        .disableBackKey = true,
                                                        .enableBlocking = true});
    return;
  }
  if (profile.isSeansonSpinEventLevelClear) {
    profile.isSeansonSpinEventLevelClear = false;
    const int wheel = SeasonSpinEventData::GetCurrentEventPopupType();
    // With -1 there is no wheel to show. The flag is used up all the same, and the clear popup
    // opens directly.
    if (wheel != -1) {
      popups.Open(static_cast<PopupType>(wheel), {.actionCloseEvent = after,
                                                  .enableOverlapPopup = true,
                                                  .disableBackKey = true,
                                                  .enableBlocking = true});
      return;
    }
  }
  OnEventCloseBonusLevelClearReward();
}

void GameMain::OnEventCloseBonusLevelClearReward() {
  AppEventManager::m_TempBox.adAccessedBy = AdAccessedBy::GameStart_Automatic_Popup;
  const auto close = [] {
    if (GameMain::main != nullptr) GameMain::main->OnEventWinPopupClose();
  };
  const auto next = [] {
    if (GameMain::main != nullptr) GameMain::main->OnEventWinPopupNext();
  };
  Popup* popup = PopupManager::Instance().Open(PopupType::PopupGameClearNew,
                                               {.actionCloseEvent = close, .actionEvent = next});
  // The cast gives null if no popup was opened or it is of another class, and then there is
  // nothing to fill in.
  if (auto* clear = dynamic_cast<PopupGameClearNew*>(popup)) {
    clear->SetPopupLevelSuccess(Score(), CurrentGid(), std::max(StarPoint, 1));
  }
}

// Handles the next button. After the last level the way leads to the lobby. Otherwise an
// interstitial or, once, the rating question comes first, and each of these ends in
// MoveToNextLevel.
void GameMain::OnEventWinPopupNext() {
  if (IsTestPlay()) {
    BackToMapTool();
    return;
  }
  const int gid = CurrentGid();
  if (gid == ServerDataTable::MAX_LEVEL) {
    GotoGameToLobby(true);
    return;
  }
  platform::Preferences& prefs = PlayerDataManager::Prefs();
  const auto next = [] {
    if (GameMain::main != nullptr) GameMain::main->MoveToNextLevel();
  };
  // The question is put only above RatingLevelLimit and only while "Rating" is still 0. In all
  // other cases the interstitial is shown instead.
  if (gid <= RatingLevelLimit || prefs.GetInt("Rating", 0) != 0) {
    Interstitial(AdAccessedBy::Level_Clear_Click_Next_Button, next);
    return;
  }
  // Stored before the popup opens, so the question does not come back whatever the player answers.
  prefs.SetInt("Rating", 1);
  LocalizingStringManager& lang = LocalizingStringManager::Instance();
  PopupManager::Instance().OpenCommonPopup(
      PopupType::PopupCommonYesNo, lang.GetLangValue("POPUP_RATING_TITLE"),
      lang.GetLangValue("POPUP_RATING_DESC"),
      {.actionCloseEvent = next,
       .actionEvent =
           [next] {
             // The game moves on before the store page is opened, so the next level's start popup
             // is already there when the player returns.
             next();
             if (platform::PlatformServices* services = AppServices::Get())
               services->DeviceServices().OpenUrl(UIManager::StoreURL());
           },
       .actionNegativeEvent = next});
}

// The level number comes from the profile and is not the played level plus one. The record is
// installed as the main map before the start popup opens, and the popup gets the same object, so
// both work on one record.
void GameMain::MoveToNextLevel() {
  auto record = std::make_shared<MapData>(PlayerDataManager::Instance().CurrentLevelNo);
  MapData::InstallMain(record);
  Popup* popup = PopupManager::Instance().Open(PopupType::PopupGameStart, {.actionCloseEvent = [] {
                                                 if (GameMain::main != nullptr)
                                                   GameMain::main->OnEventWinPopupClose();
                                               }});
  if (auto* start = dynamic_cast<PopupGameStart*>(popup)) start->SetPopupLevelStart(record);
}

void GameMain::OnEventWinPopupClose() {
  // The board goes before the interstitial and the scene change, for test plays as well.
  if (BoardManager::main != nullptr) BoardManager::main->RemoveBoard();
  if (IsTestPlay()) {
    BackToMapTool();
    return;
  }
  Interstitial(AdAccessedBy::Level_Clear_Click_Next_Button, [] {
    if (GameMain::main != nullptr) GameMain::main->GotoGameToLobby(true);
  });
}

void GameMain::GotoGameToLobby(bool isWin) {
  // Set before the scene is loaded, so the lobby can find out how the game ended.
  LobbyManager::afterFailed = !isWin;
  SceneControlManager::Instance().LoadScene(SceneType::Lobby, SceneChangeEffect::Color,
                                            platform::Color{0, 0, 0, 0});
  AppEventManager::Instance().SendAppEventTimeSpent(SceneType::Game, CurrentGid());
}

void GameMain::OnEventBonusLevelClearPopupOK() { GotoGameToLobby(true); }

// --- loss and continue -------------------------------------------------------------------

void GameMain::ResultGameLose(GameFailResultReason reason) {
  if (EndTestPlayOnResult()) return;
  if (isGameResult) return;
  const int gid = CurrentGid();
  failReason = reason;
  remainMoveCount = MoveCount();
  UIManager::Instance().CancelBooster();
  SoundSFX::Play(SFXIndex::GameFailPopup);
  isPlaying = false;
  isGameResult = true;
  auto& profile = PlayerDataManager::Instance();
  if (gid == profile.CurrentLevelNo) {
    profile.lastLevelStreakFailCount += 1;
    PlayerDataManager::Prefs().SetInt("lastLevelStreakFailCount", profile.lastLevelStreakFailCount);
  }
  StartRoutine(PopupFiveMoveMore(reason));
  AppEventManager::Instance().SendAppEventOutOfMoves(gid, SessionId(), LandedGoalCounters());
  Debug::LogFormat("level {0} lost with score {1}", gid, Score());
}

// Hands out bonus pieces by losing streak, then opens the game over popup. A streak of 1 or 2
// gives none, 3 to 5 makes two calls, and 6 or more makes four. The flag keeps a second run from
// starting while this one is still waiting.
platform::Routine GameMain::PopupFiveMoveMore(GameFailResultReason /*reason*/) {
  if (isRecvLevelFailBonus) co_return;
  isRecvLevelFailBonus = true;
  const int streak = PlayerDataManager::Instance().lastLevelStreakFailCount;
  if (streak >= 3) {
    co_await playWithBuffItems(5, 0);
    co_await playWithBuffItems(5, 0);
    if (streak >= 6) {
      co_await playWithBuffItems(3, 0);
      co_await playWithBuffItems(4, 0);
    }
    co_await platform::Seconds(BONUS_PIECES_PAUSE);
  }
  // Closing the popup is what books the loss through PopupOpenLose, so nothing of it is recorded
  // here.
  PopupManager::Instance().Open(GetGameOverPoupupType(), {.actionCloseEvent = [] {
                                  if (GameMain::main != nullptr) GameMain::main->PopupOpenLose();
                                }});
  isRecvLevelFailBonus = false;
}

// The popup with collect details is used when more than one item is still missing over all goals
// together. Counters of 1 and 1 give 2 and select it, while a single missing item gets the plain
// popup.
PopupType GameMain::GetGameOverPoupupType() const {
  int left = 0;
  for (int n : countOfEachTargetCount) left += n;
  return isCollectMode && left > 1 ? PopupType::PopupGameOverCollectInfo : PopupType::PopupGameOver;
}

// Takes back the state that ResultGameLose set. Without clearing isGameResult the continued game
// could be neither won nor lost.
void GameMain::Continue() {
  waitContinue = false;
  isGameResult = false;
  isPlaying = true;
}

void GameMain::DoGameContinue() {
  PlayGameBGM();
  Continue();
}

void GameMain::AddExtraMoves() {
  // ResultGameLose clears isPlaying, so Continue has to run before this call or no moves are
  // added.
  if (!isPlaying) return;
  IncreaseMoveCount(5);
  waitContinue = false;
}

// Collected so far is the goal total minus what is still missing. Goals of 10 and 5 with counters
// at 3 and 1 give 15 - 4 = 11.
int GameMain::GetDailyBonusLevelRewardTreasureCount() const {
  if (MapData::main == nullptr) return 0;
  int goal = 0;
  for (const auto& block : MapData::main->collectBlocks) goal += block.count;
  int left = 0;
  for (int n : countOfEachTargetCount) left += n;
  return goal - left;
}

void GameMain::PopupOpenLose() {
  UIManager::Instance().HideCoinCurrentMenuLayer();
  const int gid = CurrentGid();
  auto& box = AppEventManager::m_TempBox;
  auto& events = AppEventManager::Instance();
  if (PlayerDataManager::Instance().IsFirstSession) box.firstSessionFailCheck = false;
  // Counts losses on any level and is reset by any win, unlike lastLevelStreakFailCount, which
  // follows the current level alone.
  box.countFailStreak += 1;
  PlayerDataManager::Prefs().SetInt("CountFailStreak", box.countFailStreak);
  box.didClearLastPlayedLevel = 0;
  // The quit state has three values: 0 for a played-out loss, -1 for leaving through the quit
  // popup and 1 for a retry.
  box.didPlayerQuit = 0;
  box.sessionGameFailCount += 1;
  events.SendAppEventLevelFail(gid, StarPoint, Score(), MoveCount(), LandedGoalCounters(),
                               SessionId(), false);
  events.SendAppEventMISCUnMatchedMove(GameFailResultReason::Other, gid);
  events.SendAppEventCreateSpecialBlock(gid, false);
  events.SendAppEventShuffleOccurred(gid, false, shuffleOccurredCount);
  if (!box.IsFirstLevelFail) events.SendAppEventFirstTimeLevelFailed(gid);
  outOfGame = true;
  if (IsTestPlay()) return;
  Interstitial(AdAccessedBy::Game_Fail, [] {
    SceneControlManager::Instance().LoadScene(SceneType::Lobby, SceneChangeEffect::Color,
                                              platform::Color{0, 0, 0, 0});
  });
}

void GameMain::OnEventLosePopupClose() {
  if (BoardManager::main != nullptr) BoardManager::main->RemoveBoard();
  GotoGameToLobby(false);
}

// --- quit and retry ----------------------------------------------------------------------

void GameMain::OnPressButtonExit() {
  SoundSFX::Play(SFXIndex::ButtonClick);
  const auto quit = [] {
    if (GameMain::main != nullptr) GameMain::main->OnEventExitYes();
  };
  // Only the confirming action is wired up. Closing the popup in another way calls nothing here
  // and the game goes on.
  PopupManager::Instance().Open(PopupType::PopupGameQuit,
                                {.actionEvent = quit, .enableBlocking = true});
}

void GameMain::OnEventExitYes() {
  if (BoardManager::main != nullptr) BoardManager::main->RemoveTutorialOutlineEffect();
  AppEventManager::m_TempBox.didPlayerQuit = -1;
  ProcessGameQuit(false);
}

void GameMain::OnEventGameRetry() {
  AppEventManager::m_TempBox.didPlayerQuit = 1;
  ProcessGameQuit(true);
}

void GameMain::ProcessGameQuit(bool IsExitRetry) {
  PopupManager::Instance().CloseAllPopup(false);
  ForceQuitProgress(IsExitRetry);
}

// Ends a running game for both quit and retry. Game flags are cleared first, then the routines are
// stopped, and the board is removed last, so no stopped routine can go on to touch pieces that are
// gone.
void GameMain::ForceQuitProgress(bool IsExitRetry) {
  isPlaying = false;
  isGameResult = true;
  PopupManager::Instance().CloseAllPopup(false);
  platform::RoutineRunner::StopAll();
  StopAllRoutines();
  if (BoardManager::main != nullptr) BoardManager::main->RemoveBoard();
  if (IsTestPlay()) {
    BackToMapTool();
    return;
  }
  const int gid = CurrentGid();
  auto& box = AppEventManager::m_TempBox;
  auto& events = AppEventManager::Instance();
  box.didClearLastPlayedLevel = 0;
  box.sessionGameFailCount += 1;
  // The last argument marks a loss by the player's own choice; PopupOpenLose passes false there.
  events.SendAppEventLevelFail(gid, StarPoint, Score(), MoveCount(), LandedGoalCounters(),
                               SessionId(), true);
  events.SendAppEventMISCUnMatchedMove(GameFailResultReason::UserManualQuitButton, gid);
  events.SendAppEventCreateSpecialBlock(gid, false);
  events.SendAppEventShuffleOccurred(gid, false, shuffleOccurredCount);
  if (!IsExitRetry) {
    Interstitial(AdAccessedBy::Game_Exit, [] {
      if (GameMain::main != nullptr) GameMain::main->GotoGameToLobby(false);
    });
    return;
  }
  if (!IsGettingItem) events.SendAppEventLevelResetWithoutUsingMove(gid);
  // Every second retry forces the interstitial: a count of 0 gives no force and becomes 1, and a
  // count of 1 forces and returns to 0.
  const bool force = retryCount == 1;
  retryCount = force ? 0 : retryCount + 1;
  // The played record holds the board as it was left; the retry starts from the tables again.
  Interstitial(
      AdAccessedBy::Game_Retry,
      [gid] {
        // The fresh record must be in place before the start is completed and the scene reloads.
        // The gid is captured by value because the main record is replaced here.
        MapData::InstallMain(std::make_shared<MapData>(gid));
        CompleteGameStart();
        SceneControlManager::Instance().ReloadGameScene();
      },
      force);
}

}  // namespace plumvale
