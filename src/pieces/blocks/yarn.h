#pragma once

#include <cstdint>
#include <map>

#include "core/util/side.h"
#include "pieces/block_interface.h"
#include "platform/routine/routine.h"

namespace plumvale {

// One piece of a yarn line laid straight between cloth buttons. Buttons (level 1 to 3) take
// every hit; when a button loses its last level its lines break outward, cell by cell.
class Yarn : public BlockInterface {
 public:
  static constexpr const char* TEMPLATE = "Yarn";
  static constexpr const char* IMAGE_TEMPLATE = "YarnImg";

  int32_t clothButtonLevel = 0;
  std::map<Side, platform::Ref<Yarn>> dicYarn;
  std::map<Side, platform::Ref<platform::GameObject>> dicYarnImg;

  bool EnableBoosterHammer() const override { return clothButtonLevel > 0; }
  bool EnableBoosterCandyCrane() const override { return false; }
  bool EnableBoosterCandyPack() const override { return false; }
  bool CanBeCrushedByNearSlot() const override { return clothButtonLevel > 0; }
  void Initialize() override;
  void BlockCrush(int fromCrushId, int subId) override;

  // The button image template of a level.
  static std::string ButtonTemplate(int level);

  void CreateYarn(Side side);
  void SetSideYarn(Side side, Yarn* yarn);
  void CreateClothButton(int level);
  void RemoveYarnPath(Side side);
  void CrushClothButtonAllLevel();
  void DestroyBlock();
  bool ShowsYarn() const;

 private:
  std::map<int, platform::Ref<platform::GameObject>> dicClothButton;

  platform::Routine CutLevel(int from);
  platform::Routine BreakPath(Side side);
  platform::Routine CrushAll();
  void BreakImage(Side side);
};

}  // namespace plumvale
