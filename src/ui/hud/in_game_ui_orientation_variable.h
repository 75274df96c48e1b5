#pragma once
// The layouts of the in-game display. The display holds one of them, picked by the screen's
// aspect when it is made; the variant owns the labels, the star gauges, the goal widgets and
// the booster bar, and slides them in at the level start.
//
// One class group over two files:
//   in_game_ui_orientation_variable.cpp   layout, slides, goals, stars, the two variants
//   in_game_ui_orientation_effects.cpp    the booster bar, purchase throws, the shake hint

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "level/booster_type.h"
#include "level/collect_block_type.h"
#include "level/map_data_collect_block.h"
#include "platform/render/color.h"
#include "platform/routine/routine.h"
#include "platform/runtime/component.h"
#include "platform/runtime/object.h"
#include "platform/runtime/vec.h"
#include "platform/tween/tween.h"
#include "platform/ui/gradient.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui/hud/in_game_ui_collect_block.h"

namespace plumvale {

class Booster;
class InGameUIBoosterUsingGuide;
enum class SpawnStringEffectType : int32_t;
namespace app_event {
enum class ItemEarnedBy;
}

enum class OrientationType : int32_t { Portrait = 0, Landscape = 1 };

class InGameUIOrientationVariable : public platform::Component {
 public:
  OrientationType orientationType = OrientationType::Portrait;
  bool IsInit = false;

  platform::Ref<platform::GameObject> boosterRoot;
  // The booster bar's boosters, in bar order.
  std::array<platform::Ref<Booster>, 5> boosterUI;

  platform::Ref<platform::Text> TextLevel, tmpTextLevel;
  platform::Ref<platform::Text> TextMoveCount, tmpTextMoveCount;
  platform::Ref<platform::Text> TextScore, tmpTextScore;
  std::array<platform::Ref<platform::Slider>, 3> starGauges;
  std::array<platform::Ref<platform::GameObject>, 3> FullStarEffects;
  // Builds one goal widget; empty for none.
  std::function<platform::GameObject*()> collectWidgetTemplate;
  platform::Ref<platform::GameObject> ObjCollectParent;
  std::map<CollectBlockType, platform::Ref<InGameUICollectBlock>> dicCollectObjs;
  bool enableCreateCollectEffect = true;

  platform::Ref<platform::RectTransform> TweenValueOption, TweenValueBoosterButton;
  float tweenValueOptionStartX = 0.0f;
  float tweenValueBoosterButtonStartX = -320.0f;
  bool isShowUITween = false;

  platform::Ref<platform::GameObject> throwingTarget;
  float textTweenTime = 1.2f;
  float throwEffectTime = 1.5f;
  bool playedShakeBooster = false;
  platform::Ref<platform::Image> shakeBoosterImage;
  platform::Vec3 shakeBoosterOrgPosition{};

  virtual void InitUITween();
  virtual void ShowUITween();
  virtual void HideUITween();
  virtual void Reset(const std::array<MapDataCollectBlock, 4>& collectBlocks,
                     const std::array<int, 3>& starPoint, int gid);
  // Moves the gauges to the score and lights each star whose score it reached.
  void UpdateStarPoint(int score);
  // The board's centre in world units, from the variant's board anchors.
  virtual platform::Vec3 GetBoardPosition() const = 0;

  // A bought or earned item flies from start (the screen centre when absent) to target and is
  // credited as the display's purchase rules say.
  platform::Routine BuyEffect(SpawnStringEffectType kind,
                              platform::Ref<platform::GameObject> target, int count,
                              app_event::ItemEarnedBy earnedBy, bool gameContinue,
                              std::optional<platform::Vec3> start);
  // Starts BuyEffect; a display that is not shown credits the item at once instead.
  void ThrowItem(SpawnStringEffectType kind, platform::Ref<platform::GameObject> target, int count,
                 app_event::ItemEarnedBy earnedBy, bool gameContinue,
                 std::optional<platform::Vec3> start);
  // Pulses the bar button of a kind until a booster is pressed; once per level.
  void DoShake(BoosterType type);
  void RefreshBoosterBadges();
  void CancelAllBoosters();

 protected:
  void Start() override;
  void Update() override;
  void BuildBoosterBar();
  platform::Routine ShakeRoutine(platform::Ref<platform::GameObject> icon, float baseScale);
  platform::TweenHandle SlideX(platform::RectTransform* rt, float x, float duration, bool snap);
  platform::TweenHandle SlideY(platform::RectTransform* rt, float y, float duration, bool snap);
  platform::TweenHandle optionTween_;
};

class InGameUIOrientationPortrait : public InGameUIOrientationVariable {
 public:
  platform::Ref<platform::GameObject> AnchorBoardPositionTop, AnchorBoardPositionBottom;
  platform::Ref<platform::GameObject> ObjBonusLevelRewardBox;
  platform::Ref<platform::RectTransform> TweenValueScoreInfo, TweenValueCollectInfo,
      TweenValueMoveInfo, TweenValueLevelInfo;
  float tweenValueScoreInfoStartX = 0, tweenValueCollectInfoStartX = 0,
        tweenValueMoveInfoStartY = 0, tweenValueLevelInfoStartX = 0;

  void InitUITween() override;
  void ShowUITween() override;
  platform::Vec3 GetBoardPosition() const override;

 protected:
  void Start() override;
};

class InGameUIOrientationLandscape : public InGameUIOrientationVariable {
 public:
  platform::Ref<platform::GameObject> AnchorBoardPosition;
  platform::Ref<platform::RectTransform> TweenValueMainInfo;
  float tweenValueMainInfoStartX = 0;

  void InitUITween() override;
  void ShowUITween() override;
  platform::Vec3 GetBoardPosition() const override;

 protected:
  void Start() override;
};

}  // namespace plumvale
