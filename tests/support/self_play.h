// A packed level played by itself headless, as `plumvale --play N --autoplay` plays it: through
// its start banner, then whenever the board takes input a drag of one of the line-making swaps
// (drawn from the engine's random source), until the level's result popup is up (after the
// finale of a won level) or the frame limit runs out. The same level and seed give the
// same game, frame for frame.
//
//   LoadPackedLevelTables(SourceTableDir());
//   std::optional<test::SelfPlayResult> r = test::PlayLevelByItself(3, 1);
//   r->line;  // "score=4520 moves=0 outcome=lost frames=3180"
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plumvale {
class GameMain;
class MapData;
}  // namespace plumvale

namespace plumvale::test {

// The table the self-play regression and its benchmark play: every packed level with these seeds.
inline constexpr std::array<uint32_t, 3> SELF_PLAY_SEEDS = {1, 2, 3};
// 400 seconds of game time at 50 frames a second: a level still going then counts as playing.
inline constexpr int SELF_PLAY_FRAME_LIMIT = 20000;

struct SelfPlayResult {
  std::string line;   // ResultLine of the game
  long frames = 0;    // frames from the level start to its end or the limit
  int movesUsed = 0;  // moves spent when the result was decided, before the finale spends the rest
};

// The result line of a game: score, moves left, outcome (cleared, lost, or playing when the frame
// limit came first) and the frames it took. One place, so the line's shape can change with it.
std::string ResultLine(const GameMain& game, long frames);

// Plays level gid of the loaded level tables in a fresh headless app seeded with seed (the engine
// random source and the board's). Nothing when the level is not in the tables.
std::optional<SelfPlayResult> PlayLevelByItself(int gid, uint32_t seed,
                                                int frameLimit = SELF_PLAY_FRAME_LIMIT);

// Plays a level record, as the overload above does; for fixtures that change a packed level
// (its moves, its goals) before it is played.
SelfPlayResult PlayLevelByItself(const std::shared_ptr<MapData>& level, uint32_t seed,
                                 int frameLimit = SELF_PLAY_FRAME_LIMIT);

// The level ids of the packed level table, in its order; empty when it cannot be read.
std::vector<int> PackedLevelIds();

}  // namespace plumvale::test
