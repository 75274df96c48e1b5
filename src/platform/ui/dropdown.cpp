/*
 * Runs a drop-down: its value and caption, the list it opens, and the rows in that list. Show
 * builds a blocker and a list as objects of their own, and the list asks DropdownRows for cells,
 * which Fill sets from the options. A click on a row goes back through OnItemPressed, which closes
 * the list and sets the value. Open or closed is judged by list_ alone.
 */
#include "platform/ui/dropdown.h"

#include <algorithm>

#include "platform/runtime/game_object.h"
#include "platform/runtime/templates.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown_item.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/recycling_list_view.h"
#include "platform/ui/text.h"

namespace platform {

namespace {

// The list's rows: one per option, each a copy of the item template.
class DropdownRows : public IRecyclingListDelegate {
 public:
  explicit DropdownRows(Dropdown* owner) : owner_(owner) {}
  int GetNumberOfCells(RecyclingListView&) override {
    return owner_ ? static_cast<int>(owner_->options.size()) : 0;
  }
  float GetCellViewSize(RecyclingListView&, int) override {
    return owner_ ? owner_->itemHeight : 0;
  }
  RecyclingListCell* GetCellView(RecyclingListView& list, int dataIndex, int) override {
    if (!owner_) return nullptr;
    // A template whose cell is not a DropdownItem yields null here, so no row is returned for it.
    auto* item = dynamic_cast<DropdownItem*>(list.GetCellView(owner_->itemTemplate));
    if (item) item->Fill(owner_.Get(), dataIndex);
    return item;
  }

 private:
  Ref<Dropdown> owner_;
};

// Closes the open list when pressed: the screen outside the list.
class DropdownBlocker : public Component, public IPointerClickHandler {
 public:
  Ref<Dropdown> owner;
  void OnPointerClick(PointerEventData&) override {
    if (owner) owner->Hide();
  }
};

}  // namespace

// The value is stored and the caption refreshed before listeners run, so they see the new state.
// With 3 options, 7 is clamped to 2; if 2 was already selected, the caption is refreshed but no
// event is raised.
void Dropdown::Set(int v, bool notify) {
  if (options.empty()) return;
  v = std::clamp(v, 0, static_cast<int>(options.size()) - 1);
  const bool changed = v != value_;
  value_ = v;
  RefreshShownValue();
  if (notify && changed) onValueChanged.Invoke(value_);
}

void Dropdown::SetValue(int v) { Set(v, true); }
void Dropdown::SetValueWithoutNotify(int v) { Set(v, false); }

void Dropdown::RefreshShownValue() {
  const bool any = value_ >= 0 && value_ < static_cast<int>(options.size());
  if (captionText) captionText->text = any ? options[static_cast<size_t>(value_)].text : "";
  if (captionImage) {
    captionImage->sprite = any ? options[static_cast<size_t>(value_)].image : nullptr;
    captionImage->SetEnabled(captionImage->sprite != nullptr);
  }
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& t : texts) options.push_back({t, nullptr});
  RefreshShownValue();
}

// Resets the value without running onValueChanged.
void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
  RefreshShownValue();
}

RecyclingListView* Dropdown::ListView() const {
  return list_ ? list_->GetComponent<RecyclingListView>() : nullptr;
}

void Dropdown::Show() {
  if (IsExpanded() || !IsActiveAndEnabled() || !IsInteractable() || options.empty()) return;
  DropdownItem::RegisterPlainTemplate(itemTemplate);
  Canvas* canvas = GetGameObject()->GetComponentInParent<Canvas>();
  Canvas* root = canvas ? canvas->rootCanvas() : nullptr;

  // Under the list, over everything else: a press there closes the list.
  if (root) {
    // The blocker sorts one below the list, 29999 against the default 30000, so rows get their
    // presses first. Its image is fully transparent and is there to catch the pointer. Without a
    // canvas above, the list opens with no blocker.
    GameObject* blocker = GameObject::Create("Blocker", root->GetGameObject());
    RectOf(blocker)->Stretch();
    auto* blockerCanvas = blocker->AddComponent<Canvas>();
    blockerCanvas->overrideSorting = true;
    blockerCanvas->sortingOrder = listSortingOrder - 1;
    blocker->AddComponent<Image>()->color = {0, 0, 0, 0};
    blocker->AddComponent<DropdownBlocker>()->owner = this;
    blocker_ = blocker;
  }

  GameObject* list = GameObject::Create("Dropdown List", GetGameObject());
  RectTransform* rt = RectOf(list);
  // Anchored to the bottom edge with its pivot at the top, the list hangs below the control at the
  // same width.
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 0};
  rt->pivot = {0.5f, 1};
  // Ten options with 6 visible at height 48 make a list 288 high, and two options one of 96. A
  // maxVisibleItems of 0 or less still shows one row.
  const int rows = std::min(static_cast<int>(options.size()), std::max(1, maxVisibleItems));
  rt->sizeDelta = {0, itemHeight * static_cast<float>(rows)};
  rt->SetAnchoredPosition({0, 0});
  auto* listCanvas = list->AddComponent<Canvas>();
  listCanvas->overrideSorting = true;
  listCanvas->sortingOrder = listSortingOrder;
  list->AddComponent<Image>()->color = listColor;
  auto* view = list->AddComponent<RecyclingListView>();
  view->delegate = std::make_shared<DropdownRows>(this);
  // Set before the rows are loaded, so IsExpanded and ListView already answer for the new list
  // while it fills.
  list_ = list;
  view->ReloadData();
  // The selected entry in the middle of the list, as far as it scrolls.
  view->JumpToDataIndex(value_, 0.5f, 0.5f);
}

// Clearing both references makes IsExpanded false at once and lets OnDisable and OnDestroy each
// call this without harm.
void Dropdown::Hide() {
  if (list_) Destroy(list_.Get());
  if (blocker_) Destroy(blocker_.Get());
  list_ = nullptr;
  blocker_ = nullptr;
}

void Dropdown::OnPointerClick(PointerEventData& e) {
  if (!IsActiveAndEnabled() || !IsInteractable() || e.button != 0) return;
  if (IsExpanded())
    Hide();
  else
    Show();
}

// Closes first, so an onValueChanged listener finds the list closed and may open it again. Picking
// the entry already selected only closes the list.
void Dropdown::OnItemPressed(int index) {
  Hide();
  SetValue(index);
}

void Dropdown::OnDisable() { Hide(); }
void Dropdown::OnDestroy() { Hide(); }

// Sets each part in both directions, on and off, because a recycled cell may still show another
// entry. The index must lie within the options; it is not checked here.
void DropdownItem::Fill(Dropdown* dropdown, int index) {
  owner = dropdown;
  const Dropdown::OptionData& option = dropdown->options[static_cast<size_t>(index)];
  if (itemText) itemText->text = option.text;
  if (itemImage) {
    itemImage->sprite = option.image;
    itemImage->SetEnabled(option.image != nullptr);
  }
  if (selectedMark) selectedMark->GetGameObject()->SetActive(index == dropdown->value());
}

void DropdownItem::OnPointerClick(PointerEventData& e) {
  if (e.button != 0 || !owner || dataIndex < 0) return;
  owner->OnItemPressed(dataIndex);
}

void DropdownItem::RegisterPlainTemplate(const std::string& name) {
  if (Templates::Has(name)) return;
  Templates::Register(name, [] {
    GameObject* go = GameObject::Create("Item");
    auto* item = go->AddComponent<DropdownItem>();
    go->AddComponent<Image>()->color = {1, 1, 1, 0};  // takes the press over the whole row
    GameObject* mark = GameObject::Create("ItemSelected", go);
    RectOf(mark)->Stretch();
    auto* markImage = mark->AddComponent<Image>();
    markImage->color = {0.55f, 0.75f, 1, 0.6f};
    // The mark and the label let the pointer through, so the row's own image gets it. itemImage
    // stays unset in this template, so Fill shows no option images with it.
    markImage->raycastTarget = false;
    item->selectedMark = markImage;
    GameObject* label = GameObject::Create("ItemLabel", go);
    RectTransform* lrt = RectOf(label);
    lrt->Stretch();
    lrt->sizeDelta = {-20, 0};
    auto* text = label->AddComponent<Text>();
    text->fontSize = 26;
    text->color = {0.15f, 0.15f, 0.2f, 1};
    text->alignment = TextAnchor::MiddleLeft;
    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    text->raycastTarget = false;
    item->itemText = text;
    return go;
  });
}

}  // namespace platform
