/*
 * Keeps three things in step for two kinds of generator: the manager's ordered list of cells, the
 * panel's rows and the drop records of the current board. A generator's number is its list
 * position plus one, so adding appends to cells and rows alike, and removing erases the same
 * position in both and then renumbers. An edit goes from a row through its number to the cell,
 * whose board position keys the record; RefreshFromMapData goes the other way and fills a row from
 * the record. Chip buttons and digit keys act on one shared selection of row and entry.
 */
#include "editor/map_tool_generator_menu.h"

#include <algorithm>
#include <charconv>

#include "editor/map_tool_manager.h"
#include "level/map_board_data.h"
#include "level/map_data.h"
#include "platform/input/input.h"
#include "platform/render/text_mesh.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace quillon::gw::maptool {

using plumvale::MapData;

namespace {

const platform::Color LABEL_ORANGE{252 / 255.0f, 186 / 255.0f, 90 / 255.0f, 1};
const platform::Color LABEL_RED{1, 0, 0, 1};

// Digits typed into a text field also arrive as key presses, so Update asks this first and leaves
// the selected entry alone while a field has the focus.
bool InputFieldFocused() {
  platform::EventSystem* events = platform::EventSystem::current();
  platform::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
  return selected != nullptr && selected->GetComponent<platform::InputField>() != nullptr;
}

// Accepts the text only when the number uses all of it: "12" passes, while "", " 12", "+12" and
// "12a" fail. On false the value is not to be relied on: "12a" has already stored 12.
bool ParseWhole(const std::string& text, int& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end;
}

}  // namespace

int ParseGeneratorWeight(const std::string& text) {
  int value = 0;
  if (!ParseWhole(text, value)) {
    // Too long for an int is still a number: it is past the top of the range.
    const bool digits = !text.empty() &&
                        std::all_of(text.begin() + (text[0] == '-' ? 1 : 0), text.end(),
                                    [](char c) { return c >= '0' && c <= '9'; }) &&
                        text != "-";
    // What comes here is either no whole number ("", "-", "7x"), which gives 0, or one too large
    // for int: "99999999999" gives 100 and "-99999999999" gives 0. Numbers that fit are clamped
    // below, so "150" gives 100 too.
    if (!digits) return 0;
    return text[0] == '-' ? 0 : 100;
  }
  return std::clamp(value, 0, 100);
}

// ---- MapToolManager: the generator lists ----

int MapToolManager::AddGeneratorList(MapToolSlot* slot) {
  // The cell goes in first, so the size returned is its number: the third generator gets 3, with
  // or without a panel.
  listGeneratorSlot.push_back(slot);
  if (generatorMenu) generatorMenu->AddGenerator();
  return static_cast<int>(listGeneratorSlot.size());
}

void MapToolManager::RemoveGeneratorList(int number) {
  // The highlighted number follows its generator as the list closes up. With 3 highlighted,
  // removing 3 clears it, removing 1 makes it 2 and removing 5 leaves it.
  if (selectedDropListGeneratorNo == number)
    selectedDropListGeneratorNo = 0;
  else if (selectedDropListGeneratorNo > number)
    selectedDropListGeneratorNo -= 1;
  if (number < 1 || number > static_cast<int>(listGeneratorSlot.size())) return;
  listGeneratorSlot.erase(listGeneratorSlot.begin() + (number - 1));
  if (generatorMenu) generatorMenu->RemoveGenerator(number);
  // Renumbering goes by position, so it has to come after both the cell and its row are erased.
  RefreshGeneratorList();
}

int MapToolManager::AddGeneratorSpecialList(MapToolSlot* slot) {
  listGeneratorSpecialSlot.push_back(slot);
  if (generatorSpecialMenu) generatorSpecialMenu->AddGenerator();
  return static_cast<int>(listGeneratorSpecialSlot.size());
}

void MapToolManager::RemoveGeneratorSpecialList(int number) {
  if (selectedDropListGeneratorSpecialNo == number)
    selectedDropListGeneratorSpecialNo = 0;
  else if (selectedDropListGeneratorSpecialNo > number)
    selectedDropListGeneratorSpecialNo -= 1;
  if (number < 1 || number > static_cast<int>(listGeneratorSpecialSlot.size())) return;
  listGeneratorSpecialSlot.erase(listGeneratorSpecialSlot.begin() + (number - 1));
  if (generatorSpecialMenu) generatorSpecialMenu->RemoveGenerator(number);
  RefreshGeneratorSpecialList();
}

void MapToolManager::RefreshGeneratorList() {
  // Each cell is used without a null check, so the list must hold only live cells.
  for (std::size_t i = 0; i < listGeneratorSlot.size(); ++i)
    listGeneratorSlot[i]->SetGeneratorIndex(static_cast<int>(i) + 1);
  if (generatorMenu) generatorMenu->RefreshGenerator();
}

void MapToolManager::RefreshGeneratorSpecialList() {
  for (std::size_t i = 0; i < listGeneratorSpecialSlot.size(); ++i)
    listGeneratorSpecialSlot[i]->SetGeneratorSpecialIndex(static_cast<int>(i) + 1);
  if (generatorSpecialMenu) generatorSpecialMenu->RefreshGenerator();
}

MapToolSlot* MapToolManager::GetSlotFromGeneratorNo(int number) const {
  // Number 0, which stands for no selection, falls outside the range and gives null.
  if (number < 1 || number > static_cast<int>(listGeneratorSlot.size())) return nullptr;
  return listGeneratorSlot[number - 1];
}

MapToolSlot* MapToolManager::GetSlotFromGeneratorSpecialNo(int number) const {
  if (number < 1 || number > static_cast<int>(listGeneratorSpecialSlot.size())) return nullptr;
  return listGeneratorSpecialSlot[number - 1];
}

void MapToolManager::OnSelectGeneratorDropListToHighlight(int number) {
  // The old label gets its orange back before the new one turns red, so choosing the same number
  // again leaves it red. Number 0 only clears the highlight.
  if (selectedDropListGeneratorNo != 0) {
    MapToolSlot* before = GetSlotFromGeneratorNo(selectedDropListGeneratorNo);
    if (before && before->TextGeneratorIndex) before->TextGeneratorIndex->color = LABEL_ORANGE;
  }
  if (number != 0) {
    MapToolSlot* now = GetSlotFromGeneratorNo(number);
    if (now && now->TextGeneratorIndex) now->TextGeneratorIndex->color = LABEL_RED;
  }
  selectedDropListGeneratorNo = number;
}

// ---- Fixed-list rows ----

void GeneratorDropList::SetGeneratorNo(int value) {
  generatorNo_ = value;
  if (TextGeneratorIndex) TextGeneratorIndex->text = std::to_string(value);
}

void GeneratorDropList::OnPressSelectDropBlockButton(int entry) {
  MapToolManager& manager = MapToolManager::Instance();
  manager.OnSelectGeneratorDropListToHighlight(generatorNo_);
  if (manager.generatorMenu) manager.generatorMenu->OnPressSelectGeneratorDropList(this, entry);
}

void GeneratorDropList::SetBlock(int entry, const std::string& key) {
  if (entry < 0 || entry >= ENTRY_COUNT || !ImageDropBlocks[entry]) return;
  platform::Image* image = ImageDropBlocks[entry].Get();
  if (key == "RA") {
    image->GetGameObject()->SetActive(false);
    return;
  }
  const MapToolManager::SpriteEntry* sprite = MapToolManager::Instance().GetBlockSprite(key);
  // A key without a sprite still leaves the image active, with no picture and a white tint in
  // place of the last key's. The object is switched on again because an earlier "RA" may have
  // hidden it.
  image->sprite = sprite ? sprite->sprite : nullptr;
  image->color = sprite ? sprite->tint : platform::Color{1, 1, 1, 1};
  image->GetGameObject()->SetActive(true);
}

// ---- Fixed-list panel ----

void MapToolGeneratorMenu::Start() {
  if (!ObjBlockListContent) return;
  platform::Ref<MapToolGeneratorMenu> self(this);
  for (platform::Button* button :
       ObjBlockListContent->GetComponentsInChildren<platform::Button>(true)) {
    platform::Ref<platform::GameObject> object(button->GetGameObject());
    // Each listener keeps its own button's object, because that object's name is the chip key to
    // apply. Both references are tested at click time, as either object may be gone by then.
    button->onClick.AddListener([self, object] {
      if (self && object) self->OnPressSelectBlock(object.Get());
    });
  }
}

void MapToolGeneratorMenu::Update() {
  if (!SelectedGeneratorDropList || InputFieldFocused()) return;
  for (int digit = 1; digit <= 6; ++digit) {
    // Relies on the digit key codes following one another from Alpha1: digit 3 is Alpha1 + 2 and
    // applies "N3". The lowest digit pressed in a frame wins.
    const auto key =
        static_cast<platform::KeyCode>(static_cast<int>(platform::KeyCode::Alpha1) + digit - 1);
    if (platform::Input::GetKeyDown(key)) {
      OnKeyPressSelectBlock("N" + std::to_string(digit));
      return;
    }
  }
}

void MapToolGeneratorMenu::OnEnable() {
  // The selected row outlives hiding the panel: OnDisable only takes the highlight off the board,
  // and this puts it back from the row's current number.
  if (SelectedGeneratorDropList)
    MapToolManager::Instance().OnSelectGeneratorDropListToHighlight(
        SelectedGeneratorDropList->GeneratorNo());
}

void MapToolGeneratorMenu::OnDisable() {
  // The manager is checked for first because a panel can also be disabled during teardown, when
  // there may be no manager left.
  if (SelectedGeneratorDropList && MapToolManager::IsInstantiated())
    MapToolManager::Instance().OnSelectGeneratorDropListToHighlight(0);
}

void MapToolGeneratorMenu::AddGenerator() {
  if (!ObjGeneratorListContent || !rowTemplate) return;
  GeneratorDropList* row = rowTemplate(ObjGeneratorListContent.Get());
  if (row == nullptr) return;
  listGeneratorDropList.emplace_back(row);
  row->SetGeneratorNo(static_cast<int>(listGeneratorDropList.size()));
}

// Later rows keep their old numbers until RefreshGenerator runs, which the manager's
// RemoveGeneratorList does right after this call.
void MapToolGeneratorMenu::RemoveGenerator(int generatorNo) {
  if (generatorNo < 1 || generatorNo > static_cast<int>(listGeneratorDropList.size())) return;
  platform::Ref<GeneratorDropList> row = listGeneratorDropList[generatorNo - 1];
  // Dropping the selection makes digit keys and chip buttons do nothing until another entry is
  // clicked. The entry index can stay, since it has no effect without a row.
  if (row == SelectedGeneratorDropList) SelectedGeneratorDropList.Reset();
  if (row) platform::Destroy(row->GetGameObject());
  listGeneratorDropList.erase(listGeneratorDropList.begin() + (generatorNo - 1));
}

void MapToolGeneratorMenu::RefreshGenerator() {
  for (std::size_t i = 0; i < listGeneratorDropList.size(); ++i)
    if (listGeneratorDropList[i]) listGeneratorDropList[i]->SetGeneratorNo(static_cast<int>(i) + 1);
}

// Empties the rows and the selection but not the manager's cell list, which has to be brought in
// line separately for numbers to match again.
void MapToolGeneratorMenu::Reset() {
  for (auto& row : listGeneratorDropList)
    if (row) platform::Destroy(row->GetGameObject());
  listGeneratorDropList.clear();
  SelectedGeneratorDropList.Reset();
  SelectedGeneratorDropListIndex = 0;
}

GeneratorDropList* MapToolGeneratorMenu::Row(int generatorNo) const {
  if (generatorNo < 1 || generatorNo > static_cast<int>(listGeneratorDropList.size()))
    return nullptr;
  return listGeneratorDropList[generatorNo - 1].Get();
}

void MapToolGeneratorMenu::OnPressSelectGeneratorDropList(GeneratorDropList* row, int entry) {
  // Gives null for no row or an entry out of range, so the first selection and one after a removal
  // need no special case.
  auto frame = [](GeneratorDropList* r, int e) -> platform::Image* {
    if (r == nullptr || e < 0 || e >= GeneratorDropList::ENTRY_COUNT) return nullptr;
    return r->ImageDropFrames[e].Get();
  };
  // White goes on the old frame before red goes on the new one, so clicking the selected entry
  // again leaves it red. Each frame keeps its own alpha.
  if (platform::Image* before =
          frame(SelectedGeneratorDropList.Get(), SelectedGeneratorDropListIndex))
    before->color = {1, 1, 1, before->color.a};
  if (platform::Image* now = frame(row, entry)) now->color = {1, 0, 0, now->color.a};
  SelectedGeneratorDropList = row;
  SelectedGeneratorDropListIndex = entry;
}

void MapToolGeneratorMenu::OnPressSelectBlock(platform::GameObject* button) {
  if (button != nullptr) ApplyKey(button->GetName());
}

void MapToolGeneratorMenu::OnKeyPressSelectBlock(const std::string& key) { ApplyKey(key); }

void MapToolGeneratorMenu::ApplyKey(const std::string& key) {
  GeneratorDropList* row = SelectedGeneratorDropList.Get();
  if (row == nullptr) return;
  // The picture changes even when there is no cell or map data to record the key in. Otherwise,
  // with row 2 and entry 4 selected, "N3" shows in that entry and is stored as entry 4 of the
  // record at the second generator's board position.
  row->SetBlock(SelectedGeneratorDropListIndex, key);
  MapToolSlot* cell = MapToolManager::Instance().GetSlotFromGeneratorNo(row->GeneratorNo());
  if (cell == nullptr || !MapData::main) return;
  MapData::main->CurrentMapBoardData().SetGeneratorDropBlock(cell->boardPosition,
                                                             SelectedGeneratorDropListIndex, key);
}

void MapToolGeneratorMenu::RefreshFromMapData(int x, int y, int rowIndex) {
  // rowIndex counts from 0, unlike generator numbers: index 0 is generator 1.
  if (rowIndex < 0 || rowIndex >= static_cast<int>(listGeneratorDropList.size())) return;
  GeneratorDropList* row = listGeneratorDropList[rowIndex].Get();
  if (row == nullptr || !MapData::main) return;
  const plumvale::MapBoardData& board = MapData::main->CurrentMapBoardData();
  auto it = board.dicGeneratorDropBlock.find(plumvale::BoardPosition(x, y));
  if (it == board.dicGeneratorDropBlock.end()) return;
  for (int i = 0; i < GeneratorDropList::ENTRY_COUNT; ++i) {
    const auto& entry = it->second.dropBlocks[i];
    // Entries skipped here and on the next line keep whatever picture the row already shows.
    if (entry.chipType == plumvale::ChipType::SimpleChip && entry.chipColor == 0) continue;
    if (entry.chipType == plumvale::ChipType::None && entry.chipColor == 0) continue;
    row->SetBlock(i, MapData::GetChipJsonFormat(entry.chipType, entry.chipColor));
  }
}

// ---- Weighted rows ----

void GeneratorSpecialDropItems::OnEndEdit(const std::string& text) {
  // The field's object name is the code its weight is stored under, so renaming the object breaks
  // the link to the record.
  platform::GameObject* go = GetGameObject();
  auto* row = go ? go->GetComponentInParent<GeneratorSpecialDropList>() : nullptr;
  if (row) row->OnChangeItemsProb(go->GetName(), text);
}

void GeneratorSpecialDropList::SetGeneratorNo(int value) {
  generatorNo_ = value;
  if (TextGeneratorIndex) TextGeneratorIndex->text = std::to_string(value);
}

void GeneratorSpecialDropList::Start() {
  FillItems();
  RefreshTotalProb();
}

void GeneratorSpecialDropList::FillItems() {
  // SetBlock can come before Start, so both call this and the first call does the work. Fields
  // added to the row later are not picked up while the map has entries.
  if (!dicItems.empty()) return;
  for (GeneratorSpecialDropItems* item :
       GetGameObject()->GetComponentsInChildren<GeneratorSpecialDropItems>(true))
    dicItems.emplace(item->GetGameObject()->GetName(), item);
}

void GeneratorSpecialDropList::OnChangeItemsProb(const std::string& key, const std::string& text) {
  const int weight = ParseGeneratorWeight(text);
  // The field shows what the record holds.
  auto it = dicItems.find(key);
  // Typing "150" turns the field into "100", while a field left empty stays blank although 0 is
  // recorded. The text is set without notifying, so the correction does not count as another edit.
  // It must come before the total is refreshed, because the total is read from the fields.
  if (it != dicItems.end() && it->second && it->second->inputField &&
      it->second->inputField->text() != std::to_string(weight) && !text.empty())
    it->second->inputField->SetTextWithoutNotify(std::to_string(weight));
  MapToolGeneratorSpecialMenu::SetProb(generatorNo_, key, weight);
  RefreshTotalProb();
}

// Sums what the fields show, not the records. Blank fields and text that is not a whole number add
// nothing: 60, 30 and a blank give 90.
int GeneratorSpecialDropList::TotalProb() const {
  int total = 0;
  for (const auto& [key, item] : dicItems) {
    if (!item || !item->inputField || item->inputField->text().empty()) continue;
    int value = 0;
    if (ParseWhole(item->inputField->text(), value)) total += value;
  }
  return total;
}

void GeneratorSpecialDropList::RefreshTotalProb() {
  if (!TextTotalProb) return;
  const int total = TotalProb();
  TextTotalProb->text = std::to_string(total);
  // The total is white at exactly 100 and red for any other sum, below or above.
  TextTotalProb->color = total == 100 ? platform::Color{1, 1, 1, 1} : platform::Color{1, 0, 0, 1};
}

// Changes the field and the total but not the record, as the weight comes from the record when a
// row is filled. An unknown code is ignored.
void GeneratorSpecialDropList::SetBlock(const std::string& key, int weight) {
  FillItems();
  auto it = dicItems.find(key);
  if (key.empty() || it == dicItems.end() || !it->second || !it->second->inputField) return;
  it->second->inputField->SetTextWithoutNotify(std::to_string(weight));
  RefreshTotalProb();
}

// ---- Weighted panel ----

void MapToolGeneratorSpecialMenu::AddGenerator() {
  if (!ObjGeneratorListContent || !rowTemplate) return;
  GeneratorSpecialDropList* row = rowTemplate(ObjGeneratorListContent.Get());
  if (row == nullptr) return;
  listGeneratorSpecialDropList.emplace_back(row);
  row->SetGeneratorNo(static_cast<int>(listGeneratorSpecialDropList.size()));
}

void MapToolGeneratorSpecialMenu::RemoveGenerator(int generatorNo) {
  if (generatorNo < 1 || generatorNo > static_cast<int>(listGeneratorSpecialDropList.size()))
    return;
  // A row whose object is already gone is still erased from the list, so the later rows keep
  // matching the manager's cells.
  if (auto& row = listGeneratorSpecialDropList[generatorNo - 1])
    platform::Destroy(row->GetGameObject());
  listGeneratorSpecialDropList.erase(listGeneratorSpecialDropList.begin() + (generatorNo - 1));
}

void MapToolGeneratorSpecialMenu::RefreshGenerator() {
  for (std::size_t i = 0; i < listGeneratorSpecialDropList.size(); ++i)
    if (listGeneratorSpecialDropList[i])
      listGeneratorSpecialDropList[i]->SetGeneratorNo(static_cast<int>(i) + 1);
}

void MapToolGeneratorSpecialMenu::Reset() {
  for (auto& row : listGeneratorSpecialDropList)
    if (row) platform::Destroy(row->GetGameObject());
  listGeneratorSpecialDropList.clear();
}

GeneratorSpecialDropList* MapToolGeneratorSpecialMenu::Row(int generatorNo) const {
  if (generatorNo < 1 || generatorNo > static_cast<int>(listGeneratorSpecialDropList.size()))
    return nullptr;
  return listGeneratorSpecialDropList[generatorNo - 1].Get();
}

// Works without a panel: the cell comes from the manager and the record from the current board. A
// code without an index in the table, a missing map or a number without a cell leaves the records
// unchanged.
void MapToolGeneratorSpecialMenu::SetProb(int generatorNo, const std::string& key, int weight) {
  const int index = GetGeneratorSpecialBlockIndex(key);
  if (index < 0 || !MapData::main) return;
  MapToolSlot* cell = MapToolManager::Instance().GetSlotFromGeneratorSpecialNo(generatorNo);
  if (cell == nullptr) return;
  // Clamped here as well, since a caller may pass a weight that did not go through
  // ParseGeneratorWeight.
  MapData::main->CurrentMapBoardData().SetGeneratorSpecialDropBlock(cell->boardPosition, index, key,
                                                                    std::clamp(weight, 0, 100));
}

void MapToolGeneratorSpecialMenu::RefreshFromMapData(int x, int y, int rowIndex) {
  if (rowIndex < 0 || rowIndex >= static_cast<int>(listGeneratorSpecialDropList.size())) return;
  GeneratorSpecialDropList* row = listGeneratorSpecialDropList[rowIndex].Get();
  if (row == nullptr || !MapData::main) return;
  const plumvale::MapBoardData& board = MapData::main->CurrentMapBoardData();
  auto it = board.dicGeneratorSpecialDropBlock.find(plumvale::BoardPosition(x, y));
  if (it == board.dicGeneratorSpecialDropBlock.end()) return;
  // Pairs code i with stored entry i, so the order of blockListNames must agree with the indexes
  // SetProb writes to. A stored 0 shows as "0", not as a blank.
  for (int i = 0; i < static_cast<int>(blockListNames.size()); ++i)
    row->SetBlock(std::string(blockListNames[i]), it->second.dropBlocks[i].prob);
}

}  // namespace quillon::gw::maptool
