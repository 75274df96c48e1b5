// Level start: announcing the play, building the board, starting the controller's routines, the
// first board step and the pieces placed before play.

#include "play/game_main.h"

#include <algorithm>
#include <random>
#include <vector>

#include "board/board_manager.h"
#include "board/board_random.h"
#include "board/slot.h"
#include "board/slot_for_chip.h"
#include "core/analytics/app_event_manager.h"
#include "core/net/net_request_level_clear_rate_log.h"
#include "core/net/server_data_table.h"
#include "core/profile/player_data_manager.h"
#include "core/scenes/scene_control_manager.h"
#include "core/scenes/scene_type.h"
#include "core/sound/sfx_index.h"
#include "core/sound/sound_sfx.h"
#include "core/spawn/content_assistant.h"
#include "core/spawn/spawn_string_effect.h"
#include "core/util/global_setting.h"
#include "core/util/util_manager.h"
#include "effects/animation_controller.h"
#include "level/booster_type.h"
#include "level/goal_target.h"
#include "level/map_data.h"
#include "level/powerup.h"
#include "pieces/block_interface.h"
#include "pieces/chip.h"
#include "pieces/simple_chip.h"
#include "platform/audio/sound_manager.h"
#include "platform/routine/routine_runner.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/templates.h"
#include "platform/runtime/time.h"
#include "services/ads/ads_manager.h"
#include "ui/hud/c_panel_game_ui.h"
#include "ui/popup_manager.h"
#include "ui/popups/popup_game_message.h"
#include "ui/popups/popup_game_quit.h"

namespace plumvale {

namespace {

struct GoalJingle {
  // A negative value means that the goal has no jingle, and StartProto then plays none.
  int sound = -1;
  float musicDelay = 0.0f;
};

GoalJingle GoalJingleOf(GoalTarget target) {
  switch (target) {
    case GoalTarget::Score:
      return {static_cast<int>(SFXIndex::GameStartGoalTargetNormal), 3.6f};
    case GoalTarget::BringDown:
      return {static_cast<int>(SFXIndex::GameStartGoalTargetBringDown), 3.6f};
    case GoalTarget::Glimmerway:
      return {static_cast<int>(SFXIndex::GameStartGoalTargetGlimmerway), 3.6f};
    case GoalTarget::RescueVS:
      return {static_cast<int>(SFXIndex::GameStartGoalTargetVS), 4.366f};
    case GoalTarget::RescueGingerMan:
      return {static_cast<int>(SFXIndex::GameStartGoalTargetGingerman), 4.366f};
    case GoalTarget::Jelly:
      return {static_cast<int>(SFXIndex::GameStartGoalTargetJelly), 2.7f};
    case GoalTarget::Digging:
      return {static_cast<int>(SFXIndex::GameStartGoalTargetDigging), 2.7f};
    default:
      return {};
  }
}

constexpr float SCALE_IN_DELAY = 0.1f;
constexpr float SCALE_IN_TIME = 0.8f;
constexpr float SCALE_IN_FROM = 0.7f;

// Grows the board from 0.7 of full scale to the scale it had. Each way out clears
// doingStartCameraTween, including a missing group, so that the flag cannot stay set.
platform::Routine ScaleInBoard(platform::Ref<platform::GameObject> group,
                               platform::Ref<GameMain> game) {
  platform::GameObject* g = group.Get();
  if (g == nullptr) {
    if (game) game->doingStartCameraTween = false;
    co_return;
  }
  // The final scale has to be read before the board is shrunk.
  const platform::Vec3 to = g->GetTransform().LocalScale();
  const platform::Vec3 from{SCALE_IN_FROM, SCALE_IN_FROM, 1.0f};
  g->GetTransform().SetLocalScale(from);
  co_await platform::Seconds(SCALE_IN_DELAY);
  float t = 0.0f;
  while (t < SCALE_IN_TIME) {
    t += platform::Time::DeltaTime();
    // Looked up again after each frame, because the board may be destroyed while the routine
    // waits.
    g = group.Get();
    if (g == nullptr) break;
    const float k = std::min(t / SCALE_IN_TIME, 1.0f);
    // Fast at first and slow at the end: at k = 0.5 this gives 0.75, so a board growing from 0.7
    // to 1 already stands at 0.925.
    const float e = -k * (k - 2.0f);  // ease-out quadratic
    g->GetTransform().SetLocalScale(from + (to - from) * e);
    if (k >= 1.0f) break;
    co_await platform::NextFrame();
  }
  if (platform::GameObject* done = group.Get()) done->GetTransform().SetLocalScale(to);
  if (game) game->doingStartCameraTween = false;
}

// known tells the caller whether the id has a power-up. Id 12, the extra moves, is not listed
// because playWithBuffItems handles it before it comes here.
Powerup BuffPowerup(int buffID, bool& known) {
  known = true;
  switch (buffID) {
    case 3:
      return Powerup::ColorHBomb;
    case 4:
      return Powerup::ColorVBomb;
    case 5:
      return Powerup::SimpleBomb;
    case 6:
      return Powerup::RainbowBomb;
    default:
      known = false;
      return Powerup::None;
  }
}

}  // namespace

void GameMain::CompleteGameStart() {
  auto& box = AppEventManager::m_TempBox;
  box.sessionGamePlayCount += 1;
  std::uniform_int_distribution<int32_t> pick(0, 2147483646);
  box.SessionId = AppEventTempBox::MakeSessionId(AppEventTempBox::LocalTicksNow(), pick(_rand));
  const int gid = MapData::main != nullptr ? MapData::main->gid : 0;
  auto& profile = PlayerDataManager::Instance();
  // The last argument is true when the level lies below the player's current one, which means it
  // is being replayed.
  AppEventManager::Instance().SendAppEventLevelStart(
      gid, box.prevGamePlayCount, box.prevGameClearCount, box.prevGameFailCount, box.prevGameStar,
      box.prevGameBestScore, *box.SessionId, profile.runPreBooster[0], profile.runPreBooster[1],
      profile.runPreBooster[2], gid < profile.CurrentLevelNo);
  NetRequestLevelClearRateLog::RequestLevelStart(gid);
}

bool GameMain::IsTestPlay() const {
  return SceneControlManager::Instance().OldSceneType == SceneType::MapTool;
}

void GameMain::StartProto(int level) { StartProto(std::make_shared<MapData>(level)); }

void GameMain::StartProto(std::shared_ptr<MapData> mapData) {
  // Installed first, because the board, the session and the panel all read the level from
  // MapData::main.
  MapData::InstallMain(std::move(mapData));
  if (MapData::main == nullptr) return;
  MapData& map = *MapData::main;
  AppEventManager::m_TempBox.InitGamePlay();
  if (BoardManager::main != nullptr) BoardManager::main->StartBoard();
  // StartSession stops the controller's running routines, so the music delay and the board's
  // scaling must be started after it.
  StartSession(map.target, Limitation::None);
  CPanelGameUI::Instance().Reset(0, map.moveCount, map.scorePoint, map.collectBlocks, map.gid);
  if (IsTestPlay()) {
    ProcessAfterOnMessageStartCompleted();
  } else {
    OpenStartMessage();
  }
  CPanelGameUI::Instance().ShowUITween();
  platform::SoundManager::Instance().StopMusic();
  const GoalJingle jingle = GoalJingleOf(map.target);
  if (jingle.sound >= 0) SoundSFX::Play(static_cast<SFXIndex>(jingle.sound));
  StartRoutine(SoundConnectDelay(jingle.musicDelay));
  AppEventManager::Instance().SendAppEventTimeSpent(SceneType::Lobby, map.gid);
  StartBoardScaleIn();
  auto& profile = PlayerDataManager::Instance();
  profile.ExtraMoveAdWatched = false;
  if (profile.CurrentLevelNo >= 300 && profile.PayCount == 0 && showForceAD) {
    // Cleared before the call, so the advertisement is not requested again at the next level start
    // unless the flag is set anew.
    showForceAD = false;
    AdsManager::Instance().ShowInterstitialAd(
        AppEventManager::AdAccessedBy::First_Session_Game_Start, {}, true);
  }
}

void GameMain::OpenStartMessage() {
  // A scene without the banner's layout begins play at once, as a test play does.
  if (!platform::Templates::Has("PopupGameMessageStart")) {
    OnMessageStartCompleted();
    return;
  }
  // The close action looks up GameMain::main when it runs instead of keeping this, since the
  // controller may have been replaced by then.
  Popup* banner =
      PopupManager::Instance().Open(PopupType::PopupGameMessageStart, {.actionCloseEvent = [] {
                                      if (GameMain::main != nullptr)
                                        GameMain::main->OnMessageStartCompleted();
                                    }});
  // Without a banner no close event arrives, so play is begun from here.
  if (banner == nullptr) OnMessageStartCompleted();
}

void GameMain::StartBoardScaleIn() {
  doingStartCameraTween = true;
  platform::Ref<platform::GameObject> group;
  if (BoardManager::main != nullptr) group = BoardManager::main->slotGroup;
  StartRoutine(ScaleInBoard(group, platform::Ref<GameMain>(this)));
}

// Ends what is left of the last level and starts this level's routines. Both stops come first;
// otherwise routines of the last level would run beside the new ones.
void GameMain::StartSession(GoalTarget sessionType, Limitation /*limitationType*/) {
  platform::RoutineRunner::StopAll();
  StopAllRoutines();
  if (MapData::main == nullptr || MapData::main->target != GoalTarget::Jelly)
    Slot::isFirstJellyComplete = true;
  StartRoutine(GamePlaySession());
  if (sessionType == GoalTarget::Glimmerway) StartRoutine(GlimmerwayRoutine());
  StartRoutine(ShowingHintRoutine());
  // This one runs on the shared runner and not on the controller, which is why StopAll is needed
  // besides StopAllRoutines.
  platform::RoutineRunner::Start(FindingSolutionsRoutine());
  // A hint chosen for the last level must not be shown on this board.
  bestMove.reset();
  // The idle scheduler plays the level's goals from the start of play.
  AnimationController& idle = AnimationController::Instance();
  idle.RegistGoalAnimation();
  idle.ProcessAnimation();
}

void GameMain::OnMessageStartCompleted() {
  AdsManager::Instance().ShowBanner(false);
  CPanelGameUI::Instance().UpdateTextBoosterCount();
  ProcessAfterOnMessageStartCompleted();
}

void GameMain::ProcessAfterOnMessageStartCompleted() {
  // This rate holds for the opening; firstDyanmicBoard switches to LOW_FPS when the board is
  // ready.
  platform::Time::SetTargetFrameRate(GlobalSetting::FPS);
  const GoalTarget goal = MapData::main != nullptr ? MapData::main->target : GoalTarget::Score;
  if (goal == GoalTarget::Jelly && BoardManager::main != nullptr) {
    // The jelly pieces and empty tiles have to be in place before the first board step begins.
    BoardManager::main->GenerateJellyFirst();
    BoardManager::main->GenerateEmptyTile();
  }
  float delay = 0.0f;
  if (goal == GoalTarget::Glimmerway) {
    // CheckGlimmerway returns at once while isPlaying is false, so no milk flows during the
    // one-second delay.
    isPlaying = false;
    delay = 1.0f;
  }
  StartRoutine(firstDyanmicBoard(delay));
  const int gid = MapData::main != nullptr ? MapData::main->gid : 0;
  const int tutorial = ServerDataTable::Instance().GetTutorialIndex(gid);
  if (tutorial != -1 && platform::Templates::Has("PopupLiteTutorial")) {
    Popup* page = PopupManager::Instance().Open(
        PopupType::PopupLiteTutorial, {.enableBackCloseButton = false, .enableBlocking = true});
    if (auto* lite = dynamic_cast<PopupLiteTutorial*>(page)) lite->SetData(tutorial);
  }
  if (rewardMove3ByADStart) {
    // Cleared along with the grant, so the three moves are given once.
    rewardMove3ByADStart = false;
    CPanelGameUI::Instance().ThrowPurchasedItemEffect(SpawnStringEffectType::SuccessBuyMove, 3,
                                                      false);
  }
}

// Runs the first board step, then places the bought and chosen extras one after another.
// isTurnResultEnd is set only after the last of them, and GlimmerwayRoutine waits for it before it
// changes the sub-board.
platform::Routine GameMain::firstDyanmicBoard(float delayTime) {
  isFirstBoardSetting = true;
  co_await platform::NextFrame();
  co_await waitDynamicBoard(true, delayTime);
  // A road level cleared isPlaying when play began and only a board mechanic that ran would
  // set it again; a board without one would never take input.
  if (!isGameResult) isPlaying = true;
  // Read once: a later level (or a test play without the banner) must not find it still set.
  if (PopupGameMessageStart::GetMoveCountByAD) {
    PopupGameMessageStart::GetMoveCountByAD = false;
    co_await playWithBuffItems(12, 3);
  }

  auto& profile = PlayerDataManager::Instance();
  bool anyUsed = false;
  const int gid = MapData::main != nullptr ? MapData::main->gid : 0;
  for (size_t i = 0; i < profile.runPreBooster.size(); ++i) {
    if (!profile.runPreBooster[i]) continue;
    // The choice and the kind of booster share the index i, while the stock in BoosterCount is
    // indexed by the kind itself.
    const BoosterType kind = profile.enablePreBoosterIndexes[i];
    // A booster is spent only when its pieces reached the board.
    bool placed = false;
    bool second = false;
    switch (kind) {
      case BoosterType::PrePlusMove:
        co_await playWithBuffItems(12, 3, &placed);
        break;
      case BoosterType::PreHBomb:
        co_await playWithBuffItems(3, 0, &placed);
        co_await playWithBuffItems(4, 0, &second);
        break;
      case BoosterType::PreSimpleBomb:
        co_await playWithBuffItems(5, 0, &placed);
        co_await playWithBuffItems(5, 0, &second);
        break;
      default:
        break;
    }
    // Boosters of two pieces are spent when at least one piece landed, and they cost a single
    // unit.
    placed = placed || second;
    // The choice is dropped even when nothing was placed, so it does not carry over to the next
    // level.
    profile.runPreBooster[i] = false;
    if (!placed) continue;
    AppEventManager::Instance().SendAppEventPreBoosterUsed(gid, static_cast<int>(i));
    const size_t count = static_cast<size_t>(kind);
    if (count < profile.BoosterCount.size()) {
      // The stock does not fall below 0, even if it was already empty.
      profile.BoosterCount[count] = std::max(0, profile.BoosterCount[count] - 1);
    }
    anyUsed = true;
  }
  if (anyUsed) profile.SaveBoosterData();
  // Help comes at exactly ten failures in a row, not at later ones. Id 6 places one RainbowBomb,
  // and the move count is not used for it.
  if (profile.lastLevelStreakFailCount == 10) co_await playWithBuffItems(6, 1);
  isTurnResultEnd = true;
  platform::Time::SetTargetFrameRate(GlobalSetting::LOW_FPS);
  isFirstBoardSetting = false;
}

// Gives extra moves for id 12, or turns one random plain chip into a power-up. placed is written
// after waits, so it must outlive the routine; callers await it with a local of their own.
platform::Routine GameMain::playWithBuffItems(int buffID, int moveCount, bool* placed) {
  if (placed != nullptr) *placed = false;
  co_await UtilManager::WaitFor([this] { return CanIWait(); }, 0.1f);
  if (buffID == 12) {
    // Moves need no chip to land on.
    CPanelGameUI::Instance().ThrowPurchasedItemEffect(SpawnStringEffectType::SuccessBuyMove,
                                                      moveCount, false);
    if (placed != nullptr) *placed = true;
    co_return;
  }
  bool known = false;
  const Powerup powerup = BuffPowerup(buffID, known);
  BoardManager* board = BoardManager::main;
  if (!known || board == nullptr || !board->slotGroup) co_return;

  std::vector<SimpleChip*> candidates;
  for (SimpleChip* chip : board->slotGroup->GetComponentsInChildren<SimpleChip>()) {
    if (chip == nullptr || chip->chipType != ChipType::SimpleChip) continue;
    SlotForChip* holder = chip->parentSlot.Get();
    Slot* slot = holder != nullptr ? holder->slot : nullptr;
    BlockInterface* block = slot != nullptr ? slot->GetBlock() : nullptr;
    // A chip held inside such a block is left out as a target.
    if (block != nullptr && MapData::IsBlockTypeIncludingChip(block->blockType)) continue;
    candidates.push_back(chip);
  }
  // With no chip to change, placed stays false and the booster is not charged.
  if (candidates.empty()) co_return;
  SimpleChip* chip =
      candidates[static_cast<size_t>(BoardRandom::Range(0, static_cast<int>(candidates.size())))];
  SlotForChip* holder = chip->parentSlot.Get();
  if (holder == nullptr || holder->slot == nullptr) co_return;
  const int x = holder->slot->x;
  const int y = holder->slot->y;
  // A null result leaves placed false, so the caller keeps the booster in stock.
  if (board->AddPowerup(x, y, powerup, -1) != nullptr && placed != nullptr) *placed = true;
  SoundSFX::Play(SFXIndex::MakeDailyRewardBuffItem);
  if (ContentAssistant::main != nullptr && platform::Templates::Has("Eff_DB_booster")) {
    if (platform::GameObject* effect = ContentAssistant::main->GetItem("Eff_DB_booster")) {
      effect->GetTransform().SetPosition(board->GetSlotPosition(x, y));
      // The effect lasts two seconds while this routine ends after one, so it can overlap with the
      // next piece.
      platform::Destroy(effect, 2.0f);
    }
  }
  co_await platform::Seconds(1.0f);
}

}  // namespace plumvale
