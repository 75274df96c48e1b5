/*
 * Spreads pause and quit news to plain listeners and to awake components, and holds the quit
 * request for a loop to poll. The flags live in a service of the current engine, while the
 * listener list is static and shared by all engines.
 */
#include "platform/runtime/application.h"

#include <utility>
#include <vector>

#include "platform/runtime/engine.h"
#include "platform/runtime/game_object.h"

namespace platform {

namespace {
std::vector<std::pair<int, Application::PauseListener>>& Listeners() {
  static std::vector<std::pair<int, Application::PauseListener>> list;
  return list;
}
int nextListener = 1;

struct AppState {
  bool paused = false;
  bool quitRequested = false;
};

// Collects references first and calls f afterwards, so a callback may create or destroy objects
// without upsetting the walk. Targets that have gone or are due for destruction by their turn are
// skipped.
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
  // A repeated report of the same state reaches nobody.
  if (s.paused == paused) return;
  s.paused = paused;
  // A copy, so a listener may add or remove listeners while being called; such changes count from
  // the next notification.
  auto listeners = Listeners();
  for (auto& [id, fn] : listeners)
    if (fn) fn(paused);
  Broadcast([paused](Component* c) { c->OnApplicationPause(paused); });
}

void Application::NotifyQuit() {
  Broadcast([](Component* c) { c->OnApplicationQuit(); });
}

int Application::AddPauseListener(PauseListener listener) {
  Listeners().push_back({nextListener, std::move(listener)});
  return nextListener++;
}

void Application::RemovePauseListener(int id) {
  std::erase_if(Listeners(), [id](const auto& l) { return l.first == id; });
}

void Application::ResetQuit() { Engine::Current().Service<AppState>().quitRequested = false; }

bool Application::IsPaused() { return Engine::Current().Service<AppState>().paused; }
void Application::Quit() { Engine::Current().Service<AppState>().quitRequested = true; }
bool Application::IsQuitRequested() { return Engine::Current().Service<AppState>().quitRequested; }

}  // namespace platform
