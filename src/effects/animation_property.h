#pragma once

namespace plumvale {

// The settings of one entry of the idle-animation queues.
struct AnimationProperty {
  // Seconds the scheduler holds after starting the entry.
  float time = 0.0f;
  // Plays per object in one turn of the entry.
  int numOfAni = 1;
  // Objects to play, drawn at random; -1 plays every object of the kind.
  int numOfAniObj = -1;
  // Plays started so far in this turn of the entry, over all its objects.
  int aniCount = 0;
  bool isLoop = false;
};

}  // namespace plumvale
