// Every popup, the lobby and the in-game display fit the screen and can be used, upright and
// lying, on a small and a tall phone: each panel lies inside the screen, and every control lies
// inside it with nothing over it (the coin counter raised above a shop included). The frames are
// kept in the tests' output folder, screens/<size>/<screen>.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "board/board_geometry.h"
#include "board/board_manager.h"
#include "board/board_templates.h"
#include "level/level_table_loader.h"
#include "pieces/crush_templates.h"
#include "platform/render/camera.h"
#include "platform/routine/routine.h"
#include "platform/runtime/transform.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "play/game_main.h"
#include "play/scene_game.h"
#include "tests/ui/screen_fixture.h"
#include "ui/hud/c_panel_game_ui.h"
#include "ui/hud/in_game_ui_orientation_variable.h"
#include "ui/lobby/lobby_templates.h"
#include "ui/lobby/scene_lobby.h"

namespace plumvale::test {
namespace {

// Reports each fault as a failure of its own and carries on, so one run lists them all; an empty
// list passes.
void ExpectNone(const std::vector<std::string>& faults, const std::string& where) {
  for (const std::string& fault : faults) ADD_FAILURE() << where << ": " << fault;
}

// The popups whose frames are kept for a look.
const std::set<PopupType> SHOT = {
    PopupType::PopupGameStart,
    PopupType::PopupGameQuit,
    PopupType::PopupGameOver,
    PopupType::PopupGameClearNew,
    PopupType::PopupShopCoin,
    PopupType::PopupStarterPack,
    PopupType::PopupEventDailySpinReward,
    PopupType::PopupSetting,
    PopupType::PopupInGameItemStore,
    PopupType::PopupSeansonSpinEventChristmas,
    PopupType::PopupBoosterPackHammer,
    PopupType::PopupCommonYesNo,
};

TEST(ScreenFit, EveryPopupLiesInsideTheScreenWithNothingOverItsButtons) {
  for (const ScreenSize& size : ScreenSizes()) {
    ScreenAt screen(size);
    const std::vector<PopupType> types = PopupsWithLayouts();
    // Without a lower bound the loop would pass having checked little or nothing if the templates
    // were not registered.
    ASSERT_GT(types.size(), 40u);
    for (PopupType type : types) {
      const std::string where = size.Name() + " " + std::string(PopupTypeName(type));
      // OpenSettled also steps 3.2 seconds, so the audit measures the popup at rest and not
      // halfway through its opening.
      Popup* popup = screen.OpenSettled(type);
      ASSERT_NE(popup, nullptr) << where;
      const ScreenAudit audit = screen.Audit();
      ExpectNone(audit.Art(popup->GetGameObject()), where);
      ExpectNone(audit.Controls(popup->GetGameObject()), where);
      ExpectNone(audit.Controls(screen.CoinCounterOverPopups()), where + " coin counter");
      if (SHOT.contains(type)) screen.Shoot(std::string(PopupTypeName(type)));
      // Clears the stage for the next type. CoinCounterOverPopups asks only whether the counter
      // shows and at what depth, so a counter left raised by this popup would be audited as if the
      // next one had raised it.
      screen.Popups().CloseAllPopup(false);
      screen.Hub().SetCoinCurrencyMenuLayer(false);
      screen.Hub().HideCoinCurrentMenuLayer();
      screen.App().StepFrames(2);
    }
  }
}

// Found by its path under the coin canvas, so renaming CoinBar or ButtonAddCoin makes this null.
platform::GameObject* AddCoinButton(UIManager& hub) {
  platform::Transform* t = hub.CoinCurrencyCanvas->GetTransform().Find("CoinBar/ButtonAddCoin");
  return t != nullptr ? t->GetGameObject() : nullptr;
}

// Runs the lobby's own show routine and raises the flag once it has finished, which gives the test
// something to wait on. Both pointers must stay valid until then.
platform::Routine ShowLobby(SceneLobby* lobby, bool* shown) {
  co_await lobby->OnSceneShow();
  *shown = true;
}

TEST(ScreenFit, TheLobbyKeepsItsButtonsAndItsCoinCounterInsideAndOpensTheCoinShop) {
  for (const ScreenSize& size : ScreenSizes()) {
    const std::string where = size.Name() + " lobby";
    ScreenAt screen(size);
    SceneLobby::firstLobby = false;  // no greeting popup over the map
    SceneLobby* lobby = nullptr;
    screen.App().BuildScene("Lobby", [&](platform::Scene&) { lobby = LobbyTemplates::Populate(); });
    screen.App().StepFrames(1);
    bool shown = false;
    lobby->StartRoutine(ShowLobby(lobby, &shown));
    ASSERT_TRUE(screen.App().StepUntil([&] { return shown; }, 20)) << where;
    screen.App().StepSeconds(0.7f);
    // The checks below are about a counter on show; were it hidden, they would say nothing about
    // what the player sees.
    ASSERT_TRUE(screen.Hub().IsCoinCurrencyShown()) << where;
    const ScreenAudit audit = screen.Audit();
    // With no popup open the counter is taken straight from its canvas; CoinCounterOverPopups
    // would give none unless it stood at the depth above popups.
    platform::GameObject* coins = screen.Hub().CoinCurrencyCanvas->GetGameObject();
    ExpectNone(audit.Controls(lobby->GetGameObject()), where);
    ExpectNone(audit.Art(coins), where + " coin counter");
    ExpectNone(audit.Controls(coins), where + " coin counter");
    screen.Shoot("Lobby");

    // The add button is the way to the coin shop.
    screen.Tap(AddCoinButton(screen.Hub()));
    screen.App().StepSeconds(1.0f);
    // A wrong popup is only noted here, while a missing one stops the test below, since the audits
    // need an object to look at.
    EXPECT_EQ(screen.Popups().CurrentPopupType(), PopupType::PopupShopCoin) << where;
    Popup* shop = screen.Popups().CurrentPopup();
    ASSERT_NE(shop, nullptr) << where;
    ExpectNone(audit.Art(shop->GetGameObject()), where + " coin shop");
    ExpectNone(audit.Controls(shop->GetGameObject()), where + " coin shop");
    ExpectNone(audit.Controls(screen.CoinCounterOverPopups()), where + " coin shop's coin counter");
    screen.Shoot("LobbyCoinShop");
    // firstLobby is static and outlives this ScreenAt, so it is set back for the lobbies built
    // afterwards.
    SceneLobby::firstLobby = true;
  }
}

// The board's cells on screen, from the board camera.
ScreenBox BoardBox() {
  platform::Camera* camera = platform::Camera::main();
  const float half = BoardGeometry::SLOT_OFFSET / 2.0f;
  // Starts inside out, with the minimum far above the maximum, so the first corner measured sets
  // all four sides.
  ScreenBox box{1e9f, 1e9f, -1e9f, -1e9f};
  // Steps of 8 visit only 0 and 8, the four corner slots of the nine by nine board, which are
  // enough to bound it.
  for (int x = 0; x < 9; x += 8)
    for (int y = 0; y < 9; y += 8) {
      const platform::Vec3 c = BoardManager::main->GetSlotPosition(x, y);
      // Slot positions are centres, so half a slot is added on each side; otherwise the box would
      // span eight slots instead of nine. Taking the smaller and larger of both corners works
      // whichever way the screen's y runs.
      for (const platform::Vec3 corner : {platform::Vec3{c.x - half, c.y - half, 0.0f},
                                          platform::Vec3{c.x + half, c.y + half, 0.0f}}) {
        const platform::Vec3 p = camera->WorldToScreenPoint(corner);
        box = {std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x),
               std::max(box.y1, p.y)};
      }
    }
  return box;
}

TEST(ScreenFit, TheLevelShowsTheWholeBoardClearOfTheDisplayAndTheCoinCounterClearOfTheScore) {
  for (const ScreenSize& size : ScreenSizes()) {
    const std::string where = size.Name() + " level";
    ScreenAt screen(size);
    ASSERT_TRUE(LoadPackedLevelTables(SourceTableDir()));
    // The level is loaded once the tables are in, and installed as MapData::main, which StartProto
    // is given below. ScreenAt's destructor takes it out again.
    MapData::InstallMain(LoadLevelForPlay(3));
    // The templates are registered before Populate builds the scene.
    BoardTemplates::RegisterAll();
    CrushTemplates::RegisterAll();
    SceneGame::RegisterTemplates();
    screen.App().BuildScene("Game", [](platform::Scene&) { SceneGame::Populate(); });
    screen.App().StepFrames(1);
    GameMain::main->StartProto(MapData::main);
    // Play begins once the start banner (and the tutorial page) are gone.
    ASSERT_TRUE(screen.App().StepUntil(
        [&] {
          // This condition also acts: whenever the tutorial is the current popup it closes it, as
          // otherwise the open popup would keep the last test below from coming true.
          if (screen.Popups().CurrentPopupType() == PopupType::PopupLiteTutorial)
            screen.Popups().CurrentPopup()->OnEventClose();
          return GameMain::main->isPlaying && GameMain::main->isTurnResultEnd &&
                 GameMain::main->CanIWait() && !screen.Popups().IsOpenPopupNow();
        },
        3000))
        << where;
    screen.App().StepSeconds(3.0f);  // the display has slid in
    CPanelGameUI& hud = *CPanelGameUI::instance;
    const ScreenAudit audit = screen.Audit();
    ExpectNone(audit.Controls(hud.GetGameObject()), where);
    ExpectNone(audit.Art(hud.GetGameObject()), where);

    // The whole board shows, large, and nothing of the display lies over it.
    const ScreenBox board = BoardBox();
    EXPECT_TRUE(audit.Inside(board)) << where << ": the board reaches past the screen";
    // Measured against the shorter side, so the bound holds both ways up: at 540x960 and at
    // 960x540 the board must be taller than 270 pixels.
    const float shorter = static_cast<float>(std::min(size.width, size.height));
    EXPECT_GT(board.Height(), 0.5f * shorter) << where << ": the board stands small";
    for (platform::Graphic* g : hud.GetGameObject()->GetComponentsInChildren<platform::Graphic>()) {
      // Only text and graphics that take taps count as covering the board; other art may lie over
      // it.
      if (!g->raycastTarget && dynamic_cast<platform::Text*>(g) == nullptr) continue;
      const std::optional<ScreenBox> box = VisibleBoxOf(g->GetGameObject());
      // Skips what is not visible and what spans the full width to within a pixel, such as a box
      // of 539 or more on a 540 screen.
      if (!box || box->Width() >= static_cast<float>(size.width) - 1.0f) continue;
      EXPECT_FALSE(box->Overlaps(board))
          << where << ": " << PathOf(g->GetGameObject()) << " lies over the board";
    }
    screen.Shoot("Level");

    // Over the level's popups the coin counter shows, clear of the score, and opens the shop.
    screen.Popups().Open(PopupType::PopupGameOver, {.enableBlocking = true});
    screen.App().StepSeconds(2.5f);
    platform::GameObject* coins = screen.CoinCounterOverPopups();
    // The counter is returned only while it stands above the popups, so this also proves that the
    // game over popup raised it.
    ASSERT_NE(coins, nullptr) << where;
    // The bar itself is measured, not the counter's root, which is the object of the whole canvas.
    const ScreenBox bar = BoxOf(coins->GetTransform().Find("CoinBar")->GetGameObject());
    EXPECT_TRUE(audit.Inside(bar)) << where;
    EXPECT_FALSE(bar.Overlaps(BoxOf(hud.varPortrait->TextScore->GetGameObject())))
        << where << ": the coin counter covers the score";
    ExpectNone(audit.Controls(coins), where + " coin counter");
    ExpectNone(audit.Controls(screen.Popups().CurrentPopup()->GetGameObject()), where);
    screen.Shoot("LevelGameOver");
    // The same button must lead to the shop from within a level, with another popup already open.
    screen.Tap(AddCoinButton(screen.Hub()));
    screen.App().StepSeconds(1.0f);
    EXPECT_EQ(screen.Popups().CurrentPopupType(), PopupType::PopupShopCoin) << where;
    screen.Popups().CloseAllPopup(false);
  }
}

}  // namespace
}  // namespace plumvale::test
