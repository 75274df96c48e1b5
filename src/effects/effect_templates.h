#pragma once

#include <string>
#include <vector>

namespace plumvale {

// The templates of the combination effects, their show objects, the floating score and the
// lightning line, with their art; and the score hook of the board.
class EffectTemplates {
 public:
  static void RegisterAll();
  // The templates the scene's content registry copies (not pooled).
  static const std::vector<std::string>& RegistryNames();
};

}  // namespace plumvale
