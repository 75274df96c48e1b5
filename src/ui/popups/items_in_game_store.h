/*
 * Declares a store row that keeps its server entry beside the widgets showing it, so a press on
 * the buy button needs no arguments.
 */
#pragma once

#include <array>

#include "core/net/server_tables.h"
#include "level/booster_type.h"
#include "platform/runtime/component.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace plumvale {

// One row of the in-game booster store: a pack of one booster kind for coins.
class ItemsInGameStore : public platform::Component {
 public:
  // Indexed by the numeric value of BoosterType.
  std::array<platform::Ref<platform::GameObject>, 8> ObjsBoosterIcon;
  // Entry i stands for mark i + 1 and pairs with entry i of ObjsMarkBG.
  std::array<platform::Ref<platform::GameObject>, 2> ObjsMark;
  std::array<platform::Ref<platform::GameObject>, 2> ObjsMarkBG;
  platform::Ref<platform::Text> TextDiscount;
  platform::Ref<platform::Text> TextCount;
  platform::Ref<platform::Text> TextCost;
  platform::Ref<platform::Button> ButtonBuy;

  bool hasItem = false;
  PacketDataSpecItemData itemData;
  BoosterType boosterType = BoosterType::Hammer;
  // Counts from 0; the purchase event reports it plus one.
  int buyingItemListIndex = 0;
  int itemPrice = 0;
  int itemCount = 0;

  void SetItem(const PacketDataSpecItemData& entry, BoosterType type, int index);
  // Bound to ButtonBuy.
  void OnPressBuyItem();
};

}  // namespace plumvale
