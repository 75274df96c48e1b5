#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/runtime/component.h"
#include "ui/banners/banner_type.h"

namespace plumvale {

// The banner registry: entry i of listBannerType pairs with the template named by entry i of
// listBannerObject.
class BannerList : public platform::Component {
 public:
  std::vector<BannerType> listBannerType{BannerType::BannerUpdate};
  std::vector<std::string> listBannerObject{"BannerUpdateNotification"};
  std::map<BannerType, std::string> dicBannerList;

 protected:
  void Awake() override {
    dicBannerList.clear();
    const std::size_t n = std::min(listBannerType.size(), listBannerObject.size());
    for (std::size_t i = 0; i < n; ++i)
      dicBannerList.emplace(listBannerType[i], listBannerObject[i]);
  }
};

}  // namespace plumvale
