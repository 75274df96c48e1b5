#pragma once
// One cell of the editor's board view: what the cell shows (chip, drop direction, markers,
// generator and order numbers) and one child image per feature, stacked in a fixed order. The
// level data lives in the sub-board record; the model mirrors it for display and for the
// painting rules.

#include <string>
#include <vector>

#include "level/board_position.h"
#include "level/chip_type.h"
#include "level/drop_direction.h"
#include "level/i_block_type.h"
#include "platform/runtime/object.h"

namespace platform {
class GameObject;
class SpriteRenderer;
class TextMesh;
}  // namespace platform

namespace quillon::gw::maptool {

class MapToolSlot {
 public:
  plumvale::BoardPosition boardPosition;
  plumvale::ChipType chipType = plumvale::ChipType::None;
  int chipID = 0;
  plumvale::DropDirection dropDirection = plumvale::DropDirection::Down;
  bool isDropLock = false;
  bool IsNull = false;
  bool isGenerator = false;
  bool isGeneratorSpecial = false;
  bool isNumberChocolate = false;
  bool isRail = false;
  int railNextX = -1;
  int railNextY = -1;
  bool isBringDownStart = false;
  bool isBringDownEnd = false;
  int obsLayerNo = 1;
  plumvale::IBlockType obsBlock = plumvale::IBlockType::None;

  // Child images, bottom to top as ResetSibling stacks them.
  platform::Ref<platform::GameObject> objRailImage, objRailInfo, objJellyTile, objMilkTile,
      objBackTile, objChip, objObstacle, objTunnel, objRibbon, objKnot, objYarn, objClothButton,
      objDropDirection, objRailNextPosition, objRoadEnterOrExit, objGenerator,
      objBringDownStartOrEnd, objTutorial, objSafeObs, objWallH, objWallV, objRescueGingerMan;
  // The cell's own picture (the board tile); a null cell hides it.
  platform::Ref<platform::SpriteRenderer> cellImage;
  platform::Ref<platform::TextMesh> TextGeneratorIndex;
  platform::Ref<platform::TextMesh> TextNumberChocolateIndex;

  MapToolSlot(plumvale::BoardPosition position, platform::GameObject* cellObject,
              platform::SpriteRenderer* cellImage = nullptr);

  platform::GameObject* objParent() const { return objParent_.Get(); }

  int GeneratorIndex() const { return generatorIndex_; }
  void SetGeneratorIndex(int value);
  int GeneratorSpecialIndex() const { return generatorSpecialIndex_; }
  void SetGeneratorSpecialIndex(int value);
  int NumberChocolateIndex() const { return numberChocolateIndex_; }
  void SetNumberChocolateIndex(int value);

  void Reset();
  void SetNull(bool on);
  void ChangeNull() { SetNull(!IsNull); }
  void RemoveAllObject();
  void SetChip(plumvale::ChipType type, int colour);
  void NewSetChip();
  void SetEraseChip();
  void SetObs(plumvale::IBlockType block);
  void RemoveObs();
  void RemoveNumberChocolate();
  void SetDirection(plumvale::DropDirection dir, bool lock);
  void SetActiveDirectionLayer(bool on);
  void SetRockCandyTile(int level);
  void RemoveRockCandyTile();
  void SetJellyTile();
  void RemoveJellyTile();
  void SetMilkTile();
  void RemoveMilkTile();
  void SetWall(bool horizontal);
  void RemoveWall(bool horizontal);
  bool SetGenerator();
  bool SetGeneratorSpecial();
  bool SetBringDown(bool start);
  bool SetTutorial();
  bool SetSafeObs();
  void SetRoadGate(bool enter);
  void RemoveRoadGate();
  bool SetRailInfo();
  void SetNextRail(int x, int y);
  bool SetRailImage(const std::string& key);
  bool SetTunnel(const std::string& key);
  bool SetRibbon(const std::string& key);
  bool SetYarn(const std::string& key);
  bool SetKnot(const std::string& key);
  bool SetClothButton(const std::string& key);
  void RemoveTunnel();
  void RemoveRibbon();
  void RemoveKnot();
  void RemoveYarn();
  void RemoveClothButton();
  void SetRescueGingerMan(const std::string& sizeName);
  void RemoveRescueGingerMan();

  // The palette keys of the images present, bottom to top (what the cell shows).
  std::vector<std::string> StackedKeys() const;
  // Re-applies the stacking order to the images present.
  void ResetSibling();

 private:
  // A new image of the key's sprite under the cell object, at `local` (cell units of 100), `size`
  // units across, stored in `field`.
  platform::GameObject* CreateChildObject(const std::string& key,
                                          platform::Ref<platform::GameObject>& field,
                                          float localX = 0, float localY = 0, float size = 90);
  static void DestroyImage(platform::Ref<platform::GameObject>& field);
  bool ToggleImage(const std::string& key, platform::Ref<platform::GameObject>& field);
  platform::TextMesh* MakeLabel(platform::GameObject* parent, float x, float y, float size);
  std::vector<platform::Ref<platform::GameObject>*> Stack();
  std::vector<const platform::Ref<platform::GameObject>*> Stack() const;

  platform::Ref<platform::GameObject> objParent_;
  int generatorIndex_ = 0;
  int generatorSpecialIndex_ = 0;
  int numberChocolateIndex_ = 0;
};

}  // namespace quillon::gw::maptool
