/*
 * Drives a download panel from setup to removal. SetData fills the labels and starts Download,
 * which hooks the panel into the BundleManager, waits for LoadBundle and then either removes the
 * panel or offers a retry. The manager's uiDownloadEpsiode is the shared link, so success,
 * failure, cancel and destruction each pass through Detach.
 */
#include "flow/bundles/ui_download_episode.h"

#include <cmath>

#include "core/net/server_data_table.h"
#include "core/sound/sound_sfx.h"
#include "flow/bundles/bundle_manager.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/localisation/localizing_string_manager.h"
#include "ui/ui_manager.h"

namespace plumvale {

void UIDownloadEpisode::SetData(int episodeNo, const std::string& bundleName,
                                bool enableCloseButton) {
  downloadBundleName = bundleName;
  std::string name =
      ServerDataTable::Instance().GetLangValue("EPISODE_NAME_" + std::to_string(episodeNo));
  LocalizingStringManager& strings = LocalizingStringManager::Instance();
  // With no server name, episode 12 becomes the localized prefix followed by 12.
  if (name.empty()) name = strings.GetLangValue("LOBBY_EPISODE_PREFIX") + std::to_string(episodeNo);
  if (TextEpisodeNo) {
    strings.SetFont(TextEpisodeNo.Get());
    TextEpisodeNo->text = name;
  }
  // Without a manifest the count keeps its earlier value, 1 on a fresh panel, and SetProgress
  // leaves out the file part.
  BundleManager* manager = BundleManager::instance.Get();
  if (manager != nullptr && manager->isReady())
    totalDependencyFileCount =
        1 + static_cast<int>(manager->Manifest()->GetAllDependencies(bundleName).size());
  if (ObjCloseButton) ObjCloseButton->SetActive(enableCloseButton);
  if (ObjRetryButton) ObjRetryButton->SetActive(false);
  SetProgress(0.0f);
  if (TextMessage)
    TextMessage->text = ServerDataTable::Instance().GetLangValue("Popup_ResoureceDown_Des1");
  if (UIManager::IsInstantiated()) UIManager::Instance().HideLoading();
  StartRoutine(Download());
}

void UIDownloadEpisode::SetProgress(float value) {
  // Rounded down, so 100 % shows only at a full 1.0. With value 0.456, index 0 and three files the
  // text is "45 %(1/3)".
  std::string text = std::to_string(static_cast<int>(std::floor(value * 100.0f))) + " %";
  if (totalDependencyFileCount >= 2)
    text += "(" + std::to_string(currentDownloadBundleIndex + 1) + "/" +
            std::to_string(totalDependencyFileCount) + ")";
  if (TextProgress) TextProgress->text = text;
  if (ImageEpisodeIcon) ImageEpisodeIcon->fillAmount = value;
}

platform::Routine UIDownloadEpisode::Download() {
  // A retry counts the files again from the first.
  currentDownloadBundleIndex = 0;
  co_await platform::Until([] { return static_cast<bool>(BundleManager::instance); });
  BundleManager* manager = BundleManager::instance.Get();
  manager->uiDownloadEpsiode = this;
  co_await manager->LoadBundle(downloadBundleName);
  // The manager is looked up again because it may have gone during the wait; a missing manager
  // counts as a failed download.
  if (BundleManager::instance && BundleManager::instance->IsBundleLoaded(downloadBundleName)) {
    Detach();
    co_await platform::Seconds(1.0f);
    // Set only after the one-second pause, while the object still exists for another half second.
    isDone = true;
    platform::Destroy(GetGameObject(), 0.5f);
    co_return;
  }
  Detach();
  if (ObjRetryButton) ObjRetryButton->SetActive(true);
  if (TextMessage)
    TextMessage->text = ServerDataTable::Instance().GetLangValue("Popup_ResoureceDown_Des2");
}

void UIDownloadEpisode::Detach() {
  BundleManager* manager = BundleManager::instance.Get();
  // Clears the link only if it still points here, so a panel that hooked in later keeps its own.
  if (manager != nullptr && manager->uiDownloadEpsiode.Get() == this)
    manager->uiDownloadEpsiode = nullptr;
}

void UIDownloadEpisode::OnDestroy() { Detach(); }

void UIDownloadEpisode::OnPressButtonCancel() {
  SoundSFX::Play(SFXIndex::ButtonClick);
  StopAllRoutines();
  isCancel = true;
  isDone = true;
  // Detached first: the manager's running fetch must not reach a panel that is going.
  Detach();
  platform::Destroy(GetGameObject());
}

void UIDownloadEpisode::OnPressButtonRetry() {
  SoundSFX::Play(SFXIndex::ButtonClick);
  // Ends a Download still in progress, so two of them never share the counter.
  StopAllRoutines();
  StartRoutine(Download());
}

}  // namespace plumvale
