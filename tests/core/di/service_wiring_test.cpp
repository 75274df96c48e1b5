/*
 * Checks how components get their dependencies and how managers come into being. An installer
 * fills a scene context's container, and Install then injects the waiting components and calls
 * their OnInitialized. Managers built on SceneSingleton are found or made by Instance, while
 * IsInstantiated only looks. The small types at the top record what had already happened at the
 * moment they were initialized, and the tests read those records.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "composition/general_installer.h"
#include "core/di/light_scene_context.h"
#include "core/di/scene_singleton.h"
#include "core/di/singleton.h"
#include "core/profile/i_player_data_manager.h"
#include "core/profile/player_data_manager.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/scene.h"
#include "services/ads/ads_manager.h"
#include "services/store/i_iap_manager.h"
#include "services/store/iap_manager.h"
#include "services/store/iap_recommendation_calculator.h"
#include "support/headless_app.h"
#include "ui/popup.h"

namespace plumvale {
namespace {

using platform::GameObject;
using platform::SceneManager;

// A service the tests bind, and a component that takes it.
struct Clock {
  int now = 7;
};

// Gives the container the address of its own member, so the installer has to live as long as that
// pointer is in use.
class ClockInstaller : public platform::Installer {
 public:
  Clock clock;
  void InstallBindings(platform::DiContainer& c) override { c.BindInstance<Clock>(&clock); }
};

class NeedsClock : public InjectableComponent {
 public:
  Clock* clock = nullptr;
  int initialized = 0;
  // Tells whether InjectDependencies had already run when OnInitialized was called, an order that
  // components rely on.
  bool clockAtInit = false;
  void OnInitialized() override {
    ++initialized;
    clockAtInit = clock != nullptr;
  }
  void InjectDependencies(platform::DiContainer& c) override { clock = c.Resolve<Clock>(); }
};

class CounterManager : public SceneSingleton<CounterManager> {
 public:
  int initialized = 0;
  // Starts as true, so a false seen later proves that OnInitialized ran and wrote it.
  bool registeredAtInit = true;
  void OnInitialized() override {
    ++initialized;
    // IsInstantiated has to be asked first: with no manager registered, Instance would go on to
    // make or look for one, and the && stops before that.
    registeredAtInit = IsInstantiated() && &Instance() == this;
  }
};

class OtherManager : public SceneSingleton<OtherManager> {};

class TestPopup : public Popup {
 public:
  int initialized = 0;
  void OnInitialized() override { ++initialized; }
};

struct Plain : Singleton<Plain> {
  int n = 0;
};

// A manager that reaches for its own Instance while it initializes, as many managers do.
class SelfReadingManager : public SceneSingleton<SelfReadingManager> {
 public:
  // Counts the Awake calls. It is static and keeps its value between tests, so a test sets it to 0
  // before counting.
  static inline int made = 0;
  SelfReadingManager* seenAtInit = nullptr;
  void OnInitialized() override { seenAtInit = &Instance(); }

 protected:
  void Awake() override {
    ++made;
    // The override hides the base Awake, which still has to run for the singleton's own set-up.
    SceneSingleton<SelfReadingManager>::Awake();
  }
};

class ServiceWiring : public test::AppTest {};

TEST_F(ServiceWiring, InstanceMakesOneHiddenManagerAndIsInstantiatedMakesNone) {
  app.BuildScene("First", [](platform::Scene&) {});
  // Taken after the scene is built, so that a later difference comes from the manager alone.
  const std::size_t before = app.Engine().ObjectCount();
  EXPECT_FALSE(OtherManager::IsInstantiated());
  EXPECT_FALSE(OtherManager::IsInstantiated());
  EXPECT_EQ(app.Engine().ObjectCount(), before);  // asking made nothing

  OtherManager& first = OtherManager::Instance();
  EXPECT_EQ(app.Engine().ObjectCount(), before + 1);  // one new object
  EXPECT_TRUE(OtherManager::IsInstantiated());
  EXPECT_EQ(&OtherManager::Instance(), &first);
  GameObject* go = first.GetGameObject();
  EXPECT_TRUE(go->hidden);
  EXPECT_EQ(go->GetScene(), SceneManager::PersistentScene());
  EXPECT_EQ(go->GetName(), "OtherManager");
  EXPECT_EQ(first.GetGameObject()->GetComponents<OtherManager>().size(), 1u);

  // It survives scene unloads: it lives for the whole run.
  SceneManager::Register("Level", [](platform::Scene&) { GameObject::Create("thing"); });
  (void)SceneManager::LoadSceneAdditive("Level");
  (void)SceneManager::UnloadScene("Level");
  // The unload gets frames to finish in before the manager is looked up again.
  app.StepFrames(2);
  EXPECT_TRUE(OtherManager::IsInstantiated());
  EXPECT_EQ(&OtherManager::Instance(), &first);
}

TEST_F(ServiceWiring, InstanceFindsAPlacedManagerAndALaterOneTakesOver) {
  OtherManager* placed = nullptr;
  app.BuildScene("First", [&](platform::Scene&) {
    placed = GameObject::Create("m")->AddComponent<OtherManager>();
  });
  // The component already placed in the scene is used and no hidden object is made for it.
  EXPECT_EQ(&OtherManager::Instance(), placed);
  // A newer component of the same type replaces the registered one as soon as it is added; the
  // older one stays alive but is no longer returned.
  OtherManager* later = GameObject::Create("m2")->AddComponent<OtherManager>();
  EXPECT_EQ(&OtherManager::Instance(), later);
  // A destroyed instance counts as none: the next read looks again and finds the first one.
  platform::Destroy(later->GetGameObject());
  // Destroy takes effect with the frame, so the lookup is only tried after a step.
  app.StepFrames(1);
  EXPECT_EQ(&OtherManager::Instance(), placed);
}

TEST_F(ServiceWiring, DeferredAndImmediateInjection) {
  NeedsClock* early = nullptr;
  LightSceneContext* context = nullptr;
  app.BuildScene("First", [&](platform::Scene&) {
    early = GameObject::Create("early")->AddComponent<NeedsClock>();
    auto* holder = GameObject::Create("SceneContext");
    context = holder->AddComponent<LightSceneContext>();
    // With automatic installation off, the test decides when the container is built and can look
    // at the component before that.
    context->autoInstall = false;
    holder->AddComponent<ClockInstaller>();
  });
  // Created before the container is built: nothing yet.
  EXPECT_FALSE(early->IsInjected());
  EXPECT_EQ(early->initialized, 0);

  context->Install();
  // No frame is stepped after Install, so injection and initialization both happen inside that
  // call.
  EXPECT_TRUE(early->IsInjected());
  EXPECT_EQ(early->initialized, 1);
  EXPECT_TRUE(early->clockAtInit);
  EXPECT_EQ(early->clock->now, 7);

  // Created afterwards: injected and initialized during its creation.
  NeedsClock* late = GameObject::Create("late")->AddComponent<NeedsClock>();
  EXPECT_EQ(late->initialized, 1);
  EXPECT_TRUE(late->clockAtInit);

  // Installing again injects nobody twice.
  context->Install();
  // Both counters stay at 1, for the component that waited and for the one injected at its
  // creation.
  EXPECT_EQ(early->initialized, 1);
  EXPECT_EQ(late->initialized, 1);
}

// A component that waits for a container leaves a callback behind. If that callback outlived the
// component, Install would run it on a destroyed object, so reaching the end of the test is the
// check.
TEST_F(ServiceWiring, AComponentDestroyedBeforeInstallIsNotInjected) {
  NeedsClock* early = nullptr;
  LightSceneContext* context = nullptr;
  app.BuildScene("First", [&](platform::Scene&) {
    auto* holder = GameObject::Create("SceneContext");
    context = holder->AddComponent<LightSceneContext>();
    context->autoInstall = false;
    holder->AddComponent<ClockInstaller>();
    early = GameObject::Create("early")->AddComponent<NeedsClock>();
  });
  platform::Destroy(early->GetGameObject());
  app.StepFrames(1);
  context->Install();  // the pending callback went with the component
  SUCCEED();
}

// The context lives in the scene First and the popup in Bare. A popup does not borrow the context
// of another loaded scene, so it stays without injection and OnInitialized is not called.
TEST_F(ServiceWiring, PopupInASceneWithoutContextNeverInitializes) {
  app.BuildScene("First", [](platform::Scene&) {
    auto* holder = GameObject::Create("SceneContext");
    holder->AddComponent<LightSceneContext>();
    holder->AddComponent<ClockInstaller>();
  });
  TestPopup* popup = nullptr;
  SceneManager::Register("Bare", [&](platform::Scene&) {
    popup = GameObject::Create("p")->AddComponent<TestPopup>();
  });
  (void)SceneManager::LoadSceneAdditive("Bare");
  app.StepFrames(2);
  // The popup is set by the scene's build function, so this stops the test if that function did
  // not run.
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->IsInjected());
  EXPECT_EQ(popup->initialized, 0);
}

TEST_F(ServiceWiring, ManagersMadeOnFirstUseAreServedByTheGameContext) {
  // Made before any scene: waits for the game's context.
  CounterManager& early = CounterManager::Instance();
  EXPECT_EQ(early.initialized, 0);
  LightSceneContext* context = nullptr;
  app.BuildScene("First", [&](platform::Scene&) {
    auto* holder = GameObject::Create("SceneContext");
    context = holder->AddComponent<LightSceneContext>();
    // Automatic installation is left on here, so the container is already built when BuildScene
    // returns and the waiting manager has been served.
    holder->AddComponent<GeneralInstaller>();
  });
  EXPECT_EQ(LightSceneContext::GameContext(), context);
  EXPECT_EQ(early.initialized, 1);
  EXPECT_TRUE(early.IsInjected());

  // Made after it is built: injected at once, and OnInitialized runs before registration.
  platform::Ref<CounterManager> earlyRef(&early);
  platform::Destroy(early.GetGameObject());
  app.StepFrames(1);
  EXPECT_FALSE(earlyRef);
  EXPECT_FALSE(CounterManager::IsInstantiated());
  CounterManager& again = CounterManager::Instance();
  EXPECT_EQ(again.initialized, 1);
  // OnInitialized runs before the manager is registered, so during that call IsInstantiated is
  // still false. Code placed there must not depend on it.
  EXPECT_FALSE(again.registeredAtInit);
}

TEST_F(ServiceWiring, GeneralInstallerBindings) {
  LightSceneContext* context = nullptr;
  app.BuildScene("First", [&](platform::Scene&) {
    auto* holder = GameObject::Create("SceneContext");
    context = holder->AddComponent<LightSceneContext>();
    holder->AddComponent<GeneralInstaller>();
  });
  ASSERT_TRUE(context->IsInstalled());
  platform::DiContainer& container = context->Container();
  EXPECT_TRUE(container.HasBinding<platform::SignalBus>());
  EXPECT_EQ(container.Resolve<Kestrum::Managers::IAdManager>(), &AdsManager::Instance());

  // Lazy: the profile and the catalogue are made on the first request only.
  EXPECT_FALSE(IAPManager::IsInstantiated());
  EXPECT_FALSE(PlayerDataManager::IsInstantiated());
  Kestrum::Managers::IIAPManager* iap = container.Resolve<Kestrum::Managers::IIAPManager>();
  EXPECT_EQ(iap, static_cast<Kestrum::Managers::IIAPManager*>(&IAPManager::Instance()));
  EXPECT_EQ(container.Resolve<Kestrum::Managers::IIAPManager>(), iap);
  EXPECT_EQ(iap->PricesInDollars().size(), 25u);
  // Both callbacks are null, so the refused purchase shows only in the return value.
  EXPECT_FALSE(iap->BuyProduct(23, nullptr, nullptr));
  auto* profile = container.Resolve<Kestrum::Managers::IPlayerDataManager>();
  EXPECT_EQ(profile,
            static_cast<Kestrum::Managers::IPlayerDataManager*>(&PlayerDataManager::Instance()));

  auto* calc = container.Resolve<IAPRecommendationCalculator>();
  ASSERT_NE(calc, nullptr);
  // The container keeps the calculator it made: a second request returns the same object.
  EXPECT_EQ(container.Resolve<IAPRecommendationCalculator>(), calc);
}

TEST_F(ServiceWiring, AdsManagerExistsBeforeAnyInstallerAndKeepsNoAdsMode) {
  Kestrum::Managers::IAdManager& ads = AdsManager::Instance();
  const bool was = ads.GetNoAdsMode();
  // Flipping the mode proves a change whatever it was at the start. The old value is put back at
  // the end so that later tests are not affected.
  ads.SetNoAdsMode(!was);
  EXPECT_EQ(AdsManager::Instance().GetNoAdsMode(), !was);
  ads.SetNoAdsMode(was);
}

TEST_F(ServiceWiring, PlainSingletonIsMadeOnce) {
  Plain::Instance().n = 3;
  EXPECT_EQ(Plain::Instance().n, 3);
  EXPECT_EQ(&Plain::Instance(), &Plain::Instance());
}

// Instance is called here from inside OnInitialized, before registration. It has to return the
// object being made; if it made another, that one would ask again in its turn, without end.
TEST_F(ServiceWiring, ManagerReadingItselfWhileInitializingStaysSingle) {
  SelfReadingManager::made = 0;
  app.BuildScene("First", [](platform::Scene&) {
    // A context without any installer is enough for the manager to be initialized when it is made.
    platform::GameObject::Create("SceneContext")->AddComponent<LightSceneContext>();
  });
  SelfReadingManager& first = SelfReadingManager::Instance();
  EXPECT_EQ(SelfReadingManager::made, 1);
  EXPECT_EQ(first.seenAtInit, &first);
  EXPECT_EQ(&SelfReadingManager::Instance(), &first);
}

}  // namespace
}  // namespace plumvale
