/*
 * Keeps one list of layer names for the whole process, in which a layer's id is its index.
 */
#include "platform/render/sorting_layer.h"

namespace platform {

std::vector<std::string>& SortingLayer::Names() {
  static std::vector<std::string> names{"Default"};
  return names;
}

int SortingLayer::NameToID(const std::string& name) {
  auto& names = Names();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  // An empty name resolves to Default, which this second call appends if SetLayers left it out.
  if (name.empty()) return NameToID("Default");
  names.push_back(name);
  return static_cast<int>(names.size() - 1);
}

std::string SortingLayer::IDToName(int id) {
  auto& names = Names();
  // An id outside the list reads as Default instead of failing.
  return id >= 0 && id < static_cast<int>(names.size()) ? names[id] : std::string("Default");
}

const std::vector<std::string>& SortingLayer::Layers() { return Names(); }

void SortingLayer::SetLayers(std::vector<std::string> names) { Names() = std::move(names); }

}  // namespace platform
