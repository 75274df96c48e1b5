#pragma once

#include "platform/runtime/object.h"
#include "services/ads/no_ads_purchase_handler.h"
#include "ui/popup.h"

namespace plumvale {

// The daily no-ads offer; its handler on the same screen does the buying.
class PopupNoAds : public Popup {
 public:
  platform::Ref<NoAdsPurchaseHandler> _noAdsPurchaseHandler;

  // Bound to the buy button.
  void OnPressPurchase();
  void OnSucceeded();
  void OnFailed();
  void OnEventClose() override;

  // The popup's template, "PopupNoAds", unless one is registered already.
  static void RegisterTemplate();

 protected:
  void Start() override;
};

}  // namespace plumvale
