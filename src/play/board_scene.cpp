/*
 * Builds the object tree of a game scene in code. One root object carries the registry, the score
 * table and the level controller, and the board hangs below it as a child.
 */
#include "play/board_scene.h"

#include <string>

#include "board/board_manager.h"
#include "board/board_templates.h"
#include "core/spawn/content_assistant.h"
#include "core/spawn/pool_registry.h"
#include "effects/effect_templates.h"
#include "pieces/crush_templates.h"
#include "platform/pool/object_pool.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/templates.h"
#include "play/game_main.h"
#include "play/score_manager.h"

namespace plumvale {

void BoardScene::Populate() {
  platform::PoolManager::Create(PoolRegistry::GAME_BLOCKS);
  platform::PoolManager::Create(PoolRegistry::GAME_EFFECT);
  platform::PoolManager::Create(PoolRegistry::GAME_PLAYING);
  auto* root = platform::GameObject::Create("GameMain");
  auto* registry = root->AddComponent<ContentAssistant>();
  for (const std::string& name : BoardTemplates::RegistryNames()) {
    // A name with no template is passed over without an error, so a missing piece first shows when
    // something asks the registry for it.
    if (const platform::Template* t = platform::Templates::Get(name))
      registry->cItems.push_back({t, "Board"});
  }
  for (const std::string& name : CrushTemplates::RegistryNames()) {
    if (const platform::Template* t = platform::Templates::Get(name))
      registry->cItems.push_back({t, "Crush"});
  }
  for (const std::string& name : EffectTemplates::RegistryNames()) {
    if (const platform::Template* t = platform::Templates::Get(name))
      registry->cItems.push_back({t, "Effect"});
  }
  // Runs after the three loops, so that the rebuild covers the board, crush and effect entries
  // together.
  registry->Rebuild();
  root->AddComponent<ScoreManager>();
  root->AddComponent<GameMain>();
  platform::GameObject::Create("Board", root)->AddComponent<BoardManager>();
}

}  // namespace plumvale
