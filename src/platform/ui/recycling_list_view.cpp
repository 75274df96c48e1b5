/*
 * Shows a long list through a few reused cells. ReloadData caches the delegate's sizes, Recompute
 * turns them into start offsets, and Layout finds the visible range, recycles cells outside it and
 * asks the delegate for the missing ones. Drag, wheel, glide and jumps all go through
 * SetScrollPosition, which clamps and then lays out. The size and offset arrays run in parallel,
 * so a change of sizes needs Recompute before anything measures the content or places cells.
 */
#include "platform/ui/recycling_list_view.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/game_object.h"
#include "platform/runtime/templates.h"
#include "platform/runtime/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_mask.h"

namespace platform {

void RecyclingListView::Awake() {
  if (!GetComponent<RectMask2D>()) GetGameObject()->AddComponent<RectMask2D>();
  if (!content_) {
    GameObject* go = GameObject::Create("Content", GetGameObject());
    content_ = RectOf(go);
  }
}

float RecyclingListView::ViewportSize() const {
  Vec2 s = RectOf(GetGameObject())->size();
  return Vertical() ? s.y : s.x;
}

// The last offset already holds the start padding and all the spacing, so only the last cell and
// the end padding are added. It needs offsets_ to be current.
float RecyclingListView::ContentSize() const {
  if (sizes_.empty()) return paddingStart + paddingEnd;
  return offsets_.back() + sizes_.back() + paddingEnd;
}

float RecyclingListView::ScrollSize() const {
  return std::max(0.0f, ContentSize() - ViewportSize());
}

float RecyclingListView::Clamp(float position) const {
  return std::clamp(position, 0.0f, ScrollSize());
}

// Falls back to 1 without a canvas or with a factor that is not positive, because OnDrag divides
// by it.
float RecyclingListView::CanvasScale() const {
  Canvas* canvas = GetGameObject()->GetComponentInParent<Canvas>();
  float scale = canvas ? canvas->rootCanvas()->scaleFactor() : 1;
  return scale > 0 ? scale : 1;
}

float RecyclingListView::CellPosition(int dataIndex) const {
  if (dataIndex < 0 || dataIndex >= NumberOfCells()) return 0;
  return offsets_[static_cast<size_t>(dataIndex)];
}

// Spacing goes between cells only: sizes 50 and 30 with start padding 5 and spacing 10 give
// offsets 5 and 65, and with end padding 5 the content is 100 long.
void RecyclingListView::Recompute() {
  offsets_.resize(sizes_.size());
  float at = paddingStart;
  for (size_t i = 0; i < sizes_.size(); ++i) {
    offsets_[i] = at;
    at += sizes_[i] + spacing;
  }
}

void RecyclingListView::ReloadData(float scrollPositionFactor) {
  velocity_ = 0;
  // Cells whose index survives the reload are recycled too, so the delegate is asked again for
  // every visible entry.
  for (auto& cell : active_)
    if (cell) Recycle(cell.Get());
  active_.clear();
  sizes_.clear();
  const int count = delegate ? std::max(0, delegate->GetNumberOfCells(*this)) : 0;
  for (int i = 0; i < count; ++i)
    sizes_.push_back(std::max(0.0f, delegate->GetCellViewSize(*this, i)));
  Recompute();
  // Comes after Recompute because ScrollSize reads the new offsets.
  scroll_ = Clamp(std::clamp(scrollPositionFactor, 0.0f, 1.0f) * ScrollSize());
  Layout();
}

void RecyclingListView::SetScrollPosition(float position) {
  scroll_ = Clamp(position);
  Layout();
}

void RecyclingListView::JumpToDataIndex(int dataIndex, float scrollerOffset, float cellOffset,
                                        const std::function<void()>& jumpComplete) {
  velocity_ = 0;
  if (!sizes_.empty()) {
    const int d = std::clamp(dataIndex, 0, NumberOfCells() - 1);
    const float cell = sizes_[static_cast<size_t>(d)];
    // A cell at 300 of size 100 in a viewport of 400, with both offsets 0.5, gives 300 + 50 - 200
    // = 150, which centres it.
    SetScrollPosition(offsets_[static_cast<size_t>(d)] + cellOffset * cell -
                      scrollerOffset * ViewportSize());
  }
  if (jumpComplete) jumpComplete();
}

RecyclingListCell* RecyclingListView::GetCellView(const std::string& templateName) {
  for (auto it = recycled_.begin(); it != recycled_.end(); ++it) {
    RecyclingListCell* cell = it->Get();
    if (!cell || cell->cellIdentifier != templateName) continue;
    recycled_.erase(it);
    cell->GetGameObject()->SetActive(true);
    return cell;
  }
  // Reached only when no waiting cell matches; entries whose cell has been destroyed are dropped
  // before a new copy is made.
  std::erase_if(recycled_, [](const Ref<RecyclingListCell>& c) { return !c; });
  GameObject* go = Instantiate(templateName, content_ ? &content_->GetTransform() : nullptr);
  if (!go) return nullptr;
  RecyclingListCell* cell = go->GetComponent<RecyclingListCell>();
  if (!cell) {
    Destroy(go);
    return nullptr;
  }
  cell->cellIdentifier = templateName;
  return cell;
}

// Leaves active_ alone: the caller must drop the cell from that list, as ReloadData and Layout do.
void RecyclingListView::Recycle(RecyclingListCell* cell) {
  cell->active = false;
  cell->dataIndex = -1;
  cell->cellIndex = -1;
  cell->GetGameObject()->SetActive(false);
  recycled_.push_back(cell);
}

void RecyclingListView::PlaceCell(RecyclingListCell* cell, int dataIndex) {
  RectTransform* rt = RectOf(cell->GetGameObject());
  const float size = sizes_[static_cast<size_t>(dataIndex)];
  const float offset = offsets_[static_cast<size_t>(dataIndex)];
  if (Vertical()) {
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = {0, size};
    // The cell hangs from the content's top edge and y points up, so later cells have a more
    // negative position.
    rt->SetAnchoredPosition({0, -offset});
  } else {
    rt->anchorMin = {0, 0};
    rt->anchorMax = {0, 1};
    rt->pivot = {0, 0.5f};
    rt->sizeDelta = {size, 0};
    rt->SetAnchoredPosition({offset, 0});
  }
}

void RecyclingListView::Layout() {
  if (!content_) return;
  RectTransform* c = content_.Get();
  if (Vertical()) {
    c->anchorMin = {0, 1};
    c->anchorMax = {1, 1};
    c->pivot = {0.5f, 1};
    c->sizeDelta = {0, ContentSize()};
    c->SetAnchoredPosition({0, scroll_});
  } else {
    c->anchorMin = {0, 0};
    c->anchorMax = {0, 1};
    c->pivot = {0, 0.5f};
    c->sizeDelta = {ContentSize(), 0};
    c->SetAnchoredPosition({-scroll_, 0});
  }
  const int count = NumberOfCells();
  // An empty range by default: with no data every active cell is recycled and the fill loop does
  // not run.
  int first = 0, last = -1;
  if (count > 0) {
    const float from = scroll_, to = scroll_ + ViewportSize();
    // The first cell that ends at or after the viewport's start, the last that starts before its
    // end (binary searches: the offsets grow).
    auto firstWhere = [&](auto pred) {
      int lo = 0, hi = count;
      while (lo < hi) {
        int mid = (lo + hi) / 2;
        if (pred(static_cast<size_t>(mid)))
          hi = mid;
        else
          lo = mid + 1;
      }
      return lo;
    };
    // With three cells of 100 at offsets 0, 100 and 200, a viewport of 150 and scroll 120, the
    // first cell is 1 (it ends at 200) and the last is 2 (it starts before 270).
    first = firstWhere([&](size_t i) { return offsets_[i] + sizes_[i] >= from; });
    last = firstWhere([&](size_t i) { return offsets_[i] >= to; }) - 1;
    first = std::min(first, count - 1);
  }
  // Cells that left the range are recycled before the delegate is asked for new ones, so
  // GetCellView can hand them out again in this same pass.
  std::vector<Ref<RecyclingListCell>> keep;
  for (auto& ref : active_) {
    RecyclingListCell* cell = ref.Get();
    if (!cell) continue;
    if (cell->dataIndex < first || cell->dataIndex > last || cell->dataIndex >= count)
      Recycle(cell);
    else
      keep.push_back(ref);
  }
  active_ = std::move(keep);
  for (int d = first; d <= last && delegate; ++d) {
    // A cell already showing this index stays as it is; its content is not asked for again.
    if (GetCellViewAtDataIndex(d)) continue;
    RecyclingListCell* cell = delegate->GetCellView(*this, d, d);
    if (!cell) continue;
    if (content_ && cell->GetTransform().Parent() != &content_->GetTransform())
      cell->GetTransform().SetParent(&content_->GetTransform(), false);
    if (!cell->GetGameObject()->ActiveSelf()) cell->GetGameObject()->SetActive(true);
    // The delegate may return a cell that is still in the recycle bin; it must leave the bin or it
    // could be handed out for a second entry.
    std::erase_if(recycled_, [cell](const Ref<RecyclingListCell>& r) { return r.Get() == cell; });
    cell->dataIndex = d;
    cell->cellIndex = d;
    cell->active = true;
    active_.push_back(cell);
  }
  // Cells that stayed are placed again as well, since their offsets may have changed after a
  // resize.
  for (auto& ref : active_) PlaceCell(ref.Get(), ref->dataIndex);
}

RecyclingListCell* RecyclingListView::GetCellViewAtDataIndex(int dataIndex) const {
  for (const auto& ref : active_)
    if (ref && ref->dataIndex == dataIndex) return ref.Get();
  return nullptr;
}

std::vector<RecyclingListCell*> RecyclingListView::ActiveCellViews() const {
  std::vector<RecyclingListCell*> out;
  for (const auto& ref : active_)
    if (ref) out.push_back(ref.Get());
  // active_ is in order of arrival: scrolling back appends lower indices after higher ones.
  std::sort(out.begin(), out.end(),
            [](RecyclingListCell* a, RecyclingListCell* b) { return a->dataIndex < b->dataIndex; });
  return out;
}

int RecyclingListView::RecycledCount() const {
  return static_cast<int>(std::count_if(recycled_.begin(), recycled_.end(),
                                        [](const Ref<RecyclingListCell>& c) { return bool(c); }));
}

void RecyclingListView::RefreshActiveCellViews() {
  for (RecyclingListCell* cell : ActiveCellViews()) cell->RefreshCellView();
}

void RecyclingListView::OnBeginDrag(PointerEventData&) {
  dragging_ = true;
  velocity_ = 0;
}

void RecyclingListView::OnDrag(PointerEventData& e) {
  // The signs make the content follow the pointer: a larger scroll_ moves vertical content up and
  // horizontal content left.
  const float delta = (Vertical() ? e.delta.y : -e.delta.x) / CanvasScale();
  SetScrollPosition(scroll_ + delta);
  const float dt = Time::UnscaledDeltaTime();
  // The latest drag step sets the glide speed; with no time passed the previous speed is kept.
  if (dt > 0) velocity_ = delta / dt;
}

void RecyclingListView::OnEndDrag(PointerEventData&) {
  dragging_ = false;
  if (!inertia) velocity_ = 0;
}

void RecyclingListView::OnScroll(PointerEventData& e) {
  velocity_ = 0;
  SetScrollPosition(scroll_ - e.scrollDelta.y * scrollSensitivity);
}

void RecyclingListView::Update() {
  if (dragging_ || velocity_ == 0) return;
  const float dt = Time::UnscaledDeltaTime();
  const float before = scroll_;
  SetScrollPosition(scroll_ + velocity_ * dt);
  // The power of dt makes the slowdown independent of frame rate: at the default rate a speed of
  // 1000 falls to about 367 after half a second.
  velocity_ *= std::pow(decelerationRate, dt);
  // Being held at either end leaves the position unchanged, which ends the glide just as a speed
  // below 1 does.
  if (std::fabs(velocity_) < 1 || scroll_ == before) velocity_ = 0;
}

void RecyclingListView::LateUpdate() {
  if (!delegate) return;
  bool changed = false;
  for (RecyclingListCell* cell : ActiveCellViews()) {
    const auto d = static_cast<size_t>(cell->dataIndex);
    if (d >= sizes_.size()) continue;
    // Only visible cells are asked for their size; the others keep the cached one until they show
    // or the list is reloaded.
    const float want = std::max(0.0f, delegate->GetCellViewSize(*this, cell->dataIndex));
    if (std::fabs(want - sizes_[d]) > 0.01f) {
      sizes_[d] = want;
      changed = true;
    }
  }
  if (!changed) return;
  Recompute();
  // The content may have become shorter than the old scroll position allows.
  scroll_ = Clamp(scroll_);
  Layout();
}

}  // namespace platform
