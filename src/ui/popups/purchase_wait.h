#pragma once

#include "platform/runtime/component.h"
#include "platform/runtime/game_object.h"

namespace plumvale {

// The loading overlay over a purchase the store has taken, on the screen that asked for it: it
// comes down when the store answers or when that screen goes (closed, hidden, or the popups
// cleared by a scene change), whichever comes first, so the overlay never outlives its screen
// and the back key works again. The purchase itself is credited by the store layer either way.
class PurchaseWait : public platform::Component {
 public:
  // The wait of `asker`, made on first use.
  static PurchaseWait& Of(platform::GameObject& asker);
  // Raises the overlay once; a second call while it is up changes nothing.
  void Show();
  // Lowers it once.
  void End();
  bool Showing() const { return showing_; }
  // Whether the screen that asked still stands: shown, and not closing with its popup.
  bool Stands() const;

 protected:
  void OnDisable() override { End(); }

 private:
  bool showing_ = false;
};

}  // namespace plumvale
