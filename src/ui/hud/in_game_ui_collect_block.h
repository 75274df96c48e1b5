#pragma once

#include <memory>

#include "level/collect_block_type.h"
#include "platform/render/sprite.h"
#include "platform/runtime/component.h"
#include "platform/runtime/object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace plumvale {

// One goal of the level on the display: its icon, the count still wanted, a tick once met.
class InGameUICollectBlock : public platform::Component {
 public:
  CollectBlockType collectType = CollectBlockType::Null;
  int targetCount = 0;
  platform::Ref<platform::Image> ImageTarget;
  platform::Ref<platform::Text> tmpTextTargetCount;
  platform::Ref<platform::GameObject> ObjCheck;

  virtual void SetData(CollectBlockType type, int count, std::shared_ptr<platform::Sprite> sprite);
  // param1 is not used.
  virtual void UpdateTargetCount(int count, int param1);
  virtual void Reset() {}
};

}  // namespace plumvale
