// The game-table follow-up in the lobby: the new-levels notice, and the refresh a resume after
// a day asks for.
#include "flow/game_data_load_manager.h"

#include <gtest/gtest.h>

#include "core/scenes/scene_control_manager.h"
#include "ui/lobby/lobby_fixture.h"

namespace plumvale::test {
namespace {

class LobbyTableFollowUp : public LobbyTest {};

TEST_F(LobbyTableFollowUp, NewLevelsFoundAfterAResumeCloseThePopupsAndRebuildTheLobby) {
  struct Case {
    const char* name;
    bool resumed;
    int openAfter;         // popups open once the notice is up
    size_t episodesAfter;  // rows of the lobby's list
  };
  ShowLobby();
  InScene(SceneType::Lobby);
  SceneControlManager::Instance().CurrentScene = lobby;
  for (const Case& c :
       {Case{"started by the start", false, 2, 2u}, Case{"started by a resume", true, 1, 4u}}) {
    SCOPED_TRACE(c.name);
    ServerDataTable::MAX_LEVEL = 40;
    lobby->RefreshLevelList();
    ASSERT_EQ(lobby->_data.size(), 2u);
    Popups().CloseAllPopup(false);
    Popups().Open(PopupType::PopupSetting);
    hub->refreshLobby = c.resumed;
    // A player who had cleared every level, and a download that raised the limit.
    Profile().AllLevelCleared = true;
    Profile().CurrentLevelNo = 40;
    ServerDataTable::MAX_LEVEL = 80;
    const ResPacketLoadGameTable nothingElse;
    GameDataLoadManager::Instance().WaitNetworkLoadSpecCommonTable(&nothingElse);
    ASSERT_TRUE(app.StepUntil(
        [&] { return Popups().CurrentPopupType() == PopupType::PopupCommonInfo; }, 20));
    EXPECT_FALSE(hub->refreshLobby);
    EXPECT_EQ(Popups().OpenCount(), c.openAfter);
    EXPECT_EQ(lobby->_data.size(), c.episodesAfter);
    EXPECT_EQ(Profile().CurrentLevelNo, 41);
  }
  Popups().CloseAllPopup(false);
}

}  // namespace
}  // namespace plumvale::test
