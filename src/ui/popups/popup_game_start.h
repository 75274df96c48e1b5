#pragma once

#include "platform/runtime/object.h"
#include "platform/ui/text.h"
#include "ui/popup.h"

namespace plumvale {

// The level-start popup: the level number, the pre-level booster toggles and the play button.
class PopupGameStart : public Popup {
 public:
  int nStartLevel = 0;
  platform::Ref<platform::Text> TextLevel;

  void SetPopupLevelStart(int level);
  // The play button.
  void OnEventButtonGamePlay(bool forceStart);
  // The ok action of the lobby's level ball starts the same way, once.
  void OnEventOK() override;

  bool Started() const { return started_; }

 protected:
  void OnEnable() override;

 private:
  bool started_ = false;
};

}  // namespace plumvale
