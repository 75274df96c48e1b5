// A game scene for the combination effects: a board from level text with special chips, a swap
// as the player makes it, and a record of which cells lost their chip to a crush and when.
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "board/slot.h"
#include "effects/bomb_mix_effect.h"
#include "level/board_position.h"
#include "level/powerup.h"
#include "pieces/chip.h"
#include "platform/runtime/time.h"
#include "support/play_fixture.h"

namespace plumvale::test {

class EffectsTest : public PlayTest {
 protected:
  struct Special {
    int x, y;
    Powerup kind;
    int colour;  // -1 for a rainbow
  };
  struct Hit {
    int x, y;
    double at;  // seconds after the combination started
  };

  // The filler board with specials and single coloured chips; generators on the top row.
  static std::shared_ptr<MapData> SpecialLevel(const std::vector<Special>& specials,
                                               const std::vector<std::tuple<int, int, int>>& chips,
                                               bool generators = true) {
    auto level = Level(std::vector<std::string>(9, std::string(9, '.')));
    MapBoardData& b = level->listBoardData[0];
    for (const auto& [x, y, colour] : chips) b.chips[x][y] = colour + 1;
    for (const Special& s : specials) {
      b.chips[s.x][s.y] = s.colour >= 0 ? s.colour + 1 : 1;
      b.powerUps[s.x][s.y] = static_cast<int>(s.kind);
    }
    if (generators) {
      for (int x = 0; x < 9; ++x) b.AddGeneratorDropList(BoardPosition(x, 8));
    }
    return level;
  }

  static std::shared_ptr<MapData> JailLevel(const std::vector<std::pair<int, int>>& jails) {
    auto level = SpecialLevel({}, {}, false);
    for (const auto& [x, y] : jails)
      level->listBoardData[0].blocks[x][y] = IBlockType::ChocolateJail;
    return level;
  }

  double Now() const { return platform::Time::Elapsed(); }
  // A wait as the frame clock plays it: whole frames of 1/50 s, rounded up.
  static double Frames(double seconds) { return std::ceil(seconds / 0.02 - 1e-3) * 0.02; }

  // Notes every chip that started breaking this frame, at the cell that held it.
  void Record(double origin) {
    for (int x = 0; x < 9; ++x) {
      for (int y = 0; y < 9; ++y) {
        Chip* c = ChipAt(x, y);
        if (c == nullptr || !c->destroing || Seen(c)) continue;
        seen.emplace_back(c, c->SpawnSerial());
        hits.push_back({x, y, Now() - origin});
      }
    }
  }
  bool Seen(Chip* c) const {
    for (const auto& [chip, serial] : seen)
      if (chip == c && serial == c->SpawnSerial()) return true;
    return false;
  }

  // Swaps (x, y) toward side and steps until the combination is placed in the cell dragged
  // onto; the effect, or null when none came. origin is the frame of the combination.
  BombMixEffect* SwapIntoMix(int x, int y, Side side, int tx, int ty) {
    Swap(x, y, side);
    for (int i = 0; i < 60; ++i) {
      app.StepFrames(1);
      // An effect that leaves its holder at once (two line bombs) stays under the cell.
      Slot* cell = Board().GetSlot(tx, ty);
      for (BombMixEffect* fx : cell->GetGameObject()->GetComponentsInChildren<BombMixEffect>()) {
        if (fx->IsLive()) {
          origin = Now();
          return fx;
        }
      }
    }
    return nullptr;
  }

  // Steps, recording, until the effect went back to its pool; false when it never does.
  bool RecordUntilGone(const ChipRef& effect, int maxFrames = 1000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (!effect) {
        endedAt = Now() - origin;
        return true;
      }
      app.StepFrames(1);
      Record(origin);
    }
    return false;
  }

  // Distinct moments at which cells were hit, in order.
  std::vector<double> HitTimes() const {
    std::vector<double> times;
    for (const Hit& h : hits) {
      bool known = false;
      for (double t : times) known = known || std::fabs(t - h.at) < 1e-6;
      if (!known) times.push_back(h.at);
    }
    std::sort(times.begin(), times.end());
    return times;
  }
  const Hit* HitAt(int x, int y) const {
    for (const Hit& h : hits)
      if (h.x == x && h.y == y) return &h;
    return nullptr;
  }

  bool CountersIdle() {
    GameMain& g = Game();
    return g.animate == 0 && g.matching == 0 && g.gravity == 0 && !g.isLockDrop &&
           BombMixEffect::LockDropHolds() == 0;
  }

  std::vector<std::pair<Chip*, uint32_t>> seen;
  std::vector<Hit> hits;
  double origin = 0.0;
  double endedAt = 0.0;
};

}  // namespace plumvale::test
