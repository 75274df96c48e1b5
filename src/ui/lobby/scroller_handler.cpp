/*
 * Feeds the recycling list with episode rows. Create ties the cells, the handler and the list
 * together; the list then asks for the count, the heights and the views, and GetCellView binds a
 * recycled row to its cell through SetData. A cell's size signal travels back through the handler
 * with its data index.
 */
#include "ui/lobby/scroller_handler.h"

#include <utility>

#include "platform/ui/rect_transform.h"
#include "ui/lobby/ui_episode_item_list.h"

namespace plumvale {

std::shared_ptr<ScrollerHandler> ScrollerHandler::Create(
    std::string cellViewTemplate, std::vector<std::shared_ptr<UIEpisodeCellData>> data,
    platform::RecyclingListView* scroller) {
  auto handler = std::make_shared<ScrollerHandler>();
  handler->cellViewTemplate = std::move(cellViewTemplate);
  handler->_data = std::move(data);
  handler->myScroller = scroller;
  // The handler owns the cells and the cells own these callbacks, so a shared pointer here would
  // form a cycle that is never freed.
  std::weak_ptr<ScrollerHandler> weak = handler;
  for (size_t i = 0; i < handler->_data.size(); ++i) {
    const int index = static_cast<int>(i);
    handler->_data[i]->OnSizeChanged = [weak, index] {
      if (auto self = weak.lock())
        if (self->OnCellSizeChanged) self->OnCellSizeChanged(index);
    };
  }
  if (scroller != nullptr) {
    // The delegate goes in before the reload, which needs it for counts and rows.
    scroller->delegate = handler;
    scroller->ReloadData();
  }
  return handler;
}

int ScrollerHandler::GetNumberOfCells(platform::RecyclingListView& /*list*/) {
  return static_cast<int>(_data.size());
}

float ScrollerHandler::GetCellViewSize(platform::RecyclingListView& list, int dataIndex) {
  // A row in view reports its live panel height, so its neighbours can follow a running tween.
  if (auto* row = dynamic_cast<UIEpisodeItemList*>(list.GetCellViewAtDataIndex(dataIndex)))
    if (row->RectPanel) return row->RectPanel->sizeDelta.y;
  if (dataIndex < 0 || dataIndex >= static_cast<int>(_data.size())) return CLOSED_SIZE;
  // Without a view, a cell still Opening or Closing counts as closed, 210 high.
  return _data[static_cast<size_t>(dataIndex)]->tweenState ==
                 UIEpisodeCellData::EpisodeItemTweenState::Open
             ? OPEN_SIZE
             : CLOSED_SIZE;
}

platform::RecyclingListCell* ScrollerHandler::GetCellView(platform::RecyclingListView& list,
                                                          int dataIndex, int /*cellIndex*/) {
  auto* row = dynamic_cast<UIEpisodeItemList*>(list.GetCellView(cellViewTemplate));
  if (row == nullptr) return nullptr;
  if (dataIndex >= 0 && dataIndex < static_cast<int>(_data.size()))
    row->SetData(_data[static_cast<size_t>(dataIndex)]);
  return row;
}

}  // namespace plumvale
