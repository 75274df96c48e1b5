#pragma once
// The Drop tab: the colour weights of the current sub-board's refill, with their sum and a
// stacked bar that is drawn only when the weights make exactly 100.

#include <array>
#include <string>
#include <vector>

#include "editor/map_tool_main_menu.h"
#include "platform/runtime/component.h"
#include "platform/runtime/object.h"

namespace platform {
class CanvasGroup;
class Image;
class InputField;
class Text;
}  // namespace platform

namespace quillon::gw::maptool {

// Shared by the Drop tab's colour weights and the Mode tab's bring-down weights.
namespace weight_panel {
// A typed weight: a whole number within 0 to 100; anything else counts as 0.
int ParseWeight(const std::string& text);
// Fields, image dimming, sum label and stacked bar over `weights`.
void Show(const std::vector<int>& weights, const platform::Ref<platform::InputField>* fields,
          const platform::Ref<platform::Image>* images);
void Graph(const std::vector<int>& weights, const platform::Ref<platform::Image>* segments,
           platform::CanvasGroup* group, platform::Text* total);
// "<index>L" lowers weight index by one, "<index><other letter>" raises it; kept within 0..100.
// Returns the index changed, or -1 for a name that names no weight.
int Step(const std::string& name, int count, int* weights);
}  // namespace weight_panel

class MapToolMainMenuDrop : public platform::Component {
 public:
  static constexpr int COLOR_COUNT = 6;

  std::array<platform::Ref<platform::Image>, COLOR_COUNT> ImageBlocks;
  std::array<platform::Ref<platform::InputField>, COLOR_COUNT> InputBlockProb;
  std::array<platform::Ref<platform::Image>, COLOR_COUNT> ImageGraphs;
  platform::Ref<platform::CanvasGroup> groupGraph;
  platform::Ref<platform::Text> TextTotalProb;
  MapToolMainMenu::MenuType menuType = MapToolMainMenu::MenuType::Drop;

  void Refresh();
  void CalculateGraph();
  void OnChangedInputText(int index);
  void OnPressControlProbButton(const std::string& name);

 protected:
  void Start() override;
};

}  // namespace quillon::gw::maptool
