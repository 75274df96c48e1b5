#pragma once

#include <string>

namespace plumvale::app {

// Development aid for looking at the popups in each language (`--popup quit|coins|info`): one
// frame after start the common yes/no popup ("quit", "coins") or the info popup ("info") opens
// with its texts from the language tables. Any other popup opens by its type name
// (`--popup PopupShopCoin`). False for a name it does not know.
bool OpenPopupPreview(const std::string& kind);

}  // namespace plumvale::app
