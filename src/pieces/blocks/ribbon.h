#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "core/util/side.h"
#include "pieces/block_interface.h"
#include "platform/audio/sound_manager.h"
#include "platform/routine/routine.h"

namespace plumvale {

// One piece of a ribbon chain laid along a path of cells. Knotted pieces take every hit, one knot
// level each; once the chain's last knot is cut it rolls itself up from that piece outward, piece
// by piece, in both directions.
class Ribbon : public BlockInterface {
 public:
  static constexpr const char* TEMPLATE = "Obstacle_Ribbon";
  static constexpr float START_TIME = 1.167f;
  static constexpr float KNOT_TIME = 0.75f;
  static constexpr float LAST_KNOT_TIME = 1.0f;
  static constexpr float ROLL_TIME = 0.233f;
  static constexpr float END_TIME = 0.5f;

  bool CanRemoveRibbon = false;
  bool checkRemove = false;
  // "H", "V", a corner "TL" "TR" "BL" "BR", or "S" and the side of its one neighbour.
  std::string curRibbonName = "H";
  int32_t knotLevel = 0;
  platform::Ref<Ribbon> nextRibbon;
  platform::Ref<Ribbon> prevRibbon;
  Side startDir = Side::Null;

  static std::string KnotTemplate(int level) { return "Obstacle_Knot_" + std::to_string(level); }

  bool EnableBoosterHammer() const override { return knotLevel > 0; }
  bool EnableBoosterCandyCrane() const override { return false; }
  bool EnableBoosterCandyPack() const override { return false; }
  bool CanBeCrushedByNearSlot() const override { return knotLevel > 0; }
  void Initialize() override {}
  void Initialize(const std::string& ribbonName);
  void CreateKnot(int level, const std::string& ribbonName);
  Ribbon* GetOtherRibbon(const Ribbon* startRibbon) const;
  void BlockCrush(int fromCrushId, int subId) override;
  void RemoveNextRibbon();
  void RemoveCurrentRibbon();
  // The side of target's cell on which this piece lies.
  Side GetDirectionStartEffect(const Ribbon& target) const;

  // The turn of the knot images (z degrees), or none for a corner or end.
  static bool KnotTurn(const std::string& name, float& z);
  // The turn of a roll-up effect by shape and entry side: (y, z) degrees; false leaves it as is.
  static bool EffectTurn(const std::string& name, Side startDir, float& y, float& z);
  static bool RollerTurn(Side startDir, float& y, float& z);
  // Whether a corner rolls up with the reversed effect.
  static bool CornerReverse(const std::string& name, Side startDir);
  // The art and its turn (z degrees) of a piece of this shape.
  static std::string ShapeSprite(const std::string& name, float& z);
  bool HasKnotImage(int level) const { return dicKnot.contains(level); }

 private:
  platform::Routine CutKnot(int from);
  platform::Routine RollUp();
  void HideOwnSprite();
  platform::GameObject* PlayEffect(int kind, float life);
  int CellX() const;
  int CellY() const;

  std::map<int, platform::Ref<platform::GameObject>> dicKnot;
  platform::SoundHandle loopSound;
  bool removed = false;
};

}  // namespace plumvale
