#pragma once

#include <string>

#include "platform/runtime/object.h"
#include "platform/ui/text.h"
#include "ui/popup.h"

namespace plumvale {

// A popup whose content sits in the shared frame (background, title, close button) of
// PopupManager::TemplateCombinationBG. Title and description come by language key, else as
// literal text.
class PopupCombination : public Popup {
 public:
  std::string keyTextTitle;
  std::string strTitle;
  std::string keyTextDesc;
  std::string strDesc;
  platform::Ref<platform::Text> tmpTextDesc;
  bool showCloseButton = true;

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace plumvale
