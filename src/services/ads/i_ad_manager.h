#pragma once

namespace Kestrum::Managers {

// What the container hands out for the ads manager.
class IAdManager {
 public:
  virtual ~IAdManager() = default;
  virtual bool GetNoAdsMode() = 0;
  virtual void SetNoAdsMode(bool noAdsModeEnabled) = 0;
};

}  // namespace Kestrum::Managers
