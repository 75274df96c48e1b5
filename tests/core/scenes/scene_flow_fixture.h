// A first scene of ours with the controller, fade panel, popup stack and the game's context, and
// placeholder scenes whose roots write what happens to them into one journal.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "composition/first_scene_objects.h"
#include "core/scenes/scene_class.h"
#include "core/scenes/scene_control_manager.h"
#include "core/scenes/ui_scene_loading.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/audio/sound_manager.h"
#include "platform/routine/routine.h"
#include "platform/runtime/component.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/scene.h"
#include "platform/runtime/templates.h"
#include "platform/runtime/time.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "support/headless_app.h"
#include "ui/popup.h"
#include "ui/popup_manager.h"

namespace plumvale::test {

// One journal entry: the text plus the state of fade, input and sound at the moment it was
// written, so a test can check what the player would have seen at that point.
struct Moment {
  std::string what;
  double time = 0;
  float fadeAlpha = 0;
  UISceneLoading::FadeState fadeState = UISceneLoading::FadeState::None;
  bool inputOn = false;
  std::size_t soundsPlaying = 0;
};

struct Journal {
  std::vector<Moment> moments;
  // Has to be set before the first Add, as calling an empty std::function throws. SetUp fills it
  // in.
  std::function<Moment(std::string)> stamp;
  void Add(const std::string& what) { moments.push_back(stamp(what)); }
  int Count(const std::string& what) const {
    int n = 0;
    for (const auto& m : moments) n += m.what == what;
    return n;
  }
  // Gives the first match only. The pointer goes into the vector, so a later Add or a clear of
  // moments makes it invalid.
  const Moment* Find(const std::string& what) const {
    for (const auto& m : moments)
      if (m.what == what) return &m;
    return nullptr;
  }
  int IndexOf(const std::string& what) const {
    for (std::size_t i = 0; i < moments.size(); ++i)
      if (moments[i].what == what) return static_cast<int>(i);
    return -1;
  }
  // Entries in order with one space between them, such as "Lobby:awake Lobby:show-start"; no times
  // are included, so it compares order alone.
  std::string Joined() const {
    std::string out;
    for (const auto& m : moments) out += (out.empty() ? "" : " ") + m.what;
    return out;
  }
};

// A scene root that journals each stage of its life under its tag. Awake already writes through
// journal, which starts as null, so the scene builder has to fill in tag and journal before Awake
// runs.
class RecordingRoot : public SceneClass {
 public:
  std::string tag;
  Journal* journal = nullptr;
  float showSeconds = 0.1f;
  std::function<void()> onShow;

  platform::Routine OnSceneShow() override {
    journal->Add(tag + ":show-start");
    // Runs inside the show routine, while the scene change that started it is still under way,
    // which lets a test issue a request at that point.
    if (onShow) onShow();
    co_await platform::Seconds(showSeconds);
    journal->Add(tag + ":show-end");
  }
  void OnSceneHideStart() override { journal->Add(tag + ":hide-start"); }
  void OnSceneHideEnd() override { journal->Add(tag + ":hide-end"); }

 protected:
  void Awake() override {
    // Written before the base Awake, so the entry comes ahead of anything that call triggers.
    journal->Add(tag + ":awake");
    SceneClass::Awake();
  }
  void OnDestroy() override { journal->Add(tag + ":destroyed"); }
};

// The first scene's root: registers itself and marks the first scene as the one in front.
class FirstRoot : public SceneClass {
 protected:
  void Awake() override {
    SceneClass::Awake();
    SceneControlManager::Instance().CurrentSceneType = SceneType::FirstLoad;
  }
};

// The level editor's root: it is never loaded by name and hands itself to the controller.
class EditorRoot : public RecordingRoot {
 protected:
  void Awake() override {
    RecordingRoot::Awake();
    SceneControlManager::Instance().SetFirstMapToolSet(this);
  }
};

class PlainPopup : public Popup {};

// Declared before the app so it outlives the engine: roots still write to the journal while the
// engine tears their scenes down.
struct SceneFlowState {
  Journal journal;
  FirstSceneObjects objects;
  platform::Ref<UISceneLoading> fade;
  platform::Ref<platform::EventSystem> input;
  std::map<std::string, int> builds;
  std::map<std::string, bool> keep;
  // Copied into the root when its scene is built; setting it later does not reach a root that
  // already exists.
  std::map<std::string, std::function<void()>> onShow;
  // The root built last for each name. MapTool is not entered here.
  std::map<std::string, platform::Ref<RecordingRoot>> roots;
  bool editorFlagInSceneData = false;
};

class SceneFlowTest : protected SceneFlowState, public AppTest {
 protected:
  void SetUp() override {
    journal.stamp = [this](std::string what) {
      Moment m;
      m.what = std::move(what);
      m.time = platform::Time::Elapsed();
      // fade and input stay empty until the First scene is built, hence the fallbacks.
      m.fadeAlpha = fade ? fade->CurrentAlpha() : 0.f;
      m.fadeState = fade ? fade->CurFadeState : UISceneLoading::FadeState::None;
      m.inputOn = input && input->IsEnabled();
      m.soundsPlaying = platform::SoundManager::Instance().ActiveCount();
      return m;
    };
    platform::SoundManager::Instance().Init(std::make_unique<platform::NullAudioBackend>(),
                                            PLUMVALE_SOURCE_DIR "/assets/sounds");

    platform::SceneManager::Register("First", [this](platform::Scene&) {
      objects = BuildFirstSceneObjects();
      fade = objects.fade;
      input = objects.eventSystem;
      platform::GameObject::Create("SceneFirstLoad")->AddComponent<FirstRoot>();
    });
    RegisterRootScene("Title");  // build index 1
    RegisterRootScene("Lobby");
    RegisterRootScene("Game");
    platform::SceneManager::Register("GamePool", [this](platform::Scene&) {
      ++builds["GamePool"];
      platform::GameObject::Create("Pools");
    });
    platform::SceneManager::Register("MapTool", [this](platform::Scene&) {
      ++builds["MapTool"];
      auto* root = platform::GameObject::Create("SceneMapTool")->AddComponent<EditorRoot>();
      root->tag = "MapTool";
      root->journal = &journal;
      // False leaves it to the controller to keep the editor, which one test relies on.
      root->DontDestroyAtSceneChange = editorFlagInSceneData;
    });
    platform::Templates::Register("PopupCommonInfo", [] {
      auto* go = platform::GameObject::Create("PopupCommonInfo");
      go->AddComponent<PlainPopup>();
      return go;
    });
    (void)platform::SceneManager::LoadSceneAdditive("First");
  }

  void TearDown() override { platform::SoundManager::Instance().Shutdown(); }

  void RegisterRootScene(const std::string& name) {
    // The builder runs at each load, not here, so it sees the keep and onShow values that hold at
    // that time. keep[name] adds false for a name no test has set, which makes the root go away on
    // leaving.
    platform::SceneManager::Register(name, [this, name](platform::Scene&) {
      ++builds[name];
      auto* root = platform::GameObject::Create("Scene" + name)->AddComponent<RecordingRoot>();
      root->tag = name;
      root->journal = &journal;
      root->DontDestroyAtSceneChange = keep[name];
      if (auto it = onShow.find(name); it != onShow.end()) root->onShow = it->second;
      roots[name] = root;
    });
  }

  SceneControlManager& Control() { return SceneControlManager::Instance(); }
  bool Idle() { return !Control().IsChangeRunning() && !Control().IsLoadingScene; }
  void Settle() {
    // The limit of 2000 turns a change that never ends into a failure. ASSERT_TRUE returns from
    // this helper only, so the calling test goes on after a failure.
    ASSERT_TRUE(app.StepUntil([this] { return Idle(); }, 2000));
  }
  void GoTo(SceneType type, SceneChangeEffect effect = SceneChangeEffect::Color) {
    // The all-zero colour makes the fade opaque black.
    Control().LoadScene(type, effect, platform::Color{0, 0, 0, 0});
    Settle();
  }
  // The first scene's change to the lobby, as start-up makes it.
  void StartInLobby() { GoTo(SceneType::Lobby, SceneChangeEffect::None); }
};

}  // namespace plumvale::test
