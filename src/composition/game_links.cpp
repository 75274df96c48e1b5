#include "composition/game_links.h"

#include "board/board_display_links.h"
#include "core/events/period_event_data.h"
#include "core/scenes/scene_control_manager.h"
#include "core/spawn/spawn_string_effect.h"
#include "editor/map_tool_manager.h"
#include "effects/effect_templates.h"
#include "effects/score_effect.h"
#include "flow/game_data_load_manager.h"
#include "play/game_main.h"
#include "services/ads/ads_manager.h"
#include "services/ads/no_ads_purchase_handler.h"
#include "services/store/coin_credit.h"
#include "ui/hud/c_panel_game_ui.h"
#include "ui/localisation/localizing_string_manager.h"
#include "ui/popup_manager.h"
#include "ui/ui_manager.h"

namespace plumvale {

namespace {

// A popup over the others that the back key cannot pass and that blocks the screen behind.
Popup* OpenBlocking(PopupType type, std::function<void()> onClose = {}) {
  return PopupManager::Instance().Open(
      type, {.actionCloseEvent = std::move(onClose), .enableBlocking = true});
}

// The scene controller and the seasonal calendar, in the base, reach the popups and the level
// controller above them.
void ConnectBase() {
  SceneControlManager::onSceneChangeStart.DisconnectAll();
  SceneControlManager::onSceneChangeStart.Connect(
      [] { PopupManager::Instance().CloseAllPopup(false); });
  SceneControlManager::onFirstLevelShortcut.DisconnectAll();
  SceneControlManager::onFirstLevelShortcut.Connect([] { GameMain::CompleteGameStart(); });
  PeriodEventData::onOfferStarterPack.DisconnectAll();
  PeriodEventData::onOfferStarterPack.Connect([] { OpenBlocking(PopupType::PopupStarterPack); });
}

// The adverts and the purchases reach the interface hub, the popups and the level.
void ConnectServices() {
  AdsManager::onLoadingOverlay.DisconnectAll();
  AdsManager::onLoadingOverlay.Connect([](bool shown) {
    if (shown)
      UIManager::Instance().ShowLoading();
    else
      UIManager::Instance().HideLoading();
  });
  AdsManager::openNoAdsOffer.Connect([](std::function<void()> onClose) {
    return OpenBlocking(PopupType::PopupNoAds, std::move(onClose)) != nullptr;
  });
  AdsManager::interfaceText.Connect(
      [](const std::string& key) { return LocalizingStringManager::Instance().GetLangValue(key); });
  AdsManager::isLevelInPlay.Connect([] {
    const GameMain* game = GameMain::main;
    return game != nullptr && game->isPlaying.Playing() && !game->isGameResult;
  });
  NoAdsPurchaseHandler::onDoubleShopCoinStarted.DisconnectAll();
  NoAdsPurchaseHandler::onDoubleShopCoinStarted.Connect(
      [] { UIManager::Instance().ShowDoubleShopCoinAlarm(true); });
  NoAdsPurchaseHandler::onPurchaseFailedNotice.DisconnectAll();
  NoAdsPurchaseHandler::onPurchaseFailedNotice.Connect(
      [] { OpenBlocking(PopupType::PopupInAppPurchaseFailed); });
  CoinCredit::onDoubleShopMarker.DisconnectAll();
  CoinCredit::onDoubleShopMarker.Connect(
      [](bool shown) { UIManager::Instance().ShowDoubleShopCoinAlarm(shown); });
}

// The board and its pieces reach the in-game display, the floating score and the popups.
void ConnectBoard() {
  BoardDisplayLinks::goalIconPosition.Connect([](int collectBlockType) {
    return CPanelGameUI::Instance().GetCollectObjectGameCameraPosition(collectBlockType);
  });
  BoardDisplayLinks::onMaskingStart.DisconnectAll();
  BoardDisplayLinks::onMaskingStart.Connect(
      [](GameCameraMaskingType type) { CPanelGameUI::Instance().EnableGameCameraMasking(type); });
  BoardDisplayLinks::onMaskingEnd.DisconnectAll();
  BoardDisplayLinks::onMaskingEnd.Connect(
      [] { CPanelGameUI::Instance().DisableGameCameraMasking(); });
  BoardDisplayLinks::onDiggingMovesFound.DisconnectAll();
  BoardDisplayLinks::onDiggingMovesFound.Connect([](int moves, platform::Vec3 from) {
    CPanelGameUI::Instance().ThrowPurchasedItemEffectForDigging(
        SpawnStringEffectType::SuccessBuyMove, moves, from, false);
  });
  BoardDisplayLinks::onScore.DisconnectAll();
  BoardDisplayLinks::onScore.Connect([](int score, platform::Vec3 at, int colorId) {
    if (EffectTemplates::Registered()) ScoreEffect::SetScoreEffect(score, at, colorId);
  });
  BoardDisplayLinks::isPopupOpen.Connect([] { return PopupManager::Instance().IsOpenPopupNow(); });
}

// A resume after a day restarts the game-table check of the start.
void ConnectInterface() {
  UIManager::onResumeTableCheck.DisconnectAll();
  UIManager::onResumeTableCheck.Connect([] { GameDataLoadManager::Instance().StartLoadData(); });
}

// The level end reaches the editor.
void ConnectEditor() {
  GameMain::onTestPlayEnded.DisconnectAll();
  GameMain::onTestPlayEnded.Connect(
      [] { quillon::gw::maptool::MapToolManager::EndTestGamePlay(); });
}

}  // namespace

void InstallGameLinks() {
  ConnectBase();
  ConnectServices();
  ConnectBoard();
  ConnectInterface();
  ConnectEditor();
}

}  // namespace plumvale
