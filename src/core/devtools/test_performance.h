#pragma once

#include <memory>

#include "platform/runtime/component.h"
#include "platform/runtime/object.h"
#include "platform/ui/font_asset.h"
#include "platform/ui/text.h"

namespace plumvale {

// Development scenes: keys 1 and 2 switch a label between two fonts to compare their cost.
class TestPerformance : public platform::Component {
 public:
  platform::Ref<platform::Text> text;
  std::shared_ptr<const platform::FontAsset> font1;
  std::shared_ptr<const platform::FontAsset> font2;

 protected:
  void Update() override;
};

}  // namespace plumvale
