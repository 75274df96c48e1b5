#pragma once
// How a popup is made to fit the popup layer: how far its art reaches from its centre, the room
// the layer gives it, and the scale at which the one fits the other. A lying screen is only 540
// units tall, and the coin counter, raised above the popups, keeps a band at the top.

#include "platform/runtime/vec.h"

namespace platform {
class GameObject;
}

namespace plumvale::popup_fit {

struct Room {
  platform::Vec2 size;  // the screen in the layer's units
  float band = 0.0f;    // kept free at the top for the coin counter, in the same units
};

// The room of the canvas above `go`; none (zero size) before that canvas has a scale.
Room RoomOf(platform::GameObject* go);
// The farthest its pictures and labels reach from go's origin along x and y, in go's own units;
// a backdrop at least as large as the room is meant to reach past it and is left out.
platform::Vec2 ContentReach(platform::GameObject* go, platform::Vec2 room);
// The scale, 1 or less, at which content of that reach fits the room about its centre, clear of
// the band at the top (and, being centred, as much at the bottom).
float FitScale(platform::Vec2 reach, const Room& room);

}  // namespace plumvale::popup_fit
