/*
 * Checks how objects get their services: the container resolves bindings by type, its signal bus
 * delivers by signal type, and a scene context installs bindings for the components of its scene.
 * A component may wake before or after that installation, and the Client below handles both by
 * injecting at once or waiting for the post-install event. The shared events list records which
 * way was taken and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/di/di_container.h"
#include "platform/di/scene_context.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/scene.h"
#include "support/headless_app.h"
#include "support/log_capture.h"

namespace plumvale::test {
namespace {

using platform::DiContainer;
using platform::GameObject;

struct IService {
  virtual ~IService() = default;
  virtual int Value() const = 0;
};
struct ServiceA : IService {
  int Value() const override { return 7; }
};
// Holds no binding itself; it asks the container that creates it, which shows that injection runs
// on types made by BindType.
struct Calculator : platform::Injectable {
  IService* service = nullptr;
  void InjectDependencies(DiContainer& c) override { service = c.Resolve<IService>(); }
};

TEST(DiContainerTest, InstanceFactoryAndTypeBindings) {
  HeadlessApp app;
  DiContainer c;
  ServiceA a;
  // Bound under the interface only. The factory below is bound under ServiceA, so the two are
  // separate entries that lead to the same object.
  c.BindInstance<IService>(&a);
  int made = 0;
  c.BindFactory<ServiceA>([&] {
    ++made;
    return &a;
  });
  c.BindType<Calculator>();
  EXPECT_EQ(made, 0) << "factories are lazy";
  EXPECT_EQ(c.Resolve<ServiceA>(), &a);
  EXPECT_EQ(c.Resolve<ServiceA>(), &a);
  EXPECT_EQ(made, 1) << "single: the factory runs once";
  Calculator* calc = c.Resolve<Calculator>();
  ASSERT_NE(calc, nullptr);
  EXPECT_EQ(calc, c.Resolve<Calculator>());
  EXPECT_EQ(calc->service, &a) << "a made type is injected";
  // Starts here so that it catches only the error of the next call: a type without a binding gives
  // null and one logged error, no exception.
  LogCapture logs;
  EXPECT_EQ(c.Resolve<std::string>(), nullptr);
  EXPECT_EQ(logs.errors.size(), 1u);
}

TEST(DiContainerTest, SignalsReachSubscribersOfTheirType) {
  HeadlessApp app;
  DiContainer c;
  auto& bus = c.InstallSignalBus();
  EXPECT_EQ(c.Resolve<platform::SignalBus>(), &bus);
  struct Coins {
    int n;
  };
  struct Other {};
  bus.DeclareSignal<Coins>();
  std::vector<int> got;
  auto id = bus.Subscribe<Coins>([&](const Coins& s) { got.push_back(s.n); });
  bus.Fire(Coins{3});
  bus.Fire(Coins{4});
  // The id from Subscribe ends just this subscription, so the 5 fired next is missing from the
  // list.
  bus.Unsubscribe<Coins>(id);
  bus.Fire(Coins{5});
  EXPECT_EQ(got, (std::vector<int>{3, 4}));
  LogCapture logs;
  // Declaring is what separates the two types: firing Other still returns normally, and the second
  // time is silent.
  bus.Fire(Other{});
  bus.Fire(Other{});
  EXPECT_EQ(logs.warnings.size(), 1u) << "undeclared signal warned once";
}

// What the game's injectable base does: look for the scene's context at creation, inject now
// when it is built, else wait for its post-install event.
struct Client : platform::Component, platform::Injectable {
  explicit Client(std::vector<std::string>* e) : events(e) {}
  std::vector<std::string>* events;
  IService* service = nullptr;
  // The id of the waiting subscription, kept in a field so that the handler can remove itself
  // later.
  platform::Event<>::Id pending = 0;
  void InjectDependencies(DiContainer& c) override { service = c.Resolve<IService>(); }
  void Awake() override {
    auto* ctx = platform::SceneContext::ForScene(GetGameObject()->GetScene());
    // A scene without a context is allowed: the service stays null and no event is recorded.
    if (!ctx) return;
    if (ctx->IsInstalled()) {
      ctx->Container().Inject(*this);
      events->push_back(GetName() + " now");
      return;
    }
    // Both the component and the context are captured as plain pointers, so they must still exist
    // when the event is raised.
    pending = ctx->OnPostInstall().Subscribe([this, ctx] {
      // Leaving the event first means the client is injected once, even if the event were raised
      // again.
      ctx->OnPostInstall().Unsubscribe(pending);
      ctx->Container().Inject(*this);
      events->push_back(GetName() + " deferred");
    });
  }
};

struct TestInstaller : platform::Installer {
  // Set by the scene builder after the component is added, so the bindings must not be installed
  // before the builder has gone past that line.
  ServiceA* a = nullptr;
  void InstallBindings(DiContainer& c) override { c.BindInstance<IService>(a); }
};

TEST(SceneContextTest, DeferredVersusImmediateInjection) {
  HeadlessApp app;
  ServiceA a;
  std::vector<std::string> events;
  Client* early = nullptr;
  Client* late = nullptr;
  app.BuildScene("Game", [&](platform::Scene&) {
    // Created before the context in the same scene: its Awake comes first.
    early = GameObject::Create("early")->AddComponent<Client>(&events);
    auto* root = GameObject::Create("Context");
    root->AddComponent<platform::SceneContext>();
    root->AddComponent<TestInstaller>()->a = &a;
  });
  EXPECT_EQ(early->service, &a);
  // The scene is built and its context installed by now, so Awake injects before AddComponent
  // returns.
  late = GameObject::Create("late")->AddComponent<Client>(&events);
  EXPECT_EQ(late->service, &a);
  EXPECT_EQ(events, (std::vector<std::string>{"early deferred", "late now"}));
  auto* ctx = platform::SceneContext::ForScene(early->GetGameObject()->GetScene());
  EXPECT_EQ(ctx->OnPostInstall().Count(), 0u) << "the deferred callback removed itself";
}

// Covers the early return in Awake: the component is created normally and simply keeps a null
// service.
TEST(SceneContextTest, SceneWithoutContextInjectsNothing) {
  HeadlessApp app;
  std::vector<std::string> events;
  Client* c = nullptr;
  app.BuildScene("Plain", [&](platform::Scene&) {
    c = GameObject::Create("c")->AddComponent<Client>(&events);
  });
  EXPECT_EQ(c->service, nullptr);
  EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace plumvale::test
