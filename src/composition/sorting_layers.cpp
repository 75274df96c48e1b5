/*
 * Hands the platform the whole layer list in one call.
 */
#include "composition/sorting_layers.h"

#include "platform/render/sorting_layer.h"

namespace plumvale {

void RegisterSortingLayers() {
  platform::SortingLayer::SetLayers({"Background", "Default", "Board", "Chip", "GameEffect", "UI"});
}

}  // namespace plumvale
