#pragma once
// The editor's option panel: the build revision, level copy and paste, and the start of the
// first load.

#include "platform/runtime/component.h"
#include "platform/runtime/object.h"

namespace platform {
class Button;
class GameObject;
class Text;
class Toggle;
}  // namespace platform

namespace quillon::gw::maptool {

class MapToolOptionMenu : public platform::Component {
 public:
  platform::Ref<platform::GameObject> ViewPanel;
  platform::Ref<platform::Toggle> ToggleShowButton;
  platform::Ref<platform::Text> TextBuildNumber;
  platform::Ref<platform::Button> ButtonLevelPaste;
  int clipBoardCopyLevel = 0;

  void OnPressShowButton(bool on);
  void OnPressLevelCopy();
  void OnPressLevelPaste();

 protected:
  void Start() override;
};

}  // namespace quillon::gw::maptool
