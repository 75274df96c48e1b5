#pragma once

#include <memory>

#include "platform/runtime/object.h"
#include "platform/ui/text.h"
#include "ui/popup.h"

namespace plumvale {

class MapData;

// The level-start popup: the level number, the pre-level booster toggles and the play button.
class PopupGameStart : public Popup {
 public:
  int nStartLevel = 0;
  platform::Ref<platform::Text> TextLevel;

  // The level its play button starts, built from the tables at the press.
  void SetPopupLevelStart(int level);
  // The level of a record its opener has just built: the play button starts that record, so the
  // tables are read once for the whole start.
  void SetPopupLevelStart(std::shared_ptr<MapData> record);
  // The play button.
  void OnEventButtonGamePlay(bool forceStart);
  // An ok button of the layout starts the same way, once.
  void OnEventOK() override;

  bool Started() const { return started_; }

 protected:
  void OnEnable() override;

 private:
  std::shared_ptr<MapData> record_;
  bool started_ = false;
};

}  // namespace plumvale
