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
#include "platform/routine/routine.h"
#include "platform/runtime/component.h"
#include "platform/runtime/vec.h"
#include "play/busy_counter.h"
#include "play/busy_watchdog.h"

namespace plumvale {

class MapData;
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

// One legal swap: the two cells, its best match and the summed potential.
struct GameMainMove {
  int fromX = 0;
  int fromY = 0;
  int toX = 0;
  int toY = 0;
  std::optional<GameMainSolution> solution;
  int potential = 0;
};

// The level controller of the game scene. The board, the pieces, the effects and the
// boosters read and change its flags and busy counters directly; the turn cycle waits
// for the counters to come back to zero.
//
// One class over five files:
//   game_main.cpp              frame hooks, properties, predicates (CanI...), sounds, Reset and
//                              ResetBoard, goal counters and the flight of collected pieces
//   game_main_start.cpp        level start: CompleteGameStart, StartProto, the start message,
//                              StartSession, firstDyanmicBoard, playWithBuffItems
//   game_main_turn.cpp         turn cycle: TurnStart, TurnEnd, waitPlayResult, waitDynamicBoard,
//                              the level loop GamePlaySession, ShowTextEffect
//   game_main_match.cpp        match resolution: FindingSolutionsRoutine, FindSolutions,
//                              MatchSolution
//   game_main_board_steps.cpp  per-turn board mechanics, Shuffle, hint, road, ResultGameWin/Lose
//
// Who writes the flags and busy counters (Reset clears them all for a new level; every other
// folder only reads them). A writer that raises a counter lowers it again on every path, the
// chip's destroy and despawn included, or the turn never ends.
//   animate                   play/ (the swap animation's hold, the full-screen texts)
//   matching                  pieces/ (Chip::SetIsMatching, while a matched chip leaves)
//   gravity                   pieces/ (a chip while it falls or slides)
//   rolling, fillingMilkEffectCount      Reset only
//   throwingMoveEffectCount   ui/hud/ (bought or earned items flying to the display)
//   isPlaying, isGameResult   play/ (level start, ResultGameWin, ResultGameLose)
//   isBonusTime               Reset only
//   isTurnResultEnd           play/ (the turn cycle and the first board step)
//   isLockDrop                pieces/ (a chip's hint animation holds the drops), effects/ (the
//                             rainbow combinations, counted in BombMixEffect's lock holds)
//   isJustGenerateChip        board/ (SlotGenerator)
//   eventCount                EventCounter(), called from play/, board/, pieces/ and effects/
//   createdBringDownCount     board/ (the bring-down chip factories)
//   targetOreoMilkHeight      board/ (the build); curOreoMilkHeight, canMakeOreoCracker:
//                             pieces/blocks/ (the milk carton)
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

  // --- flags and busy counters -----------------------------------------------------
  bool doingStartCameraTween = false;
  BusyCounter animate{"animate"};
  BusyCounter matching{"matching"};
  BusyCounter gravity{"gravity"};
  BusyCounter rolling{"rolling"};
  int lastMovementId = 0;
  int eventCount = 0;
  bool IsMovingNextMap = false;
  bool isPlaying = false;
  bool isBonusTime = false;
  bool isGameResult = false;
  bool isLockDrop = false;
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
  float movingSlotTime = 1.0f;
  int throwingCollectItemCount = 0;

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
  // A jail, drink, slime child or last rock-candy layer left cell (x, y): a rescue figure there
  // may be free now. The figures are never freed: they stay where the board placed them.
  void CheckRescueGingerMan(int /*x*/, int /*y*/) {}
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
  void DecreaseCollectMakeSpecialBlock(int collectBlockType, platform::Vec3 startPos, int id);
  void ActiveNumberChocolate(int inOrder);

  // --- per-turn board mechanics, shuffles, hint, road and level end -----------------------
  platform::Routine DoMoveRailBoard();
  platform::Routine DoMoveBoard(bool moveBoardForce);
  platform::Routine DoRotationBoard(bool moveBoardForce);
  platform::Routine DoMoveCrow();
  platform::Routine DoShotPastryBag();
  platform::Routine DoBreedingSlime();
  platform::Routine Shuffle(bool byBooster);
  platform::Routine ShowingHintRoutine();
  platform::Routine GlimmerwayRoutine();
  void ResultGameWin();
  void ResultGameLose(GameFailResultReason reason);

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
  // Flies a collected piece to its goal icon; the landed counter drops when it arrives.
  platform::Routine FlyToGoal(int collectBlockType, platform::Vec3 startPos, int tailEffect);
  uint64_t MotionSignature() const;
  std::string DescribeCounters() const;
  bool IsTestPlay() const;
  void OpenStartMessage();
  void StartBoardScaleIn();
};

}  // namespace plumvale
