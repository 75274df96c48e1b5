#pragma once

#include <string>
#include <vector>

namespace platform {

// Named drawing layers in back-to-front order. The game's layers: "Default", "GameEffect" and the
// interface layers; a name not yet known is added at the front-most end when first used.
class SortingLayer {
 public:
  static int NameToID(const std::string& name);  // its place in the order
  static std::string IDToName(int id);
  static const std::vector<std::string>& Layers();
  // Replaces the order (tests, or a game that wants its own set).
  static void SetLayers(std::vector<std::string> names);

 private:
  static std::vector<std::string>& Names();
};

}  // namespace platform
