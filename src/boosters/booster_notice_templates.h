#pragma once
// The connection-lost notice a booster press routes to when none is left and the network is
// down; the first-purchase pack offers and the in-game booster store are screens of their own.

#include "level/booster_type.h"
#include "ui/popup_common.h"
#include "ui/popups/popup_in_game_item_store.h"

namespace plumvale {

class BoosterNoticeTemplates {
 public:
  // Registers the notice (and the shop layouts) unless a template of that name exists.
  static void RegisterMissing();
};

}  // namespace plumvale
