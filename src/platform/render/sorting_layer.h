#pragma once

#include <string>
#include <vector>

namespace platform {

// Named drawing layers in back-to-front order. The engine knows only "Default"; the game
// registers its own order at start-up, before anything resolves a layer name. A name not yet
// known is added at the front-most end when first used.
class SortingLayer {
 public:
  static int NameToID(const std::string& name);  // its place in the order
  static std::string IDToName(int id);
  static const std::vector<std::string>& Layers();
  // Replaces the order. Ids already resolved keep their number, so call it before any renderer
  // or canvas looks its layer up.
  static void SetLayers(std::vector<std::string> names);

 private:
  static std::vector<std::string>& Names();
};

}  // namespace platform
