/*
 * Fetches the game's pools from the pool manager by name on each call, keeping no pointer of its
 * own. The three reference getters dereference the result unchecked, whereas SpawnFrom tests it
 * and reports failure through the log and a null return.
 */
#include "core/spawn/pool_registry.h"

#include <string>

#include "platform/runtime/log.h"

namespace plumvale {

PoolRegistry::Pool& PoolRegistry::PoolGameBlocks() {
  return *platform::PoolManager::Get(GAME_BLOCKS);
}
PoolRegistry::Pool& PoolRegistry::PoolGameEffect() {
  return *platform::PoolManager::Get(GAME_EFFECT);
}
PoolRegistry::Pool& PoolRegistry::PoolGamePlaying() {
  return *platform::PoolManager::Get(GAME_PLAYING);
}
bool PoolRegistry::IsEnablePoolGameBlocks() { return platform::PoolManager::Has(GAME_BLOCKS); }
bool PoolRegistry::IsEnablePoolGameEffect() { return platform::PoolManager::Has(GAME_EFFECT); }
bool PoolRegistry::IsEnablePoolGamePlaying() { return platform::PoolManager::Has(GAME_PLAYING); }

platform::GameObject* PoolRegistry::SpawnFrom(std::string_view poolName,
                                              std::string_view templateName) {
  Pool* pool = platform::PoolManager::Get(poolName);
  if (pool == nullptr) {
    platform::Log::Error("PoolRegistry: no pool named " + std::string(poolName));
    return nullptr;
  }
  // Name lookups answer an out-of-range kind or colour with an empty name, so such requests end
  // here instead of reaching the pool.
  if (templateName.empty()) {
    platform::Log::Error("PoolRegistry: a kind without a template name was spawned from " +
                         std::string(poolName));
    return nullptr;
  }
  return pool->Spawn(templateName);
}

}  // namespace plumvale
