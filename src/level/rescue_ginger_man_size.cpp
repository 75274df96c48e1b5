/*
 * Converts between a rescue figure's size value and its width and height, both ways through one
 * table whose order must match the enumeration.
 */
#include "level/rescue_ginger_man_size.h"

#include <array>

namespace plumvale {

namespace {
struct Measure {
  int w;
  int h;
};
// Indexed by the member's value; entry 0 is Null.
constexpr std::array<Measure, 9> MEASURES{
    {{0, 0}, {1, 2}, {2, 1}, {2, 4}, {4, 2}, {3, 6}, {6, 3}, {4, 8}, {8, 4}}};

Measure MeasureOf(RescueGingerManSize size) {
  int value = static_cast<int>(size);
  // Keeps a cast number such as 9 or -1 from indexing outside the table.
  if (value < 0 || value >= static_cast<int>(MEASURES.size())) return {0, 0};
  return MEASURES[value];
}
}  // namespace

// Orientation counts: 2 by 4 gives index 3, 4 by 2 gives 4.
RescueGingerManSize GetRescueGingerManSize(int w, int h) {
  for (int i = 1; i < static_cast<int>(MEASURES.size()); ++i) {
    if (MEASURES[i].w == w && MEASURES[i].h == h) return static_cast<RescueGingerManSize>(i);
  }
  return RescueGingerManSize::Null;
}

int GetRescueGingerManSizeWidth(RescueGingerManSize size) { return MeasureOf(size).w; }
int GetRescueGingerManSizeHeight(RescueGingerManSize size) { return MeasureOf(size).h; }

}  // namespace plumvale
