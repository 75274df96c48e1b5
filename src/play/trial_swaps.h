#pragma once
// The swaps on the current board that make a line of three, found by trying each one on a copy of
// the chip colours, and the swaps of two specials that combine, with the pick among them of a
// player who sees every line and combines specials first. For the self-playing start, the
// self-play regression and the bot benchmark. Only swaps the board takes are offered: none across
// a wall or a tunnel's closed side, none onto a cell out of the player's reach, none of a chip
// held by a blocker.

#include <array>
#include <optional>
#include <vector>

#include "board/board_manager.h"
#include "board/slot.h"
#include "effects/bomb_mix_effect.h"
#include "pieces/chip.h"
#include "platform/random/random.h"
#include "play/animation_assistant.h"

namespace plumvale {

struct TrialSwap {
  int x, y;    // the chip that moves
  int nx, ny;  // its right or upper neighbour
};

inline std::vector<TrialSwap> FindLineMakingSwaps() {
  constexpr int N = 9;
  std::vector<TrialSwap> out;
  if (BoardManager::main == nullptr) return out;
  std::array<std::array<int, N>, N> g{};
  std::array<std::array<ChipType, N>, N> kind{};
  for (int x = 0; x < N; ++x) {
    for (int y = 0; y < N; ++y) {
      Slot* s = BoardManager::main->GetSlot(x, y);
      Chip* c = s != nullptr ? s->GetChip() : nullptr;
      g[x][y] = (c != nullptr && c->IsMatchable()) ? c->id : -1;
      const bool free = c != nullptr && !c->destroing && s->GetBlock() == nullptr;
      kind[x][y] = free ? c->chipType : ChipType::None;
    }
  }
  auto lineThrough = [&](int x, int y) {
    const int c = g[x][y];
    if (c < 0) return false;
    int h = 1, v = 1;
    for (int i = x - 1; i >= 0 && g[i][y] == c; --i) ++h;
    for (int i = x + 1; i < N && g[i][y] == c; ++i) ++h;
    for (int j = y - 1; j >= 0 && g[x][j] == c; --j) ++v;
    for (int j = y + 1; j < N && g[x][j] == c; ++j) ++v;
    return h >= 3 || v >= 3;
  };
  // The drag the player would make is refused when the board does not link the two cells.
  auto taken = [](int x, int y, int nx, int ny) {
    Slot* a = BoardManager::main->GetSlot(x, y);
    Slot* b = BoardManager::main->GetSlot(nx, ny);
    if (a == nullptr || b == nullptr) return false;
    if ((*a)[nx > x ? Side::Right : Side::Top] != b || !b->canBeControl) return false;
    return AnimationAssistant::CellsTakeSwap(a->GetChip(), b->GetChip());
  };
  for (int x = 0; x < N; ++x) {
    for (int y = 0; y < N; ++y) {
      for (int d = 0; d < 2; ++d) {
        const int nx = x + (d == 0 ? 1 : 0), ny = y + (d == 1 ? 1 : 0);
        if (nx >= N || ny >= N || !taken(x, y, nx, ny)) continue;
        if (kind[x][y] != ChipType::None && kind[nx][ny] != ChipType::None &&
            BombMixEffect::ContainsPair(kind[x][y], kind[nx][ny])) {
          out.push_back({x, y, nx, ny});
          continue;
        }
        if (g[x][y] < 0 || g[nx][ny] < 0) continue;
        std::swap(g[x][y], g[nx][ny]);
        if (lineThrough(x, y) || lineThrough(nx, ny)) out.push_back({x, y, nx, ny});
        std::swap(g[x][y], g[nx][ny]);
      }
    }
  }
  return out;
}

// One of the swaps, drawn from the engine's random source: two specials side by side are combined
// first, so a self-playing run shows its combinations. None when there is no swap.
inline std::optional<TrialSwap> PickLineMakingSwap() {
  const std::vector<TrialSwap> found = FindLineMakingSwaps();
  std::vector<TrialSwap> legal;
  for (const TrialSwap& s : found) {
    Chip* a = BoardManager::main->GetSlot(s.x, s.y)->GetChip();
    Chip* b = BoardManager::main->GetSlot(s.nx, s.ny)->GetChip();
    if (BombMixEffect::ContainsPair(a->chipType, b->chipType)) legal.push_back(s);
  }
  if (legal.empty()) legal = found;
  if (legal.empty()) return std::nullopt;
  return legal[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(legal.size())))];
}

}  // namespace plumvale
