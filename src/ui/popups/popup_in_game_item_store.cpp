/*
 * Sells packs of one booster kind for coins. The opener calls SetPopup, which picks the texts and
 * the price table of the kind and rebuilds the rows, reusing ObjBaseItem for the first and
 * instantiating TemplateItem for the others. The tables are fixed in code and built on first use,
 * so the references handed out stay valid.
 */
#include "ui/popups/popup_in_game_item_store.h"

#include "platform/runtime/templates.h"
#include "play/game_main.h"
#include "ui/localisation/localizing_string_manager.h"
#include "ui/ui_manager.h"

namespace plumvale {

namespace {
using Row = PacketDataSpecItemData;
}  // namespace

const std::vector<Row>& PopupInGameItemStore::listHammerStore() {
  static const std::vector<Row> table{
      {7, 1, 12, 0, 2}, {11, 3, 35, 16, 0}, {12, 6, 70, 27, 1}, {13, 10, 116, 30, 0}};
  return table;
}
const std::vector<Row>& PopupInGameItemStore::listCandyPackStore() {
  static const std::vector<Row> table{
      {8, 1, 39, 0, 2}, {15, 3, 113, 16, 0}, {16, 6, 220, 27, 0}, {17, 10, 360, 30, 1}};
  return table;
}
const std::vector<Row>& PopupInGameItemStore::listHBombStore() {
  static const std::vector<Row> table{
      {25, 1, 19, 0, 0}, {26, 3, 55, 16, 0}, {27, 6, 108, 27, 0}, {28, 10, 176, 30, 0}};
  return table;
}
const std::vector<Row>& PopupInGameItemStore::listVBombStore() {
  static const std::vector<Row> table{
      {29, 1, 19, 0, 0}, {30, 3, 55, 16, 0}, {31, 6, 108, 27, 0}, {32, 10, 176, 30, 0}};
  return table;
}

// A kind that is not sold gets a shared empty table, so callers always receive a valid reference
// and test for empty.
const std::vector<Row>& PopupInGameItemStore::StoreTable(BoosterType type) {
  static const std::vector<Row> none;
  switch (type) {
    case BoosterType::Hammer:
      return listHammerStore();
    case BoosterType::CandyPack:
      return listCandyPackStore();
    case BoosterType::HBomb:
      return listHBombStore();
    case BoosterType::VBomb:
      return listVBombStore();
    default:
      return none;
  }
}

// Relies on the single-booster pack being the first row of its table; for the hammer that row is
// the pack of 1.
int PopupInGameItemStore::Get1BoosterPrice(BoosterType type) {
  const auto& table = StoreTable(type);
  return table.empty() ? 0 : table.front().normal_price;
}

void PopupInGameItemStore::SetPopup(BoosterType type, bool isTutorial) {
  boosterType = type;
  // A tutorial opening leaves the coin menu as it is.
  if (!isTutorial) UIManager::Instance().SetCoinCurrencyMenuLayer(true);
  const char* name = nullptr;
  switch (type) {
    case BoosterType::Hammer:
      name = "HAMMER";
      break;
    case BoosterType::CandyPack:
      name = "CANDYPACK";
      break;
    case BoosterType::HBomb:
      name = "HBOMB";
      break;
    case BoosterType::VBomb:
      name = "VBOMB";
      break;
    default:
      break;
  }
  if (name != nullptr) {
    auto& strings = LocalizingStringManager::Instance();
    // The hammer, for example, uses POPUP_BOOSTER_STORE_HAMMER_TITLE and the same key ending in
    // _DESC. A kind without a name keeps the texts already there.
    const std::string key = std::string("POPUP_BOOSTER_STORE_") + name;
    if (tmpTextTitle) strings.SetLangValue(tmpTextTitle.Get(), key + "_TITLE");
    if (tmpTextDesc) strings.SetLangValue(tmpTextDesc.Get(), key + "_DESC");
  }
  const auto& table = StoreTable(type);
  // Clears the rows of an earlier call. Counting starts at 1 because the first entry normally sits
  // on ObjBaseItem, which must survive to be filled again.
  for (std::size_t i = 1; i < listItems.size(); ++i)
    if (listItems[i]) platform::Destroy(listItems[i]->GetGameObject());
  listItems.clear();
  if (!ObjBaseItem) return;
  platform::Transform* parent = ObjBaseItem->GetTransform().Parent();
  for (std::size_t i = 0; i < table.size(); ++i) {
    platform::GameObject* row =
        i == 0 ? ObjBaseItem.Get() : platform::Instantiate(TemplateItem, parent);
    auto* item = row != nullptr ? row->GetComponent<ItemsInGameStore>() : nullptr;
    if (item == nullptr) continue;
    // The row index is passed along with the data, so each item knows its place in the table.
    item->SetItem(table[i], type, static_cast<int>(i));
    listItems.emplace_back(item);
    row->SetActive(true);
  }
  // With nothing to sell the loop never touches the base row, so it has to be hidden here.
  if (table.empty()) ObjBaseItem->SetActive(false);
}

void PopupInGameItemStore::OnEventClose() {
  Popup::OnEventClose();
  if (GameMain::main != nullptr) UIManager::Instance().HideCoinCurrentMenuLayer();
}

}  // namespace plumvale
