#pragma once

#include <functional>

#include "boosters/booster.h"
#include "platform/signal/seam.h"

namespace plumvale {

// The shuffle: reshuffles the board at once, with no turn end; with none left one is bought for
// 3 coins and used on the spot. Booster and coins are taken only once the board was really
// reshuffled.
class BoosterShuffle : public Booster {
 public:
  int32_t itemCount = 1;
  int32_t itemPrice = 3;
  bool usingBooster = false;
  platform::Ref<platform::GameObject> priceObj, freeObj;

  // The board's booster reshuffle, which tests script; it reports whether any chip changed its
  // cell.
  static inline platform::Seam<platform::Routine(bool* reshuffled)> boardShuffle;
  static platform::Routine RunBoardShuffle(bool* reshuffled);

  void Caching() override;
  void ForceStart() override;
  void UseBooster(bool isTutorial) override;
  void CancelBooster() override;
  void UpdateTextBoosterCount() override;
  bool CheckEnableBoosterForShuffle(bool isTutorial);
  void OnPressBuyItem();
  void Run();

 private:
  platform::Routine ShuffleRoutine(bool bought);
};

}  // namespace plumvale
