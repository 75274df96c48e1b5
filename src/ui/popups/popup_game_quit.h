#pragma once

#include <vector>

#include "platform/runtime/object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/popup.h"

namespace plumvale {

// The in-level quit popup: quit (the ok action) or retry.
class PopupGameQuit : public Popup {
 public:
  platform::Ref<platform::GameObject> ObjectMainView;
  platform::Ref<platform::RectTransform> BGRectTransform;
  platform::Ref<platform::Image> ImageBackBlocking;
  float tweenValueInTime = 2.0f;
  platform::Ref<platform::GameObject> ObjTextPos, ObjQuitButton, ObjRetryButton,
      ObjRetryButtonResume;
  platform::Ref<platform::Text> TextTitle, tmpTextTitle;

  void OnPressButtonRetry();

 protected:
  void Start() override;
  void Update() override;
};

// A short tutorial page at the start of a tutorial level.
class PopupLiteTutorial : public Popup {
 public:
  std::vector<platform::Ref<platform::GameObject>> ObjTutorailGroups;
  platform::Ref<platform::Text> tmpTextTutorialTitle, tmpTextTutorialDesc;
  int shownPage = -1;

  // An index without a page shows none and keeps the texts empty.
  void SetData(int tutorialIndex);
};

}  // namespace plumvale
