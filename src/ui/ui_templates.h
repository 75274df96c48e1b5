#pragma once

namespace plumvale {

// The interface's own templates: the three common text popups, the combination frame, the coin
// fly pieces, the update banner and the ribbon fireworks. A name that is already registered (a
// screen's or a test's own layout) is left as it is.
class UiTemplates {
 public:
  static void RegisterMissing();
};

}  // namespace plumvale
