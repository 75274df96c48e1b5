#include "platform/runtime/application.h"

#include "platform/runtime/engine.h"
#include "platform/runtime/game_object.h"

namespace platform {

namespace {
struct AppState {
  bool paused = false;
  bool quitRequested = false;
};

template <class F>
void Broadcast(F f) {
  std::vector<Ref<Component>> targets;
  GameObject::ForEach(
      [&](GameObject* go) {
        for (Component* c : go->Components()) targets.emplace_back(c);
        return true;
      },
      true);
  for (auto& r : targets)
    if (Component* c = r.Get(); c && c->IsAwake() && !c->IsDestroyPending()) f(c);
}
}  // namespace

void Application::NotifyPause(bool paused) {
  auto& s = Engine::Current().Service<AppState>();
  if (s.paused == paused) return;
  s.paused = paused;
  Broadcast([paused](Component* c) { c->OnApplicationPause(paused); });
}

void Application::NotifyQuit() {
  Broadcast([](Component* c) { c->OnApplicationQuit(); });
}

bool Application::IsPaused() { return Engine::Current().Service<AppState>().paused; }
void Application::Quit() { Engine::Current().Service<AppState>().quitRequested = true; }
bool Application::IsQuitRequested() { return Engine::Current().Service<AppState>().quitRequested; }

}  // namespace platform
