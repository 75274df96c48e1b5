#pragma once

#include "platform/runtime/object.h"
#include "services/crosspromo/cross_promo_quit_popup_handler.h"
#include "ui/popup.h"

namespace plumvale {

// Asks whether to quit the game, with another game of the maker promoted above the question.
// OK quits; the close button and the back key only close the popup.
class PopupAppQuitCrossPromotion : public Popup {
 public:
  platform::Ref<CrossPromoQuitPopupHandler> crossPromoQuitPopupHandler;

  // The download button: the promoted game's store page.
  void OnPressDownload();
  void OnEventOK() override;
};

}  // namespace plumvale
