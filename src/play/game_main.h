#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "board/game_main_solution.h"
#include "level/board_position.h"
#include "level/popup_type.h"
#include "platform/audio/sound_manager.h"
#include "platform/routine/routine.h"
#include "platform/runtime/component.h"
#include "platform/runtime/vec.h"
#include "platform/signal/signal.h"
#include "platform/tween/ease.h"
#include "play/board_lock.h"
#include "play/busy_counter.h"
#include "play/busy_watchdog.h"

namespace platform {
class GameObject;
class ObjectPool;
}  // namespace platform

namespace plumvale {

class MapData;
class MapDataMovingSlot;
class MapDataRotationSlot;
struct BoardPosition;
class SlotForChip;
enum class GoalTarget : int32_t;
enum class SpawnStringEffectType : int32_t;

enum class VSTurn : int32_t { Player = 0, CPU = 1 };

// Why a level ended.
enum class GameFailResultReason : int32_t {
  None = 0,
  Clear = 1,
  UserManualQuitButton = 2,
  ScoreNoStar = 3,
  MissionFailed = 4,
  NoMoreMoveCount = 5,
  ShuffleLimit = 6,
  NotMoveBlock = 7,
  Other = 8,
};

// Kind of move limit of a session; part of the session signature, nothing reads it.
enum class Limitation : int32_t { None = 0 };

// One legal swap: the first cell (left or lower of the pair), the summed potential of the
// matches it makes, the better of those matches (none for a pair of specials that combine) and
// the second cell.
struct GameMainMove {
  int fromX = 0;
  int fromY = 0;
  int potencial = 0;
  std::optional<GameMainSolution> solution;
  int toX = 0;
  int toY = 0;
};

// The level controller of the game scene. The board, the pieces, the effects and the
// boosters read and change its flags and busy counters directly; the turn cycle waits
// for the counters to come back to zero.
//
// One class over nine files:
//   game_main.cpp              frame hooks, properties, predicates (CanI...), sounds, the busy
//                              report and motion signature, Reset and ResetBoard
//   game_main_start.cpp        level start: CompleteGameStart, StartProto, the start message,
//                              StartSession, firstDyanmicBoard, playWithBuffItems
//   game_main_turn.cpp         turn cycle: TurnStart, TurnEnd (also after a booster),
//                              waitPlayResult, waitDynamicBoard, the level loop GamePlaySession,
//                              ShowTextEffect
//   game_main_match.cpp        match resolution: FindingSolutionsRoutine, FindSolutions,
//                              MatchSolution
//   game_main_board_steps.cpp  per-turn board mechanics (rails, moving and rotating areas, crows,
//                              pastry bags, slime, the jam factories' burst, the digging check,
//                              the match-end step)
//   game_main_level_end.cpp    the level end: win and finale, loss and continue, quit and retry,
//                              the result popups' order, the landed goal counters for analytics,
//                              the way out of the game scene and a test play's way back to the
//                              editor
//   game_main_moves.cpp        move search (FindMoves, IsCanMixMoves), the hint, the no-move
//                              shuffle and the shuffle booster's reordering
//   game_main_goals.cpp        goal counters, IsGameSuccess, the DecreaseCollect family, the
//                              flight of collected pieces, the rescue figures, numbered chocolates
//   game_main_road.cpp         the road goal: GlimmerwayRoutine, the road search, the milk spread
//
// Who writes the flags and busy counters (Reset clears them all for a new level; every other
// folder only reads them). A writer that raises a counter lowers it again on every path, the
// chip's destroy and despawn included, or the turn never ends.
//   animate                   play/ (the swap animation's hold, the full-screen texts)
//   matching                  pieces/ (Chip::SetIsMatching, while a matched chip leaves)
//   gravity                   pieces/ (a chip while it falls or slides)
//   rolling                   Reset only
//   fillingMilkEffectCount    board/ (a cell's milk-entry effects, each counted until it ends)
//   throwingMoveEffectCount   ui/hud/ (bought or earned items flying to the display)
//   isPlaying, isGameResult   play/ (level start, ResultGameWin, ResultGameLose); the board
//                             steps, pastry-bag shots and slime breedings pause and resume
//                             isPlaying by count; boosters/ (the hammer, candy pack and line
//                             bombs clear isPlaying while they work and set it after; the
//                             shuffle sets it before its reorder)
//   isBonusTime               play/ (the finale; the skip clears it)
//   isTurnResultEnd           play/ (the turn cycle and the first board step), ui/hud/ (the
//                             advert bomb button while its bombs go in)
//   isLockDrop                a count: pieces/ (a chip's hint animation, a pastry-bag shot, a
//                             slime breeding), effects/ (the rainbow effects), play/ (the board
//                             steps), each taking and giving one
//   SpewingCandyFactoryCount  pieces/blocks/ (a jam factory while it throws)
//   canBombCandyFactory, completeBombCandyFactory   play/ (the match-end step)
//   canMakeChocolateJail      play/ (the pastry-bag step; a broken jail's goal count clears it)
//   magicalCrowHitCount       play/ (the crow step), pieces/blocks/ (a magical crow's attack)
//   isJustGenerateChip        board/ (SlotGenerator)
//   eventCount                EventCounter(), called from play/, board/, pieces/ and effects/
//   createdBringDownCount     board/ (the bring-down chip factories)
//   targetOreoMilkHeight      board/ (the build)
//   curOreoMilkHeight         board/ (the first milk rows), pieces/blocks/ (the milk carton)
//   canMakeOreoCracker        pieces/blocks/ (the milk carton)
//   goal counters             play/ (DecreaseCollect and its family, called by the pieces)
class GameMain : public platform::Component {
 public:
  using Solution = GameMainSolution;
  using Move = GameMainMove;

  static constexpr int COLLECT_KIND_COUNT = 31;
  static constexpr int BOOSTER_KIND_COUNT = 8;

  // The level controller of the current game scene, or null.
  static GameMain* main;

  static constexpr float BounceTweenTime = 0.3f;
  static constexpr float BlockDropDelayTime = 0.15f;
  static constexpr float throwFlyingTime = 0.5f;
  static constexpr float CrowMovingTime = 0.583f;
  static constexpr float waitingTimeMovingBoardByOne = 0.4f;
  static constexpr float showTextEffectBaseDelayTime = 0.9f;

  // The next level starts with 3 extra moves (an advert watched on the clear popup).
  static inline bool rewardMove3ByADStart = false;
  // Makes the analytics session id of each play.
  static inline std::mt19937 _rand{std::random_device{}()};
  static inline int retryCount = 0;
  // The once-per-run forced interstitial at level start is still due.
  static inline bool showForceAD = true;
  // The level editor's end of a test play, run as the editor scene loads again.
  static inline platform::Signal<void()> onTestPlayEnded;

  // --- flags and busy counters -----------------------------------------------------
  bool doingStartCameraTween = false;
  BusyCounter animate{"animate"};
  BusyCounter matching{"matching"};
  BusyCounter gravity{"gravity"};
  BusyCounter rolling{"rolling"};
  int lastMovementId = 0;
  int eventCount = 0;
  bool IsMovingNextMap = false;
  // Counted: the board steps pause it (Pause / Resume) while the level state stays as set.
  PlayGate isPlaying;
  bool isBonusTime = false;
  bool isGameResult = false;
  // Counted: every holder takes and gives back one count (board_lock.h).
  LockCount isLockDrop;
  bool reachedTheTarget = false;
  bool isTurnResultEnd = true;
  bool isJustGenerateChip = false;
  BusyCounter fillingMilkEffectCount{"fillingMilkEffectCount"};
  BusyCounter throwingMoveEffectCount{"throwingMoveEffectCount"};
  // Moved on by every level start: a throw of an earlier level gives back no busy hold.
  int levelStartSerial = 0;
  bool isFirstBoardSetting = false;

  // --- goals -----------------------------------------------------------------------
  int targetBringDownCount = 0;
  int createdBringDownCount = 0;
  int targetBringDownRemainCount = 0;
  bool isCollectMode = false;
  bool waitContinue = false;
  std::array<int32_t, COLLECT_KIND_COUNT> countOfEachTargetCount{};
  std::array<int32_t, COLLECT_KIND_COUNT> countOfEachTargetCountPreValue{};
  std::array<int32_t, BOOSTER_KIND_COUNT> UsedBoosterCountForSync{};
  std::array<int32_t, BOOSTER_KIND_COUNT> UsedBoosterCount{};
  int ObsPauseTurnCount = 0;
  int shuffleOccurredCount = 0;
  int32_t targetOreoMilkHeight = 0;
  int32_t curOreoMilkHeight = -1;
  bool canMakeOreoCracker = false;
  bool IsGettingItem = false;
  bool outOfGame = false;
  int StarPoint = 0;
  bool PauseControl = false;
  VSTurn currentTurn = VSTurn::Player;
  // The time and ease of one digging scroll step (CheckDiggingCondition sets them).
  float movingSlotTime = 1.0f;
  platform::Ease movingSlotEase = platform::Ease::Linear;
  // The tutorial hand and one side of the tutorial frame (templates the board copies).
  std::string TutorialGuideCursorTemplate = "TutorialGuideCursor";
  std::string TutorialOutlineEffectTemplate = "TutorialOutlineEffect";
  int throwingCollectItemCount = 0;
  // Flights started in this frame; they leave throwingIntervalTime apart.
  int throwingIntervalCount = 0;
  static constexpr float throwingIntervalTime = 0.2f;

  // --- per-turn board mechanics and blockers -----------------------------------------
  int32_t magicalCrowHitCount = 0;
  bool canMakeChocolateJail = true;
  int chameleonColorChanged = 0;
  int32_t SpewingCandyFactoryCount = 0;
  bool canBombCandyFactory = false;
  bool completeBombCandyFactory = false;
  int shuffleOrder = 0;
  bool isConnectedGlimmerway = false;
  bool isConnectedOnlyGlimmerway = false;
  int remainMoveCount = 0;
  GameFailResultReason failReason = GameFailResultReason::None;
  // The remembered hint move; forgotten at every turn end.
  std::optional<Move> bestMove;

  // The level's move limit that Reset starts from.
  int levelMoveLimit = 30;

  // --- properties -------------------------------------------------------------------
  int Score() const { return score; }
  void SetScore(int value);
  int MoveCount() const { return moveCount; }
  // Clamped at 0; shown on the moves panel.
  void SetMoveCount(int value);
  int ComboCount() const { return comboCount; }
  void SetComboCount(int value) { comboCount = value; }
  VSTurn CurrentTurn() const { return currentTurn; }

  // --- operations -------------------------------------------------------------------
  void IncreaseMoveCount(int count) { SetMoveCount(moveCount + count); }
  void EventCounter() { ++eventCount; }
  int GetMovementID() { return ++lastMovementId; }
  // Raises the combo and plays the combo sound of the count before the rise (at most Combo_10).
  void IncCombo();
  void PlaySoundBlockRemove();
  void PlaySoundBlockDrop();
  void PlayGameBGM();
  void SetBestMovesNull() { bestMove.reset(); }
  // Lowers the pending goal count of a kind (the count shown while items fly).
  void PrevThrowCollectItem(int collectBlockType);
  void DecreaseCollect(int collectBlockType, bool countPrevValue);
  // A crushed chip of colour id may still be wanted by the goal.
  void DecreaseCollectCandy(platform::Vec3 startPos, int id);
  // A crushed chameleon: the chameleon goal's in-flight count drops and a tail of the chip's
  // colour flies to the goal, which counts when it lands.
  void DecreaseCollectChameleon(platform::Vec3 startPos, int id);
  // A jail, drink, slime child or last rock-candy layer left cell (x, y), or a board step moved
  // it: the rescue figure there is released once none of its cells is covered.
  void CheckRescueGingerMan(int x, int y);
  static float CalculateThrowingTime(platform::Vec3 startPos, platform::Vec3 targetPos);

  // --- predicates -------------------------------------------------------------------
  bool CanIWait() const;
  bool CanIMatch() const;
  bool CanIAnimate() const { return gravity == 0 && matching == 0; }
  bool CanINextTurn() const;
  bool CanIShuffle() const;
  bool CanIGravity() const;
  bool CanISpewCandyFactory() const { return SpewingCandyFactoryCount == 0; }

  // --- turn cycle ---------------------------------------------------------------------
  void TurnStart();
  void TurnEnd(bool passToBossTurn);
  // The hammer, candy-pack and line-bomb boosters close with this: no move is spent.
  void TurnEndAfterUsingBooster();
  platform::Routine waitPlayResult();
  platform::Routine waitPlayResultAfterUsingBooster(bool firstMove);
  platform::Routine waitDynamicBoard(bool firstMove, float delayTime);
  platform::Routine waitDynamicBoardCommon(bool moveBoardForce);
  // The level loop: win, loss, continue and the no-move shuffle check.
  platform::Routine GamePlaySession();
  platform::Routine ShowTextEffect(SpawnStringEffectType effectTextType);

  // --- level start ----------------------------------------------------------------------
  // Counts the play and announces the level start; MapData::main holds the level.
  static void CompleteGameStart();
  void StartProto(std::shared_ptr<MapData> mapData);
  void StartProto(int level);
  void StartSession(GoalTarget sessionType, Limitation limitationType);
  void OnMessageStartCompleted();
  void ProcessAfterOnMessageStartCompleted();
  platform::Routine firstDyanmicBoard(float delayTime);
  // Puts one bonus piece on the board (buff 3, 4, 5, 6) or flies moves to the panel (12).
  // placed, when given, tells whether anything was given.
  platform::Routine playWithBuffItems(int buffID, int moveCount, bool* placed = nullptr);
  platform::Routine SoundConnectDelay(float delay);

  // --- match resolution -----------------------------------------------------------------
  platform::Routine FindingSolutionsRoutine();
  std::vector<Solution> FindSolutions();
  void MatchSolution(const Solution& solution);

  // --- goals ----------------------------------------------------------------------------
  void LoadGoalCounters();
  bool IsGameSuccess(bool isPreValueCheck);
  bool IsCompletedThrowCollectItem() const { return throwingCollectItemCount == 0; }
  // Goal pieces are in the air, or every piece has left the board and some have not landed:
  // the level waits for them, so the busy watchdog watches this too.
  bool IsWaitingForGoalFlights() const;
  // Flies item (placed at its start) to the goal icon of the kind; the landed counter drops
  // when it lands. pool: where the item goes back to; none destroys it.
  void ThrowCollectItem(platform::GameObject* item, int collectBlockType, float startDelay,
                        platform::ObjectPool* pool);
  void DecreaseCollectMakeSpecialBlock(int collectBlockType, platform::Vec3 startPos, int id);
  void ActiveNumberChocolate(int inOrder);

  // --- move search, hints and shuffles --------------------------------------------------
  // Every legal swap with the best match it makes; empty while the board object is inactive.
  std::vector<Move> FindMoves(bool cpuAI);
  // The same search done by exchanging each pair's chips in their holders, analysing both cells
  // and exchanging back. FindMoves reads a copy of the board instead whenever that gives the
  // same answer (nothing falls, no per-cell tallies asked for).
  std::vector<Move> FindMovesByExchange(bool cpuAI);
  // Exchanges the chips of the move's two cells between their holders (and back, called twice).
  void AnalizSwap(const Move& move);
  // Two neighbouring specials that combine exist.
  bool IsCanMixMoves();
  platform::Routine ShowingHintRoutine();
  void ShowHint();
  void ShowHintLookAtMeEffect(int x, int y);
  // The no-move shuffle; f reorders even when a move exists.
  platform::Routine Shuffle(bool f);
  platform::Routine ShuffleBooster();

  // --- per-turn board mechanics, road and level end -----------------------
  // One cell step of a moving area.
  struct FromToCoordinate {
    int FromX = 0;
    int FromY = 0;
    int ToX = 0;
    int ToY = 0;
    bool operator==(const FromToCoordinate&) const = default;
  };
  // A cell of a rotating area as (column, row) offsets from its bottom-left cell.
  struct RotationRemap {
    int u = 0;
    int v = 0;
    bool operator==(const RotationRemap&) const = default;
  };
  static constexpr float MoveRailAnimationDuration = 0.4f;
  static constexpr float RoationBoardAnimationDuration = 0.5f;
  float waitingTimeOfMoveBoard = 0.2f;
  // Cells moved in the current moving-area step, old cell to new cell, in the order moved.
  std::vector<std::pair<BoardPosition, BoardPosition>> moveGeneratorPosition;

  platform::Routine DoMoveRailBoard();
  platform::Routine DoMoveBoard(bool firstMove);
  // The cell steps of one area move, leading edge first, so a cell's new place is always empty
  // or already vacated.
  static std::vector<FromToCoordinate> GetMovingPathEachSlot(const MapDataMovingSlot& area);
  platform::Routine DoRotationBoard(bool firstMove);
  platform::Routine DoRotationBoardEachBoard(MapDataRotationSlot* area, bool firstMove);
  // Where cell (u, v) of the area goes in one quarter turn.
  static RotationRemap RotationCell(const MapDataRotationSlot& area, int u, int v);
  platform::Routine DoMoveCrow();
  platform::Routine DoShotPastryBag();
  platform::Routine DoBreedingSlime();
  // The match-end step, run at every turn end once the board has settled: the jam factories'
  // gate, then the dig check.
  platform::Routine DoMatchEndProcess();
  // Opens the jam factories' gate until every factory has finished its burst on an idle board.
  platform::Routine DoBombCandyFactory();
  // The digging check: sets the pace of the next scroll step from how far the dirt reaches from
  // the entering edge, and says whether a step follows.
  bool CheckDiggingCondition();
  // The road goal (game_main_road.cpp): every frame the search from the entry gate fills the
  // cells the milk reaches and frees the pieces there; the milk then spreads to the rest.
  static constexpr int ROAD_GRID_WIDTH = 9;
  static constexpr int ROAD_GRID_HEIGHT = 9;
  // Search marks, index y + x * ROAD_GRID_HEIGHT, cleared every frame.
  std::array<bool, ROAD_GRID_WIDTH * ROAD_GRID_HEIGHT> isChecked{};
  platform::Routine GlimmerwayRoutine();
  // Whether the milk from (x, y) reaches the exit with no rescue friend left on the board.
  bool CheckGlimmerway(int x, int y);
  // The search from every full cell the first search did not reach.
  bool RemainCheckGlimmerway();
  // Spreads milk into the cells next to full ones; true once it has stopped spreading.
  bool CheckRemainSlotHaveToFillMilk();
  platform::Routine waitConnectedGlimmerway();
  // --- level end (game_main_level_end.cpp) ------------------------------------------------
  static constexpr float FinaleConvertDelay = 0.16f;
  static constexpr float FinaleFireDelay = 0.1f;
  static constexpr float FinalePassDelay = 0.4f;
  static constexpr int SkippedMoveScore = 10000;
  static constexpr int RatingLevelLimit = 30;
  // The loss routine is placing bonus pieces and opening the game-over popup.
  bool isRecvLevelFailBonus = false;
  platform::SoundHandle loopSound;
  platform::SoundHandle endSound;
  // Specials the finale made from moves, in order (logs and tests read them).
  std::vector<int> finaleMade;

  void ResultGameWin();
  void ResultGameLose(GameFailResultReason reason);
  // The touch-to-skip control of the finale.
  void SkipGameEndBonus();
  // The moves of a continue have landed: play goes on.
  void DoGameContinue();
  void Continue();
  void AddExtraMoves();
  void PopupOpenWin(bool wasSkipped);
  // The close action of the game-over popup: the player gives up.
  void PopupOpenLose();
  PopupType GetGameOverPoupupType() const;
  void OnEventCloseBonusLevelClearReward();
  void OnEventWinPopupNext();
  void OnEventWinPopupClose();
  void MoveToNextLevel();
  void GotoGameToLobby(bool isWin);
  void OnPressButtonExit();
  void OnEventExitYes();
  void OnEventGameRetry();
  void ProcessGameQuit(bool IsExitRetry);
  void ForceQuitProgress(bool IsExitRetry);
  void BackToMapTool();
  bool EndTestPlayOnResult();
  void OnEventLosePopupClose();
  void OnEventBonusLevelClearPopupOK();
  int GetDailyBonusLevelRewardTreasureCount() const;
  platform::Routine ProcessSweetFestival();
  platform::Routine PopupFiveMoveMore(GameFailResultReason reason);

  // Full-screen texts shown in this level (logs and tests read them).
  int textEffectsShown = 0;
  int lastTextEffect = -1;

  // Counters and recent changes, for logs and failure messages.
  std::string BusyReport() const { return DescribeCounters(); }

  // A new level: counters, score, goals, moves and flags (first sub-board only).
  static void Reset();
  // Every sub-board.
  static void ResetBoard();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void LateUpdate() override;

 private:
  int score = 0;
  int moveCount = 30;
  int comboCount = 0;
  bool soundBlockCrushCap = false;
  bool soundBlockDropCap = false;
  BusyWatchdog watchdog_;
  // Until the board has been idle (CanIWait) for 0.1 s without a break.
  platform::Routine WaitSettled();
  // Flies a pool effect from startPos to the goal icon of the kind, as a collected piece.
  void FlyEffectToGoal(SpawnStringEffectType effect, int collectBlockType, platform::Vec3 startPos);
  // A flight with nothing to show: it lands after the flight time all the same.
  void ThrowCollectItemAt(platform::Vec3 startPos, int collectBlockType);
  // A flight of t seconds started now. A surplus piece (its goal met) does not fly; a counted one
  // leaves after the flights started before it in this frame and lands a lead before its end.
  struct GoalFlight {
    bool counted = false;
    float delay = 0.0f;
    float landing = 0.0f;
  };
  GoalFlight PlanGoalFlight(int collectBlockType, float t);
  platform::Routine ResetThrowingInterval();
  platform::Routine ReleaseRescueGingerMan(platform::Ref<platform::GameObject> figure);
  platform::Routine LandCollectItem(platform::Ref<platform::GameObject> item, int collectBlockType,
                                    float after, platform::Ref<platform::ObjectPool> pool,
                                    bool pooled);
  static constexpr float LANDING_LEAD_PORTRAIT = 0.3f;
  static constexpr float LANDING_LEAD_LANDSCAPE = 0.2f;
  // One reordering round of the shuffles: plain chips exchanged at random partners.
  void ShuffleRound(const std::vector<SlotForChip*>& holders);
  std::vector<SlotForChip*> ShuffleHolders() const;
  // Places every plain chip on a slot without blocker between two points, at t.
  void PlaceShuffledChips(const std::vector<platform::Vec3>& slotPositions, platform::Vec3 group,
                          float t, bool toGroup);
  uint64_t MotionSignature() const;
  std::string DescribeCounters() const;
  bool IsTestPlay() const;
  void OpenStartMessage();
  void OpenClearPopup();
  // The landed goal counters, as analytics takes them.
  std::vector<int> LandedGoalCounters() const;
  void StartBoardScaleIn();
};

}  // namespace plumvale
