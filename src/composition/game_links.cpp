#include "composition/game_links.h"

#include "editor/map_tool_manager.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/templates.h"
#include "play/game_main.h"
#include "services/crosspromo/cross_promotion_manager.h"
#include "services/store/iap_manager.h"
#include "ui/lobby/lobby_links.h"
#include "ui/lobby/scene_lobby.h"
#include "ui/popups/items_shop_coin_package.h"
#include "ui/popups/popup_game_clear_new.h"
#include "ui/popups/popup_reward_items.h"
#include "ui/popups/shop_store.h"

namespace plumvale {

namespace {

// The lobby on screen: its object runs the promotion's routines.
platform::Ref<SceneLobby> shownLobby;

// The bundle row inside the clear popup's step-sale place, made on first use.
ItemsShopCoinPackage* StepSaleRow(platform::GameObject& place) {
  if (auto* row = place.GetComponentInChildren<ItemsShopCoinPackage>(true)) return row;
  platform::GameObject* made =
      platform::Instantiate(ItemsShopCoinPackage::TEMPLATE_NAME, &place.GetTransform());
  return made != nullptr ? made->GetComponent<ItemsShopCoinPackage>() : nullptr;
}

}  // namespace

void InstallGameLinks() {
  LobbyLinks::starterPackAvailable = [] {
    return IAPManager::IsInstantiated() && IAPManager::Instance().AvailableToPurchaseProduct(
                                               static_cast<int>(StoreProductType::StarterPack));
  };
  LobbyLinks::initializeCrossPromotion = [](SceneLobby& lobby) {
    CrossPromotionManager& promotion = CrossPromotionManager::Instance();
    shownLobby = &lobby;
    promotion.onSmallIconReady = [] {
      if (SceneLobby* l = shownLobby.Get()) l->RefreshCrossPromotionIcon();
    };
    promotion.Initialize(&lobby);
  };
  LobbyLinks::crossPromotionIcon = []() -> std::shared_ptr<platform::Sprite> {
    const auto button = CrossPromotionManager::Instance().LobbyButton();
    return button.visible ? button.icon : nullptr;
  };
  LobbyLinks::openCrossPromotion = [] {
    if (SceneLobby* l = shownLobby.Get()) CrossPromotionManager::Instance().OnPressLobbyIcon(l);
  };

  GameMain::onTestPlayEnded = [] { quillon::gw::maptool::MapToolManager::EndTestGamePlay(); };

  PopupGameClearNew::fillStepSaleRow = [](platform::GameObject* place,
                                          const ShopCoinPackageData& package,
                                          StoreProductType product) {
    if (place == nullptr) return;
    if (ItemsShopCoinPackage* row = StepSaleRow(*place))
      row->SetData(package, product, PopupShopCoin::CoinShopType::StepSalePackage,
                   app_event::PurchaseTypeOfPopup::StepSalePackage);
  };
  ShopStore::fillRewardItems = [](Popup* popup, ServerItemIndex item, int count, bool doubleByAd) {
    if (auto* reward = dynamic_cast<PopupRewardItems*>(popup))
      reward->SetData(item, count, doubleByAd);
  };
}

}  // namespace plumvale
