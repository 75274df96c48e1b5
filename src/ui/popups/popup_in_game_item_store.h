#pragma once

#include <string>
#include <vector>

#include "core/net/server_tables.h"
#include "level/booster_type.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/object.h"
#include "platform/ui/text.h"
#include "ui/popup.h"
#include "ui/popups/items_in_game_store.h"

namespace plumvale {

// The in-game booster store: packs of 1, 3, 6 and 10 of one booster kind for coins.
class PopupInGameItemStore : public Popup {
 public:
  std::vector<platform::Ref<ItemsInGameStore>> listItems;
  platform::Ref<platform::GameObject> ObjBaseItem;
  // The template the further rows are made from; a copy of ObjBaseItem.
  std::string TemplateItem = "ItemsInGameStore";
  platform::Ref<platform::Text> tmpTextTitle;
  platform::Ref<platform::Text> tmpTextDesc;
  // The kind on sale.
  BoosterType boosterType = BoosterType::Hammer;

  static const std::vector<PacketDataSpecItemData>& listHammerStore();
  static const std::vector<PacketDataSpecItemData>& listCandyPackStore();
  static const std::vector<PacketDataSpecItemData>& listHBombStore();
  static const std::vector<PacketDataSpecItemData>& listVBombStore();
  // The price table of a kind; empty for a kind the store does not sell.
  static const std::vector<PacketDataSpecItemData>& StoreTable(BoosterType type);

  // Called by the opener right after opening the store.
  void SetPopup(BoosterType type, bool isTutorial);
  // Coins of one booster of the kind (0 for a kind the store does not sell).
  static int Get1BoosterPrice(BoosterType type);
  void OnEventClose() override;
};

}  // namespace plumvale
