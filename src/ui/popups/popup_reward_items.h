#pragma once

#include <array>
#include <memory>

#include "core/net/server_tables.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/popup.h"

namespace plumvale {

// Shows one to three items the player has just received; the callers grant them before it
// opens. For a single reward it may offer the same reward once more for watching an advert.
class PopupRewardItems : public Popup {
 public:
  static constexpr int SLOT_COUNT = 3;

  platform::Ref<platform::GameObject> gridRoot;
  std::array<platform::Ref<platform::GameObject>, SLOT_COUNT> items;
  std::array<platform::Ref<platform::Image>, SLOT_COUNT> ImageRewardItem;
  std::array<platform::Ref<platform::Text>, SLOT_COUNT> tmpTextRewardValue;
  std::array<int, SLOT_COUNT> RewardCount{};
  platform::Ref<platform::GameObject> ObjButtonRewardVideoAD;
  // The message line above the slots; hidden for a single reward.
  platform::Ref<platform::GameObject> ObjMessagePanel;

  std::array<ServerItemIndex, SLOT_COUNT> rewardItemIndex{
      ServerItemIndex::None, ServerItemIndex::None, ServerItemIndex::None};
  // The reward of the last slot filled: what doubling grants again.
  RewardItemData recvedRewardItemData;

  void SetData(ServerItemIndex item_index, int value, bool enalbeRewardVideoAD);
  void SetItem(int index, ServerItemIndex item_index, int value);
  void SetGrid(int count);

  // The claim button.
  void OnPressClaim();
  // The double-by-advert button.
  void OnPressDoubleRewardForWatchAD();
  void OnEventClose() override;

 protected:
  void Start() override;

 private:
  bool closed_ = false;
};

}  // namespace plumvale
