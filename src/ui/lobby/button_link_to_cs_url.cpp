/*
 * A press opens the address held in the server table's faqCsUrl; with none set it logs a warning,
 * and without platform services it does nothing.
 */
#include "ui/lobby/button_link_to_cs_url.h"

#include "core/debug/debug.h"
#include "core/di/app_services.h"
#include "core/net/server_data_table.h"
#include "platform/services/platform_services.h"

namespace plumvale {

void ButtonLinkToCSUrl::OnPressButton() {
  const std::string& url = ServerDataTable::Instance().faqCsUrl;
  if (url.empty()) {
    Debug::LogWarning("help page: no address is set (help.page_url)");
    return;
  }
  if (platform::PlatformServices* services = AppServices::Get())
    services->DeviceServices().OpenUrl(url);
}

}  // namespace plumvale
