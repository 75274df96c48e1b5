// The settings popup: the sound switches, the buttons of the lobby and the level, the banner.
#include "ui/popups/popup_setting.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/di/app_services.h"
#include "core/net/server_data_table.h"
#include "core/profile/player_data_manager.h"
#include "core/sound/sound_sfx.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/audio/sound_manager.h"
#include "platform/prefs/preferences.h"
#include "platform/services/platform_services.h"
#include "play/game_main.h"
#include "services/ads/ads_manager.h"
#include "support/temp_dir.h"
#include "ui/lobby/button_link_to_cs_url.h"
#include "ui/popups/reward_setting_quit_templates.h"
#include "ui/ui_fixture.h"

namespace plumvale::test {
namespace {

using P = PopupType;
using Menu = UIOptionButton::OptionMenuType;

// Opens the settings popup the way a player does, by pressing an option button whose menu type
// says lobby or level, and checks what its switches and buttons do to the rest of the game. The
// effects are read from shared objects: the profile and its preferences, the sound manager, the
// advert banner and the popup stack. Sound goes to a null backend that records each clip played,
// which lets Clicks count the button sounds. SetUp puts both sounds on and the banner off, so each
// test starts from the same state.
class SettingPopup : public UiTest {
 public:
  void SetUp() override {
    UiTest::SetUp();
    RewardSettingQuitTemplates::RegisterAll();
    auto backend = std::make_unique<platform::NullAudioBackend>();
    // The raw pointer is taken before ownership moves into the sound manager, and it must not be
    // used once the manager has released the backend.
    audio = backend.get();
    Sound().Init(std::move(backend), std::string(PLUMVALE_SOURCE_DIR) + "/assets/sounds");
    PlayerDataManager& profile = PlayerDataManager::Instance();
    // The profile and the sound manager are shared between tests, so both are set here; a switch
    // turned off by an earlier test would otherwise carry over.
    profile.IsOnSoundBGM = profile.IsOnSoundEffect = true;
    Sound().SetEffectsOff(false);
    Sound().SetMusicVolume(1.0f);
    AdsManager::Instance().ShowBanner(false);
  }
  void TearDown() override {
    Sound().SetEffectsOff(false);
    Sound().Shutdown();
  }
  static platform::SoundManager& Sound() { return platform::SoundManager::Instance(); }

  PopupSetting* Open(Menu menu) {
    platform::GameObject* button = platform::GameObject::Create("OptionButton");
    auto* option = button->AddComponent<UIOptionButton>();
    option->optionMenuType = menu;
    option->OnPressMainButton();
    return dynamic_cast<PopupSetting*>(Popups().CurrentPopup());
  }
  // Counts the clips recorded so far whose name is that of the button click. Tests compare it
  // before and after an action when other sounds may have played.
  int Clicks() const {
    const std::string click(SoundSFX::GetClipName(SFXIndex::ButtonClick));
    return static_cast<int>(std::count_if(audio->Played().begin(), audio->Played().end(),
                                          [&](const auto& r) { return r.clip == click; }));
  }

  platform::NullAudioBackend* audio = nullptr;
};

TEST_F(SettingPopup, TheLobbyAndTheLevelShowTheirOwnWayOut) {
  struct Case {
    Menu menu;
    bool home;
    bool bannerAfterClose;
  };
  // The lobby shows the home button and keeps the banner after closing; the level shows the quit
  // button and loses the banner again.
  for (const Case& c : {Case{Menu::Lobby, true, true}, Case{Menu::Game, false, false}}) {
    SCOPED_TRACE(static_cast<int>(c.menu));
    // Turned off before each case, so a visible banner afterwards proves that opening the popup
    // showed it.
    AdsManager::Instance().ShowBanner(false);
    PopupSetting* popup = Open(c.menu);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->type, c.menu);
    EXPECT_EQ(popup->buttonHome->ActiveSelf(), c.home);
    EXPECT_EQ(popup->buttonQuit->ActiveSelf(), !c.home);
    EXPECT_TRUE(AdsManager::Instance().bannerShown);
    EXPECT_EQ(popup->deviceID->text, PlayerDataManager::GetDeviceID());
    EXPECT_TRUE(popup->DebugBuildVersion->text.starts_with("Ver : "));
    popup->OnEventClose();
    EXPECT_EQ(AdsManager::Instance().bannerShown, c.bannerAfterClose);
    EXPECT_EQ(Popups().OpenCount(), 0);
  }
}

// The switches are inverted: isOn means the sound is off. With music off in the profile, the music
// switch is on and the effects switch is not.
TEST_F(SettingPopup, TheTogglesShowWhatIsOff) {
  PlayerDataManager::Instance().IsOnSoundBGM = false;
  PopupSetting* popup = Open(Menu::Lobby);
  EXPECT_TRUE(popup->ToggleSoundBGMButton->isOn());
  EXPECT_FALSE(popup->ToggleSoundEffectButton->isOn());
  EXPECT_FALSE(PlayerDataManager::Instance().IsOnSoundBGM) << "showing changed nothing";
}

TEST_F(SettingPopup, MusicOffSilencesTheMusicAtOnce) {
  PopupSetting* popup = Open(Menu::Lobby);
  // Setting the switch on turns the music off: the profile flag becomes false, the volume 0 and
  // the stored value 0.
  popup->ToggleSoundBGMButton->SetIsOn(true);
  EXPECT_FALSE(PlayerDataManager::Instance().IsOnSoundBGM);
  EXPECT_FLOAT_EQ(Sound().MusicVolume(), 0.0f);
  // The default of 1 differs from the expected 0, so a value that was never written would fail
  // here.
  EXPECT_EQ(PlayerDataManager::Prefs().GetInt("SoundBGM", 1), 0);
  // The click is still heard because only the music was switched off.
  EXPECT_EQ(Clicks(), 1);
  popup->ToggleSoundBGMButton->SetIsOn(false);
  EXPECT_FLOAT_EQ(Sound().MusicVolume(), 1.0f);
}

TEST_F(SettingPopup, EffectsOffStopsSoundsAndPlaysNoClick) {
  PopupSetting* popup = Open(Menu::Lobby);
  // Started as a loop so that it can't end by itself; if it is silent after the switch, the switch
  // stopped it.
  platform::SoundHandle loop = SoundSFX::Play(SFXIndex::DailyBonusGet, true);
  ASSERT_TRUE(loop.IsPlaying());
  const int clicksBefore = Clicks();
  popup->ToggleSoundEffectButton->SetIsOn(true);
  EXPECT_FALSE(loop.IsPlaying());
  // The effects are already off when the click would sound, so the count stays the same; switching
  // them back on adds exactly one.
  EXPECT_EQ(Clicks(), clicksBefore);
  EXPECT_FALSE(SoundSFX::Play(SFXIndex::DailyBonusGet)) << "no effect starts while off";
  EXPECT_EQ(PlayerDataManager::Prefs().GetInt("SoundEffect", 1), 0);
  popup->ToggleSoundEffectButton->SetIsOn(false);
  EXPECT_EQ(Clicks(), clicksBefore + 1) << "switching back on is heard";
  EXPECT_TRUE(PlayerDataManager::Instance().IsOnSoundEffect);
}

TEST_F(SettingPopup, TheLobbyButtonAsksToQuitAndTheLevelButtonLeavesTheLevel) {
  PopupSetting* lobby = Open(Menu::Lobby);
  lobby->OnPressTitle();
  EXPECT_EQ(Popups().CurrentPopupType(), P::PopupAppQuitCrossPromotion);
  Popups().CloseAllPopup(false);

  // A plain popup is registered under the quit popup's name, so the test can see that it was
  // opened without needing its real contents.
  UiTest::RegisterPopup<PlainTestPopup>("PopupGameQuit");
  GameMain* game = platform::GameObject::Create("GameMain")->AddComponent<GameMain>();
  // The level button works on this static pointer, which has to be set before the press and
  // cleared at the end so that later tests don't see this object.
  GameMain::main = game;
  struct Case {
    SceneType scene;
    bool firstBoardSetting;
    bool asksToQuit;
  };
  // The question appears only in the level scene once the first board has been set up. During that
  // setup, or outside the level scene, the press must not bring it up.
  for (const Case& c : {Case{SceneType::Game, false, true}, Case{SceneType::Game, true, false},
                        Case{SceneType::Lobby, false, false}}) {
    InScene(c.scene);
    game->isFirstBoardSetting = c.firstBoardSetting;
    PopupSetting* popup = Open(Menu::Game);
    popup->OnPressGameQuit();
    EXPECT_EQ(Popups().CurrentPopupType() == P::PopupGameQuit, c.asksToQuit);
    Popups().CloseAllPopup(false);
  }
  GameMain::main = nullptr;
}

TEST_F(SettingPopup, BothHelpButtonsOpenTheHelpPageOfTheSettings) {
  const std::string page = "http://127.0.0.1:8470/help/index.html";
  TempDir dir;
  platform::PlatformServicesOptions o;
  o.dataDirArgument = dir.path() / "data";
  // Preferences stay in memory, the server probe is off and the data goes to a temporary
  // directory, so the test leaves nothing behind and needs no server.
  o.inMemoryPreferences = true;
  o.probeServer = false;
  o.installSettings = false;
  o.env = [page](const std::string& name) -> std::optional<std::string> {
    if (name == "PLUMVALE_HELP_PAGE_URL") return page;
    return std::nullopt;
  };
  platform::PlatformServices services(std::move(o));
  // The services must be bound before the table object is created below, since their environment
  // supplies the help page address.
  AppServices::Bind(&services);
  // The guard clears the binding even when an ASSERT leaves the test early. It is declared after
  // the services, so it runs before they are destroyed and no dangling pointer stays bound.
  struct Unbind {
    ~Unbind() { AppServices::Bind(nullptr); }
  } unbind;
  std::vector<std::string> opened;
  // Records the address and reports success instead of starting a browser.
  services.DeviceServices().SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  // The address is read when the table object is made.
  platform::GameObject::Create("ServerDataTable")->AddComponent<ServerDataTable>();
  EXPECT_EQ(ServerDataTable::Instance().faqCsUrl, page);

  PopupSetting* popup = Open(Menu::Lobby);
  ASSERT_NE(popup, nullptr);
  popup->OnPressHelpShiftFAQ();
  platform::GameObject::Create("ButtonHelp")->AddComponent<ButtonLinkToCSUrl>()->OnPressButton();
  // Two entries, one from the popup's button and one from the separate help button, show that both
  // use the same address.
  EXPECT_EQ(opened, (std::vector<std::string>{page, page}));

  // Without an address neither button opens anything.
  ServerDataTable::Instance().faqCsUrl.clear();
  popup->OnPressHelpShiftFAQ();
  // The count stays at the two earlier openings, so the press with an empty address opened
  // nothing.
  EXPECT_EQ(opened.size(), 2u);
}

}  // namespace
}  // namespace plumvale::test
