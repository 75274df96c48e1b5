#pragma once
// The goal of a level; stored as the level row's game_mode.

namespace plumvale {

enum class GoalTarget : int {
  NotAssign = -1,
  Score = 0,
  BringDown = 1,
  Glimmerway = 2,  // connect the road from the entry gate to the exit gate
  RescueVS = 3,
  RescueMouse = 4,
  RescueGingerMan = 5,
  BonusRoulette = 6,
  BonusScore = 7,
  Jelly = 8,
  Digging = 9,
  CollectCracker = 10,
  Max = 11,
};

}  // namespace plumvale
