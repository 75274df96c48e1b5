#pragma once
// The in-game display: the level label, moves, the score counting up with its three stars, the
// goal widgets and the booster bar round the board, and the board mask that hides pieces outside
// the board while a board scrolls in. Game play reports to it; the goal flights and the board
// placement read their screen points back from it.
//
// One class over three files:
//   c_panel_game_ui.cpp          creation, Reset, count-up, moves, goals, positions, the mask
//   c_panel_game_ui_effects.cpp  purchase throws, booster badges, the advert bomb button
//   in_game_ui_templates.cpp     the default layout built when the scene carries none

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/board_display_links.h"
#include "level/booster_type.h"
#include "level/map_data_collect_block.h"
#include "platform/render/camera.h"
#include "platform/render/color.h"
#include "platform/render/sprite.h"
#include "platform/routine/routine.h"
#include "platform/runtime/object.h"
#include "platform/runtime/vec.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/gradient.h"
#include "platform/ui/image.h"
#include "ui/widgets/c_panel.h"

namespace plumvale {

enum class SpawnStringEffectType : int32_t;
class InGameUIOrientationVariable;
namespace app_event {
enum class ItemEarnedBy;
}

class CPanelGameUI : public CPanel {
 public:
  using GameCameraMaskingType = plumvale::GameCameraMaskingType;

  static CPanelGameUI* instance;
  // The display of the game scene; made on first use when the scene has none.
  static CPanelGameUI& Instance();
  static constexpr float MaskBoardOffsetValue = 312.0f;

  static constexpr platform::Color32 yellowColor{255, 255, 36, 255};
  static constexpr platform::Color32 orangeColor{255, 164, 0, 255};
  static constexpr platform::Color32 redColor{255, 0, 0, 255};

  // The variant in use, portrait or landscape by the screen's aspect when the display was made.
  platform::Ref<InGameUIOrientationVariable> varPortrait;
  bool IsOrientationPortrait = true;
  platform::Ref<platform::Gradient> portraitMoveCountGradient;
  platform::Ref<platform::CanvasScaler> BGCanvasScaler, BGMaskCanvasScaler, canvasScaler;
  platform::Ref<platform::Image> ImageGameBG, ImageGameMaskBG, ImageBGMask;
  platform::Ref<platform::GameObject> ObjBGMask, ObjTouchToSkipEndBonusTime, TestVersionWatermark;

  int targetScore = 0;
  int oldScore = 0;
  float lerpScoreTimeDuration = 0.0f;

  int CurrentScore() const { return currentScore_; }
  // Writes both score labels.
  void SetCurrentScore(int value);
  int CurrentMoveCount() const { return currentMoveCount_; }
  // Writes both move labels and their colours; at 5 or fewer (outside bonus time) they pulse.
  void SetCurrentMoveCount(int value);

  void Reset(int startScore, int moveCount, const std::array<int, 3>& starScores,
             const std::array<MapDataCollectBlock, 4>& collectBlocks, int gid);
  void SetTargetScore(int score);
  void SetMoveCount(int moves) { SetCurrentMoveCount(moves); }
  // Shows or hides the advert bomb button; nothing once its advert was watched in this level.
  void SetActiveButtonAdBooster(bool active);
  // The press handler of the advert bomb button, bound in the template.
  void OnPressAdBooster();
  // Refreshes the badge of every booster button of the bar.
  void UpdateTextBoosterCount();
  void UpdateCollect(int collectBlockType, int count);
  void ShowUITween();
  void HideUITween();
  void ShowTouchToSkipEndBonusTime();
  void OnPressTouchToSkipGameEndBonus();
  // Flies bought or earned moves to the moves panel; they count when they land, and a throw that
  // continues the game continues it then.
  void ThrowPurchasedItemEffect(SpawnStringEffectType type, int count, bool gameContinue);
  // The same throw from a board position (digging levels).
  void ThrowPurchasedItemEffectForDigging(SpawnStringEffectType type, int count,
                                          platform::Vec3 start, bool gameContinue);
  // Flies bought boosters to their bar button. They are the player's from the start of the
  // throw; the badge counts them when they land.
  void ThrowPurchasedBoosterItemEffect(SpawnStringEffectType type, BoosterType boosterType,
                                       int count, app_event::ItemEarnedBy earnedBy,
                                       bool gameContinue);
  // Boosters of a kind credited but still flying to the bar.
  int BoostersInFlight(BoosterType type) const;
  void AddBoostersInFlight(BoosterType type, int count);
  // World position of a goal's icon on screen (overlay pixels); the goal parent's for a kind
  // without a widget; zero without either.
  platform::Vec3 GetCollectObjectPosition(int collectBlockType) const;
  // The same point in the world of the board's camera, where collected pieces fly.
  platform::Vec3 GetCollectObjectGameCameraPosition(int collectBlockType) const;
  // Where the board stands; the game camera is fitted to the screen first.
  platform::Vec3 GetBoardPosition() const;
  // Fits the game camera to the screen round the board's place: upright, one world unit to one
  // display unit (the board band across the middle, the whole board across a tall phone); lying,
  // the board as large as fits between the info column, the right edge and the booster bar.
  void FitGameCamera() const;
  // Lying: the room the board keeps clear of, in display units from the screen's edges.
  static constexpr float LANDSCAPE_INFO_RIGHT = 295.0f;
  static constexpr float LANDSCAPE_BAR_TOP = 160.0f;
  static constexpr float LANDSCAPE_MARGIN = 20.0f;
  static std::string GetCollectIconNormalBlockName(const std::string& blockTypeName) {
    return "UI/CollectIcon/" + blockTypeName;
  }

  // The board mask: alpha 0 inside the board rectangle (screen pixels from the bottom left,
  // bounds included), 255 outside; cached in the UI hub until the board or the screen changes.
  std::shared_ptr<platform::Sprite> InitGameCameraMasking(GameCameraMaskingType type);
  void EnableGameCameraMasking(GameCameraMaskingType type);
  void DisableGameCameraMasking();
  // Mask bytes for a width x height screen; the rectangle is clamped to the screen first.
  static std::vector<uint8_t> BuildMaskBytes(int width, int height, int left, int bottom, int right,
                                             int top);

  // What the display shows, for the game's readers and the tests.
  int shownMoveCount = 0;
  int gid = 0;
  std::array<int, 3> starScores{};
  std::array<int, 31> shownCollect{};
  // The advert bomb button is shown.
  bool adBoosterButtonActive = false;
  platform::Ref<platform::GameObject> ObjButtonAdBooster;
  platform::Ref<platform::Image> ImageAdBoosterIcon;
  std::array<std::shared_ptr<platform::Sprite>, 6> SpriteHBombs{}, SpriteVBombs{};
  bool adBoosterHBomb = false;
  bool pressedAdBooster = false;
  bool uiShown = false;
  bool touchToSkipShown = false;
  int boosterCountRefreshes = 0;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The display's layout when the scene carries none (in_game_ui_templates.cpp).
  void BuildDefaultLayout(bool portrait);
  platform::Routine AdBoosterRoutine();
  std::array<int, 8> boostersInFlight_{};
  void PulseMoveLabel(platform::GameObject* label);
  int currentScore_ = 0;
  int currentMoveCount_ = 0;
  int maskWidth_ = 0, maskHeight_ = 0;
  // How far the lying layout has moved the game camera beside the board, in world units.
  mutable platform::Vec2 cameraShift_{};
  mutable platform::Ref<platform::Camera> shiftedCamera_;
};

}  // namespace plumvale
