#pragma once

#include <string>

#include "core/di/scene_singleton.h"
#include "platform/runtime/object.h"
#include "ui/banners/banner.h"
#include "ui/banners/banner_list.h"
#include "ui/banners/banner_type.h"

namespace plumvale {

class BannerManager : public SceneSingleton<BannerManager> {
 public:
  std::string TemplateBannerList = "BannerList";
  platform::Ref<BannerList> m_BannerList;
  // The popup layer's parent; the popup group when none is set.
  platform::Ref<platform::GameObject> ParentPopupGroup;
  int OpenedBannerCount = 0;

  // Nothing when the type has no template.
  Banner* Open(BannerType type);
  void Close() { --OpenedBannerCount; }

 protected:
  void Start() override;

 private:
  void EnsureRegistry();
};

}  // namespace plumvale
