#pragma once

#include <string>
#include <vector>

namespace plumvale {

// The templates of the combination effects, their show objects, the floating score and the
// lightning line, with their art.
class EffectTemplates {
 public:
  static void RegisterAll();
  // Whether RegisterAll has run: the floating score needs its template.
  static bool Registered() { return registered_; }
  // The templates the scene's content registry copies (not pooled).
  static const std::vector<std::string>& RegistryNames();

 private:
  static inline bool registered_ = false;
};

}  // namespace plumvale
