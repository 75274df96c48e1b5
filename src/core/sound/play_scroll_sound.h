#pragma once

#include <cstdint>

#include "platform/routine/routine.h"
#include "platform/runtime/component.h"
#include "platform/runtime/object.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/recycling_list_view.h"

namespace plumvale {

// Ticks the scroll sound while its list is flung: the faster the list, the closer the ticks.
class PlayScrollSound : public platform::Component, public platform::IBeginDragHandler {
 public:
  platform::Ref<platform::RecyclingListView> scrollRect;
  // A tick every speed / |vertical speed| seconds.
  std::int32_t speed = 100;

  void OnBeginDrag(platform::PointerEventData& e) override;
  int TickCount() const { return ticks_; }

 protected:
  void Start() override;

 private:
  platform::Routine Tick();

  platform::RoutineHandle tick_;
  int ticks_ = 0;
};

}  // namespace plumvale
