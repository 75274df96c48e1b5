#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/object.h"
#include "platform/ui/event_system.h"

namespace platform {

class RecyclingListView;
class RectTransform;

// A cell of a recycling list: one row (or column) made from a template and reused for whichever
// data entry scrolls into view.
class RecyclingListCell : public Component {
 public:
  std::string cellIdentifier;  // the template it was made from
  int dataIndex = -1;
  int cellIndex = -1;
  bool active = false;  // showing a data entry (false while waiting in the recycle bin)
  // Redraws from the data it shows (RefreshActiveCellViews).
  virtual void RefreshCellView() {}
};

// What a recycling list asks of its owner: how many cells, the size of each along the scroll
// direction, and the cell for a data index (normally GetCellView(template) filled with the data).
class IRecyclingListDelegate {
 public:
  virtual ~IRecyclingListDelegate() = default;
  virtual int GetNumberOfCells(RecyclingListView& list) = 0;
  virtual float GetCellViewSize(RecyclingListView& list, int dataIndex) = 0;
  virtual RecyclingListCell* GetCellView(RecyclingListView& list, int dataIndex, int cellIndex) = 0;
};

// A scroll view over any number of cells that keeps only the visible ones as objects: cells that
// scroll out go to a recycle bin and come back for other data entries. Scrolls by drag (with
// inertia) and by the mouse wheel, and jumps to a data index at once. Its own rectangle is the
// viewport (children show only inside it); the cells sit under `content`. A visible cell whose size
// (as the delegate reports it) changes moves the cells after it.
class RecyclingListView : public Component,
                          public IInitializePotentialDragHandler,
                          public IBeginDragHandler,
                          public IDragHandler,
                          public IEndDragHandler,
                          public IScrollHandler {
 public:
  enum class Orientation { Vertical, Horizontal };

  Orientation scrollDirection = Orientation::Vertical;
  float spacing = 0;
  float paddingStart = 0, paddingEnd = 0;  // before the first and after the last cell
  float scrollSensitivity = 30;            // canvas units per wheel step
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the speed left after one second
  std::shared_ptr<IRecyclingListDelegate> delegate;

  // A cell made from `templateName`: one from the recycle bin when there is one, else a new copy.
  // Null when no such template is registered or it carries no cell.
  RecyclingListCell* GetCellView(const std::string& templateName);
  // Asks the delegate again for the count and sizes and shows the cells at the scroll position
  // given as a share of the scrollable length (0 start, 1 end).
  void ReloadData(float scrollPositionFactor = 0);
  void RefreshActiveCellViews();
  // Scrolls at once so that the given point of the cell (cellOffset: 0 its start, 1 its end)
  // lies at the given point of the viewport (scrollerOffset: 0 its start, 1 its end), as far as
  // the list can scroll; an index outside the data goes to the nearest end. `jumpComplete` runs
  // after the cells are in place.
  void JumpToDataIndex(int dataIndex, float scrollerOffset = 0, float cellOffset = 0,
                       const std::function<void()>& jumpComplete = {});

  int NumberOfCells() const { return static_cast<int>(sizes_.size()); }
  // Scroll speed along each axis in canvas units per second; 0 across the scroll direction.
  float VerticalVelocity() const { return Vertical() ? velocity_ : 0.0f; }
  float HorizontalVelocity() const { return Vertical() ? 0.0f : velocity_; }
  float ScrollPosition() const { return scroll_; }
  void SetScrollPosition(float position);
  // How far the content can scroll (0 when it fits).
  float ScrollSize() const;
  float ViewportSize() const;
  // Start of a cell along the scroll direction, from the content's start.
  float CellPosition(int dataIndex) const;
  // The visible cell of a data index, or null.
  RecyclingListCell* GetCellViewAtDataIndex(int dataIndex) const;
  std::vector<RecyclingListCell*> ActiveCellViews() const;
  int RecycledCount() const;
  RectTransform* content() const { return content_.Get(); }

  // A press on a gliding list stops it where it is.
  void OnInitializePotentialDrag(PointerEventData&) override { velocity_ = 0; }
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;

 protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;

 private:
  bool Vertical() const { return scrollDirection == Orientation::Vertical; }
  float ContentSize() const;
  float Clamp(float position) const;
  float CanvasScale() const;
  void Recompute();
  void Layout();
  void Recycle(RecyclingListCell* cell);
  void PlaceCell(RecyclingListCell* cell, int dataIndex);

  Ref<RectTransform> content_;
  Ref<GameObject> bin_;
  std::vector<float> sizes_;
  std::vector<float> offsets_;
  std::vector<Ref<RecyclingListCell>> active_;
  std::vector<Ref<RecyclingListCell>> recycled_;
  float scroll_ = 0;
  float velocity_ = 0;
  bool dragging_ = false;
};

}  // namespace platform
