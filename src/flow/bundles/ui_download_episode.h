/*
 * Declares a panel whose public fields hold both its widgets and the download state, with SetData
 * as the entry point and isDone as the sign that it has finished.
 */
#pragma once

#include <string>

#include "platform/routine/routine.h"
#include "platform/runtime/component.h"
#include "platform/runtime/object.h"

namespace platform {
class GameObject;
class Image;
class Text;
}  // namespace platform

namespace plumvale {

// The download panel of one episode's resource pack: progress in percent and in files, cancel
// and retry.
class UIDownloadEpisode : public platform::Component {
 public:
  // Zero-based; SetProgress shows it plus one.
  int currentDownloadBundleIndex = 0;
  std::string downloadBundleName;
  platform::Ref<platform::Image> ImageEpisodeIcon;
  platform::Ref<platform::GameObject> ObjCloseButton;
  platform::Ref<platform::GameObject> ObjRetryButton;
  platform::Ref<platform::Text> TextEpisodeNo;
  platform::Ref<platform::Text> TextProgress;
  platform::Ref<platform::Text> TextMessage;
  bool isCancel = false;
  // True after success and after cancel, so isCancel tells them apart; a failed download leaves it
  // false while the panel waits for retry or cancel.
  bool isDone = false;
  // The pack itself plus its dependencies.
  int totalDependencyFileCount = 1;

  void SetData(int episodeNo, const std::string& bundleName, bool enableCloseButton);
  // Takes a fraction from 0 to 1, used for both the percent text and the icon fill.
  void SetProgress(float value);
  void OnPressButtonCancel();
  void OnPressButtonRetry();

 protected:
  void OnDestroy() override;

 private:
  platform::Routine Download();
  void Detach();
};

}  // namespace plumvale
