#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/color.h"
#include "platform/runtime/object.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace platform {

class Image;
class RecyclingListView;
class Sprite;
class Text;

// A control that shows one of its options and, when pressed, a list of all of them below it (a
// recycling list, so long lists scroll) over a screen-wide blocker; picking an entry selects it,
// a press on the blocker closes the list. Every change of the value, from the list or from code
// (SetValue), runs onValueChanged; SetValueWithoutNotify does not.
class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  struct OptionData {
    std::string text;
    std::shared_ptr<Sprite> image;
  };

  std::vector<OptionData> options;
  Ref<Text> captionText;
  Ref<Image> captionImage;
  // The list's entries are copies of this template (a RecyclingListCell that is also a
  // DropdownItem); a plain one is registered under the default name when none is.
  std::string itemTemplate = "DropdownItem";
  float itemHeight = 48;
  int maxVisibleItems = 6;
  Color listColor{1, 1, 1, 1};
  int listSortingOrder = 30000;  // the list draws above the canvas it opens from
  UiEvent<int> onValueChanged;

  int value() const { return value_; }
  // Clamped to the options; runs onValueChanged when the value changed. No options: nothing.
  void SetValue(int v);
  void SetValueWithoutNotify(int v);
  void RefreshShownValue();
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();
  void Show();
  void Hide();
  bool IsExpanded() const { return static_cast<bool>(list_); }
  RecyclingListView* ListView() const;

  void OnPointerClick(PointerEventData& e) override;
  // A press on entry `index` of the open list.
  void OnItemPressed(int index);

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Set(int v, bool notify);
  int value_ = 0;
  Ref<GameObject> list_;
  Ref<GameObject> blocker_;
};

}  // namespace platform
