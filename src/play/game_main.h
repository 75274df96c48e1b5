#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/runtime/component.h"
#include "platform/runtime/vec.h"
#include "play/game_main_solution.h"

namespace plumvale {

enum class VSTurn : int32_t { Player = 0, CPU = 1 };

// The level controller of the game scene. The board, the pieces, the effects and the
// boosters read and change its flags and busy counters directly; the turn cycle waits
// for the counters to come back to zero.
class GameMain : public platform::Component {
public:
    using Solution = GameMainSolution;

    static constexpr int COLLECT_KIND_COUNT = 31;
    static constexpr int BOOSTER_KIND_COUNT = 8;

    // The level controller of the current game scene, or null.
    static GameMain* main;

    static constexpr float BounceTweenTime = 0.3f;
    static constexpr float BlockDropDelayTime = 0.15f;
    static constexpr float throwFlyingTime = 0.5f;
    static constexpr float CrowMovingTime = 0.583f;
    static constexpr float waitingTimeMovingBoardByOne = 0.4f;

    // --- flags and busy counters -----------------------------------------------------
    bool doingStartCameraTween = false;
    int animate = 0;
    int matching = 0;
    int gravity = 0;
    int rolling = 0;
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
    int fillingMilkEffectCount = 0;
    int throwingMoveEffectCount = 0;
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

    // The level's move limit that Reset starts from.
    int levelMoveLimit = 30;

    // --- properties -------------------------------------------------------------------
    int Score() const { return score; }
    void SetScore(int value);
    int MoveCount() const { return moveCount; }
    void SetMoveCount(int value) { moveCount = value < 0 ? 0 : value; }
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
    void SetBestMovesNull() { hasBestMove = false; }
    // Lowers the pending goal count of a kind (the count shown while items fly).
    void PrevThrowCollectItem(int collectBlockType);
    void DecreaseCollect(int collectBlockType, bool countPrevValue);
    // A crushed chip of colour id may still be wanted by the goal.
    void DecreaseCollectCandy(platform::Vec3 startPos, int id);
    static float CalculateThrowingTime(platform::Vec3 startPos, platform::Vec3 targetPos);

    // --- predicates -------------------------------------------------------------------
    bool CanIWait() const;
    bool CanIMatch() const;
    bool CanIAnimate() const { return gravity == 0 && matching == 0; }
    bool CanINextTurn() const;
    bool CanIShuffle() const;
    bool CanIGravity() const;
    bool CanISpewCandyFactory() const { return SpewingCandyFactoryCount == 0; }

    // A new level: counters, score, goals, moves and flags (first sub-board only).
    static void Reset();
    // Every sub-board.
    static void ResetBoard();

protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    int score = 0;
    int moveCount = 30;
    int comboCount = 0;
    bool soundBlockCrushCap = false;
    bool soundBlockDropCap = false;
    bool hasBestMove = false;
};

}  // namespace plumvale
