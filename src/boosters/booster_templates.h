#pragma once

namespace plumvale {

// The booster bar's button "ButtonBooster", the pre-level toggle "PreBooster" and the booster
// effects ("Eff_item_hammer", "Eff_item_candypack_bomb", "Eff_Itemuse_fail"). A name already
// registered (a scene's or a test's own) is left as it is.
class BoosterTemplates {
 public:
  static constexpr const char* PRE_BOOSTER = "PreBooster";
  static void RegisterMissing();
  // The icon of an in-game or pre-level kind ("UI/Booster/Hammer").
  static const char* IconPath(int boosterType);
};

}  // namespace plumvale
