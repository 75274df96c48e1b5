#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/object.h"
#include "platform/ui/recycling_list_view.h"
#include "ui/lobby/ui_episode_cell_data.h"

namespace plumvale {

// The delegate of the lobby's episode list: one row per episode, the height of a shown row
// taken from its panel, the others by their state.
class ScrollerHandler : public platform::IRecyclingListDelegate,
                        public std::enable_shared_from_this<ScrollerHandler> {
 public:
  static constexpr float OPEN_SIZE = 780.0f;
  static constexpr float CLOSED_SIZE = 210.0f;

  std::string cellViewTemplate;
  std::vector<std::shared_ptr<UIEpisodeCellData>> _data;
  platform::Ref<platform::RecyclingListView> myScroller;
  // Told the data index of a row whose height changed; nothing in the game listens.
  std::function<void(int)> OnCellSizeChanged;

  // Makes a handler for the rows and makes it the list's delegate.
  static std::shared_ptr<ScrollerHandler> Create(
      std::string cellViewTemplate, std::vector<std::shared_ptr<UIEpisodeCellData>> data,
      platform::RecyclingListView* scroller);

  int GetNumberOfCells(platform::RecyclingListView& list) override;
  float GetCellViewSize(platform::RecyclingListView& list, int dataIndex) override;
  platform::RecyclingListCell* GetCellView(platform::RecyclingListView& list, int dataIndex,
                                           int cellIndex) override;
};

}  // namespace plumvale
