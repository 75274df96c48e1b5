/*
 * Passes pause and resume on to registered callbacks first, then to scene components that
 * implement the handler interface. Both sets are gathered before being called, so a callee may
 * change listeners or scenes without upsetting the loops.
 */
#include "platform/render/application.h"

#include <utility>
#include <vector>

#include "platform/runtime/engine.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/scene.h"

namespace platform {

namespace {
// Built on first use, so registering works even during static initialisation.
std::vector<std::pair<int, Application::PauseListener>>& Listeners() {
  static std::vector<std::pair<int, Application::PauseListener>> list;
  return list;
}
int nextListener = 1;
}  // namespace

int Application::AddPauseListener(PauseListener listener) {
  Listeners().push_back({nextListener, std::move(listener)});
  return nextListener++;
}

void Application::RemovePauseListener(int id) {
  std::erase_if(Listeners(), [id](const auto& l) { return l.first == id; });
}

void Application::NotifyPause(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  // Calls go to a copy: a listener removed by an earlier one still hears this change.
  auto listeners = Listeners();
  for (auto& [id, fn] : listeners)
    if (fn) fn(paused);
  if (!Engine::CurrentOrNull()) return;
  std::vector<Ref<Component>> targets;
  auto collect = [&](Scene* scene) {
    if (!scene) return;
    for (GameObject* root : scene->GetRootGameObjects())
      for (Component* c : root->GetComponentsInChildren<Component>(true))
        if (dynamic_cast<IApplicationPauseHandler*>(c)) targets.push_back(c);
  };
  for (int i = 0; i < SceneManager::SceneCount(); ++i) collect(SceneManager::GetSceneAt(i));
  collect(SceneManager::PersistentScene());
  for (auto& ref : targets)
    if (Component* c = ref.Get()) dynamic_cast<IApplicationPauseHandler*>(c)->OnApplicationPause(paused);
}

}  // namespace platform
