#pragma once
// The generator panels of the Direction tab: one row per generator of the current sub-board, in
// generator-number order. A fixed-list generator's row shows its 7 entries; an entry is chosen by
// a click and set by a chip button or a digit key. A weighted generator's row holds one weight
// field per code of the weighted-entry table and shows their sum.

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "level/map_tool_generator_menus.h"
#include "platform/runtime/component.h"
#include "platform/runtime/object.h"

namespace platform {
class GameObject;
class Image;
class InputField;
class Text;
}  // namespace platform

namespace quillon::gw::maptool {

class GeneratorDropList : public platform::Component {
 public:
  static constexpr int ENTRY_COUNT = 7;
  std::array<platform::Ref<platform::Image>, ENTRY_COUNT> ImageDropBlocks;
  // The frame around each entry image (white, red while the entry is selected).
  std::array<platform::Ref<platform::Image>, ENTRY_COUNT> ImageDropFrames;
  platform::Ref<platform::Text> TextGeneratorIndex;

  int GeneratorNo() const { return generatorNo_; }
  void SetGeneratorNo(int value);

  // An entry image clicked.
  void OnPressSelectDropBlockButton(int entry);
  // Shows a chip key's picture in an entry; "RA" (a random plain chip) hides the picture.
  void SetBlock(int entry, const std::string& key);

 private:
  int generatorNo_ = 0;
};

class MapToolGeneratorMenu : public platform::Component {
 public:
  std::vector<platform::Ref<GeneratorDropList>> listGeneratorDropList;
  platform::Ref<platform::GameObject> ObjGeneratorListContent;
  platform::Ref<platform::GameObject> ObjBlockListContent;
  // Builds one row under the list content.
  std::function<GeneratorDropList*(platform::GameObject* parent)> rowTemplate;
  platform::Ref<GeneratorDropList> SelectedGeneratorDropList;
  int SelectedGeneratorDropListIndex = 0;

  void AddGenerator();
  void RemoveGenerator(int generatorNo);
  void RefreshGenerator();
  void Reset();
  GeneratorDropList* Row(int generatorNo) const;

  void OnPressSelectGeneratorDropList(GeneratorDropList* row, int entry);
  // A chip button (named by its chip key) clicked.
  void OnPressSelectBlock(platform::GameObject* button);
  void OnKeyPressSelectBlock(const std::string& key);
  void RefreshFromMapData(int x, int y, int rowIndex);

 protected:
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ApplyKey(const std::string& key);
};

class GeneratorSpecialDropList;

// One weight field of a weighted generator's row, named by its code.
class GeneratorSpecialDropItems : public platform::Component {
 public:
  platform::Ref<platform::InputField> inputField;
  void OnEndEdit(const std::string& text);
};

class GeneratorSpecialDropList : public platform::Component {
 public:
  std::map<std::string, platform::Ref<GeneratorSpecialDropItems>> dicItems;
  platform::Ref<platform::Text> TextGeneratorIndex;
  platform::Ref<platform::Text> TextTotalProb;

  int GeneratorNo() const { return generatorNo_; }
  void SetGeneratorNo(int value);

  void OnChangeItemsProb(const std::string& key, const std::string& text);
  void RefreshTotalProb();
  int TotalProb() const;
  void SetBlock(const std::string& key, int weight);
  void FillItems();

 protected:
  void Start() override;

 private:
  int generatorNo_ = 0;
};

class MapToolGeneratorSpecialMenu : public platform::Component, public MapToolGeneratorSpecialKeys {
 public:
  std::vector<platform::Ref<GeneratorSpecialDropList>> listGeneratorSpecialDropList;
  platform::Ref<platform::GameObject> ObjGeneratorListContent;
  std::function<GeneratorSpecialDropList*(platform::GameObject* parent)> rowTemplate;

  void AddGenerator();
  void RemoveGenerator(int generatorNo);
  void RefreshGenerator();
  void Reset();
  GeneratorSpecialDropList* Row(int generatorNo) const;

  static void SetProb(int generatorNo, const std::string& key, int weight);
  void RefreshFromMapData(int x, int y, int rowIndex);
};

// Typed weights are kept within 0 to 100; text that is not a whole number counts 0.
int ParseGeneratorWeight(const std::string& text);

}  // namespace quillon::gw::maptool
