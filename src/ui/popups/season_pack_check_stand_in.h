#pragma once

#include <functional>

namespace plumvale {

// Stand-in for the seasonal wheels' pack offer (CheckOpenEventPackage): offers the seasonal pack
// of the season wheel on top and tells whether it opened one. This build sells no seasonal
// packs, so by default it opens nothing; tests script an answer through `answer`.
class SeasonPackCheckStandIn {
 public:
  static inline std::function<bool()> answer;
  static bool CheckOpenEventPackage() { return answer ? answer() : false; }
};

}  // namespace plumvale
