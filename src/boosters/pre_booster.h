#pragma once

#include "boosters/booster.h"

namespace plumvale {

// A pre-level toggle of the level-start popup (extra moves, a line bomb, an area bomb). With
// boosters left a press marks or unmarks its kind; with none left it buys one for coins and
// marks it. The marks reach the level start through the profile's runPreBooster flags.
class PreBooster : public Booster {
 public:
  int32_t preBoosterIndex = 0;
  int32_t PriceCoin = 3;
  platform::Ref<platform::GameObject> priceObj;

  // The press handler, bound in the template (the argument is not used).
  void UseBooster(bool isTutorial) override;
  void CancelBooster() override {}
  void Caching() override;
  void SetLockImage() override;
  void UpdateTextBoosterCount() override;
  void UpdatTextBoosterCountZero() override;
  // Brings the toggle in line with the stored mark and the count.
  void Refresh();
  void MarkBooster();
  void UnMarkBooster(bool isOnDisable);
  // The analytics name of a pre-level kind.
  static const char* SpecificType(BoosterType type);
  static const char* IconSprite(BoosterType type);

 protected:
  void Start() override;

 private:
  bool InArrays() const;
};

}  // namespace plumvale
