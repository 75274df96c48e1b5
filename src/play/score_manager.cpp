#include "play/score_manager.h"

#include "platform/runtime/game_object.h"

namespace plumvale {

ScoreManager* ScoreManager::current = nullptr;

ScoreManager& ScoreManager::Instance() {
    if (current == nullptr) {
        auto* go = platform::GameObject::Create("ScoreManager");
        go->hidden = true;
        current = go->AddComponent<ScoreManager>();
    }
    return *current;
}

int ScoreManager::GetScoreUnit(ScoreType scoreType) const {
    const int v = static_cast<int>(scoreType);
    if (v < 0 || v >= static_cast<int>(scoreArray.size())) return 0;
    return scoreArray[static_cast<size_t>(v)];
}

void ScoreManager::Awake() {
    if (current == nullptr) current = this;
}

void ScoreManager::OnDestroy() {
    if (current == this) current = nullptr;
}

}  // namespace plumvale
