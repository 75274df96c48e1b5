/*
 * Shows and edits the drop weights of the current sub-board, and supplies the weight_panel helpers
 * that do the parsing, stepping and drawing. An edit goes through ParseWeight or Step into
 * dropBlockProb, then Refresh redraws the fields and images and CalculateGraph the sum and bar.
 * The helpers hold no state and work on whatever weights and widgets they are given.
 */
#include "editor/map_tool_main_menu_drop.h"

#include <algorithm>
#include <charconv>
#include <numeric>

#include "level/map_board_data.h"
#include "level/map_data.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace quillon::gw::maptool {

namespace weight_panel {

constexpr float DIMMED = 0.2f;

int ParseWeight(const std::string& text) {
  long long value = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (first != last && *first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, value);
  // Text too long for long long leaves value at 0, so the sign decides: a huge positive number
  // gives 100, a huge negative one 0.
  if (error == std::errc::result_out_of_range) return first != last && *first == '-' ? 0 : 100;
  if (error != std::errc() || end != last) return 0;
  // Numbers outside the range are pulled to its nearer end: "250" gives 100 and "-3" gives 0.
  return static_cast<int>(std::clamp<long long>(value, 0, 100));
}

// Both arrays are indexed by the number of weights without a check, so each needs at least that
// many entries.
void Show(const std::vector<int>& weights, const platform::Ref<platform::InputField>* fields,
          const platform::Ref<platform::Image>* images) {
  for (std::size_t i = 0; i < weights.size(); ++i) {
    if (fields[i]) fields[i]->SetTextWithoutNotify(std::to_string(weights[i]));
    if (images[i]) images[i]->color.a = weights[i] > 0 ? 1.0f : DIMMED;
  }
}

void Graph(const std::vector<int>& weights, const platform::Ref<platform::Image>* segments,
           platform::CanvasGroup* group, platform::Text* total) {
  const int sum = std::accumulate(weights.begin(), weights.end(), 0);
  if (total != nullptr) total->text = std::to_string(sum) + "%";
  // Weights may add up to something else while being edited. The sum then turns red and the bar is
  // dimmed, with its segments left as last drawn.
  if (sum != 100) {
    if (total != nullptr) total->color = platform::Color{1, 0, 0, 1};
    if (group != nullptr) group->alpha = DIMMED;
    return;
  }
  if (total != nullptr) total->color = platform::Color{1, 1, 1, 1};
  if (group != nullptr) group->alpha = 1;
  // Each fill reaches to the running sum, not just its own share: weights 20, 30 and 50 fill to
  // 0.2, 0.5 and 1.0.
  int before = 0;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    before += weights[i];
    if (!segments[i]) continue;
    // A zero weight would repeat the fill of the segment before it, so its segment is hidden.
    segments[i]->GetGameObject()->SetActive(weights[i] != 0);
    segments[i]->fillAmount = static_cast<float>(before) / 100.0f;
  }
}

int Step(const std::string& name, int count, int* weights) {
  if (name.size() < 2 || name[0] < '0' || name[0] > '9') return -1;
  const int index = name[0] - '0';
  // With a count of 6, "5L" is the last valid index and "7L" is refused before weights is touched.
  if (index >= count) return -1;
  const int delta = name[1] == 'L' ? -1 : 1;
  weights[index] = std::clamp(weights[index] + delta, 0, 100);
  // Returned even when the clamp left the weight unchanged, as with "0L" at 0, so callers still
  // refresh.
  return index;
}

}  // namespace weight_panel

namespace {
// Looked up anew by each handler, because the selected sub-board can change between calls. Null
// when there is no level.
plumvale::MapBoardData* CurrentBoard() {
  if (!plumvale::MapData::main) return nullptr;
  return &plumvale::MapData::main->CurrentMapBoardData();
}
}  // namespace

void MapToolMainMenuDrop::Start() { Refresh(); }

void MapToolMainMenuDrop::Refresh() {
  const plumvale::MapBoardData* board = CurrentBoard();
  if (board == nullptr) return;
  const std::vector<int> weights(board->dropBlockProb.begin(), board->dropBlockProb.end());
  weight_panel::Show(weights, InputBlockProb.data(), ImageBlocks.data());
  CalculateGraph();
}

void MapToolMainMenuDrop::CalculateGraph() {
  const plumvale::MapBoardData* board = CurrentBoard();
  if (board == nullptr) return;
  const std::vector<int> weights(board->dropBlockProb.begin(), board->dropBlockProb.end());
  weight_panel::Graph(weights, ImageGraphs.data(), groupGraph.Get(), TextTotalProb.Get());
}

void MapToolMainMenuDrop::OnChangedInputText(int index) {
  plumvale::MapBoardData* board = CurrentBoard();
  if (board == nullptr || index < 0 || index >= COLOR_COUNT || !InputBlockProb[index]) return;
  // Stored whatever the new sum is; the other weights are not adjusted to make up 100.
  board->dropBlockProb[index] = weight_panel::ParseWeight(InputBlockProb[index]->text());
  Refresh();
}

void MapToolMainMenuDrop::OnPressControlProbButton(const std::string& name) {
  plumvale::MapBoardData* board = CurrentBoard();
  if (board == nullptr) return;
  if (weight_panel::Step(name, COLOR_COUNT, board->dropBlockProb.data()) >= 0) Refresh();
}

}  // namespace quillon::gw::maptool
