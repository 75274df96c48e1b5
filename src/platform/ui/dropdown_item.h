#pragma once

#include "platform/render/color.h"
#include "platform/runtime/object.h"
#include "platform/ui/event_system.h"
#include "platform/ui/recycling_list_view.h"

namespace platform {

class Dropdown;
class Graphic;
class Image;
class Text;

// One entry of an open drop-down list: a label, an optional image and a mark shown on the
// selected entry; a click picks it.
class DropdownItem : public RecyclingListCell,
                     public IPointerDownHandler,
                     public IPointerClickHandler {
 public:
  Ref<Text> itemText;
  Ref<Image> itemImage;
  Ref<Graphic> selectedMark;
  Ref<Dropdown> owner;

  // Shows entry `index` of the owner's options.
  void Fill(Dropdown* dropdown, int index);
  // Takes the press itself, so the drop-down it opens from does not.
  void OnPointerDown(PointerEventData&) override {}
  void OnPointerClick(PointerEventData& e) override;

  // The plain look, registered under `name` when no template of that name exists.
  static void RegisterPlainTemplate(const std::string& name);
};

}  // namespace platform
