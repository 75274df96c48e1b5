#pragma once

#include "platform/runtime/game_object.h"
#include "platform/runtime/object.h"
#include "platform/ui/text.h"
#include "ui/popups/popup_season_spin_event_base.h"

namespace plumvale {

// The seasonal wheel of every season, with its own tables and the discount ticket that shows the
// result.
class PopupSeasonSpinEventNormal : public PopupSeasonSpinEventBase {
 public:
  platform::Ref<platform::GameObject> ObjDiscountTicket;
  platform::Ref<platform::Text> tmpTextDiscountTicket;

  const std::vector<SpinItemData>& spinItemDataFirst() const override;
  const std::vector<SpinItemData>& spinItemDataUnder50Coin() const override;
  const std::vector<SpinItemData>& spinItemDataOver50Coin() const override;
  const SpinDiscountItemData& spinDiscountItemDataFirst() const override;
  const std::vector<SpinDiscountItemData>& spinDiscountItemData() const override;
  platform::Routine waitSpinResultEffect(int discountRate) override;

 protected:
  void Start() override;
};

}  // namespace plumvale
