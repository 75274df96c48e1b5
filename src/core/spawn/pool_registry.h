#pragma once

#include <string_view>

#include "platform/pool/object_pool.h"

namespace plumvale {

// The game's three named pools.
class PoolRegistry {
 public:
  using Pool = platform::ObjectPool;

  static constexpr const char* GAME_BLOCKS = "Blocks";
  static constexpr const char* GAME_EFFECT = "GameEffect";
  static constexpr const char* GAME_PLAYING = "GamePlaying";

  // Reading a pool that does not exist is a programming error: ask IsEnable* first where
  // the pools may be gone.
  static Pool& PoolGameBlocks();
  static Pool& PoolGameEffect();
  static Pool& PoolGamePlaying();
  static bool IsEnablePoolGameBlocks();
  static bool IsEnablePoolGameEffect();
  static bool IsEnablePoolGamePlaying();

  // Spawns a template by name from the named pool; an empty name, a missing pool or a
  // name without a template logs an error and gives null.
  static platform::GameObject* SpawnFrom(std::string_view poolName, std::string_view templateName);
};

}  // namespace plumvale
