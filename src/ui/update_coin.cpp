/*
 * Start finds the text on the same object once, and LateUpdate rewrites it from the profile's
 * balance; while the hold is set the last number stays.
 */
#include "ui/update_coin.h"

#include "core/profile/player_data_manager.h"
#include "core/util/util_manager.h"
#include "ui/ui_manager.h"

namespace plumvale {

void UpdateCoin::Start() { label = GetComponent<platform::Text>(); }

void UpdateCoin::LateUpdate() {
  if (!label || UIManager::holdOnUpdateCoin) return;
  label->text = UtilManager::GetCurrencyNumberString(PlayerDataManager::Instance().Coin());
}

}  // namespace plumvale
