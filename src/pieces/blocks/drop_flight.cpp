/*
 * Moves an effect object along a curved path, one step per frame, and leaves its cleanup to the
 * pool.
 */
#include "pieces/blocks/drop_flight.h"

#include <algorithm>

#include "core/spawn/pool_registry.h"
#include "platform/pool/object_pool.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"

namespace plumvale {

platform::Vec3 DropFlight::PointAt(platform::Vec3 start, platform::Vec3 target, float t) {
  // The curve passes below this control point: with both ends at y 0, t = 0.5 gives 2 * 0.5 * 0.5
  // * 300 = 150.
  const platform::Vec3 control{(start.x + target.x) / 2.0f, std::max(start.y, target.y) + 300.0f,
                               0.0f};
  const float u = 1.0f - t;
  return start * (u * u) + control * (2.0f * u * t) + target * (t * t);
}

platform::Routine DropFlight::Fly(platform::Ref<platform::GameObject> drop, platform::Vec3 start,
                                  platform::Vec3 target) {
  if (!drop) co_return;
  PoolRegistry::PoolGameEffect().Despawn(drop.Get(), FLIGHT_TIME + RETURN_DELAY);
  float elapsed = 0.0f;
  drop->GetTransform().SetPosition(start);
  while (elapsed < FLIGHT_TIME) {
    co_await platform::NextFrame();
    elapsed += platform::Time::DeltaTime();
    // The drop may have vanished during the wait.
    if (!drop) co_return;
    drop->GetTransform().SetPosition(PointAt(start, target, std::min(elapsed, FLIGHT_TIME)));
  }
}

}  // namespace plumvale
