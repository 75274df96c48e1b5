#pragma once

#include <string>

namespace plumvale::app {

// Development aid for looking at the popups in each language (`--popup KIND`): one frame after
// start the popup opens over the start, filled as its openers fill it. KIND is a short name
// ("quit": the common yes/no popup, "info": the common notice, "coins": the coin shop, "game-over"
// ...) or a popup type name (`--popup PopupShopCoin`). False for a name it does not know.
bool OpenPopupPreview(const std::string& kind);

// The short names, in one line ("quit, info, noads, coins, ...").
std::string PopupPreviewNames();

}  // namespace plumvale::app
