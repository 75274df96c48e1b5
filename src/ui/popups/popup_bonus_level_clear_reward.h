#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/net/server_tables.h"
#include "platform/random/random.h"
#include "platform/routine/routine.h"
#include "platform/runtime/object.h"
#include "platform/signal/seam.h"
#include "platform/ui/text.h"
#include "ui/popup.h"

namespace plumvale {

// The bonus box after the first clear of every tenth level: three boxes, the first free, the
// others for coins, each holding a weighted random reward.
class PopupBonusLevelClearReward : public Popup {
 public:
  static constexpr int PRICE_COIN_FOR_OPEN = 3;
  static constexpr int BOX_COUNT = 3;
  static constexpr float OpenTime = 1.7f;

  int remainRewardBoxCount = BOX_COUNT;
  std::vector<RewardBoxProbData> listProbTable;
  int totalDiceValue = 0;
  bool isAnimate = false;
  std::vector<platform::Ref<platform::GameObject>> ObjRewardBoxOpenAnimation;
  std::vector<platform::Ref<platform::Text>> tmpTextPriceCoin;
  // Where a revealed reward goes (its parent and scale); the reward itself is made from
  // rewardItemTemplate.
  platform::Ref<platform::GameObject> ObjBaseRewardItem;
  std::string rewardItemTemplate = "BonusBoxRewardItem";
  platform::Ref<platform::GameObject> ObjCloseButton;
  // Rewards revealed so far, in order.
  std::vector<RewardBoxProbData> revealed;

  // Draws in [0, total) from the engine's random source; tests script it.
  static inline platform::Seam<int(int total)> drawDice{
      [](int total) { return platform::Random::Range(0, total); }};
  // The reward a draw gives: the first whose running sum of weights exceeds it.
  static const RewardBoxProbData* RewardForDraw(const std::vector<RewardBoxProbData>& table,
                                                int draw);
  static std::vector<RewardBoxProbData> DefaultTable();

  void OnOpenRewardBox(platform::GameObject* pressedObj);
  void OnEventClose() override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  platform::Routine OpenRoutine(int boxIndex, bool byCoin, int coinsBefore,
                                platform::Ref<platform::GameObject> box);
};

}  // namespace plumvale
